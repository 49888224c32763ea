#pragma once
#include "platform/db/Conexao.h"

#include <QString>

// The engine-specific half of the database backup: writing a full copy of the database and
// checking that a copy can be read back whole.
//   SQLite      VACUUM INTO a new file on a connection of its own; the copy is opened read-only
//               and must pass PRAGMA integrity_check.
//   PostgreSQL  pg_dump -Fc (only the connection's schema when it names one), checked with
//               pg_restore: --list must show tables, and a full read of the archive must pass
//               (a copy cut short keeps its table of contents). The tools run with an argument vector, never through a shell;
//               the connection goes to them through the PG* environment of that process only, so
//               the password is never on a command line or in a log.
namespace zv::admin::manutencao {

// The name of the database: the SQLite file's base name without extension, or the PostgreSQL
// database name.
QString nomeBancoDe(const zv::db::ParametrosConexao& p);

// Writes a full copy of the database to `arquivo`, replacing an earlier file of that name only
// when the new copy was written whole. Throws zv::Erro with the engine's reason.
void geraCopia(const zv::db::ParametrosConexao& p, const QString& arquivo);

// Puts the whole new copy `provisorio` in the place of `arquivo` in one step (a rename over it): at
// any moment the name holds the old copy or the new one, never nothing. When the new copy cannot
// take the name it is removed, the old one stays as it was and zv::Erro is thrown.
void substituiArquivo(const QString& provisorio, const QString& arquivo);

// The check of a copy: codigo 0 when it reads back whole; any other value is a failure (the
// tool's exit status, -1 when it could not run), with the reason in `motivo`.
struct VerificacaoCopia {
    int codigo = -1;
    QString motivo;
    bool ok() const { return codigo == 0; }
};
VerificacaoCopia verificaCopia(const zv::db::ParametrosConexao& p, const QString& arquivo);

// A PostgreSQL client tool ("pg_dump", "pg_restore"): in the folder of the Quillon.ini key
// [Backup] PastaPostgreSQL when set, else on PATH, else in the newest /usr/lib/postgresql/N/bin.
// Empty when not found.
QString ferramentaPostgres(const QString& nome);

} // namespace zv::admin::manutencao
