#pragma once
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"

#include <QSqlDatabase>
#include <QString>

namespace zv::db {

// Our own connection string: "key=value;" pairs.
//   Driver=SQLite;Database=<file>
//   Driver=PostgreSQL;Host=…;Port=…;Database=…;User ID=…;Password=…[;Schema=…]
struct ParametrosConexao {
    Motor motor = Motor::SQLite;
    QString banco;    // SQLite file or PostgreSQL database name
    QString host;
    int porta = 5432;
    QString usuario;
    QString senha;
    QString esquema;  // PostgreSQL schema put first on the search path (tests use one per test)

    static ParametrosConexao deTexto(const QString& texto); // throws zv::Erro on an unknown driver
    QString paraTexto() const;
    // The connection described without its password, for messages and logs.
    QString descricaoSegura() const;
    // Whether a database is named at all: a string without one never opens a connection.
    bool temBanco() const { return !banco.trimmed().isEmpty(); }
    // SQLite's in-memory database (tools and tests): no file, nothing to anchor or protect.
    bool emMemoria() const { return motor == Motor::SQLite && banco.trimmed() == QLatin1String(":memory:"); }
    // The SQLite file, a relative path taken from the program folder (not the start folder).
    QString arquivoSQLite() const;
    // What tells one database from another on this workstation: the SQLite file's canonical path,
    // or the PostgreSQL server, port and database (and schema when one is set); never the account.
    QString identidade() const;
};

// The database opens but cannot be written (read-only file or folder, journal switch refused).
// aviso() is the message for the user; the engine's text stays in mensagem() for the error log.
class ErroSomenteLeitura : public ErroBanco {
public:
    ErroSomenteLeitura(const QString& aviso, const QSqlError& erro)
        : ErroBanco(aviso, erro), m_aviso(aviso) {}
    const QString& aviso() const { return m_aviso; }

private:
    QString m_aviso;
};

// Opens (or reopens) the named Qt connection and prepares it: shared SQL function set,
// engine settings, search path. Throws zv::db::ErroBanco when the connection fails or names no
// database, ErroSomenteLeitura when a SQLite database cannot be written.
QSqlDatabase abre(const QString& nomeConexao, const ParametrosConexao& p);

// For the test programs: every SQLite connection opened from now on returns the rows of a query
// without ORDER BY, and the ties of one with an ORDER BY, in the reverse of its usual order, so a
// read that depends on an order it does not state shows it (PostgreSQL gives no order either).
void inverteOrdemNaoDeclarada();
// Reconnects a named connection with the parameters it was opened with. A SQLite file that is
// gone is not created again (an empty database would silently take its place).
void reconecta(const QString& nomeConexao);
// Whether an open connection still answers (a trivial statement runs on it).
bool responde(const QSqlDatabase& db);
// Closes and removes a named connection.
void fecha(const QString& nomeConexao);
// Parameters a named connection was opened with.
ParametrosConexao parametrosDe(const QString& nomeConexao);

// A connection name no other user takes, starting with `prefixo`.
QString nomeAvulso(const QString& prefixo);
// Runs `corpo(db)` on a connection of its own to the database `p` names and answers its result;
// the connection is closed and removed whatever happens (also when opening or `corpo` fails).
template <class F>
auto comConexaoAvulsa(const QString& prefixo, const ParametrosConexao& p, F&& corpo)
{
    struct Fecha {
        QString nome;
        ~Fecha() { zv::db::fecha(nome); }
    } guarda{nomeAvulso(prefixo)};
    // Declared after the guard, so this handle is gone before the connection is removed.
    const QSqlDatabase db = abre(guarda.nome, p);
    return corpo(db);
}

// Whether a table (or a temporary table of this connection) exists.
bool existeTabela(const QSqlDatabase& db, const QString& nome);

// Name of the database the connection reaches (file base name for SQLite).
QString nomeBanco(const QSqlDatabase& db);
// Identity of the database a named connection was opened on (ParametrosConexao::identidade).
QString identidade(const QSqlDatabase& db);

} // namespace zv::db
