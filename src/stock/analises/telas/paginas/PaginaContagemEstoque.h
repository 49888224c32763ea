#pragma once
#include "stock/analises/ContagemEstoque.h"
#include "stock/analises/telas/paginas/PaginaArqText.h"

#include <QList>

// The page "Relatório para &Contagem de Estoque" (TabContagem): the count sheet of the checked
// groups, manufacturers, shelves, subgroups or suppliers, or the manufacturers' price and margin
// tables.
class PaginaContagemEstoque : public PaginaArqText {
public:
    PaginaContagemEstoque(TelaArqText& tela, QWidget* pai)
        : PaginaArqText(tela, pai, "TabContagem")
    {
    }
    void monta() override;
    void liga() override;

    void BtnMontaListaClick();
    zv::estoque::FiltroContagem filtroContagem() const;
    // "&Imprimir" on this page: the checked items' sheet or tables.
    void imprime();

private:
    void imprimeContagem();
    void imprimeTabelaPreco();
    void imprimeTabelaMargens();
    QList<zv::estoque::ItemContagem> m_itens;
};
