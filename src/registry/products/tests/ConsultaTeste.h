#pragma once
// Reading query results back in the product tests.
#include "platform/db/Consulta.h"

#include <QStringList>

namespace zv::teste {

// The first column of a query's rows, as text.
inline QStringList primeiraColuna(const QSqlDatabase& db, const QString& consulta, zv::db::Parametros p = {})
{
    zv::db::Consulta q(db, consulta);
    q.executa(p);
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

} // namespace zv::teste
