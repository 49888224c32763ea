#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// After every test, no row names a record the test deleted (or whose key it changed): the reference
// lists (schema/*.ref) say which columns name which keys; triggers in the test database note each key
// of a named table that a delete or a key change took away, on every connection (the other
// station's too), and the check looks, for those keys only, for a declared reference or part that
// still names one with no row of the target holding it. Rows a test's fixture inserts naming
// records that never existed are not its concern (a test states only the rows it works with); a
// record the program or another station removed from under a row that names it is.
namespace zv::teste {

// The statements that make the note table and its triggers in a database holding the applied
// schema (the SQLite model file, the PostgreSQL template), one for each named table the linked
// schema declares.
QStringList comandosVigiaOrfaos(bool postgres);
// The rows that name a noted key that is gone, one line each ("Tabela.coluna = valor → Alvo"); empty
// when none (and cheaply when nothing was noted).
QStringList orfaosNotados(const QSqlDatabase& db);

} // namespace zv::teste
