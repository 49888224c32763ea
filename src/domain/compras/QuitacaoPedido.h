#pragma once
#include <QSqlDatabase>
#include <QString>

// When a purchase order counts as settled (nothing left to arrive, dsFlag "S"). Two judgements
// stand side by side, each serving its own callers, and every settling or reopening of an order
// goes through one of them (TDAOPedidoCompra):
// - by the order's sum: the quantities ordered less those arrived over all its items is not above
//   zero (an order without items too). The order screen's save settles by it, and the screen's
//   total arrival and deletion ask it whether the order was already delivered.
// - by product: no product of the order still lacks more than half a thousandth, the quantities
//   ordered less those arrived over the product's lines. The goods receipt settles an order by it
//   and, when a stored receipt is removed, reopens the order by it; the quantity still to arrive
//   of a product counts by the same sum.
// An over-delivered product can settle an order by the sum while another product still lacks:
// only the order screen accepts that.
namespace zv::compras {

// Quantities carry up to four decimals: less than half a ten-thousandth is no difference.
constexpr double FolgaQuantidade = 0.00005;

// Nothing left by the order's sum.
bool quitadoPelaSoma(const QSqlDatabase& db, int nrLancto);

// No product of the order still lacks.
bool quitadoPorProduto(const QSqlDatabase& db, int nrLancto);

// What the lines of ItePedComp grouped by order and product still lack (an aggregate).
inline QString sqlFaltaPorProduto()
{
    return QStringLiteral("SUM(COALESCE(nrQtd, 0) - COALESCE(nrQtdChegada, 0))");
}

// The HAVING condition of a group of lines (one order, one product) that still lacks something.
inline QString sqlAindaFaltaPorProduto()
{
    return sqlFaltaPorProduto() + QStringLiteral(" > 0.0005");
}

} // namespace zv::compras
