#include "RegistroAdmin.h"

#include "configuracao/Configurar.h"
#include "manutencao/Backup.h"
#include "manutencao/Importacao.h"
#include "manutencao/Manut.h"
#include "manutencao/RelLog.h"
#include "usuarios/CdSenha.h"
#include "usuarios/PermissoesUsuario.h"
#include "shell/RegistroTelas.h"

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
    registraTela(QStringLiteral("miExternas"), [](QWidget* pai) { return new TFrmImportacao(pai); });
}

} // namespace zv::admin
