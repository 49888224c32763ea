#include "slips/RegistroBoletos.h"

#include "frame/shell/RegistroTelas.h"
#include "slips/impressos2/BoletosImpressos2.h"
#include "slips/preimpresso/ImpBloquete.h"
#include "slips/proprio/ConfigBoleto.h"
#include "slips/remessa/FormBoletoACBR.h"

namespace zv::boletos {

void registraTelas()
{
    registraTela(QStringLiteral("MiBoleto"), [](QWidget* pai) { return new TfrmConfigBoleto(pai); });
    registraTela(QStringLiteral("miBloquete"), [](QWidget* pai) { return new TFrmImpBloquete(pai); });
    registraTela(QStringLiteral("MiBoletos2"), [](QWidget* pai) { return new TFrmBoletosImpressos2(pai); });
    registraTela(QStringLiteral("MiBoletos3"), [](QWidget* pai) { return new TFormBoletoACBR(pai); });
}

} // namespace zv::boletos
