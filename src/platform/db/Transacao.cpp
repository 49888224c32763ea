#include "Transacao.h"
#include "Conexao.h"
#include "Consulta.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace zv::db {
namespace {

QMutex trava;
QHash<QString, int>& profundidades()
{
    static QHash<QString, int> h;
    return h;
}

int profundidade(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    return profundidades().value(db.connectionName());
}

void ajusta(const QSqlDatabase& db, int delta)
{
    QMutexLocker l(&trava);
    int& p = profundidades()[db.connectionName()];
    p = std::max(0, p + delta);
}

void zera(const QSqlDatabase& db)
{
    QMutexLocker l(&trava);
    profundidades().remove(db.connectionName());
}

} // namespace

QString identificador(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!re.match(nome).hasMatch())
        throw zv::Erro(QStringLiteral("Nome inválido para o banco de dados: %1").arg(nome));
    return nome;
}

Transacao::Transacao(const QSqlDatabase& db)
    : m_db(db)
{
    if (profundidade(db) == 0) {
        executa(db, ehSQLite(db) ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        m_externa = true;
    }
    ajusta(db, +1);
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
    if (m_externa) {
        executa(m_db, QStringLiteral("COMMIT"));
        zera(m_db);
    } else {
        ajusta(m_db, -1);
    }
    m_ativa = false;
}

void Transacao::desfaz()
{
    if (!m_ativa)
        return;
    m_ativa = false;
    if (m_externa) {
        zera(m_db);
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        ajusta(m_db, -1);
    }
}

bool Transacao::aberta(const QSqlDatabase& db) { return profundidade(db) > 0; }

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
            if (!e.violacaoUnica() || n >= tentativas || Transacao::aberta(db))
                throw;
        }
    }
}

qint64 proximoSequencial(const QSqlDatabase& db, const QString& coluna)
{
    if (!Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("O número do documento deve ser tomado dentro de uma transação."));
    const QString c = identificador(coluna);
    executa(db, QStringLiteral("INSERT INTO Sequencial (cdCodigo) VALUES (1) ON CONFLICT (cdCodigo) DO NOTHING"));
    const QVariant v = escalar(db,
        QStringLiteral("UPDATE Sequencial SET %1 = COALESCE(%1, 0) + 1 WHERE cdCodigo = 1 RETURNING %1").arg(c));
    return v.toLongLong();
}

qint64 proximaChave(const QSqlDatabase& db, const QString& tabela, const QString& coluna,
                    const QString& filtro, const QVariantMap& params)
{
    if (!Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("A nova chave deve ser tomada dentro de uma transação."));
    QString sql = QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(identificador(coluna), identificador(tabela));
    if (!filtro.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro;
    Consulta c(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        c.param(it.key(), it.value());
    c.executa();
    return c.proxima() ? c.valor(0).toLongLong() : 1;
}

void criaTemporaria(const QSqlDatabase& db, const QString& nome, const QString& colunas)
{
    executa(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2)").arg(identificador(nome), colunas));
}

void apagaTemporaria(const QSqlDatabase& db, const QString& nome)
{
    // Qualified by the temporary schema, so a real table of the same name is never touched.
    const QString esquema = ehSQLite(db) ? QStringLiteral("temp") : QStringLiteral("pg_temp");
    executa(db, QStringLiteral("DROP TABLE IF EXISTS %1.%2").arg(esquema, identificador(nome)));
}

} // namespace zv::db
