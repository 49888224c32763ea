#include "receipt/RegistroRecebimento.h"

#include "frame/shell/RegistroTelas.h"
#include "receipt/relatorios/EntradaSintetico.h"
#include "receipt/relatorios/RelEntradaComp.h"
#include "receipt/relatorios/RelICMS.h"

namespace zv::recebimento {

void registraTelas()
{
    registraTela(QStringLiteral("MiSintetico"), [](QWidget* pai) { return new TFrmEntradaSintetico(pai); });
    registraTela(QStringLiteral("miICMS"), [](QWidget* pai) { return new TFrmRelICMS(pai); });
    registraTela(QStringLiteral("MiFinanceiro"), [](QWidget* pai) { return new TFrmRelEntradaComp(pai); });
}

} // namespace zv::recebimento
