#pragma once
#include <QString>

// How a purchase order is judged still open: some product of it still lacks, the quantities
// ordered less those arrived over the product's lines of that order. Quantities carry three
// decimals, so less than half a thousandth left is nothing left. The goods receipt closes an
// order by this judgement, and the quantity still to arrive of a product counts by it.
namespace zv::dominio {

// What the lines of ItePedComp grouped by order and product still lack (an aggregate).
inline QString sqlFaltaPedidoCompra()
{
    return QStringLiteral("SUM(COALESCE(nrQtd, 0) - COALESCE(nrQtdChegada, 0))");
}

// The HAVING condition of a group of lines that still lacks something.
inline QString sqlAindaFaltaPedidoCompra()
{
    return sqlFaltaPedidoCompra() + QStringLiteral(" > 0.0005");
}

} // namespace zv::dominio
