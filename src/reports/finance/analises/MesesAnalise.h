#pragma once
#include <QDate>
#include <QList>
#include <QString>

namespace zv::relfinanceiro {

// The first days of the `quantos` months that end with the reference's month, oldest first: the
// day of the reference plays no part, every month counts whole.
inline QList<QDate> mesesAte(const QDate& referencia, int quantos)
{
    const QDate mes(referencia.year(), referencia.month(), 1);
    QList<QDate> r;
    for (int k = quantos - 1; k >= 0; --k)
        r.append(mes.addMonths(-k));
    return r;
}

// A month's key as the queries give it: zv_ano * 100 + zv_mes of the placing date.
inline int chaveMes(const QDate& mes) { return mes.year() * 100 + mes.month(); }

// The month's caption under the charts, "mm/yyyy".
inline QString rotuloMes(const QDate& mes) { return mes.toString(QStringLiteral("MM/yyyy")); }

// The month key of a date column, in the queries.
inline QString sqlChaveMes(const QString& coluna)
{
    return QStringLiteral("(zv_ano(%1) * 100 + zv_mes(%1))").arg(coluna);
}

} // namespace zv::relfinanceiro
