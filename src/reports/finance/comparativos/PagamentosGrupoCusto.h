#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::relfinanceiro {

// The payments that left the cash register in a period, by cost-centre group or by cost centre,
// against the period's sales and receipts. A cash row counts by the day it was written (the date
// of its moment), also when it settled an installment only in part; both days included.
struct PeriodoPagamentos {
    QDate de, ate;
};

struct SomaCentroCusto {
    QString codigo, nome;
    zv::Currency valor;
};

// The pie: money out per cost-centre group, ordered by group name.
QList<SomaCentroCusto> pagamentosPorGrupo(const QSqlDatabase& db, const PeriodoPagamentos& p);
// The grid by group: the expense centres' cash rows per group, ordered by group name.
QList<SomaCentroCusto> gradePorGrupo(const QSqlDatabase& db, const PeriodoPagamentos& p);
// The grid by cost centre: money out of the expense centres in cash, cheques and bank deposits,
// leaving out customer credits and warranties, ordered by cost-centre name.
QList<SomaCentroCusto> gradePorCentro(const QSqlDatabase& db, const PeriodoPagamentos& p);
// The period's sales (live sale launches by issue date) and receipts (money in at the register).
zv::Currency vendasDoPeriodo(const QSqlDatabase& db, const PeriodoPagamentos& p);
zv::Currency recebimentosDoPeriodo(const QSqlDatabase& db, const PeriodoPagamentos& p);

// The grid's lines and totals as shown: amounts "0.00", shares "0.00 %" of the payments, and of
// sales and receipts "#,##0.00 %" ("0,00" when that base is not above zero).
struct GradePagamentos {
    QList<QStringList> linhas; // six columns each
    QString totalDespesas, totalPercentual, vendas, recebimentos;
};
GradePagamentos montaGrade(const QList<SomaCentroCusto>& linhas, zv::Currency vendas, zv::Currency recebimentos);

} // namespace zv::relfinanceiro
