/*
 * Fills the menu's screen registry for administration. registraTelas() first registers the
 * permission steps, then pairs six menu keys with functions that build a form. No form is created
 * during registration: each function does it when called and passes the caller's pai on as parent.
 */
#include "admin/RegistroAdmin.h"

#include "admin/configuracao/Configurar.h"
#include "admin/manutencao/Backup.h"
#include "admin/manutencao/Importacao.h"
#include "admin/manutencao/Manut.h"
#include "admin/manutencao/RelLog.h"
#include "admin/usuarios/CdSenha.h"
#include "admin/usuarios/PermissoesUsuario.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::admin {

void registraTelas()
{
    // The administrator's new write modes, a data step of the schema.
    usuarios::registraPassosPermissao();
    registraTela(QStringLiteral("MiConfigurar"), [](QWidget* pai) { return new TFrmConfigurar(pai); });
    registraTela(QStringLiteral("MiSenhas"), [](QWidget* pai) { return new TFrmCdSenha(pai); });
    registraTela(QStringLiteral("MiLog"), [](QWidget* pai) { return new TFrmRelLog(pai); });
    registraTela(QStringLiteral("MiBackup"), [](QWidget* pai) { return new TFrmBackup(pai); });
    registraTela(QStringLiteral("MiManuCadastro"), [](QWidget* pai) { return new TFrmManut(pai); });
    // The key begins with a lower-case m, unlike the five before it.
    registraTela(QStringLiteral("miExternas"), [](QWidget* pai) { return new TFrmImportacao(pai); });
}

} // namespace zv::admin
