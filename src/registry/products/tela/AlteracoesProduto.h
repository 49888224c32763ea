#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The fiscal-description history of a product (PRODUTO_ALT_SPED), without widgets.
namespace zv::cadprodutos {

// Records that the product carried `descricaoAnterior` as its fiscal description up to the day
// before `hoje` (the server's date), through the product store: one period from the day after the
// product's latest period (or from the history's first day) to yesterday. A second change on the
// same day finds yesterday's period already recorded and leaves it as it is: it keeps the
// description that was valid then. Joins the transaction open on `db`; errors reach the caller.
void gravaAlteracaoDescricaoSped(const QSqlDatabase& db, int cdProduto, const QString& descricaoAnterior,
                                 const QDate& hoje);

} // namespace zv::cadprodutos
