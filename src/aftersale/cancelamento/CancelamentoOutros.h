#pragma once
#include "aftersale/cancelamento/CancelamentoNotaFiscal.h"
#include "aftersale/cancelamento/TiposCancelamento.h"

#include <QSqlDatabase>

// The cancellation of the "Outros" kinds: receipts of settled receivables and payables, an
// operator's till opening, supply and withdrawals, a back-office cash-book entry and a production
// launch. Each undoes its document in one transaction with one event row and tells the outcome.
namespace zv::posvenda {

// `opcoes.antesDaTransacao` runs between a receipt's look-up and the transaction that cancels it.
Desfecho CancelaOutros(const QSqlDatabase& db, const PedidoCancelamento& pedido, const OpcoesCancelamento& opcoes = {});

} // namespace zv::posvenda
