#pragma once
#include "domain/prevenda/DAOLocalEntrega.h"

#include <QSqlDatabase>

namespace zv::posvenda {

// The writes of the delivery-place registry: each one transaction with its event-log row (option
// "7", the place code as launch). Errors reach the caller; nothing is kept of a failed one.
int incluiLocalEntrega(const QSqlDatabase& db, const QString& descricao, int cdUsuario);
// The place as a sentence names it: "o local de entrega 3 - BALCÃO".
QString nomeDoLocal(const TLocalEntrega& local);
// The change of the place the screen loaded (`carregado`): only what the user changed is written;
// refused with zv::db::CopiaVencida, nothing written, when another station deleted the place or
// changed one of those fields since the load.
void alteraLocalEntrega(const QSqlDatabase& db, const TLocalEntrega& carregado, const TLocalEntrega& local, int cdUsuario);
// A place already gone throws zv::db::CopiaVencida naming it.
void excluiLocalEntrega(const QSqlDatabase& db, const TLocalEntrega& local, int cdUsuario);

} // namespace zv::posvenda
