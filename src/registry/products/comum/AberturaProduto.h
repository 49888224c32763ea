#pragma once
#include <QString>

class QWidget;

namespace zv::cadprodutos {

// The product the product screen hands to a screen it opens for one product: the entries of the
// product ("TfrmListarEntradas") and its batches ("TFrmcdLote"), built by the goods-receipt
// subsystem and registered in the frame's screen registry under those keys.
struct ProdutoAberto {
    int cdProduto = 0;
    QString descricao;
    // Who opened the screen: "P" for the product registry.
    QString origem;
};

// Implemented by such a screen: it receives the product after it is built and before it is shown,
// and fills itself from it (the entries list: its caption and its query by product code).
class AberturaProduto {
public:
    virtual ~AberturaProduto() = default;
    virtual void abreProduto(const ProdutoAberto& produto) = 0;
};

// Builds the screen registered under `chave` for one product and shows it as a child window of
// the main window (a window of its own without one); nullptr when no factory is registered.
// `chamador` is the opening screen, the parent when there is no main window.
QWidget* abreTelaDoProduto(const QString& chave, const ProdutoAberto& produto, QWidget* chamador);

} // namespace zv::cadprodutos
