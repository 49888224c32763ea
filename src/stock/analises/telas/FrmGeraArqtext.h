#pragma once
#include "stock/analises/ContagemEstoque.h"
#include "stock/analises/ListaProdutosImpostos.h"
#include "stock/analises/telas/paginas/TelaArqText.h"

class PaginaProdutosImpostos;
class PaginaContagemEstoque;

// "Impressão de Produtos": the product list with taxes (first tab) and the stock-count sheet with
// the makers' price and margin tables (second tab).
//
// The screen is a coordinator of its pages (analises/telas/paginas/): it creates the two pages
// once, builds the buttons below them and hands "&Imprimir", "&Monta Lista" and the tests' calls
// to the page that owns them.
class TFrmArqText : public TelaArqText {
    Q_OBJECT
public:
    explicit TFrmArqText(QWidget* parent = nullptr);

    PaginaProdutosImpostos* pgProdutos = nullptr;
    PaginaContagemEstoque* pgContagem = nullptr;

    void BtnImprimirClick();
    void BtnMontaListaClick();
    void rgFiltrarClick();
    void rgImprimirClick();
    zv::estoque::FiltroListaProdutos filtroLista() const;
    zv::estoque::FiltroContagem filtroContagem() const;

protected:
    void FormCreate() override;
};
