#include "Consulta.h"

#include <QSqlRecord>

namespace zv::db {

ErroBanco::ErroBanco(const QString& mensagem, const QSqlError& erro, const QString& sql)
    : zv::Erro(erro.text().trimmed().isEmpty() ? mensagem : mensagem + QStringLiteral("\n") + erro.text().trimmed())
    , m_erro(erro)
    , m_sql(sql)
{
}

bool ErroBanco::violacaoUnica() const
{
    const QString codigo = m_erro.nativeErrorCode();
    // PostgreSQL unique_violation; SQLite extended codes for UNIQUE and PRIMARY KEY.
    if (codigo == QLatin1String("23505") || codigo == QLatin1String("2067") || codigo == QLatin1String("1555"))
        return true;
    const QString texto = m_erro.databaseText();
    return texto.contains(QLatin1String("UNIQUE constraint failed"))
        || texto.contains(QLatin1String("duplicate key value"));
}

Consulta::Consulta(const QSqlDatabase& db)
    : m_db(db)
    , m_q(db)
{
}

Consulta::Consulta(const QSqlDatabase& db, const QString& sql)
    : Consulta(db)
{
    prepara(sql);
}

Consulta& Consulta::prepara(const QString& sql)
{
    m_sql = sql;
    if (!m_q.prepare(sql))
        throw ErroBanco(QStringLiteral("Erro ao preparar o comando no banco de dados."), m_q.lastError(), sql);
    return *this;
}

Consulta& Consulta::param(const QString& nome, const QVariant& valor)
{
    m_q.bindValue(nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome, valor);
    return *this;
}

Consulta& Consulta::params(Parametros lista)
{
    for (const auto& [nome, valor] : lista)
        param(QString::fromUtf8(nome), valor);
    return *this;
}

Consulta& Consulta::executa()
{
    if (!m_q.exec())
        throw ErroBanco(QStringLiteral("Erro ao executar o comando no banco de dados."), m_q.lastError(), m_sql);
    return *this;
}

QVariant Consulta::valor(const QString& campo) const
{
    const int i = m_q.record().indexOf(campo);
    if (i < 0)
        throw zv::Erro(QStringLiteral("Campo \"%1\" não encontrado na consulta.").arg(campo));
    return m_q.value(i);
}

namespace {
// Statements without parameters run unprepared: PostgreSQL prepares only queries and data changes
// (not BEGIN, SET or DDL), and a colon inside a literal is never taken for a parameter.
QSqlQuery direto(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw ErroBanco(QStringLiteral("Erro ao executar o comando no banco de dados."), q.lastError(), sql);
    return q;
}
} // namespace

QVariant escalar(const QSqlDatabase& db, const QString& sql, Parametros lista)
{
    if (lista.size() == 0) {
        QSqlQuery q = direto(db, sql);
        return q.next() ? q.value(0) : QVariant();
    }
    Consulta c(db, sql);
    c.executa(lista);
    return c.proxima() ? c.valor(0) : QVariant();
}

int executa(const QSqlDatabase& db, const QString& sql, Parametros lista)
{
    if (lista.size() == 0)
        return direto(db, sql).numRowsAffected();
    Consulta c(db, sql);
    c.executa(lista);
    return c.linhasAfetadas();
}

} // namespace zv::db
