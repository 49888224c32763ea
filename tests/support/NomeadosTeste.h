#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Rows that the documents a test writes name: every save checks, inside its transaction, that the
// codes it stores name records that exist, so a test whose program writes a launch under the
// store's built-in cost centres, or for an operator or clerk its model lacks, states them first.
namespace zv::teste {

// The built-in cost centres and their group, as the schema seeds them on every start (the tests'
// model takes them out): those of `codigos` (all when empty) missing go in, those the test wrote
// stay as they are.
void poeCentrosDaLoja(const QSqlDatabase& db, const QList<int>& codigos = {});
// A person row for each code missing (named "PESSOA <code>").
void poePessoas(const QSqlDatabase& db, const QList<int>& codigos);
// A product row for each code missing (named "PRODUTO <code>").
void poeProdutos(const QSqlDatabase& db, const QList<int>& codigos);
// The current account `nrConta` of bank `cdBanco` when no account has that number.
void poeConta(const QSqlDatabase& db, const QString& nrConta, int cdBanco = 1);

} // namespace zv::teste
