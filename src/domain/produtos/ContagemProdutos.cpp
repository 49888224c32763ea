#include "domain/produtos/ContagemProdutos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"

#include "domain/comum/Dominio.h"
#include "platform/core/Erro.h"
#include "frame/data/Conexoes.h"

#include <QSqlQuery>
#include <QThread>

TContagemProdutos::TContagemProdutos(const QSqlDatabase& origem, QObject* pai)
    : QObject(pai)
    , m_conexao(zv::db::parametrosDe(origem.connectionName()))
{
    // A connection opened some other way, or an in-memory database, gives no second connection.
    m_mesmaConexao = !m_conexao.temBanco() || m_conexao.emMemoria();
    if (m_mesmaConexao)
        m_origem = origem;
}

TContagemProdutos::~TContagemProdutos()
{
    {
        std::lock_guard l(m_trava);
        m_parar = true;
        m_pendente.reset();
    }
    m_sinal.notify_all();
    if (m_linha)
        m_linha->wait();
}

quint64 TContagemProdutos::pede(const ParametrosListaProdutos& parametros)
{
    return pede([parametros](const QSqlDatabase& db) { return ContaProdutosVORN(db, parametros); });
}

quint64 TContagemProdutos::pede(std::function<int(const QSqlDatabase&)> contagem)
{
    const quint64 numero = ++m_ultimo;
    if (m_mesmaConexao) {
        try {
            const int total = contagem(m_origem);
            QMetaObject::invokeMethod(this, [this, numero, total] { Q_EMIT contado(numero, total); }, Qt::QueuedConnection);
        } catch (const std::exception& e) {
            const QString erro = zv::detalheDe(e);
            QMetaObject::invokeMethod(this, [this, numero, erro] { Q_EMIT falhou(numero, erro); }, Qt::QueuedConnection);
        }
        return numero;
    }
    {
        std::lock_guard l(m_trava);
        m_pendente = Pedido{numero, std::move(contagem)};
    }
    if (!m_linha) {
        m_linha.reset(QThread::create([this] { trabalha(); }));
        m_linha->setObjectName(QStringLiteral("ContagemProdutos"));
        m_linha->start();
    }
    m_sinal.notify_all();
    return numero;
}

void TContagemProdutos::cancela()
{
    std::lock_guard l(m_trava);
    m_pendente.reset();
    m_sinal.notify_all();
}

void TContagemProdutos::aguardaOcioso()
{
    std::unique_lock l(m_trava);
    m_sinal.wait(l, [this] { return !m_pendente && !m_ocupado; });
}

void TContagemProdutos::conta(const Pedido& p, const QSqlDatabase& db)
{
    const int total = p.contagem(db);
    Q_EMIT contado(p.numero, total);
}

void preparaConexaoContagem(const QSqlDatabase& db)
{
    // A count is one scan of an index or of the table: parallel workers on PostgreSQL cost more to
    // start and gather than they save, and take the server's cores from the other workstations.
    if (!zv::db::ehSQLite(db)) {
        zv::db::executa(db, QStringLiteral("SET max_parallel_workers_per_gather = 0"));
        return;
    }
    // A count reads products along an index and each one's row in the table, scattered: through
    // the mapped file those reads cost no system call, and the rows stay cached between counts.
    // Only this connection's reading changes (the mapping is read-only; writes go as before).
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA mmap_size = 268435456"));
    q.exec(QStringLiteral("PRAGMA cache_size = -32768"));
}

void TContagemProdutos::trabalha()
{
    // The thread's own connection: Qt's connections belong to the thread that opened them.
    const QString nome = zv::db::nomeAvulso(QStringLiteral("ContagemProdutos"));
    bool aberta = false;
    for (;;) {
        Pedido p;
        {
            std::unique_lock l(m_trava);
            m_sinal.wait(l, [this] { return m_parar || m_pendente.has_value(); });
            if (m_parar)
                break;
            p = std::move(*m_pendente);
            m_pendente.reset();
            m_ocupado = true;
        }
        try {
            if (!aberta) {
                preparaConexaoContagem(zv::db::abre(nome, m_conexao));
                DefineConexaoDaThread(nome);
                aberta = true;
            }
            conta(p, zv::dominio::conexao());
        } catch (const std::exception& e) {
            aberta = false; // the next request opens the connection again
            Q_EMIT falhou(p.numero, zv::detalheDe(e));
        }
        // Answers are posted before the thread counts as idle (aguardaOcioso relies on it).
        {
            std::lock_guard l(m_trava);
            m_ocupado = false;
        }
        m_sinal.notify_all();
    }
    DefineConexaoDaThread(QString());
    zv::db::fecha(nome);
}

#include "moc_ContagemProdutos.cpp"
