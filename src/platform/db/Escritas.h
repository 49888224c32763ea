#pragma once
#include <QString>

// What tells a copy of a small table kept in memory (the store settings) that the table changed,
// without a query per read. A table is watched by name; every statement run through Consulta,
// escalar or executa that changes rows and names a watched table counts as a write of it, and so
// does anything that may have changed what a copy read: a connection opened (another database)
// and a transaction rolled back (the copy may hold what it undid).
namespace zv::db {

void vigiaTabela(const QString& tabela);
// How many writes of the table were noticed so far (0 for a table not watched).
quint64 versaoTabela(const QString& tabela);
// Counts a write of every watched table.
void tabelasVigiadasAlteradas();

// Statements run through Consulta, escalar and executa by this process, on any connection.
quint64 comandosExecutados();

// Called by the statement runners after each statement: counts it, and a statement that returned
// no rows (a change) and names a watched table counts as a write of that table.
void anotaComando(const QString& sql, bool devolveuLinhas);

} // namespace zv::db
