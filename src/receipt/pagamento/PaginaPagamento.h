#pragma once
#include "receipt/entrada/PaginaEntrada.h"

#include <QChar>

namespace zv::recebimento {

// The payment page of the goods-receipt screen: the payment buttons (the base's and "Tran&sf."
// BtnPIX) check the receipt and open the payment form TFrmMovCaixaE with their option ("1"
// BtnAvista, "2" BtnCartao, "3" BtnCheque, "4" BtnAprazo "&Pagamento", "5" BtnPIX); a customer
// return is saved without a payment part instead.
class PaginaPagamento : public PaginaEntrada {
public:
    explicit PaginaPagamento(TTelaEntrada& tela);

    // BtnPIX beside the base's buttons, their captions; cash, cheques and transfers are defined on
    // the payment form itself (their buttons exist but are not shown).
    void monta() override;
    // The button of option `opcao`: the checks, then the payment form.
    void abrePagamento(QChar opcao);
    void BtnPIXClick() { abrePagamento(QLatin1Char('5')); }
};

} // namespace zv::recebimento
