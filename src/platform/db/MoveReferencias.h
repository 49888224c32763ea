#pragma once
#include <QSqlDatabase>
#include <QString>

// A registry row whose key the user changes (a municipality's IBGE code) takes every row that names
// it along, inside the caller's transaction: each reference and part the compiled lists declare to
// `alvo.chave` (one-column keys) is rewritten from `antigo` to `novo`, so no row is left naming the
// code that is gone. The values are bound as text, which each engine reads in its column's own type
// (a code kept as text on one side and as a number on the other). Answers the rows moved.
namespace zv::db {

int moveReferencias(const QSqlDatabase& db, const QString& alvo, const QString& chave, const QString& antigo,
                    const QString& novo);

} // namespace zv::db
