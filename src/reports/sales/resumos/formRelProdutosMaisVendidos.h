#pragma once
#include "frame/forms/MdRel.h"

// "Produtos mais vendidos": one line per product (stock, price, purchases, returns, transfers,
// sales) most sold first, with the totals and the value of the listed products' stock.
class TfrmRelProdutosMaisVendidos : public TformMDRel3 {
    Q_OBJECT
public:
    explicit TfrmRelProdutosMaisVendidos(QWidget* parent = nullptr);
    zv::rel::Elemento *QrlFiltros, *QrlPeriodo;
};
