#pragma once
#include "sales/saida/InterfacesSaida.h"

#include <QPointer>
#include <memory>

namespace zv::vendas {

class TfrmPagamento;
class TVendaEmPagamento;

// The sale screen's payment: the payment dialog over `pagamentoAtual`, made for one sale total and
// shown again while the total stays. The save reads `pagamentoAtual` and the dialog's observation.
class TPagamentoDialogoSaida : public TPagamentoSaida {
public:
    TPagamentoDialogoSaida(TFrmSaidas& tela, zv::Currency valorVenda);
    ~TPagamentoDialogoSaida() override;
    zv::Currency valor() const override { return m_valor; }
    std::optional<QString> cliente() const override;
    Resultado mostra() override;
    void descarta() override;
    // The text of EdtObservacao (the launch's observation).
    QString observacao() const;
    TfrmPagamento* dialogo() const;

private:
    std::unique_ptr<TVendaEmPagamento> m_venda;
    QPointer<TfrmPagamento> m_dialogo;
    zv::Currency m_valor;
};

// Registers the payment dialog as the sale screen's payment.
void registraPagamentoSaida();

} // namespace zv::vendas
