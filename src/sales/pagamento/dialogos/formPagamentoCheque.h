#pragma once
#include "sales/pagamento/dialogos/DialogoValor.h"

namespace zv::vendas {

// "Pagamento com Cheque": the cheque part's value without the cheques' details (stores that do
// not register cheques at the sale). Its popup is attached to no control: F2 and F4 do nothing.
class TfrmPagamentoCheque : public TDialogoValorPagamento {
    Q_OBJECT
public:
    explicit TfrmPagamentoCheque(QWidget* pai = nullptr);

protected:
    void executaConfirma() override;
};

} // namespace zv::vendas
