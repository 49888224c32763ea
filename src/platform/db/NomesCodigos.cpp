/*
 * Runs the query and copies its first two columns into pairs.
 */
#include "platform/db/NomesCodigos.h"

namespace zv::db {

QList<std::pair<QString, int>> nomesCodigos(const QSqlDatabase& db, const QString& sql, Parametros lista)
{
    Consulta q(db, sql);
    q.executa(lista);
    QList<std::pair<QString, int>> r;
    // A null or non-numeric code becomes 0 here.
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt()});
    return r;
}

} // namespace zv::db
