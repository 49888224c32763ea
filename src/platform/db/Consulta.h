#pragma once
#include "platform/core/Erro.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace zv::db {

// A database error. mensagem() is what the user reads (Portuguese, without the engine's words);
// detalhe() keeps the engine's text and the statement for the error log, with every bound text
// cut to a few dozen characters.
class ErroBanco : public zv::Erro {
public:
    ErroBanco(const QString& mensagem, const QSqlError& erro, const QString& sql = {},
              const QVariantList& valores = {});
    // The same engine error under another message (a caller naming its operation), so a retry or
    // a handler further up still knows the cause.
    ErroBanco(const QString& mensagem, const ErroBanco& causa);
    const QSqlError& erroSql() const { return m_erro; }
    const QString& sql() const { return m_sql; }
    // A unique key or primary key collision (a "largest key plus one" race).
    bool violacaoUnica() const;
    // Two transactions waited on each other, or a serialisable one met a concurrent change, and the
    // engine gave up this one: nothing of it was kept and it may be run again.
    bool impasse() const;
    // The connection to the server was lost (network, server stopped or restarted, session ended).
    bool conexaoPerdida() const;

private:
    QSqlError m_erro;
    QString m_sql;
};

// Whether the engine cancelled the statement because it ran past its time limit (TempoLimite).
bool tempoEsgotado(const QSqlError& erro);

// The Portuguese message for the user of an engine error: a few known causes by name, otherwise `padrao`.
QString mensagemParaUsuario(const QSqlError& erro, const QString& padrao);
// What the user reads for a transaction the engine broke to end a deadlock, and for a lost connection.
QString mensagemImpasse();
QString mensagemConexaoPerdida();
// Whether a save failed because the connection was lost on the way, or its COMMIT did not come
// back: its message says how it turned out (done, not done, or to be checked).
bool perdeuAConexao(const std::exception& e);
// What a screen shows for a save that failed with `e`: `titulo` (its refusal headline) and the
// error's message; a lost connection by its own message alone, never under a refusal headline.
// The engine's text is never part of it (zv::detalheDe is for the log).
QString mensagemDeFalha(const std::exception& e, const QString& titulo);
// Whether an engine error is one of those two causes.
bool ehImpasse(const QSqlError& erro);
bool ehConexaoPerdida(const QSqlError& erro);
// A value as it may appear in a message or log: texts longer than a few dozen characters are cut.
QString valorCortado(const QString& texto);

using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

// A statement with named, bound parameters on one connection. Every failure throws ErroBanco.
// A text value with a NUL character is refused before it reaches the engine.
// On PostgreSQL the statement prepared on the server is kept with the connection when the Consulta
// ends and serves the next Consulta of the same text (one round trip per use instead of three);
// one whose QSqlQuery was handed out through query() is not kept, since its holder may go on using it.
// A kept statement run outside a transaction that binds a date or a moment or matches with LIKE (a
// report's window, a search) is planned for each run's values; any other statement, and every one
// inside a write transaction, runs on the plan the server keeps for any values after a few runs.
class Consulta {
public:
    explicit Consulta(const QSqlDatabase& db);
    Consulta(const QSqlDatabase& db, const QString& sql);
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    Consulta& prepara(const QString& sql);
    Consulta& param(const QString& nome, const QVariant& valor);
    Consulta& params(Parametros lista);
    // Binds the values of a list written with marcasIn(prefixo, …), one parameter each.
    Consulta& paramLista(const QString& prefixo, const QStringList& valores);
    // Binds the value of a positional marker ("?"), counted from 0.
    Consulta& paramPosicional(int posicao, const QVariant& valor);
    Consulta& executa();
    Consulta& executa(Parametros lista) { return params(lista).executa(); }

    bool proxima() { return m_q.next(); }
    // Value of a column by name (case-insensitive) or position; throws when the column does not exist.
    QVariant valor(const QString& campo) const;
    QVariant valor(int indice) const { return m_q.value(indice); }
    int linhasAfetadas() const { return m_q.numRowsAffected(); }
    QSqlRecord registro() const { return m_q.record(); }
    QSqlQuery& query()
    {
        m_exposta = true;
        return m_q;
    }
    const QString& sql() const { return m_sql; }
    // The values bound by name since the statement was prepared, in the order bound (a list's
    // statement run again for one of its rows binds them again).
    const QList<std::pair<QString, QVariant>>& nomeados() const { return m_nomeados; }

private:
    // Ends the use of the statement held: kept for the next use of its text, or freed.
    void largaComando();
    bool executaUmaVez(const QVariantList& valores);

    QSqlDatabase m_db;
    QSqlQuery m_q;
    QString m_sql;
    QList<std::pair<QString, QVariant>> m_nomeados;
    quint64 m_geracao = 0;
    bool m_guardavel = false; // prepared for the connection's cache of statements
    bool m_exposta = false;   // handed out through query()
};

// "IN (:<prefixo>0, :<prefixo>1, …)" for a list of `quantos` values bound by Consulta::paramLista:
// a list of the caller's values never goes into the SQL text. `prefixo` is the program's own name.
QString marcasIn(const QString& prefixo, qsizetype quantos);

// First column of the first row, or a null QVariant when there is no row.
QVariant escalar(const QSqlDatabase& db, const QString& sql, Parametros lista = {});
// Runs a statement and answers the number of rows it changed.
int executa(const QSqlDatabase& db, const QString& sql, Parametros lista = {});

// A DATE or TIMESTAMP value read back as a moment: PostgreSQL answers QDate/QDateTime, SQLite the
// stored ISO text ("yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss[.zzz]"); a date alone gives midnight. Null or
// unreadable gives an invalid moment.
QDateTime momentoDe(const QVariant& valor);

} // namespace zv::db
