#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QPair>
#include <QString>

namespace zv::relvendas {

// What the monthly profitability chart reads: a year, a month (1 to 12; -1 every month), a
// product group and a product (each -1 for all).
struct FiltroLucratividade {
    int ano = 0;
    int mes = -1;
    int grupo = -1;
    int produto = -1;
};

// One row per product, group and month of the sales of the year: cdProduto, nmProduto, cdGrupo,
// nmGrupo, vlVenda, vlCustoVenda (the cost recorded at the sale, else quantity × the product's
// final cost), vlLucro (vlVenda − vlCustoVenda, so the charts agree with "Lucro Bruto") and Mes
// (the month number).
ConsultaPreparada consultaLucratividade(const FiltroLucratividade& f);

// The sums the screen shows and draws.
struct Lucratividade {
    zv::Currency vendas;
    zv::Currency custo;
    zv::Currency lucro;          // "Lucro Bruto": vendas − custo
    // Per month in month order: month number, sales, cost, profit.
    struct Mes { int mes; zv::Currency vendas, custo, lucro; };
    QList<Mes> meses;
    // Profit per group and per product, ascending.
    QList<QPair<QString, zv::Currency>> lucroPorGrupo;
    QList<QPair<QString, zv::Currency>> lucroPorProduto;
};
Lucratividade lucratividade(const FiltroLucratividade& f);


} // namespace zv::relvendas
