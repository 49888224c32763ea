#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The save of an expense or revenue entry settled at once, without widgets: the refusals before
// it and the one transaction that writes the launch (Lancto), its settled instalment (Parcela),
// the receipt (Recibo, IteRecibo), one cash row per means of payment (Caixa), the bank movement
// (MovConta) and the event, all through the domain stores.
namespace zv::pagar {

struct ValoresLancamentoQuitado {
    zv::Currency dinheiro, chAvista, chAprazo, deposito, boleto, cartao;
    zv::Currency pix, transferencia; // revenue only

    zv::Currency total() const;
    // What goes through the bank account: deposit and slip (and, for a revenue, PIX and transfer).
    zv::Currency bancario() const;
};

struct PedidoLancamentoQuitado {
    bool receita = false;       // revenue ("B", money in); otherwise expense ("A", money out)
    QString dsLancamento;
    QString dsDocumento;
    QString dsObservacao;
    int cdPessoa = 0;
    QString nmPessoa;
    QString dsUf;
    int cdTipo = 0;             // cost type
    QDate dtPagamento;          // the effective payment (receipt) date
    bool docContabil = true;    // expense: sent to the accountant
    ValoresLancamentoQuitado valores;
    bool controleBancario = false;
    QString linhaConta;         // the chosen account entry (empty: none)
    int operador = 0;           // the logged-in user
    QVariant turno;             // the user's cash turn (null: none)
    QDate dtData;               // the start-up date
};

// "A" for an expense, "B" for a revenue.
QString statusLancamentoQuitado(bool receita);

// The refusal of the amounts before anything else is looked at; empty when the save may go on.
// `contaEscolhida`: a bank and an account entry are chosen.
QString recusaValoresLancamentoQuitado(const PedidoLancamentoQuitado& p, bool contaEscolhida);

// Whether the launch's key (launch number, person, kind) is taken: the key Lancto refuses twice.
bool lancamentoQuitadoExiste(const QSqlDatabase& db, const PedidoLancamentoQuitado& p);
QString mensagemLancamentoDuplicado();

// The entry's numbers and texts, checked before the save's transaction (zv::Erro naming the field,
// nothing written): no means negative, a total above zero, all within one entry's limit, the texts
// within their columns, a payment date.
void verificaLancamentoQuitado(const PedidoLancamentoQuitado& p);

// Writes the entry in one transaction and answers the receipt number. Errors roll everything back
// and reach the caller.
int gravaLancamentoQuitado(const QSqlDatabase& db, const PedidoLancamentoQuitado& p);

} // namespace zv::pagar
