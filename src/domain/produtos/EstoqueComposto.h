#pragma once
#include <QSqlDatabase>

namespace zv::dominio {

// How many kits of `cdProduto` its components' stock allows: the least, over the product's
// Formula rows, of floor(component stock / quantity in the kit). The component stock is its
// Produto.nrQtdReal, less what open pre-sales hold of it (items not cancelled of pre-sales not yet
// printed) when comReservas is 1. Below 0 gives 0; a product without formula rows gives 0. A row
// whose quantity is not above 0 limits nothing.
// (The database function getEstoqueProdutoComposto of the store's server, kept here so that one
// body serves both engines.)
int getEstoqueProdutoComposto(const QSqlDatabase& db, int cdProduto, int comReservas);

} // namespace zv::dominio
