#include "platform/db/EstadoConexao.h"
#include "platform/db/Dialeto.h"

#include <QHash>
#include <QSet>
#include <QMutex>
#include <QSqlDriver>
#include <map>
#include <vector>

namespace zv::db::estado {
namespace {

struct Estado {
    int profundidade = 0;
    QString motivo;                 // why the transaction is doomed
    std::vector<QSqlQuery> pendentes; // statements to free after the rollback
    Documento documento;            // what the transaction writes
    qint64 marca = 0;               // the transaction's random mark, drawn at its first use
    QSet<QString> notados;          // what the transaction noted once (primeiraVez)
};

// How the session plans its kept statements' runs, as last set.
enum class ModoPlano : char { Desconhecido, Servidor, PorValores };

// What belongs to the session rather than to a transaction: forgotten at every reopening.
struct Sessao {
    qint64 processo = 0;
    bool perdida = false;
    ModoPlano plano = ModoPlano::Desconhecido;
    bool leitura = false; // a LeituraUnica is open
};

// Statements kept per connection at most: texts built with a varying number of markers (lists,
// batches) must not pile up on the server.
constexpr size_t MaximoPreparadas = 200;

struct Preparada {
    QSqlQuery q;
    quint64 uso = 0; // when it was last given back: the oldest goes first when the connection is full
};

// Numbers the sets of statements of every connection: one dropped is never confused with a new one.
quint64 ultimaGeracao = 0;

struct Preparadas {
    const QSqlDriver* driver = nullptr; // a connection removed and added again under the name has another
    quint64 geracao = ++ultimaGeracao;
    quint64 relogio = 0;
    std::map<QString, Preparada> porTexto;
};

QMutex trava;
std::map<QString, Preparadas>& preparadas()
{
    static std::map<QString, Preparadas> m;
    return m;
}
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
    std::vector<QSqlQuery> guardadas;
    {
        QMutexLocker l(&trava);
        ++sessoes()[db.connectionName()];
        dadosSessao().remove(db.connectionName());
        const auto it = preparadas().find(db.connectionName());
        if (it != preparadas().end()) {
            for (auto& [texto, p] : it->second.porTexto)
                guardadas.push_back(std::move(p.q));
            preparadas().erase(it);
        }
    }
    const bool aberta = profundidade(db) > 0;
    std::vector<QSqlQuery> pendentes = retira(db.connectionName());
    if (aberta && db.isOpen())
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    // Freed after the rollback: a failed transaction refuses DEALLOCATE too.
    pendentes.clear();
    guardadas.clear();
}

bool leituraAberta(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    return dadosSessao().value(db.connectionName()).leitura;
}

void marcaLeitura(const QSqlDatabase& db, bool aberta)
{
    QMutexLocker l(&trava);
    dadosSessao()[db.connectionName()].leitura = aberta;
}

bool planejaPorValores(const QSqlDatabase& db, bool porValores)
{
    const ModoPlano quer = porValores ? ModoPlano::PorValores : ModoPlano::Servidor;
    {
        QMutexLocker l(&trava);
        if (dadosSessao().value(db.connectionName()).plano == quer)
            return false;
    }
    QSqlQuery q(db);
    const bool feito = q.exec(porValores ? QStringLiteral("SET plan_cache_mode TO force_custom_plan")
                                         : QStringLiteral("SET plan_cache_mode TO auto"));
    // Refused (a lost connection): the statement that follows tells why.
    QMutexLocker l(&trava);
    dadosSessao()[db.connectionName()].plano = feito ? quer : ModoPlano::Desconhecido;
    return true;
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

namespace {
// Frees statements taken out of the cache, or keeps them for after the rollback of a failed transaction.
void libera(const QSqlDatabase& db, std::vector<QSqlQuery>& qs)
{
    for (QSqlQuery& q : qs)
        guardaAteOFim(db, q);
    qs.clear();
}
} // namespace

namespace {
// The connection's set of statements (made when missing); the set of a connection removed and added
// again under the same name is dropped into `velhas`.
Preparadas& conjunto(const QSqlDatabase& db, std::vector<QSqlQuery>& velhas)
{
    Preparadas& ps = preparadas()[db.connectionName()];
    if (ps.driver != db.driver()) {
        for (auto& [texto, p] : ps.porTexto)
            velhas.push_back(std::move(p.q));
        ps.porTexto.clear();
        ps.driver = db.driver();
        ps.geracao = ++ultimaGeracao;
    }
    return ps;
}
} // namespace

std::optional<QSqlQuery> tomaPreparada(const QSqlDatabase& db, const QString& sql, quint64& geracao)
{
    std::vector<QSqlQuery> velhas;
    std::optional<QSqlQuery> achada;
    {
        QMutexLocker l(&trava);
        Preparadas& ps = conjunto(db, velhas);
        geracao = ps.geracao;
        const auto p = ps.porTexto.find(sql);
        if (p != ps.porTexto.end()) {
            achada.emplace(std::move(p->second.q));
            ps.porTexto.erase(p);
        }
    }
    libera(db, velhas);
    return achada;
}

void devolvePreparada(const QSqlDatabase& db, const QString& sql, QSqlQuery&& q, quint64 geracao)
{
    // Nothing of this use may reach the next one: no rows, no values.
    q.finish();
    const QVariantList valores = q.boundValues();
    for (qsizetype i = 0; i < valores.size(); ++i)
        q.bindValue(int(i), QVariant());
    std::vector<QSqlQuery> sobras;
    {
        QMutexLocker l(&trava);
        Preparadas& ps = conjunto(db, sobras);
        if (ps.geracao != geracao || ps.porTexto.count(sql) != 0) {
            sobras.push_back(std::move(q));
        } else {
            if (ps.porTexto.size() >= MaximoPreparadas) {
                auto velha = ps.porTexto.begin();
                for (auto it = ps.porTexto.begin(); it != ps.porTexto.end(); ++it)
                    if (it->second.uso < velha->second.uso)
                        velha = it;
                sobras.push_back(std::move(velha->second.q));
                ps.porTexto.erase(velha);
            }
            ps.porTexto.emplace(sql, Preparada{std::move(q), ++ps.relogio});
        }
    }
    libera(db, sobras);
}

void esquecePreparadas(const QSqlDatabase& db)
{
    std::vector<QSqlQuery> guardadas;
    {
        QMutexLocker l(&trava);
        const auto it = preparadas().find(db.connectionName());
        if (it == preparadas().end())
            return;
        for (auto& [texto, p] : it->second.porTexto)
            guardadas.push_back(std::move(p.q));
        it->second.porTexto.clear();
        it->second.geracao = ++ultimaGeracao;
    }
    libera(db, guardadas);
}

int preparadasGuardadas(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    const auto it = preparadas().find(db.connectionName());
    return it == preparadas().end() ? 0 : int(it->second.porTexto.size());
}

void defineDocumento(const QSqlDatabase& db, const Documento& documento)
{
    QMutexLocker l(&trava);
    const auto it = estados().find(db.connectionName());
    if (it != estados().end() && it->profundidade > 0)
        it->documento = documento;
}

qint64 marca(const QSqlDatabase& db, qint64 (*sorteia)())
{
    QMutexLocker l(&trava);
    const auto it = estados().find(db.connectionName());
    if (it == estados().end() || it->profundidade == 0)
        return 0;
    if (it->marca == 0)
        it->marca = sorteia();
    return it->marca;
}

bool primeiraVez(const QSqlDatabase& db, const QString& nome)
{
    QMutexLocker l(&trava);
    const auto it = estados().find(db.connectionName());
    if (it == estados().end() || it->profundidade == 0)
        return true;
    if (it->notados.contains(nome))
        return false;
    it->notados.insert(nome);
    return true;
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
