/*
 * Keeps a write count per watched table under one mutex, so the holder of a cached copy can
 * compare counts to notice a change. Writes made before a table is watched are not counted for it.
 */
#include "platform/db/Escritas.h"

#include <QHash>
#include <QMutex>
#include <atomic>

namespace zv::db {
namespace {

std::atomic<quint64> comandos{0};
QMutex travaEscritas;
// Watched names in lower case, with their write counts; read far more often than written.
QHash<QString, quint64>& versoes()
{
    static QHash<QString, quint64> v;
    return v;
}

} // namespace

void vigiaTabela(const QString& tabela)
{
    QMutexLocker l(&travaEscritas);
    // Watching a name again keeps its count; a new name starts at 0.
    versoes().insert(tabela.toLower(), versoes().value(tabela.toLower()));
}

quint64 versaoTabela(const QString& tabela)
{
    QMutexLocker l(&travaEscritas);
    return versoes().value(tabela.toLower());
}

void tabelasVigiadasAlteradas()
{
    QMutexLocker l(&travaEscritas);
    for (auto it = versoes().begin(); it != versoes().end(); ++it)
        ++it.value();
}

quint64 comandosExecutados() { return comandos.load(); }

void anotaComando(const QString& sql, bool devolveuLinhas)
{
    ++comandos;
    if (devolveuLinhas)
        return;
    QMutexLocker l(&travaEscritas);
    // The name matches anywhere in the text: a change to "pedido_item" also counts for a watched
    // "pedido".
    for (auto it = versoes().begin(); it != versoes().end(); ++it)
        if (sql.contains(it.key(), Qt::CaseInsensitive))
            ++it.value();
}

} // namespace zv::db
