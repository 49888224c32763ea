#pragma once
#include "platform/core/Currency.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zv::vendas {

class TFrmSaidas;

// The payment dialog of a sale (kinds 0 and 1), over its composite payment `pagamentoAtual`.
// The payment library registers its factory; without one the confirm says the payment is not
// available.
class TPagamentoSaida {
public:
    enum class Resultado {
        SemPagamento, // the dialog left no composite payment: it is dropped
        Confirmado,   // paid: the stock check and the save follow
        Pendente,     // a payment typed but not confirmed: the dialog stays for the next confirm
    };
    virtual ~TPagamentoSaida() = default;
    // The value of the composite payment (its sale total when made).
    virtual zv::Currency valor() const = 0;
    // The customer the composite payment was entered for (none: not known); a confirm for another
    // customer makes the dialog again, so each means is checked against the customer saved.
    virtual std::optional<QString> cliente() const { return std::nullopt; }
    // Shows the dialog modally.
    virtual Resultado mostra() = 0;
    // Drops the composite payment (the sale was cancelled, saved or refused), authorised cards
    // included; the dialog goes when this object does.
    virtual void descarta() {}
};
using FabricaPagamento = std::function<std::unique_ptr<TPagamentoSaida>(TFrmSaidas& tela, zv::Currency valorVenda)>;
void defineFabricaPagamento(FabricaPagamento fabrica);
const FabricaPagamento& fabricaPagamento();

// The save of the outgoing (SalvaSaida): launch, items, stock and the financial rows in one
// transaction, then the prints and the screen's cancel. Registered by the save library.
using GravacaoSaida = std::function<void(TFrmSaidas& tela)>;
void defineGravacaoSaida(GravacaoSaida gravacao);
const GravacaoSaida& gravacaoSaida();

} // namespace zv::vendas
