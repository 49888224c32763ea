#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

namespace zv::relfinanceiro {

// A product of the search list of the purchase and sale analysis.
struct ProdutoPesquisado {
    int codigo = 0;
    QString descricao;
    double preco = 0;      // retail price
    double estoque = 0;
    QVariant fornecedor;   // the supplier's code, null without one
};
// The active products whose code is the text (porCodigo; empty: all) or whose description starts
// with it, through the shared stock search.
QList<ProdutoPesquisado> pesquisaProdutosAnalise(const QSqlDatabase& db, bool porCodigo, const QString& texto);

// What the labels beside the chart show of a product.
struct DadosProdutoAnalise {
    QString fornecedor;    // the supplier's name; empty without a supplier
    double vlCompra = 0;   // purchase price
    double qtdAChegar = 0; // still to arrive through the open purchase orders
};
DadosProdutoAnalise dadosProdutoAnalise(const QSqlDatabase& db, int cdProduto, const QVariant& cdFornecedor);

// The sold and the purchased quantities of a product in the four whole months that end with the
// reference's month, oldest first, each rounded to two decimals; `registros` the months the two
// queries returned. Sold: sale documents ("E", "X", "F") live or cancelled with "G", by issue
// month. Purchased: purchase invoices and orders received ("C", "D") never cancelled, by the
// month of their effective entry. Cancelled items never count.
struct CompraVendaProduto {
    QList<QDate> meses;
    QVector<double> vendidas, compradas;
    int registros = 0;
};
CompraVendaProduto compraVendaProduto(const QSqlDatabase& db, int cdProduto, const QDate& referencia);

} // namespace zv::relfinanceiro
