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

} // namespace zv::dominio
