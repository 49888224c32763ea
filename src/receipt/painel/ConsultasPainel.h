#pragma once
// What the item panel reads from the database, without widgets: the registered units, the batches
// of a product, the product's facts for the price calculation and the price-change record of an
// item.
#include "receipt/painel/CalculoPreco.h"

#include <QSqlDatabase>
#include <QStringList>
#include <optional>

class TDOMProduto;
class TProdutoAlterado;

namespace zv::recebimento {

// The units of the registry, in order.
QStringList unidadesCadastradas(const QSqlDatabase& db);
// The batch numbers registered for a product.
QStringList lotesDoProduto(const QSqlDatabase& db, int cdProduto);

// The product's facts of the price calculation (sale ICMS and ST rates, other taxes, own CST, the
// store's zeroed ICMS credit, the sale IPI rate) into the context.
void carregaProdutoContexto(ContextoPreco& c, const TDOMProduto& produto);

// Fills the price-change record of one item: the registry's current purchase, retail and
// wholesale prices as the old ones and the item's as the new ones; a new price within 0,01 of the
// old one counts as unchanged. The change dates are the server's. False when the product is gone.
bool preencheProdutoAlterado(const QSqlDatabase& db, TProdutoAlterado& alterado, int cdProduto, double compra, double varejo,
                             double atacado, int cdPessoa);

} // namespace zv::recebimento
