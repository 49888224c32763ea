#pragma once
#include "sales/pagamento/dialogos/DialogoValor.h"

namespace zv::vendas {

// "Pagamento com Dinheiro": the cash applied to the sale and the cash handed over (the change is
// the difference). Writes the cash part of `pagamentoAtual`.
class TfrmPagamentoDinheiro : public TDialogoValorPagamento {
    Q_OBJECT
public:
    explicit TfrmPagamentoDinheiro(QWidget* pai = nullptr);
    QLineEdit* edtRecebido;

protected:
    void executaConfirma() override;
    void saiuDoCampo(QLineEdit* campo) override;
};

} // namespace zv::vendas
