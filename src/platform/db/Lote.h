#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

// Many rows in few statements, every value still bound: each statement carries as many rows as
// the engines' limits of bound values allow (a round trip and a statement execution per chunk
// instead of per row). One SQL text serves both engines.
namespace zv::db {

// Bound values per statement: below PostgreSQL's 65 535; on SQLite far fewer, since Qt hands it
// every marker by name and SQLite finds each name by walking the list of names (a statement of n
// values costs n²).
constexpr int ValoresPorComandoPostgres = 30000;
constexpr int ValoresPorComandoSQLite = 250;
// Rows per statement at most, whatever their width.
constexpr int LinhasPorComando = 500;

// INSERT INTO `tabela` (`colunas`) of every row of `linhas` (values in the order of `colunas`),
// in chunks. `sufixo` follows the VALUES list of each chunk (e.g. an ON CONFLICT clause).
void insereEmLote(const QSqlDatabase& db, const QString& tabela, const QStringList& colunas,
                  const std::vector<QVariantList>& linhas, const QString& sufixo = {});

// One row of a batched UPDATE: the key of the row to change and the values of the named
// parameters of the SET text.
struct LinhaAtualizacao {
    QVariant chave;
    std::vector<std::pair<QString, QVariant>> valores;
};

// UPDATE `tabela` SET `atribuicoes` for the rows whose `chave` column holds each row's key, many
// rows per statement. `atribuicoes` (and `filtro`, an extra "AND …" condition, may be empty) are
// fixed texts written by the program with named parameters (":vlPreco"); every row names the same
// parameters in the same order. A parameter with one value in every row is bound once; the others
// travel in a VALUES list beside the key, typed from their values (whole numbers, numbers, texts;
// anything else must be the same in every row), parameters equal row by row in one column. The keys
// of one call must differ (a key twice would be changed once): split such rows into calls made one
// after the other. A `filtro` on the table's own columns that no index serves is better a CASE in
// the SET: in the WHERE, SQLite scans the whole table for a Bloom filter at each statement.
void atualizaEmLote(const QSqlDatabase& db, const QString& tabela, const QString& chave, const QString& atribuicoes,
                   const QString& filtro, const std::vector<LinhaAtualizacao>& linhas);

} // namespace zv::db
