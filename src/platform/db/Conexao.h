#pragma once
#include "Dialeto.h"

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
};

// Opens (or reopens) the named Qt connection and prepares it: shared SQL function set,
// engine settings, search path. Throws zv::db::ErroBanco when the connection fails.
QSqlDatabase abre(const QString& nomeConexao, const ParametrosConexao& p);
// Reconnects a named connection with the parameters it was opened with.
void reconecta(const QString& nomeConexao);
// Closes and removes a named connection.
void fecha(const QString& nomeConexao);
// Parameters a named connection was opened with.
ParametrosConexao parametrosDe(const QString& nomeConexao);

// Whether a table (or a temporary table of this connection) exists.
bool existeTabela(const QSqlDatabase& db, const QString& nome);

// Name of the database the connection reaches (file base name for SQLite).
QString nomeBanco(const QSqlDatabase& db);

} // namespace zv::db
