#include "platform/db/Transacao.h"

#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/EstadoConexao.h"
#include "platform/db/Escritas.h"

#include <QRandomGenerator>
#include <QThread>
#include <limits>

namespace zv::db {

namespace {

// How long a lost COMMIT waits for the server to come back and for the old session to end.
constexpr int TentativasReconexao = 10;
constexpr int EsperaReconexaoMs = 1000;
constexpr int EsperaSessaoAntigaMs = 10000;

bool sessaoTerminou(const QSqlDatabase& db, qint64 processo)
{
    for (int esperado = 0;; esperado += 100) {
        if (escalar(db, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :pid"), {{"pid", processo}}).toInt() == 0)
            return true;
        if (esperado >= EsperaSessaoAntigaMs)
            return false;
        QThread::msleep(100);
    }
}

// The COMMIT's answer was lost with the connection: the user is told what the look-up found.
[[noreturn]] void relataConfirmacaoPerdida(Desfecho desfecho, const QString& documento, const QSqlError& erro)
{
    if (desfecho == Desfecho::NaoGravado)
        throw ErroBanco(QStringLiteral("A conexão com o banco de dados caiu durante a confirmação da gravação. A conexão foi "
                                       "refeita e conferida: %1 não consta no banco de dados, nada foi gravado. Faça a "
                                       "gravação de novo.")
                            .arg(documento.isEmpty() ? QStringLiteral("o documento") : documento),
                        erro, QStringLiteral("COMMIT"));
    if (documento.isEmpty())
        throw ErroBanco(QStringLiteral("A conexão com o banco de dados caiu durante a confirmação da gravação e não foi "
                                       "possível saber se ela foi concluída. Confira os dados antes de gravar de novo."),
                        erro, QStringLiteral("COMMIT"));
    throw ErroBanco(QStringLiteral("A conexão com o banco de dados caiu durante a confirmação da gravação e não foi possível "
                                   "saber se ela foi concluída. Confira %1 antes de gravar de novo.")
                        .arg(documento),
                    erro, QStringLiteral("COMMIT"));
}

} // namespace

Transacao::Transacao(const QSqlDatabase& db)
    : m_db(db)
    , m_sessao(estado::sessao(db))
{
    if (estado::profundidade(db) == 0) {
        // A write ends a consistent read open on the connection: the read's snapshot cannot take
        // writes (PostgreSQL's is read-only), and what is written must see what is stored now.
        if (estado::leituraAberta(db)) {
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            estado::marcaLeitura(db, false);
        }
        executa(db, dialeto::inicioTransacao(motor(db)));
        m_externa = true;
    }
    estado::entra(db);
    m_ativa = true;
}

Transacao::~Transacao()
{
    if (!m_ativa)
        return;
    try {
        desfaz();
    } catch (...) {
        // A destructor must not throw; the connection reports the failure on its next use.
    }
}

void Transacao::confirma()
{
    if (!m_ativa)
        return;
    if (estado::sessao(m_db) != m_sessao) {
        m_ativa = false;
        throw ErroBanco(QStringLiteral("A conexão com o banco de dados foi refeita durante a operação. Nada foi gravado."),
                        QSqlError(QString(), QStringLiteral("conexão reaberta com a transação aberta"), QSqlError::TransactionError));
    }
    if (!m_externa) {
        estado::sai(m_db);
        m_ativa = false;
        return;
    }
    const QString motivo = estado::condenada(m_db);
    if (!motivo.isEmpty()) {
        desfaz();
        throw ErroBanco(QStringLiteral("A operação foi cancelada porque uma parte dela falhou. Nada foi gravado."),
                        QSqlError(QString(), QStringLiteral("transação desfeita: ") + motivo, QSqlError::TransactionError));
    }
    // Through the driver: PostgreSQL answers COMMIT on a transaction that a statement made fail
    // outside this layer (a raw query, a grid model) with a ROLLBACK and no error; the driver's
    // commit reports it as the failure it is.
    const estado::Documento documento = estado::documento(m_db);
    if (!m_db.commit()) {
        const QSqlError erro = m_db.lastError();
        // Lost on the way: the server may have committed. Look the document up on a new session.
        if (ehConexaoPerdida(erro) || !responde(m_db)) {
            m_ativa = false;
            estado::termina(m_db);
            estado::marcaPerdida(m_db);
            const Desfecho d = confereGravacao(m_db, documento.gravado, estado::processo(m_db));
            tabelasVigiadasAlteradas();
            if (d == Desfecho::Gravado)
                return;
            relataConfirmacaoPerdida(d, documento.nome, erro);
        }
        desfaz();
        throw ErroBanco(mensagemParaUsuario(erro, QStringLiteral("O banco de dados não confirmou a gravação. Nada foi gravado.")),
                        erro, QStringLiteral("COMMIT"));
    }
    m_ativa = false;
    estado::termina(m_db);
}

void Transacao::desfaz()
{
    if (!m_ativa)
        return;
    m_ativa = false;
    // Reopened meanwhile: the old session took the transaction with it; what is open now is not ours.
    if (estado::sessao(m_db) != m_sessao)
        return;
    if (m_externa) {
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        estado::termina(m_db);
        // A copy read inside the transaction may hold what the rollback undid.
        tabelasVigiadasAlteradas();
    } else {
        // Only the whole transaction can be undone: the outermost guard will roll it back.
        estado::condena(m_db, QStringLiteral("uma etapa interna terminou sem confirmar"));
        estado::sai(m_db);
    }
}

bool Transacao::aberta(const QSqlDatabase& db) { return estado::profundidade(db) > 0; }

LeituraUnica::LeituraUnica(const QSqlDatabase& db)
    : m_db(db)
    , m_sessao(estado::sessao(db))
{
    // Inside a write transaction or another read: their reads are this one's.
    if (estado::profundidade(db) > 0 || estado::leituraAberta(db))
        return;
    executa(db, dialeto::inicioLeituraUnica(motor(db)));
    estado::marcaLeitura(db, true);
    m_aberta = true;
}

LeituraUnica::~LeituraUnica()
{
    // Reopened meanwhile: the read ended with the old session. Ended by a write transaction begun
    // inside it: nothing of it is left open.
    if (!m_aberta || estado::sessao(m_db) != m_sessao || !estado::leituraAberta(m_db))
        return;
    QSqlQuery(m_db).exec(QStringLiteral("COMMIT"));
    estado::marcaLeitura(m_db, false);
}

void nomeiaDocumento(const QSqlDatabase& db, const QString& documento, VerificaDocumento gravado)
{
    if (!Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("O documento deve ser nomeado dentro de uma transação."));
    estado::defineDocumento(db, {documento, std::move(gravado)});
}

Desfecho confereGravacao(const QSqlDatabase& db, const VerificaDocumento& gravado, qint64 processoAntigo)
{
    const QString nome = db.connectionName();
    bool reaberta = false;
    for (int n = 1; !reaberta; ++n) {
        try {
            reconecta(nome);
            reaberta = true;
        } catch (const std::exception&) {
            if (n >= TentativasReconexao)
                return Desfecho::Incerto;
            QThread::msleep(EsperaReconexaoMs);
        }
    }
    if (!gravado)
        return Desfecho::Incerto;
    try {
        // The old session may still be finishing the COMMIT: its rows become visible only then.
        if (processoAntigo > 0 && !ehSQLite(db) && !sessaoTerminou(db, processoAntigo))
            return Desfecho::Incerto;
        return gravado(db) ? Desfecho::Gravado : Desfecho::NaoGravado;
    } catch (const std::exception&) {
        return Desfecho::Incerto;
    }
}

void comRetentativa(const QSqlDatabase& db, const std::function<void()>& corpo, int tentativas)
{
    for (int n = 1;; ++n) {
        try {
            Transacao t(db);
            corpo();
            t.confirma();
            return;
        } catch (const ErroBanco& e) {
            // Inside an outer transaction the collision belongs to the caller.
            if (!(e.violacaoUnica() || e.impasse()) || n >= tentativas || Transacao::aberta(db))
                throw;
            // The workstations that met here wait a little, each a different time, before running again.
            if (e.impasse())
                QThread::msleep(5 * n + QRandomGenerator::global()->bounded(20 * n));
        }
    }
}

void travaAteOFim(const QSqlDatabase& db, const QString& nome)
{
    if (!Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("A trava deve ser tomada dentro de uma transação."));
    const QString sql = dialeto::travaNaTransacao(motor(db));
    if (!sql.isEmpty())
        executa(db, sql, {{"chave", dialeto::chaveTrava(nome)}});
}

bool executaSeAceito(const QSqlDatabase& db, const QString& sql)
{
    // A plain QSqlQuery: a refusal here is an answer, not a failure of the transaction (Consulta
    // would doom it).
    QSqlQuery q(db);
    if (!Transacao::aberta(db))
        return q.exec(sql);
    if (!estado::condenada(db).isEmpty())
        return false;
    executa(db, QStringLiteral("SAVEPOINT zv_tentativa"));
    const bool aceito = q.exec(sql);
    q.finish();
    if (!aceito)
        executa(db, QStringLiteral("ROLLBACK TO SAVEPOINT zv_tentativa"));
    executa(db, QStringLiteral("RELEASE SAVEPOINT zv_tentativa"));
    return aceito;
}

qint64 proximaChave(const QSqlDatabase& db, const QString& tabela, const QString& coluna,
                    const QString& filtro, const QVariantMap& params)
{
    if (!Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("A nova chave deve ser tomada dentro de uma transação."));
    const QString t = identificador(tabela);
    const QString c = identificador(coluna);
    // Held until commit: the next writer reads the largest key only after this one's row is visible.
    travaAteOFim(db, t + QLatin1Char('.') + c);
    // The sum is taken here: on PostgreSQL MAX + 1 of an INTEGER at its limit fails in the engine.
    QString sql = QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(c, t);
    if (!filtro.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro;
    Consulta q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.param(it.key(), it.value());
    q.executa();
    const qint64 maior = q.proxima() ? q.valor(0).toLongLong() : 0;
    // Every key column is an INTEGER: past its last value a code would wrap or be refused by the engine.
    constexpr qint64 Ultima = std::numeric_limits<qint32>::max();
    if (maior >= Ultima)
        throw zv::Erro(QStringLiteral("O maior código deste cadastro já é %1, o último possível: não há código para um novo "
                                      "registro.")
                           .arg(Ultima),
                       tabela + QLatin1Char('.') + coluna);
    return maior + 1;
}

void criaTemporaria(const QSqlDatabase& db, const QString& nome, const QString& colunas)
{
    executa(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2)").arg(identificador(nome), colunas));
}

void apagaTemporaria(const QSqlDatabase& db, const QString& nome)
{
    // Qualified by the temporary schema, so a real table of the same name is never touched.
    executa(db, QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(dialeto::esquemaTemporario(motor(db)), identificador(nome)));
}

} // namespace zv::db
