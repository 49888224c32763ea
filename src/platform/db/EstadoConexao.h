#pragma once
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <optional>

// What the database layer keeps per named connection about its open transaction. Internal to
// platform/db: Transacao opens and ends transactions, Consulta reports failed statements.
namespace zv::db::estado {

// Nesting depth of Transacao guards (0: no transaction).
int profundidade(const QSqlDatabase& db);
// Adds a guard; answers the depth before it.
int entra(const QSqlDatabase& db);
// Removes a joined (inner) guard.
void sai(const QSqlDatabase& db);
// The transaction ended (commit or rollback): forgets depth and failure, and frees the statements
// kept back while it was failed.
void termina(const QSqlDatabase& db);
// A connection is being closed or reopened: rolls back a transaction still open on it, frees the
// statements kept back and forgets it.
void esquece(const QSqlDatabase& db);
// Whether a consistent read (LeituraUnica) is open on the connection's session, and its mark: set
// when the read begins, cleared when it ends (or a write transaction ends it first).
bool leituraAberta(const QSqlDatabase& db);
void marcaLeitura(const QSqlDatabase& db, bool aberta);
// Counts the reopenings of a connection: a guard begun before one must not commit or roll back
// what is open on the new session.
quint64 sessao(const QSqlDatabase& db);

// Marks the open transaction as doomed: only a rollback can end it (a statement failed inside it,
// or an inner guard ended without commit). Without an open transaction nothing happens.
void condena(const QSqlDatabase& db, const QString& motivo);
// Why the open transaction is doomed; empty while it is not.
QString condenada(const QSqlDatabase& db);

// A statement of a doomed transaction: PostgreSQL refuses every command, DEALLOCATE included, until
// the transaction ends, so the statement is kept and freed after the rollback. Answers false when
// there is no need to keep it (it may be freed now).
bool guardaAteOFim(const QSqlDatabase& db, QSqlQuery& q);

// Prepared statements kept per connection (PostgreSQL): Qt's driver sends PREPARE before and
// DEALLOCATE after every statement it runs with bound values, three round trips where one serves.
// A statement is taken out while in use (so a second use of the same text at the same time, as in
// a nested loop, prepares one of its own) and given back finished, its values unbound. All of them
// go when the connection closes or reopens, and when it changes the schema (a table made again with
// other columns cannot run a statement prepared for the old ones).
// Answers an idle prepared statement of `sql` on this connection, or nothing; `geracao` tells which
// set of statements one prepared now or taken now belongs to.
std::optional<QSqlQuery> tomaPreparada(const QSqlDatabase& db, const QString& sql, quint64& geracao);
// Keeps a statement prepared with `sql` for the next use. It is freed instead when the connection's
// statements were dropped since `geracao`, one is kept already for the text or the connection keeps
// as many as it may.
void devolvePreparada(const QSqlDatabase& db, const QString& sql, QSqlQuery&& q, quint64 geracao);
// Frees every statement kept for the connection.
void esquecePreparadas(const QSqlDatabase& db);
// How many statements the connection keeps (tests).
int preparadasGuardadas(const QSqlDatabase& db);

// How the session plans the runs of its kept statements (PostgreSQL's plan_cache_mode): each run
// for its own values (true), or as the server chooses (false: from a statement's sixth run, one
// plan kept for any values when it costs no more than the runs' own). Sets the session so when it
// is not already (one statement; a new session's mode is unknown until set). Outside a transaction
// only: a write transaction runs on kept plans from its BEGIN, and a setting made inside one would
// go with its rollback. Answers whether a statement was sent.
bool planejaPorValores(const QSqlDatabase& db, bool porValores);

// The document the open transaction writes, for the user, and how to tell on a new connection
// whether it was committed (Transacao's lost COMMIT). Forgotten when the transaction ends.
struct Documento {
    QString nome;
    std::function<bool(const QSqlDatabase&)> gravado;
};
void defineDocumento(const QSqlDatabase& db, const Documento& documento);
Documento documento(const QSqlDatabase& db);

// The open transaction's mark: drawn by `sorteia` at the first call, the same until the transaction
// ends; 0 without a transaction.
qint64 marca(const QSqlDatabase& db, qint64 (*sorteia)());
// Notes `nome` for the open transaction: true the first time, false after; true without a transaction.
bool primeiraVez(const QSqlDatabase& db, const QString& nome);

// The server process of the connection's session (PostgreSQL; 0 when unknown), noted at opening.
void defineProcesso(const QSqlDatabase& db, qint64 processo);
qint64 processo(const QSqlDatabase& db);

// A statement found the connection lost. The next statement run outside a transaction reopens it
// first (through the reopening Conexao registers), instead of failing on the dead session forever;
// inside a transaction nothing is reopened: the transaction is lost with its session.
void marcaPerdida(const QSqlDatabase& db);
void reabreSePerdida(const QSqlDatabase& db);
void defineReabertura(void (*reabre)(const QString& nomeConexao));

} // namespace zv::db::estado
