#include "platform/db/MarcaTransacao.h"
#include "platform/db/EstadoConexao.h"

#include <QRandomGenerator>

namespace zv::db {

namespace {

qint64 sorteiaMarca()
{
    qint64 v = 0;
    while (v == 0)
        v = qint64(QRandomGenerator::global()->generate64() >> 1);
    return v;
}

} // namespace

qint64 marcaDaTransacao(const QSqlDatabase& db)
{
    const qint64 m = estado::marca(db, &sorteiaMarca);
    return m != 0 ? m : sorteiaMarca();
}

bool primeiraVezNaTransacao(const QSqlDatabase& db, const QString& nome) { return estado::primeiraVez(db, nome); }

} // namespace zv::db
