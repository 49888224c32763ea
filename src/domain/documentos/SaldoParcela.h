#pragma once
#include <QString>

namespace zv::dominio {

// The open balance of an installment as one SQL expression over the columns of Parcela:
// vlValor + vlAcrescimo - vlAmortizado - vlDesconto, a missing amount counting as zero, rounded to
// the four decimals of money so that a settled installment reads exactly 0 in comparisons on SQLite
// too (it keeps NUMERIC as floating point). `alias` names the table in the statement
// ("P" gives "P.vlValor"); empty, the bare column names. One text for both engines: every query that
// lists, filters or sums open balances uses it. Read the value through zv::Currency::deVariant.
QString sqlSaldoParcela(const QString& alias = {});

// Whether a launch is a payable (what the store owes: a launch of kind "A", or of a cost type of
// the debit side, TpLancto.dsStatus "D") as one SQL condition over the launch `lancto` and its cost
// type `tipo` (LEFT JOINed on cdTipo); its negation is a receivable. A person who is both debtor and
// creditor has instalments of one number on both sides: whatever settles, reverses or sums one side
// names it.
QString sqlLanctoAPagar(const QString& lancto, const QString& tipo);

} // namespace zv::dominio
