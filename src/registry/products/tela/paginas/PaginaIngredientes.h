#pragma once
#include "products/tela/paginas/ControlesIngredientes.h"
#include "products/tela/paginas/PaginaProduto.h"

#include <QList>

namespace zv::cadprodutos {

// The page "Ingredientes" (TbSheetIngredientes): the product's ingredient list, built ingredient
// by ingredient or group by group, switched between the two views and stored. Its views and
// store are tela/IngredientesProduto.
class PaginaIngredientes : public PaginaProduto {
public:
    explicit PaginaIngredientes(TFrmCdProduto& tela)
        : PaginaProduto(tela, "TbSheetIngredientes")
    {
    }
    void monta() override;
    void liga() override;

    // The product's ingredients into the list, in the "Por Ingrediente" view.
    void carrega(int produto);
    // The ingredient groups into cbxGrupoIngrediente ("name | code", by code), at the screen's set-up.
    void MontarGrupoIngrediente();
    // The view switch: the list becomes the groups of its ingredients or every ingredient of its groups.
    void rgSelecaoIngredientesClick();
    // "*" searches an ingredient; Enter ('\r') adds the code typed or found to the list.
    void EdtCdIngredienteKeyPress(QChar tecla);
    void btnAddGrupoIngredienteClick();
    // Asks, then removes the current row of the list.
    void SgIngredienteProdutoDblClick();
    // Stores the list's changes to the product's ingredient links (change right of tag 19); refused,
    // the stored list shown again, when the product was deleted since it was loaded.
    void BtnSalvarIngredientesClick();
    // The codes in column 0 of the list's rows in use, in row order.
    QList<int> codigosIngredientes() const;

private:
    void mostraVisaoIngredientes(bool porGrupo);
    // The product and its ingredients as loaded: the save writes only what the user changed.
    int m_produto = 0;
    QList<int> m_carregados;
};

} // namespace zv::cadprodutos
