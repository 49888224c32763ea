#pragma once
#include "aftersale/cancelamento/TiposCancelamento.h"

#include <QSqlDatabase>
#include <functional>

// The cancellation of the "Outros" kinds: receipts of settled receivables and payables, an
// operator's till opening, supply and withdrawals, a back-office cash-book entry and a production
// launch. Each undoes its document in one transaction with one event row and tells the outcome.
namespace zv::posvenda {

Desfecho CancelaOutros(const QSqlDatabase& db, const PedidoCancelamento& pedido);

// Runs between a receipt's look-up and the transaction that cancels it; empty in the program. A
// test places there what another workstation does meanwhile.
std::function<void()>& entreConsultaETransacaoRecibo();

} // namespace zv::posvenda
