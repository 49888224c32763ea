#pragma once
#include "aftersale/cancelamento/CancelamentoNotaFiscal.h"
#include "aftersale/cancelamento/TiposCancelamento.h"

#include <QSqlDatabase>

// The cancellation of a goods entry or of a sale or other outgoing launch.
namespace zv::posvenda {

// Undoes the launch of the request's kind: its cash rows, receipt, the bank movements and card
// launches the sale wrote, the customer credit it spent, its instalments (outputs), the stock and
// batches it moved, the purchase order it received (entries), the pre-sale or service order it
// closed (orders), its linked returns and complementary launches; then deletes it (an entry of a
// supplier) or marks it cancelled, and writes the event row — all in one transaction.
// A store-issued electronic invoice is cancelled at the authority first, outside the transaction:
// a record of the pending cancellation is written before the call; a refusal removes it and
// changes nothing; an acceptance keeps it until the database step commits, so an accepted
// cancellation whose database step failed stays on record and a new Confirm completes it.
// Asks its questions (pre-sale reuse, an order's paid instalments) before anything is written;
// what it reverses (the launch's stock mode and CFOP, items, receipts, the credit receipt, bank
// movements, card launches, linked returns, the purchase order) is read inside the transaction,
// after its claim: another station's save of the document in between is what gets reversed.
// A supplier-issued entry whose instalments someone paid since its save, and an entry whose purchase
// order would be left with arrivals below zero, are refused with nothing written: checked before
// the questions and again inside the transaction (RecusaCancelamento).
Desfecho cancelaLancamento(const QSqlDatabase& db, const PedidoCancelamento& pedido, const OpcoesCancelamento& opcoes = {});

// How the stock of an item is put back: the factors of the real and of the accounting stock
// (+1 back into stock, -1 out again, 0 untouched) by group, kind, stock mode and CFOP.
struct FatoresEstoque {
    int real = 0;
    int contabil = 0;
    bool operator==(const FatoresEstoque&) const = default;
};
FatoresEstoque fatoresEstoque(Grupo grupo, int item, int modoEstoque, const QString& cfop);

} // namespace zv::posvenda
