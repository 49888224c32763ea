#pragma once
#include "aftersale/cancelamento/TiposCancelamento.h"

#include <QSqlDatabase>
#include <QString>

// The cancellation of the documents that are not launches of the usual kind: pre-sales, service
// orders, rental contracts, photo envelopes, development credits and activations. Each looks the
// document up (a miss is told and changes nothing), deletes it in one transaction with its event
// row, and tells the outcome.
namespace zv::posvenda {

Desfecho ExcluiPreVenda(const QSqlDatabase& db, const PedidoCancelamento& p);
Desfecho ExcluiOrdemServico(const QSqlDatabase& db, const PedidoCancelamento& p);
Desfecho ExcluiContratoLocacao(const QSqlDatabase& db, const PedidoCancelamento& p);
Desfecho CancelaEnvelope(const QSqlDatabase& db, const PedidoCancelamento& p);
Desfecho CancelaCreditoRevelacao(const QSqlDatabase& db, const PedidoCancelamento& p);
Desfecho CancelaAtivacao(const QSqlDatabase& db, const PedidoCancelamento& p);

// Whether the order (kind "F", any person) has an item whose product's unit is "CXR".
bool PedidoTemVasilhame(const QSqlDatabase& db, const QString& dsLancamento);
// Deletes the order's container loans with an event row of option "31", inside the caller's transaction.
void ExcluiEmprestimoVasilhames(const QSqlDatabase& db, const QString& dsLancamento, const QString& justificativa);

} // namespace zv::posvenda
