#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>

namespace zv::cadprodutos {

// One of the twelve sales windows, both days included.
struct JanelaVendas {
    QDate inicio;
    QDate fim;
};
using JanelasVendas = std::array<JanelaVendas, 12>;

// The twelve windows counted back from the server date `hoje`, each day in exactly one window:
// window 1 = hoje−30 … hoje; window k (2–11) = hoje−30k … hoje−30(k−1)−1; window 12 = hoje−365 …
// hoje−331.
JanelasVendas JanelasVendasProduto(const QDate& hoje);

// The product's net quantity in each window: items of launches with status E, X or F (neither
// the item nor the launch cancelled, the launch not linked to another) minus the returned items
// (status G).
std::array<double, 12> VendasLiquidasProduto(const QSqlDatabase& db, int cdProduto, const JanelasVendas& janelas);

// What the sales window shows besides the twelve windows.
struct DadosCompraProduto {
    bool encontrado = false; // the product has a row with its supplier
    double vlCompra = 0;
    QDate dtCompra;
    QString fornecedor;
    double nrIpi = 0, nrIcms = 0, nrFrete = 0;
    double nrQtdMinima = 0, nrQtdMaxima = 0;
    double nrCustoFinalA = 0, nrCustoFinalV = 0, nrCustoAquisicao = 0;
    double qtdOficina = 0;      // in open workshop orders
    double qtdRecebida = 0;     // received since the last purchase date
    double vendasPerdidas = 0;  // lost sales since the last purchase date
};
DadosCompraProduto LeDadosCompraProduto(const QSqlDatabase& db, int cdProduto);

// Records a lost sale: the quantity a customer asked of the product, on the server date, by the
// logged-in user, in one transaction.
void RegistraVendaPerdida(const QSqlDatabase& db, int cdProduto, double quantidade);

// "0.00": two decimals, decimal comma, no thousands separator.
QString FormataQtdVendas(double valor);

} // namespace zv::cadprodutos
