#pragma once
#include "purchasing/cotacao/ResultadoCotacao.h"

#include <QList>
#include <QSqlDatabase>

namespace zv::compras {

// The purchase orders of a quotation's lowest-price page: one open order per winning supplier,
// written through the purchase-order store, all in one transaction with the event row
// "Pedido de Compra gerado pela cotação." (option 6). The lines go first to a work table of this
// connection only, so another workstation's lines can never become orders here. Any failure,
// the work table's included, rolls everything back and reaches the caller: no order is written.
// Answers the numbers of the orders, in the order written (suppliers by their first line).
QList<int> geraPedidosCotacao(const QSqlDatabase& db, int nrCotacao, const QList<TLinhaResultado>& menorPreco, int cdUsuario);

// The closing message naming the orders ("#000124#000125").
QString mensagemPedidosGerados(const QList<int>& numeros);

} // namespace zv::compras
