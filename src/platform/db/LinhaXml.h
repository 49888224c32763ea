#pragma once
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>

namespace zv::db {

// One row as the event log keeps a record's snapshot: <Root><row><coluna>valor</coluna>…</row></Root>,
// one element per column that is not null, in the row's order. Column names are spelled as in
// `declaradas` (matched in any case, since PostgreSQL answers them folded), else as the engine
// gives them; `omite` leaves further columns out. Dates as ISO text, doubles at 15 significant
// digits, texts escaped for XML.
QString linhaXml(const QSqlRecord& r, const QStringList& declaradas,
                 const std::function<bool(const QString&)>& omite = {});

} // namespace zv::db
