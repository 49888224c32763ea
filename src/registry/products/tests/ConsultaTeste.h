#pragma once
// Reading query results back in the product tests.
#include "platform/db/Consulta.h"

#include <QSqlQueryModel>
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

// Column `c` of a model's rows, as text.
inline QStringList colunaDoModelo(const QSqlQueryModel* m, int c = 0)
{
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->index(i, c).data().toString();
    return r;
}

} // namespace zv::teste
