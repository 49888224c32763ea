#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Read-only look-ups of the item mapping form (widget-free, bound values).
namespace zv::recebimento::codfornecedor {

// A code typed as text, as a whole number; null when it is not one.
QVariant numeroOuNulo(const QString& texto);

// isProdutoCadastrado: the product exists.
bool isProdutoCadastrado(const QSqlDatabase& db, const QString& cdProduto);
// The product's description; empty when it does not exist.
QString descricaoProduto(const QSqlDatabase& db, const QString& cdProduto);
// localicarPedidoDeCompra: an open purchase order (dsFlag not "S") with that number, of the
// invoice's supplier (another supplier's order is no order of this receipt).
bool localicarPedidoDeCompra(const QSqlDatabase& db, const QString& nrPedido, const QString& cdFornecedor);
// The output taxations "code|rate%|reduction%" of the rates with dsFlag "C".
QStringList tributacoesSaida(const QSqlDatabase& db);
// ProcuraNCM: the classification code of the NCM; empty when there is none.
QString ProcuraNCM(const QSqlDatabase& db, const QString& ncm);
// BuscarDiverso: the supplier named "DIVERSO"; 0 when there is none.
int BuscarDiverso(const QSqlDatabase& db);
// ConfirmarFornecedor: the code when the person is a supplier, otherwise 2.
int ConfirmarFornecedor(const QSqlDatabase& db, int cdPessoa);
// The active product carrying the barcode: "code-description"; none when there is none.
struct ProdutoComBarras {
    int cdProduto = 0;
    QString nmProduto;
};
std::optional<ProdutoComBarras> produtoComCodigoBarras(const QSqlDatabase& db, const QString& gtin);

} // namespace zv::recebimento::codfornecedor
