#pragma once
#include "platform/core/Erro.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zv::db {

// The database definition of schema/*.sql, written once for both engines in a small subset:
//   CREATE TABLE t ( col TYPE [NOT NULL] [DEFAULT literal] [PRIMARY KEY], …, [PRIMARY KEY (a, b)], [UNIQUE (a, b)],
//                    [FOREIGN KEY (a) REFERENCES p (a) [ON DELETE CASCADE]] );
//   (a foreign key is made with a new table only; the referenced table is declared before it)
//   CREATE [UNIQUE] INDEX name ON t (a, b);
// Types: INTEGER BIGINT SMALLINT VARCHAR(n) TEXT NUMERIC(p,s) DOUBLE DATE TIMESTAMP BLOB IDENTITY.
//   INSERT INTO t (cols) VALUES (…) ON CONFLICT DO NOTHING;   (seed rows, run after the tables)
//   INSERT INTO t (cols) SELECT … WHERE … ON CONFLICT DO NOTHING;   (a seed row put in only while
//   the condition holds on the rows already there; the seeds run in file order)
//   CREATE VIEW v AS SELECT …;   (one SELECT both engines run; declared once)
// A table may be declared in several files (a later subsystem adding columns): the columns join.
// A column declared again must agree with its first declaration (type and width, NOT NULL, default).
// Views are made after the tables and the upgrade steps; a view whose text changed is dropped and
// made again (the text each view was made from is kept in EsquemaVisao).
struct Coluna {
    QString nome;
    QString tipo;      // as declared, upper case: "VARCHAR(40)", "NUMERIC(19,4)", "IDENTITY" …
    bool naoNulo = false;
    QString padrao;    // literal, as written
    bool chave = false;
    QString origem;    // the file that declared it
    bool operator==(const Coluna&) const = default;
};

struct Tabela {
    QString nome;
    std::vector<Coluna> colunas;
    QStringList restricoes; // "PRIMARY KEY (a, b)", "UNIQUE (a)"
    bool operator==(const Tabela&) const = default;
};

struct Indice {
    QString nome;
    QString tabela;
    QString colunas;
    bool unico = false;
};

struct Visao {
    QString nome;
    QString select; // the SELECT after AS, whitespace collapsed
    QString origem; // the file that declared it
};

struct Esquema {
    std::vector<Tabela> tabelas;
    std::vector<Indice> indices;
    QStringList sementes;
    std::vector<Visao> visoes;

    // Reads the definition texts in order (throws zv::Erro naming the file and statement on bad
    // syntax, or naming both files when a column is declared twice in different ways).
    static Esquema le(const QStringList& arquivos);
    // The seed rows of the texts alone, as `le` reads them, without parsing the tables (for a
    // definition already known to be valid).
    static QStringList leSementes(const QStringList& arquivos);
    // One table of the texts, as `le` reads it (its declarations in every file, joined), parsing
    // only the statements that declare it; nothing when none does.
    static std::optional<Tabela> leTabela(const QStringList& arquivos, const QString& nome);
    // The definition compiled into the program: the schema files of every library linked in
    // (`zv_library(… SCHEMA …)` embeds them under :/schema), in file-name order.
    static const Esquema& embutido();
    const Tabela* tabela(const QString& nome) const;
    const Visao* visao(const QString& nome) const;
};

// The schema files compiled into the program (":/schema/…"), in plain file-name order: the order
// the definition is read and summed in.
QStringList arquivosEmbutidos();

// The columns the compiled definition declares for `tabela`, in declaration order, joined for a
// select list ("a, b, c"; with `apelido`, "T.a, T.b, T.c"). A statement that reads a whole row names
// them instead of "*": its columns stay the ones the program knows, whatever another workstation's
// newer program added to the table meanwhile. Throws zv::Erro when the table is not declared.
// The program takes the lists from what the build wrote (listasDeColunas, carried as a resource),
// so reading them parses no schema file; a program without it reads the table's statements.
QString colunasDe(const QString& tabela, const QString& apelido = {});
// For the build: one line per table the files `arquivos` declare, as `le` reads them: its name, a
// tab, and its select list as colunasDe gives it.
QByteArray listasDeColunas(const QStringList& arquivos);

// An upgrade step for what adding tables and columns cannot do: a changed column type, a data fix.
// It runs once per database, inside a transaction of its own, after the tables and columns are in
// place (on a new database too, where it must find nothing to change), and is recorded by its id
// in the table EsquemaAtualizacao.
struct PassoAtualizacao {
    QString id;  // orders the steps (plain text order): e.g. "2026-12-12.01 LogEventos.vlValor"
    std::function<void(const QSqlDatabase&)> corpo;
};

// Registers a step of a library; aplicaEsquema(db) runs it where it has not run yet.
// Throws zv::Erro when the id is empty or already registered.
void registraPassoAtualizacao(const QString& id, std::function<void(const QSqlDatabase&)> corpo);
// The registered steps in id order.
std::vector<PassoAtualizacao> passosRegistrados();

// A unique key of the schema that an existing database cannot take: its table already holds rows
// with the same values in the key's columns. aplicaEsquema checks every unique index it is about to
// create before it changes anything, and stops with this error; its message lists the repeated
// values and tells the administrator what to merge, in the words registered for the index.
class ErroChaveRepetida : public zv::Erro {
public:
    ErroChaveRepetida(const QString& indice, const QString& mensagem) : zv::Erro(mensagem), m_indice(indice) {}
    const QString& indice() const { return m_indice; }

private:
    QString m_indice;
};

// The words an administrator reads when the unique index `indice` meets repeated rows: what is
// repeated (`repetidos`, e.g. "contas correntes cadastradas mais de uma vez no mesmo banco"), a label
// for each of the index's columns in their order, and what to do (`orientacao`). An index without
// words is described by its table and column names.
struct AvisoChaveRepetida {
    QString repetidos;
    QStringList rotulos;
    QString orientacao;
};
void registraAvisoChaveRepetida(const QString& indice, const AvisoChaveRepetida& aviso);

// Brings a database to the compiled definition: creates missing tables, adds missing columns and
// indexes, seeds rows (one transaction), runs the registered steps still pending, then makes the
// views that are missing or whose text changed. Throws ErroChaveRepetida, having changed nothing,
// when a unique index to be created meets repeated rows.
void aplicaEsquema(const QSqlDatabase& db);
// aplicaEsquema in two parts, for a start-up that shows its first window in between: the first does
// all of it except the seed rows of a database already at this definition, and answers whether
// those remain; the second runs them (a reference row removed meanwhile comes back).
bool aplicaEsquemaSemSementes(const QSqlDatabase& db);
void aplicaSementesEmbutidas(const QSqlDatabase& db);
// The fingerprint of the compiled definition with the upgrade steps `passos`, as EsquemaVersao
// records it: SHA-256 over the schema files' names and bytes in file-name order, then the steps' ids.
// The part over the files is summed by the build for the program it makes (the program carries that
// sum as a resource), and from the files' bytes where no such sum names the very files compiled in.
QString impressaoEmbutida(const std::vector<PassoAtualizacao>& passos);
// For the build: the state of that sum after the files `arquivos`, in hex.
QByteArray estadoImpressaoArquivos(const QStringList& arquivos);
// Whether the database takes writes, checked by a write that is rolled back (nothing changes):
// throws ErroBanco when it does not, where the seed rows left for later would have failed.
void confereGravacao(const QSqlDatabase& db);
// The same for a given definition and steps (tests, tools).
void aplicaEsquema(const QSqlDatabase& db, const Esquema& esquema, std::vector<PassoAtualizacao> passos = {});

// For an upgrade step: changes the type of an existing column to a declared type ("NUMERIC(19,4)"),
// `usando` an optional SQL expression converting the old value (PostgreSQL's USING). PostgreSQL
// rewrites the column; SQLite keeps it where its storage already suits the new type, turns a
// VARCHAR(n) without NOT NULL or default into TEXT (a width only lifted, values kept) and refuses
// (zv::Erro) a change it could only make by rebuilding the table. The schema's views over the
// table are dropped first (neither engine changes a column a view reads); aplicaEsquema makes them
// again after the steps.
void alteraTipoColuna(const QSqlDatabase& db, const QString& tabela, const QString& coluna, const QString& tipo,
                      const QString& usando = {});

// For an upgrade step that created the index `indice`: on a SQLite database that keeps planner
// statistics (it was analysed), gathers them for the new index too. Beside the measured figures of
// the other indexes, SQLite judges an index without them by default figures, which can make it pass
// over the index for a small table's. A database never analysed stays so; PostgreSQL plans from the
// table's statistics, which the server keeps.
void analisaIndiceNovo(const QSqlDatabase& db, const QString& indice);

// The engine's column type of a declared type.
QString tipoNoMotor(const QSqlDatabase& db, const Coluna& c);

} // namespace zv::db
