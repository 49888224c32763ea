#include "RegistroAdmin.h"

#include "configuracao/Configurar.h"
#include "shell/RegistroTelas.h"

namespace zv::admin {

void registraTelas()
{
    registraTela(QStringLiteral("MiConfigurar"), [](QWidget* pai) { return new TFrmConfigurar(pai); });
}

} // namespace zv::admin
