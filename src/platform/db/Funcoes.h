#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// The small SQL function set that differs between the engines. The same names exist on both:
// C functions registered on every SQLite connection, SQL functions created on PostgreSQL.
//   zv_fold(text)             lower case without accents, for case- and accent-insensitive searches
//   zv_ordem(text)            the sort key of a name (chaveOrdem): every list, print and report that
//                             orders by a name orders by it, so "ÁGUA" sorts with A and "carlos"
//                             with C on both engines, whatever the server's locale
//   zv_ano(d), zv_mes(d), zv_dia(d)   integer parts of a date or moment
//   zv_data(d)                the date part of a moment
//   zv_adddias(d, n)          date plus n days (a date)
//   zv_addmeses(d, n)         date plus n months (a date; end of month kept in range)
//   zv_difdias(d1, d2)        whole days from d1 to d2 (d2 - d1)
//   zv_agora()                the server's current moment
//   zv_hoje()                 the server's current date
//   zv_hora()                 the server's current time as "hh:mm:ss"
// and, on SQLite only (PostgreSQL's search reads its trigram index through LIKE):
//   zv_contem(text, part)     whether part occurs in text, A to Z matching a to z: text LIKE
//                             '%part%' for a part without wildcards, without the pattern matcher
// and the sold-value function of the sales reports, called without a schema prefix:
//   GET_TOTAL_VENDAS_LUCRATIVIDADE(dsLancamento, dsStatus, nrQtd, vlUnitario)
//                             the sold value of one item line, nrQtd × vlUnitario (a null as 0);
//                             number and status are accepted but not used (they cannot find
//                             the launch, whose key also holds the person)
namespace zv::db {

// Accent and case folding used by zv_fold on both engines (one table, the same result).
QString dobra(const QString& texto);

// The sort key of a name, as zv_ordem answers it: the name's UTF-8 bytes with the accented letters
// of the folding table and A to Z made plain lower case, compared byte by byte (never by the
// server's collation). Names alike but for case or accents have the same key: the next term of the
// order decides. A null name is "" (first).
QByteArray chaveOrdem(const QString& texto);
// Whether name `a` comes before `b` in that order (for lists sorted in memory).
bool antesNaOrdem(const QString& a, const QString& b);
// The same as a comparison (below, equal or above 0): names alike but for case or accents compare
// equal, so a list sorted in memory breaks the tie by its code, as its SQL order would.
int comparaNaOrdem(const QString& a, const QString& b);

void registraFuncoesSQLite(const QSqlDatabase& db);
void criaFuncoesPostgreSQL(const QSqlDatabase& db);

} // namespace zv::db
