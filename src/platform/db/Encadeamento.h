#pragma once
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// A value taken by one write and then carried into other rows by further writes, as one statement
// where the engine allows it: a row lock the first write takes (a document counter) is then held
// for one round trip to the COMMIT, not for one per table.
namespace zv::db {

// One statement of a chain: its text and its named values. Value names are the statement's own
// (the chain renames them apart); :valor is the value the first statement answers.
struct Elo {
    QString sql;
    QList<QPair<QString, QVariant>> valores;
};

// Runs `primeiro`, a statement answering one row with the column `valor` (an UPDATE … RETURNING …
// AS valor), then each of `seguintes`, UPDATEs written "UPDATE <table> SET … WHERE …" that read the
// value as :valor. PostgreSQL runs the chain as one statement (data-modifying statements in a WITH),
// SQLite, whose write transaction already excludes every other writer, one after the other.
// Answers the value; null when `primeiro` gave no row, and then no row of `seguintes` changed.
// Must run inside a transaction.
QVariant encadeia(const QSqlDatabase& db, const Elo& primeiro, const QList<Elo>& seguintes);

} // namespace zv::db
