#include "platform/db/EstadoConexao.h"
#include "platform/db/Dialeto.h"

#include <QHash>
#include <QMutex>
#include <vector>

namespace zv::db::estado {
namespace {

struct Estado {
    int profundidade = 0;
    QString motivo;                 // why the transaction is doomed
    std::vector<QSqlQuery> pendentes; // statements to free after the rollback
    Documento documento;            // what the transaction writes
};

// What belongs to the session rather than to a transaction: forgotten at every reopening.
struct Sessao {
    qint64 processo = 0;
    bool perdida = false;
};

QMutex trava;
QHash<QString, Estado>& estados()
{
    static QHash<QString, Estado> h;
    return h;
}
QHash<QString, quint64>& sessoes()
{
    static QHash<QString, quint64> h;
    return h;
}
QHash<QString, Sessao>& dadosSessao()
{
    static QHash<QString, Sessao> h;
    return h;
}
void (*reabertura)(const QString&) = nullptr;

std::vector<QSqlQuery> retira(const QString& nome)
{
    QMutexLocker l(&trava);
    std::vector<QSqlQuery> pendentes;
    const auto it = estados().find(nome);
    if (it != estados().end()) {
        pendentes = std::move(it->pendentes);
        estados().erase(it);
    }
    return pendentes;
}

} // namespace

int profundidade(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    const auto it = estados().constFind(db.connectionName());
    return it == estados().cend() ? 0 : it->profundidade;
}

int entra(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    return estados()[db.connectionName()].profundidade++;
}

void sai(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    const auto it = estados().find(db.connectionName());
    if (it != estados().end() && it->profundidade > 0)
        --it->profundidade;
}

void termina(const QSqlDatabase& db)
{
    // Freed outside the lock: each one sends DEALLOCATE to the server.
    std::vector<QSqlQuery> pendentes = retira(db.connectionName());
    pendentes.clear();
}

void esquece(const QSqlDatabase& db)
{
    {
        QMutexLocker l(&trava);
        ++sessoes()[db.connectionName()];
        dadosSessao().remove(db.connectionName());
    }
    const bool aberta = profundidade(db) > 0;
    std::vector<QSqlQuery> pendentes = retira(db.connectionName());
    if (aberta && db.isOpen())
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    pendentes.clear();
}

quint64 sessao(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    return sessoes().value(db.connectionName());
}

void condena(const QSqlDatabase& db, const QString& motivo)
{
    QMutexLocker l(&trava);
    const auto it = estados().find(db.connectionName());
    if (it != estados().end() && it->profundidade > 0 && it->motivo.isEmpty())
        it->motivo = motivo.isEmpty() ? QStringLiteral("falha") : motivo;
}

QString condenada(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    const auto it = estados().constFind(db.connectionName());
    return it == estados().cend() ? QString() : it->motivo;
}

bool guardaAteOFim(const QSqlDatabase& db, QSqlQuery& q)
{
    // SQLite frees its statements without asking the engine anything.
    if (ehSQLite(db))
        return false;
    QMutexLocker l(&trava);
    const auto it = estados().find(db.connectionName());
    if (it == estados().end() || it->motivo.isEmpty())
        return false;
    it->pendentes.push_back(std::move(q));
    return true;
}

void defineDocumento(const QSqlDatabase& db, const Documento& documento)
{
    QMutexLocker l(&trava);
    const auto it = estados().find(db.connectionName());
    if (it != estados().end() && it->profundidade > 0)
        it->documento = documento;
}

Documento documento(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    const auto it = estados().constFind(db.connectionName());
    return it == estados().cend() ? Documento() : it->documento;
}

void defineProcesso(const QSqlDatabase& db, qint64 processo)
{
    QMutexLocker l(&trava);
    dadosSessao()[db.connectionName()].processo = processo;
}

qint64 processo(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    return dadosSessao().value(db.connectionName()).processo;
}

void marcaPerdida(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    dadosSessao()[db.connectionName()].perdida = true;
}

void reabreSePerdida(const QSqlDatabase& db)
{
    void (*reabre)(const QString&) = nullptr;
    {
        QMutexLocker l(&trava);
        const auto it = dadosSessao().constFind(db.connectionName());
        if (it == dadosSessao().cend() || !it->perdida || reabertura == nullptr)
            return;
        const auto e = estados().constFind(db.connectionName());
        if (e != estados().cend() && e->profundidade > 0)
            return;
        reabre = reabertura;
    }
    reabre(db.connectionName());
}

void defineReabertura(void (*reabre)(const QString&))
{
    QMutexLocker l(&trava);
    reabertura = reabre;
}

} // namespace zv::db::estado
