#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/EstadoConexao.h"
#include "platform/db/Escritas.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlRecord>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace zv::db {
namespace {

constexpr int LimiteValor = 40;     // characters of a bound text that may appear in a log
constexpr int LimiteTextoMotor = 1000;
constexpr int LimiteComando = 600;

QString textoDoMotor(const QSqlError& erro)
{
    QString t = erro.databaseText().trimmed();
    const QString driver = erro.driverText().trimmed();
    if (!driver.isEmpty() && !t.contains(driver))
        t = t.isEmpty() ? driver : driver + QStringLiteral(": ") + t;
    if (!erro.nativeErrorCode().isEmpty())
        t += QStringLiteral(" [") + erro.nativeErrorCode() + QLatin1Char(']');
    return t;
}

// The engine's text and the statement for the log. An engine may quote a value it refused
// ("Key (nmCli)=(…) already exists"): every bound text longer than the limit is cut first.
QString detalheDoMotor(const QSqlError& erro, const QString& sql, const QVariantList& valores)
{
    QString motor = textoDoMotor(erro);
    for (const QVariant& v : valores) {
        if (v.typeId() != QMetaType::QString)
            continue;
        const QString s = v.toString();
        if (s.size() > LimiteValor)
            motor.replace(s, valorCortado(s));
    }
    QString d = motor.left(LimiteTextoMotor);
    if (!sql.isEmpty())
        d += (d.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Comando: ")
             + QString(sql).simplified().left(LimiteComando);
    return d;
}

bool codigoEm(const QSqlError& erro, std::initializer_list<const char*> codigos)
{
    const QString c = erro.nativeErrorCode();
    for (const char* k : codigos)
        if (c == QLatin1String(k))
            return true;
    return false;
}

bool ehUnica(const QSqlError& erro)
{
    // PostgreSQL unique_violation; SQLite extended codes for UNIQUE and PRIMARY KEY.
    if (codigoEm(erro, {"23505", "2067", "1555"}))
        return true;
    const QString texto = erro.databaseText();
    return texto.contains(QLatin1String("UNIQUE constraint failed")) || texto.contains(QLatin1String("duplicate key value"));
}

// Marks the transaction open on the connection as failed: PostgreSQL refuses everything after a
// failed statement until the rollback, and SQLite is made to end the same way.
[[noreturn]] void falha(const QSqlDatabase& db, const QString& padrao, const QSqlError& erro, const QString& sql,
                        const QVariantList& valores)
{
    ErroBanco e(mensagemParaUsuario(erro, padrao), erro, sql, valores);
    estado::condena(db, e.detalhe());
    if (e.conexaoPerdida())
        estado::marcaPerdida(db);
    throw e;
}

// Whether the connection keeps its prepared statements for reuse (PostgreSQL; SQLite prepares
// in the process, without a round trip).
bool guardaComandos(const QSqlDatabase& db)
{
    return !ehSQLite(db);
}

// A text that makes, changes or drops a table, view or index (or runs a block that may): statements
// prepared before it may read columns that are gone or that changed type. Any statement of a text
// of several counts.
bool mudaEsquema(const QString& sql)
{
    static const QRegularExpression ddl(QStringLiteral("(^|;)\\s*(CREATE|ALTER|DROP|DO)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

// A text that reads whole rows ("SELECT *", "T.*"): the number of its columns follows the table's
// shape at the time it runs.
bool leLinhasInteiras(const QString& sql)
{
    static const QRegularExpression todas(QStringLiteral("\\bSELECT\\s+(DISTINCT\\s+|ALL\\s+)?\\*|[A-Za-z0-9_\"]\\.\\*"),
                                          QRegularExpression::CaseInsensitiveOption);
    return sql.contains(QLatin1Char('*')) && todas.match(sql).hasMatch();
}

// SQLite compiles a statement against the schema the connection last read; when another connection
// changed it since, the statement is compiled again on its first step with the new columns. Qt's
// driver sizes the row before that step and would write the extra columns past it. Reading the
// schema's table first makes the connection take the current schema, so a text that reads whole
// rows is compiled for the columns it will find.
void atualizaEsquemaSQLite(const QSqlDatabase& db, const QString& sql)
{
    if (!ehSQLite(db) || !leLinhasInteiras(sql))
        return;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return;
    if (sqlite3* h = *static_cast<sqlite3* const*>(v.data()))
        sqlite3_exec(h, "SELECT 1 FROM sqlite_master LIMIT 0", nullptr, nullptr, nullptr);
}

// PostgreSQL refuses a prepared statement whose result columns changed since it was prepared.
bool planoMudou(const QSqlError& erro)
{
    return codigoEm(erro, {"0A000"}) && erro.databaseText().contains(QLatin1String("cached plan must not change result type"));
}

// Whether a statement's best plan follows the values of its run: it reads a window of dates or
// moments (a report over a month or over two years of history), or matches a typed text with LIKE
// (a search). Run outside a transaction, such a statement is planned for each run's values; any
// other keeps the plan the server keeps for any values after its fifth run (a look-up by key, a
// list, a save's statements).
bool planoPorValores(const QString& sql, const QVariantList& valores)
{
    for (const QVariant& v : valores)
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return true;
    return sql.contains(QLatin1String("LIKE"), Qt::CaseInsensitive);
}

// The connection a statement runs on, reopened first when a previous statement found it lost and
// no transaction is open on it.
const QSqlDatabase& usavel(const QSqlDatabase& db)
{
    estado::reabreSePerdida(db);
    return db;
}

} // namespace

QString valorCortado(const QString& texto)
{
    return texto.size() <= LimiteValor ? texto : texto.left(LimiteValor) + QStringLiteral("…");
}

bool tempoEsgotado(const QSqlError& erro)
{
    // PostgreSQL query_canceled (statement_timeout); SQLite SQLITE_INTERRUPT.
    return codigoEm(erro, {"57014"}) || erro.nativeErrorCode() == QString::number(SQLITE_INTERRUPT);
}

QString mensagemImpasse()
{
    return QStringLiteral("Outra estação gravava os mesmos dados ao mesmo tempo e o banco de dados interrompeu esta "
                          "gravação. Nada foi gravado: tente de novo.");
}

QString mensagemConexaoPerdida()
{
    return QStringLiteral("A conexão com o banco de dados foi perdida e a operação não foi concluída. Verifique a rede "
                          "e o servidor e tente de novo.");
}

bool ehImpasse(const QSqlError& erro)
{
    // PostgreSQL deadlock_detected and serialization_failure.
    return codigoEm(erro, {"40P01", "40001"});
}

bool ehConexaoPerdida(const QSqlError& erro)
{
    const QString c = erro.nativeErrorCode();
    // PostgreSQL connection_exception class and the session ended by the server (shutdown,
    // crash, administrator); libpq's own failures carry no code, only their text.
    if (c.startsWith(QLatin1String("08")) || codigoEm(erro, {"57P01", "57P02", "57P03"}))
        return true;
    bool numero = false;
    const int sqlite = c.toInt(&numero);
    // SQLite I/O errors (every extended code of SQLITE_IOERR, fewer digits than a SQLSTATE): the
    // file or its share went away.
    if (numero && c.size() < 5 && (sqlite & 0xff) == 10)
        return true;
    const QString texto = erro.databaseText() + QLatin1Char(' ') + erro.driverText();
    for (const char* sinal : {"server closed the connection", "no connection to the server", "connection not open",
                              "could not receive data from server", "could not send data to server",
                              "terminating connection"})
        if (texto.contains(QLatin1String(sinal), Qt::CaseInsensitive))
            return true;
    return false;
}

QString mensagemParaUsuario(const QSqlError& erro, const QString& padrao)
{
    if (ehImpasse(erro))
        return mensagemImpasse();
    if (ehConexaoPerdida(erro))
        return mensagemConexaoPerdida();
    if (ehUnica(erro))
        return QStringLiteral("Já existe um registro com estes dados.");
    // not_null_violation; SQLite NOT NULL constraint.
    if (codigoEm(erro, {"23502", "1299"}))
        return QStringLiteral("Falta preencher um dado obrigatório.");
    // string_data_right_truncation; SQLite CHECK constraint (the width checks of the schema).
    if (codigoEm(erro, {"22001"}) || (codigoEm(erro, {"275"}) && erro.databaseText().contains(QLatin1String("length("))))
        return QStringLiteral("Um dos textos é maior do que o banco de dados aceita.");
    if (tempoEsgotado(erro))
        return QStringLiteral("O comando passou do tempo limite e foi cancelado.");
    return padrao;
}

ErroBanco::ErroBanco(const QString& mensagem, const QSqlError& erro, const QString& sql, const QVariantList& valores)
    : zv::Erro(mensagem, detalheDoMotor(erro, sql, valores))
    , m_erro(erro)
    , m_sql(sql)
{
}

ErroBanco::ErroBanco(const QString& mensagem, const ErroBanco& causa)
    : zv::Erro(mensagem, causa.detalhe())
    , m_erro(causa.m_erro)
    , m_sql(causa.m_sql)
{
}

bool ErroBanco::violacaoUnica() const { return ehUnica(m_erro); }

bool ErroBanco::impasse() const { return ehImpasse(m_erro); }

bool ErroBanco::conexaoPerdida() const { return ehConexaoPerdida(m_erro); }

bool perdeuAConexao(const std::exception& e)
{
    auto banco = dynamic_cast<const ErroBanco*>(&e);
    return banco && (banco->conexaoPerdida() || banco->sql() == QLatin1String("COMMIT"));
}

QString mensagemDeFalha(const std::exception& e, const QString& titulo)
{
    return perdeuAConexao(e) ? zv::mensagemDe(e) : titulo + zv::mensagemDe(e);
}

Consulta::Consulta(const QSqlDatabase& db)
    : m_db(usavel(db))
    , m_q(db)
{
}

Consulta::Consulta(const QSqlDatabase& db, const QString& sql)
    : Consulta(db)
{
    prepara(sql);
}

Consulta::~Consulta()
{
    largaComando();
}

void Consulta::largaComando()
{
    if (m_guardavel && !m_exposta) {
        m_guardavel = false;
        estado::devolvePreparada(m_db, m_sql, std::move(m_q), m_geracao);
        m_q = QSqlQuery(m_db);
        return;
    }
    m_guardavel = false;
    // Inside a failed transaction the server statement can only be freed after the rollback.
    if (estado::guardaAteOFim(m_db, m_q))
        m_q = QSqlQuery(m_db);
}

Consulta& Consulta::prepara(const QString& sql)
{
    largaComando();
    m_sql = sql;
    m_nomeados.clear();
    if (guardaComandos(m_db)) {
        if (std::optional<QSqlQuery> q = estado::tomaPreparada(m_db, sql, m_geracao)) {
            m_q = std::move(*q);
            m_guardavel = true;
            return *this;
        }
    }
    atualizaEsquemaSQLite(m_db, sql);
    if (!m_q.prepare(sql))
        falha(m_db, QStringLiteral("Erro ao preparar o comando no banco de dados."), m_q.lastError(), sql, {});
    m_guardavel = guardaComandos(m_db);
    return *this;
}

Consulta& Consulta::param(const QString& nome, const QVariant& valor)
{
    const QString marca = nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome;
    m_q.bindValue(marca, valor);
    const auto mesmo = std::find_if(m_nomeados.begin(), m_nomeados.end(), [&marca](const auto& p) { return p.first == marca; });
    if (mesmo != m_nomeados.end())
        mesmo->second = valor;
    else
        m_nomeados.append({marca, valor});
    return *this;
}

Consulta& Consulta::params(Parametros lista)
{
    for (const auto& [nome, valor] : lista)
        param(QString::fromUtf8(nome), valor);
    return *this;
}

Consulta& Consulta::paramPosicional(int posicao, const QVariant& valor)
{
    m_q.bindValue(posicao, valor);
    return *this;
}

Consulta& Consulta::paramLista(const QString& prefixo, const QStringList& valores)
{
    for (qsizetype i = 0; i < valores.size(); ++i)
        param(prefixo + QString::number(i), valores.at(i));
    return *this;
}

QString marcasIn(const QString& prefixo, qsizetype quantos)
{
    QStringList marcas;
    for (qsizetype i = 0; i < quantos; ++i)
        marcas << QLatin1Char(':') + prefixo + QString::number(i);
    return QStringLiteral("IN (%1)").arg(marcas.join(QStringLiteral(", ")));
}

Consulta& Consulta::executa()
{
    const QVariantList valores = m_q.boundValues();
    // PostgreSQL cannot hold a NUL in a text; SQLite could, and is refused the same.
    for (const QVariant& v : valores)
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
            throw ErroBanco(QStringLiteral("Um dos textos informados contém um caractere inválido (nulo) e não foi gravado."),
                            QSqlError(QString(), QStringLiteral("texto com caractere nulo recusado"), QSqlError::StatementError),
                            m_sql);
    // The session's way of planning, set when this statement needs the other one (a write
    // transaction runs on kept plans from its BEGIN).
    if (guardaComandos(m_db) && estado::profundidade(m_db) == 0
        && estado::planejaPorValores(m_db, planoPorValores(m_sql, valores)))
        anotaComando(QString(), false);
    if (!executaUmaVez(valores)) {
        // A kept statement is not kept after a failure (it may be the statement that failed).
        m_guardavel = false;
        falha(m_db, QStringLiteral("Erro ao executar o comando no banco de dados."), m_q.lastError(), m_sql, valores);
    }
    // A change of shape run with values: the statements kept before it may read columns that are
    // gone or changed (this one is not kept either).
    if (mudaEsquema(m_sql)) {
        m_guardavel = false;
        estado::esquecePreparadas(m_db);
    }
    anotaComando(m_sql, m_q.isSelect());
    return *this;
}

bool Consulta::executaUmaVez(const QVariantList& valores)
{
    if (m_q.exec())
        return true;
    // A kept statement whose tables another connection changed (columns added to a table it reads
    // whole) is refused by PostgreSQL; outside a transaction it is prepared again and run once more.
    if (!m_guardavel || !planoMudou(m_q.lastError()) || estado::profundidade(m_db) > 0)
        return false;
    m_q = QSqlQuery(m_db);
    if (!m_q.prepare(m_sql))
        return false;
    for (qsizetype i = 0; i < valores.size(); ++i)
        m_q.bindValue(int(i), valores.at(i));
    return m_q.exec();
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
// (not BEGIN, SET or DDL), and a colon inside a literal is never taken for a parameter. Nothing is
// prepared on the server, so nothing is left to free.
QSqlQuery direto(const QSqlDatabase& db, const QString& sql)
{
    if (mudaEsquema(sql))
        estado::esquecePreparadas(db);
    atualizaEsquemaSQLite(usavel(db), sql);
    QSqlQuery q(usavel(db));
    if (!q.exec(sql))
        falha(db, QStringLiteral("Erro ao executar o comando no banco de dados."), q.lastError(), sql, {});
    anotaComando(sql, q.isSelect());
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

QDateTime momentoDe(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::QDateTime || valor.typeId() == QMetaType::QDate)
        return valor.toDateTime();
    QString s = valor.toString().trimmed();
    if (s.size() > 10 && s.at(10) == QLatin1Char(' '))
        s[10] = QLatin1Char('T');
    QDateTime m = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!m.isValid()) {
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (d.isValid())
            m = d.startOfDay();
    }
    return m;
}

} // namespace zv::db
