#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QString>

namespace zv::relvendas {

// The best-selling products without the screen. A code of 0 or less applies no filter.
struct FiltroMaisVendidos {
    QDate inicio, fim;
    int cdFabricante = 0, cdFornecedor = 0, cdGrupo = 0, cdSubGrupo = 0, cdRegiao = 0;
    bool precoPromocao = false; // the active promotion price, where it is above 0
};

// One row per product sold in the period (CODIGO, REFERENCIAINTERNA, DESCRICAO, SALDO, VLVENDA,
// CUSTO_AQUISICAO, ULT_COMPRA, COMPRAS, QTDDEVOLUCAO, ULT_VENDA, QTDTRANSFERENCIAS, VENDA), most sold
// first. Products without promotion row, group, subgroup, supplier or manufacturer, and sales to
// persons without customer row or region, count while their filter is not used.
ConsultaPreparada consultaMaisVendidos(const FiltroMaisVendidos& f);

// The filter line: "Todos os Fabricantes, " or "Fabricante: " + name + ", ", then suppliers,
// groups, subgroups and "Todos as Rotas " or "Rota: " + name. Each argument is a list's text
// ("name | code"); a code of 0 or less, or none, counts as all.
QString filtrosMaisVendidos(const QString& fabricante, const QString& fornecedor, const QString& grupo,
                            const QString& subgrupo, const QString& rota);

// The code of a list text "name | code": its second field as a whole number, `semCodigo` when it
// is not one.
int codigoDaLista(const QString& texto, int semCodigo = 0);

} // namespace zv::relvendas
