#pragma once
#include "sales/pagamento/dialogos/DialogoValor.h"

class QComboBox;
class TGrupoOpcoes;

namespace zv::vendas {

// "Pagamento com transferência": a bank deposit, PIX or transfer into one of the store's active
// accounts. Transfers add up in the transfer part; each is kept with its account.
class TfrmPagamentoTransferencia : public TDialogoValorPagamento {
    Q_OBJECT
public:
    explicit TfrmPagamentoTransferencia(QWidget* pai = nullptr);
    QComboBox* CbnmBanco;
    QComboBox* CbConta;
    TGrupoOpcoes* rgTipo;

    void CbnmBancoChange();

protected:
    void executaConfirma() override;
};

} // namespace zv::vendas
