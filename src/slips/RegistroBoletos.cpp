#include "slips/RegistroBoletos.h"

#include "frame/shell/RegistroTelas.h"
#include "slips/preimpresso/ImpBloquete.h"
#include "slips/proprio/ConfigBoleto.h"

namespace zv::boletos {

void registraTelas()
{
    registraTela(QStringLiteral("MiBoleto"), [](QWidget* pai) { return new TfrmConfigBoleto(pai); });
    registraTela(QStringLiteral("miBloquete"), [](QWidget* pai) { return new TFrmImpBloquete(pai); });
}

} // namespace zv::boletos
