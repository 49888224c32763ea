#pragma once
#include "domain/prevenda/DAOLocalEntrega.h"

#include <QSqlDatabase>

namespace zv::posvenda {

// The writes of the delivery-place registry: each one transaction with its event-log row (option
// "7", the place code as launch). Errors reach the caller; nothing is kept of a failed one.
int incluiLocalEntrega(const QSqlDatabase& db, const QString& descricao, int cdUsuario);
void alteraLocalEntrega(const QSqlDatabase& db, const TLocalEntrega& local, int cdUsuario);
void excluiLocalEntrega(const QSqlDatabase& db, int id, int cdUsuario);

} // namespace zv::posvenda
