#include "platform/db/Escritas.h"

#include <QHash>
#include <QMutex>
#include <atomic>

namespace zv::db {
namespace {

std::atomic<quint64> comandos{0};
QMutex trava;
// Watched names in lower case, with their write counts; read far more often than written.
QHash<QString, quint64>& versoes()
{
    static QHash<QString, quint64> v;
    return v;
}

} // namespace

void vigiaTabela(const QString& tabela)
{
    QMutexLocker l(&trava);
    versoes().insert(tabela.toLower(), versoes().value(tabela.toLower()));
}

quint64 versaoTabela(const QString& tabela)
{
    QMutexLocker l(&trava);
    return versoes().value(tabela.toLower());
}

void tabelasVigiadasAlteradas()
{
    QMutexLocker l(&trava);
    for (auto it = versoes().begin(); it != versoes().end(); ++it)
        ++it.value();
}

quint64 comandosExecutados() { return comandos.load(); }

void anotaComando(const QString& sql, bool devolveuLinhas)
{
    ++comandos;
    if (devolveuLinhas)
        return;
    QMutexLocker l(&trava);
    for (auto it = versoes().begin(); it != versoes().end(); ++it)
        if (sql.contains(it.key(), Qt::CaseInsensitive))
            ++it.value();
}

} // namespace zv::db
