#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>

// What the salesperson summaries add to each printed line, read once per report for every line
// (one query each, not one per line).
namespace zv::pagar {

// Returns (status "G", not cancelled, emission date in the period) per salesperson: the sum of
// vlValor − vlDesconto + vlAcrescimo, nulls as 0.
QHash<int, zv::Currency> devolucoesPorVendedor(const QSqlDatabase& db, const QDate& inicio, const QDate& fim);
// The own commission rate (Pessoa.vlComissao, 0 when null) of each of the people.
QHash<int, double> comissoesPessoas(const QSqlDatabase& db, const QList<int>& pessoas);
// Returned value per salesperson and product group: items not cancelled of launches with status
// "G" or "Q" (returns and warranty entries) whose product has a manufacturer, effective date in
// the period and AIDF "0.00"; nrQtd × vlUnitario summed and rounded to two decimals.
QHash<QPair<int, int>, zv::Currency> devolucoesPorVendedorGrupo(const QSqlDatabase& db, const QDate& inicio,
                                                                const QDate& fim);

} // namespace zv::pagar
