#pragma once
#include <QString>

class TFrmMovCaixaE;

namespace zv::recebimento {

// "Con&firmar" of the goods-receipt payment form: validates the payment, lets the user launch the
// ICMS ST payable and the carrier's freight bill (the freight-bill form only collects them into
// the receipt screen's `financeiro`), then saves the whole receipt with its financial part and
// those payables in one transaction (GravaEntradaComFinanceiro). Any failure rolls everything back;
// the receipt screen keeps the receipt and the next attempt asks for the payables again.
void confirmaPagamentoEntrada(TFrmMovCaixaE& form);

// The payables launched through the freight-bill form for the receipt being confirmed ("S"/"N"),
// kept from one attempt to the next so a payable already collected is not asked for twice; both
// go back to "N" after a save, after a failed save and after an abandoned form.
struct LancamentosFrete {
    QString FreteLancado = QStringLiteral("N");
    QString SubstitutoLancado = QStringLiteral("N");
};
LancamentosFrete& lancamentosFrete();

} // namespace zv::recebimento
