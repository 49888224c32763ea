#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>

namespace zv::relfinanceiro {

// Account kinds: 0 payables paid (some amount paid, placed by payment date), 1 payables open
// (a balance remains, placed by due date), 2 receivables paid, 3 receivables open; receivables
// leave out the customer-credit launches (kind Y).
// Groupings: 0 creditor or debtor (a card agreement's launches under the agreement's person),
// 1 cost centre, 2 cost-centre group.
struct FiltroPosicao {
    int contas = 0;
    int agrupar = 0;
    QDate referencia;       // its month is the first of the twelve
    bool cartao = false;    // count the card agreements' launches
    bool soComGrupo = true; // only cost centres that belong to a group (the print; the export takes all)
};

struct LinhaPosicao {
    int codigo = 0;
    QString nome;
    std::array<zv::Currency, 12> meses{}; // each rounded to two decimals, as printed
    zv::Currency total() const;
};

// The title of an account kind ("Contas a Pagar" …).
QString tituloContas(int contas);

// One row per key with the amounts of the reference month and the eleven after it, ordered by
// name: one grouped query (sum per key and month) pivoted here.
QList<LinhaPosicao> posicaoFinanceira(const QSqlDatabase& db, const FiltroPosicao& f);

struct LinhaPosicaoPeriodo {
    QString grupo, centro;
    int cdGrupo = 0, cdCentro = 0;
    zv::Currency saldo;
};

// Each cost centre of a group with one amount over the period (paid kinds: the amount paid off;
// open kinds: the open balance), ordered by group and centre name.
QList<LinhaPosicaoPeriodo> posicaoPorPeriodo(const QSqlDatabase& db, int contas, const QDate& de, const QDate& ate, bool cartao);

} // namespace zv::relfinanceiro
