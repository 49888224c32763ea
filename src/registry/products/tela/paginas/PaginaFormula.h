#pragma once
#include "products/tela/paginas/ControlesFormula.h"
#include "products/tela/paginas/PaginaProduto.h"
#include "products/tela/FormulaProduto.h"

namespace zv::cadprodutos {

// The page "Composição de produtos" (TabSheFormula): the formula of a composed or manufactured
// product, kept in a grid whose changes "Salvar Componentes" stores, the possible
// stock of the stored formula and the formula print with a simulated production run. Its rules
// and store are tela/FormulaProduto.
class PaginaFormula : public PaginaProduto {
public:
    explicit PaginaFormula(TFrmCdProduto& tela)
        : PaginaProduto(tela, "TabSheFormula")
    {
    }
    void monta() override;
    void liga() override;
    // The page shown (or the product loaded while it is shown): the stored formula in the grid.
    void entra() override;

    // Titles and column count of the grid for the chosen composition type.
    void TitulosFormula();
    // A new composition type chosen by the user; "Produto Simples" may drop the rows.
    void cbxTipoComposicaoChange();
    // Enter in the component code, and leaving it: an active product other than this one fills
    // the component's name and unit; any other code empties the code and the name.
    void ConfereComponente();
    // "*" in the component code or the look-up button: the generic product look-up.
    void BtnPesquisaProdutoClick();
    // Enter in the quantity: the component joins the grid (nothing is stored yet).
    void IncluiComponente();
    // A mouse release over the grid toggles "Qtd Fixa?" of the current row.
    void SgFormulacaoMouseUp();
    // Double click on the grid: removes the current row after a question.
    void SgIngredientes();
    // "Salvar Componentes": the grid's changes stored (tag 19 "A"); refused, the stored formula
    // shown again, when another station changed it or deleted the product since the page loaded.
    void BtSalvarClick();
    // "Imp. Componentes": the formula report with the simulated run.
    void BBtnImpFormulaClick();
    void edtQtdFabricadaExit();
    void edtQtdRendimentoExit();
    // The possible stock of the stored formula, shown in LblTotal.
    void MostraEstoquePossivel();

private:
    // The formula as the grid showed it when the page loaded it: the save writes only what the
    // user changed from it.
    FormulaCarregada m_carregada;
};

} // namespace zv::cadprodutos
