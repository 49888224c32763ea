#pragma once
#include "platform/db/Consulta.h"

#include <QList>
#include <QString>
#include <utility>

namespace zv::db {

// The rows of a query whose first column is a name and whose second is its code, in the query's
// order: the name and code lists the screens offer.
QList<std::pair<QString, int>> nomesCodigos(const QSqlDatabase& db, const QString& sql, Parametros lista = {});

} // namespace zv::db
