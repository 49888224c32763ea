#include "receipt/RegistroRecebimento.h"

#include "frame/shell/RegistroTelas.h"
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/frete/FrmFrete.h"
#include "receipt/xml/AuxiliaresXML.h"
#include "receipt/entrada/MoEntrada.h"
#include "receipt/relatorios/EntradaSintetico.h"
#include "receipt/relatorios/RelEntradaComp.h"
#include "receipt/relatorios/RelICMS.h"

namespace zv::recebimento {

void registraTelas()
{
    registraTela(QStringLiteral("MiEntradas"), [](QWidget* pai) { return new TFrmEntradas(pai); });
    registraTela(QStringLiteral("MiSintetico"), [](QWidget* pai) { return new TFrmEntradaSintetico(pai); });
    registraTela(QStringLiteral("miICMS"), [](QWidget* pai) { return new TFrmRelICMS(pai); });
    registraTela(QStringLiteral("MiFinanceiro"), [](QWidget* pai) { return new TFrmRelEntradaComp(pai); });
    // The freight-bill form and the freight spreading the receipt screen calls.
    GanchosEntrada::defineFormFrete(&TFrmFrete::abre);
    defineRatiarConhecimentoFrete(&xml::ratiarConhecimentoFrete);
}

} // namespace zv::recebimento
