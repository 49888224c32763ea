#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <utility>

class QSqlDatabase;

namespace zv::relfinanceiro {

// One line of the installment statement: the installments of one launch with the same document,
// due date and value, their open balances added. The amounts stay numbers; the list shows them
// through textoLinhaExtrato.
struct LinhaExtrato {
    QString prevenda;   // the pre-sale number in six digits when a pre-sale became this launch, else the launch
    QString documento;
    QDate vencimento;
    zv::Currency valor, saldo, total;
};

// The customers (kind 'C') and the signers (kind 'U'), as (name, code) by name and then code.
QList<std::pair<QString, int>> clientesExtrato(const QSqlDatabase& db);
QList<std::pair<QString, int>> assinantesExtrato(const QSqlDatabase& db);

// The customer's open installments due in the window (both days included): live launches, no
// customer credit, no card administrator, no payment date, a balance left. By due date, or by
// document when `porParcela`.
QList<LinhaExtrato> parcelasExtrato(const QSqlDatabase& db, int cdPessoa, const QDate& de, const QDate& ate, bool porParcela);

// The sum of the lines' balances as they are shown and printed (each to the cent): the screen's
// total and the letter's agree with the lines a reader adds.
zv::Currency somaSaldos(const QList<LinhaExtrato>& linhas);

// The list's text of a line: pre-sale or launch (11), document (14, cut), due date (10), value,
// balance and launch total (12 each, right-aligned, never cut), joined by " - ".
QString textoLinhaExtrato(const LinhaExtrato& l);

// The amount as a general number: decimal comma, only the decimals it needs ("1234,5", "1234").
QString numeroGeral(zv::Currency v);

} // namespace zv::relfinanceiro
