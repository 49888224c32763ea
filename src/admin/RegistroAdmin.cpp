#include "RegistroAdmin.h"

#include "configuracao/Configurar.h"
#include "usuarios/CdSenha.h"
#include "shell/RegistroTelas.h"

namespace zv::admin {

void registraTelas()
{
    registraTela(QStringLiteral("MiConfigurar"), [](QWidget* pai) { return new TFrmConfigurar(pai); });
    registraTela(QStringLiteral("MiSenhas"), [](QWidget* pai) { return new TFrmCdSenha(pai); });
}

} // namespace zv::admin
