#pragma once
#include "platform/core/Currency.h"

#include <QString>
#include <memory>

class QWidget;

namespace zv::vendas {

class TPagamentoComposto;
class TCartao;

// The card step of the payment dialog: the card dialog and the terminal exchange, the card
// cancellation, the card instalment viewer and the transaction-type text. The card library sets it
// when it registers (definePassoCartao); until then every call says that card payment is not
// available in this installation.
class TPassoCartao {
public:
    virtual ~TPassoCartao() = default;
    // The card dialog for `restante` (the amount still to pay): each card it authorises joins the
    // payment's card part, unconfirmed until the terminal confirms it (TCartao::setConfirmado).
    // Only called while the part holds fewer than TPagamentoEmCartao::MaximoCartoes cards.
    virtual void pagarEmCartao(QWidget* dono, TPagamentoComposto& pagamento, zv::Currency restante) = 0;
    // Cancels the card at `indice` of the card part (through the terminal when it was authorised
    // there, `identificacao` not empty): true when it left the part. The messages of the terminal
    // come back for the dialog to show.
    virtual bool cancelarCartao(QWidget* dono, TPagamentoComposto& pagamento, int indice, QString& mensagemOperador,
                                QString& mensagemCliente) = 0;
    // The card's instalments ("Consultar parcela(s) cartão(ões)").
    virtual void consultarParcelas(QWidget* dono, TPagamentoComposto& pagamento, int indice) = 0;
    // The grid's "TIPO PAGAMENTO" text of a card.
    virtual QString descricaoTipoTransacao(const TCartao& cartao) const = 0;
};

// The card step the payment dialog uses; the default says card payment is not available.
TPassoCartao& passoCartao();
// Sets the card step (the card library at registration; tests). An empty pointer puts the default
// back.
void definePassoCartao(std::unique_ptr<TPassoCartao> passo);

} // namespace zv::vendas
