#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::compras {

// The look-up lists of the quotation screen.
struct TFornecedorLista {
    QString nmPessoa;
    int cdPessoa{};
    double nrICMS{}; // the ICMS rate of the supplier's state
};
struct TProdutoLista {
    QString nmProduto;
    int cdProduto{};
    QString dsReferencia;
    double nrQtdReal{};
};

// Active suppliers with the ICMS rate of their state, by name.
QList<TFornecedorLista> fornecedoresCotacao(const QSqlDatabase& db);
// Active products, by name.
QList<TProdutoLista> produtosCotacao(const QSqlDatabase& db);

} // namespace zv::compras
