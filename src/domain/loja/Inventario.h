#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Monthly snapshots taken at start-up: the stock snapshot of the previous month (Inventario and
// Ite_Inventario) and the open consignment balance of the current month (HistoricoConsignacao).
// Each is written in one transaction; the month key is unique, so when two workstations start at
// the same moment only one snapshot is kept and the other start finds it taken.

// The month key: the month without a leading zero followed by the four-digit year (April 2023 is
// 42023). The inventory key is the month before the date's month.
int ChaveInventario(const QDate& dataExecucao);
QString ChaveConsignacao(const QDate& dataEstacao);

// Copies every product whose tax code has a rate row not flagged "S" into Ite_Inventario under
// `ANO`: quantities and average cost to three decimals, prices as they are, costs and tax rates to
// three decimals with no value taken as 0. A product whose costs or rates do not fit the snapshot's
// columns (ten digits, three of them decimals) is recorded with its quantities and prices, 0 as
// final costs and no further values. Joins the caller's transaction.
void SP_INVENTARIO(const QSqlDatabase& db, int ANO, const QString& DSALTERACAO);

// The stock snapshot of `ANO`: false when it was already taken (here or by another workstation).
bool GeraInventario(const QSqlDatabase& db, int ANO);
// The consignment snapshot of `Ano`: false when there are no consignments or it was already taken.
bool GeraHistoricoConsignacao(const QSqlDatabase& db, const QString& Ano);
