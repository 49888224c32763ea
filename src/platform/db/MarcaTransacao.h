#pragma once
#include <QSqlDatabase>
#include <QString>

namespace zv::db {

// A random non-zero number of the transaction open on the connection: every call answers the same
// one until the transaction ends, and the next transaction draws another (outside a transaction, a
// new one at each call). A mark a transaction leaves on the rows it writes (a document's stamp) is
// thus one number however many of its steps write them, and never one an earlier transaction left.
qint64 marcaDaTransacao(const QSqlDatabase& db);

// Whether the open transaction notes `nome` now for the first time: a step done once per
// transaction and thing (the stamp of a document its writes touch) answers false to the later
// calls. Always true outside a transaction.
bool primeiraVezNaTransacao(const QSqlDatabase& db, const QString& nome);

} // namespace zv::db
