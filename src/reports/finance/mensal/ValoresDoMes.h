#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

namespace zv::relfinanceiro {

// One date of a month with its amount, as shown (rounded to two decimals).
struct ValorDoDia {
    QDate data;
    zv::Currency valor;
};

// The month's sums per day, in date order, at most one row per date.

// Open installments (value plus surcharge above discount plus amount paid) of live launches by due
// date, of payables (`receber` false) or receivables. `semCartao` leaves out the launches owed by a
// card administrator; `semEspeciais` those of kinds Y, G, Q, K, H and M.
QList<ValorDoDia> parcelasAbertasDoMes(const QSqlDatabase& db, int mes, int ano, bool receber, bool semCartao, bool semEspeciais);

// Cheques still to clear (status "A") by good-for date, issued (`recebidos` false) or received.
QList<ValorDoDia> chequesACompensarDoMes(const QSqlDatabase& db, int mes, int ano, bool recebidos);

// Cash rows paid out (`recebimentos` false) or received, in money, cheques, bank or card deposits
// and credit, by the day they were written (their moment's date: a day's rows at any time make one
// date); till opening, supply and withdrawal rows left out.
QList<ValorDoDia> caixaDoMes(const QSqlDatabase& db, int mes, int ano, bool recebimentos);

} // namespace zv::relfinanceiro

namespace zv::relfinanceiro {

// The six sources of the month's cash flow, in the order the screen offers them.
enum class FonteFluxo { Pagamentos, Recebimentos, APagar, AReceber, ChequesEmitidos, ChequesRecebidos };

// The month's amounts per date of one source. Installments owed by a card administrator count only
// for receivables with `somaCartao`.
QList<ValorDoDia> fluxoDoMes(const QSqlDatabase& db, FonteFluxo fonte, int mes, int ano, bool somaCartao);

} // namespace zv::relfinanceiro
