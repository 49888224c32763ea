#include "slips/RegistroBoletos.h"

#include "frame/shell/RegistroTelas.h"
#include "slips/proprio/ConfigBoleto.h"

namespace zv::boletos {

void registraTelas()
{
    registraTela(QStringLiteral("MiBoleto"), [](QWidget* pai) { return new TfrmConfigBoleto(pai); });
}

} // namespace zv::boletos
