#pragma once
#include "aftersale/cancelamento/TiposCancelamento.h"

#include <QSqlDatabase>

// The cancellation of the "Outros" kinds: receipts of settled receivables and payables, an
// operator's till opening, supply and withdrawals, a back-office cash-book entry and a production
// launch. Each undoes its document in one transaction with one event row and tells the outcome.
namespace zv::posvenda {

Desfecho CancelaOutros(const QSqlDatabase& db, const PedidoCancelamento& pedido);

} // namespace zv::posvenda
