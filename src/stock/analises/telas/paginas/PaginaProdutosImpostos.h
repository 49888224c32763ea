#pragma once
#include "stock/analises/ListaProdutosImpostos.h"
#include "stock/analises/telas/paginas/PaginaArqText.h"

#include <QList>
#include <QPair>

// The page "Relação de &Produtos com Impostos" (TabProdutos): the product list with its purchase
// and sale taxes, of every product or of those sold or bought in a period, narrowed by group,
// manufacturer or supplier.
class PaginaProdutosImpostos : public PaginaArqText {
public:
    PaginaProdutosImpostos(TelaArqText& tela, QWidget* pai)
        : PaginaArqText(tela, pai, "TabProdutos")
    {
    }
    void monta() override;
    void liga() override;

    void rgImprimirClick();
    void rgFiltrarClick();
    zv::estoque::FiltroListaProdutos filtroLista() const;
    void imprimeLista();

private:
    // The code of the entry the name box's text names (the chosen one while it still shows it; -1:
    // none), and that entry's name.
    void acertaCodigo();
    QString nomeEscolhido() const;
    QList<QPair<QString, int>> m_nomes; // the names of the name box and their codes
    int m_codigo = -1;                  // the code of the chosen name
};
