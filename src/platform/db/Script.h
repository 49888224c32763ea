#pragma once
#include "platform/db/Dialeto.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// SQL scripts typed or loaded by a user (the maintenance tools): split into statements and run in
// order, each on its own, as one batch would run them.
namespace zv::db {

// The statements of a script, in order, each without its closing ";". A ";" ends a statement only
// outside quotes ('…', "…", PostgreSQL E'…' and $tag$…$tag$, SQLite [...] and `…`) and comments
// (-- to the line end, /* … */); on SQLite also not inside a trigger body (BEGIN … END), as the
// engine itself tells. Pieces holding only blanks and comments are dropped.
QStringList divideScript(const QString& script, Motor motor);

// Runs the statements of a script one after the other, without a transaction of its own: a failing
// statement throws ErroBanco and those before it stay done. Answers how many statements ran.
int executaScript(const QSqlDatabase& db, const QString& script);

} // namespace zv::db
