#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QString>

// What differs between the two engines, in one place: the engine of a connection, checked names,
// and the few statements that cannot be written once for both.
namespace zv::db {

enum class Motor { SQLite, PostgreSQL };

Motor motor(const QSqlDatabase& db);
inline bool ehSQLite(const QSqlDatabase& db) { return motor(db) == Motor::SQLite; }

// Checks a table or column name written by the program (never user text) before it is put in SQL.
QString identificador(const QString& nome);

namespace dialeto {

// Opens a write transaction: SQLite takes the write lock at once (BEGIN IMMEDIATE), so two writers
// never both read and then fail to upgrade their lock. On PostgreSQL every kept statement of the
// transaction runs on the plan the server keeps for any values, whatever way the session plans
// outside it (a report's window is planned per run, see Consulta): a save reads and writes its rows
// by their keys and runs the same statements many times a day.
QString inicioTransacao(Motor m);
// The start of one consistent read (LeituraUnica): every statement until its end sees the database
// as of its first one. SQLite: a deferred transaction (in WAL mode its snapshot is taken at its first
// read and writers go on); PostgreSQL: a read-only transaction at REPEATABLE READ.
QString inicioLeituraUnica(Motor m);

// A lock held until the transaction ends, keyed by a name (e.g. "Tabela.coluna"), with the bound
// parameter :chave (see chaveTrava). Empty on SQLite: its write transaction already excludes every
// other writer.
QString travaNaTransacao(Motor m);
// A stable 64-bit key of a lock name: the same in every process and build (FNV-1a of the
// lower-case UTF-8 text).
qint64 chaveTrava(const QString& nome);

// Row locks of a SELECT, held until the transaction ends (appended after its ORDER BY). Empty on
// SQLite, whose write transaction already excludes every other writer.
// paraAlterar: the rows are about to change or go (PostgreSQL FOR UPDATE): excludes every other
// writer and every referrer. paraReferir: a new row is about to name these rows (PostgreSQL
// FOR KEY SHARE): excludes their removal, not other referrers or changes of other columns.
QString travaParaAlterar(Motor m);
QString travaParaReferir(Motor m);

// Schema that holds the connection's temporary tables.
QString esquemaTemporario(Motor m);

// Statements that change a column's type in place, or none where the engine needs no change.
// `tipoNoMotor` is the engine's type, `usando` an optional conversion expression of the old value.
// Throws zv::Erro where the engine cannot change the type in place.
QStringList alteraTipoColuna(Motor m, const QString& tabela, const QString& coluna, const QString& tipoAtual,
                             const QString& tipoNoMotor, const QString& usando);
// SQLite: a VARCHAR(n) column (its width is a CHECK constraint) becomes a TEXT column without a
// width by moving its values into a new column that takes its name (the column moves to the end of
// the table). Only for a column without NOT NULL, default or index.
QStringList alargaParaTextoSQLite(const QString& tabela, const QString& coluna);

// Folded search columns: `coluna` holds zv_fold(`origem`) of each row, kept by the database itself
// (a trigger on insert and on a change of an origin), so every writer keeps it in step. The column
// compares byte by byte (PostgreSQL COLLATE "C"; SQLite NOCASE, which the LIKE optimisation asks
// for and which changes nothing on folded text), so one plain index serves both `coluna LIKE
// 'abc%'` and `ORDER BY coluna` on both engines. Statements for a table that lacks the columns;
// `chave` is the table's single-column primary key.
struct ColunaDobrada {
    QString coluna;
    QString origem;
};
QStringList colunasDobradas(Motor m, const QString& tabela, const QString& chave, const QList<ColunaDobrada>& colunas);
// Codes a user types as they are printed (barcodes, additional codes) compare the letters A to Z
// in either case alike on both engines, and every other character as it is (codes hold no
// accented letters, and SQLite's LIKE along an index folds A to Z alone). The expression of such a
// code column (the program's own text, e.g. "P.cdFabricante"), as its prefix index holds it and as
// `=` and ORDER BY compare it: on SQLite the column in the NOCASE collation, on PostgreSQL the
// column with A to Z made lower case (lower() in the "C" collation changes no other character,
// whatever the server's locale). The value compared is the text with A to Z in lower case.
QString codigoSemCaixa(Motor m, const QString& coluna);
// The left side of a `LIKE` over such a code (its pattern with A to Z in lower case): on SQLite the
// bare column (its LIKE ignores the case of A to Z, and its NOCASE index serves the bare column
// only: a collated expression loses it for a pattern that begins with a digit), on PostgreSQL
// codigoSemCaixa.
QString codigoSemCaixaLike(Motor m, const QString& coluna);
// The index that serves such a code's `LIKE 'abc%'` (codigoSemCaixaLike, a prefix with bound
// pattern), its equality and its order (ordemPrefixo): SQLite indexes the column with NOCASE,
// PostgreSQL the expression with the pattern operator class, nulls first as SQLite orders them, and
// the column itself beside (so a count or a list of codes reads the index alone). `depois`: further
// columns.
QString indicePrefixo(Motor m, const QString& indice, const QString& tabela, const QString& coluna,
                      const QStringList& depois = {});
// The ORDER BY term that walks such an index in its own order, so a list limited to its first rows
// reads them from the index without sorting the match. The same order on both engines: the folded
// codes byte by byte, null first; codes alike but for case are equal (the next term decides).
QString ordemPrefixo(Motor m, const QString& coluna);

// Trigram search (`coluna LIKE '%abc%'` through an index): PostgreSQL's pg_trgm extension with a
// GIN index; SQLite has none, and each of these is empty there.
// The statement that installs the extension (in the schema public); the server may refuse it.
QString criaExtensaoTrigramas(Motor m);
// The query answering the schema the extension lives in (no row: not installed).
QString esquemaExtensaoTrigramas(Motor m);
// The index on `coluna`, with the operator class of the extension's schema `esquemaExtensao`.
QString indiceTrigramas(Motor m, const QString& indice, const QString& tabela, const QString& coluna,
                        const QString& esquemaExtensao);

} // namespace dialeto
} // namespace zv::db
