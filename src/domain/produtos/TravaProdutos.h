#pragma once
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace zv::dominio {

// How a writer locks the product rows it works on.
enum class TravaProduto {
    // Stock, cost, registry or the row itself change (or go): one writer at a time per product.
    Alterar,
    // A new document item names the product: its removal waits, other writers do not.
    Referir,
};

// Locks the rows of `codigos` until the open transaction ends, in ascending code order, so two
// writers of the same products always take them in the same order and never wait on each other
// in a circle (PostgreSQL; SQLite's write transaction already excludes every other writer).
// Every writer of stock and cost calls it with all its products before the first change.
// Answers the codes that are registered; a code missing from the answer has no row (removed meanwhile).
// Must run inside a zv::db::Transacao.
QSet<int> travaProdutos(const QSqlDatabase& db, QList<int> codigos, TravaProduto modo);

// Same, refusing (zv::Erro naming the product) when one of them is not registered.
void travaProdutosCadastrados(const QSqlDatabase& db, const QList<int>& codigos, TravaProduto modo);

// For a change of many products at once (UPDATE Produto … WHERE `condicao`): locks the rows that
// match, in code order, before the change locks them in the table's own order. `condicao` is a
// fixed text written by the program, its values bound through `valores`. Nothing to do on SQLite.
// Must run inside a zv::db::Transacao.
void travaProdutosOnde(const QSqlDatabase& db, const QString& condicao, const QVariantMap& valores = {});

} // namespace zv::dominio
