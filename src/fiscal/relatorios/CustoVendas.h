#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QString>

namespace zv::db { class Consulta; }

namespace zv::fiscal {

// The cost-of-sales report without its screens: per product, quantity sold, cost, sales, their
// difference and the difference as a percentage of the cost, under a grouping.
struct FiltroCustoVendas {
    // 0 manufacturer, 1 group, 2 customer, 3 salesman, 4 none, 5 supplier, 6 customer type.
    int agrupamento = 0;
    int custo = 0;            // 0 purchase price + IPI, 1 acquisition cost, 2 final cost
    bool somenteFiscais = false;
    bool semFinanceiro = false; // also launches without installments
    QDate inicio, fim;
};

QString tituloCustoVendas(const FiltroCustoVendas& f);
ConsultaPreparada consultaCustoVendas(const FiltroCustoVendas& f);
// The rows in report order with the calculated fields: cdProduto, Referencia, Produto, Qtd, custo,
// Vendas, diferenca (Vendas − custo), razao (diferenca × 100 / custo; 0 without cost), Codigo,
// Agrupamento.
zv::rel::Dados dadosCustoVendas(zv::db::Consulta& consulta);
// What tells the groups of a grouping apart in the print: the group's code and name, so that two
// customers (or groups) of one name stay two groups; by customer type the type's name (the code
// printed there is the customer's).
QVariant grupoCustoVendas(int agrupamento, const zv::rel::Registro& r);
// (sales − cost) × 100 / cost over a set of rows; 0 when the cost is 0.
double percentualCustoVendas(double custo, double vendas);
// The rows into a workbook: the field names in row 1 with the period in K1, one row per record.
void exportaCustoVendas(const zv::rel::Dados& linhas, const QString& periodo, const QString& caminho);

} // namespace zv::fiscal
