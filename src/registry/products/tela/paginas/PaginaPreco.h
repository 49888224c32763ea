#pragma once
#include "products/tela/paginas/PaginaProduto.h"

#include <functional>

namespace zv::cadprodutos {

class ComposicaoPreco;
struct ContextoPreco;
struct ValoresPreco;

// The page "Composição de Preço" (TabSheetComposicaoPreco): cost composition, margins, markups and
// suggested prices of the retail and wholesale columns. The rules live in the widget-free
// ComposicaoPreco; each handler copies the page's texts in, runs the rule and copies them out.
class PaginaPreco : public PaginaProduto {
public:
    explicit PaginaPreco(TFrmCdProduto& tela)
        : PaginaProduto(tela, "TabSheetComposicaoPreco")
    {
    }
    void monta() override;
    void liga() override;
    bool saida(QObject* alvo) override;
    // The substitution MVA fields as the ICMS situation asks.
    void mostraDados() override { configurarCamposMVA(); }

    // The margin-driven recompute of both price columns.
    void RecalculaComposicao();
    // The retail column worked back from the typed sale price.
    void CalculaMargemPelaVenda();
    void CalculaCustoAquisicao();
    void CalculaIcmsVenda();
    void CalculaIpiVenda();
    void AplicaDescontoFederal();
    // Which substitution MVA field the ICMS situation shows.
    void configurarCamposMVA();
    // Who changed the prices and when, as the price fields' hints.
    void CarregaHistoricoPrecos();
    void CalculaCreditoIcms();
    // Checks the retail price in use against the acquisition cost, the final cost and the
    // suggested price; warns once at most.
    void VerificaPrecoVenda();
    // The wholesale column worked back from a typed pending wholesale price.
    void AplicaPrecoAtacadoNovo();
    // The margins and markups of the load, worked back from the stored prices.
    void calculaPrecos();
    // Name of the person with that code (empty when there is none).
    QString NomePessoaAlteracao(int pessoa);
    // Exits of the page's fields.
    void EdtValCompraExit();
    void EdtValorExit();
    void EdtMarkupExit();
    void EdtMarkup_AExit();
    void EdtMargemExit();
    void EdtMargem_AExit();
    void edtValorNovoExit();
    void edtVlAtacadoNovoExit();
    void EdtVlatacadoExit();
    void EdtIcmsExit();
    void EdtIpiExit();
    void EdtFreteExit();
    void EdtOutrosImpostosExit();
    void EdtCustoFixoExit();
    void EdtCustoMedioExit();
    void EdtVlCustoAvulsoExit();
    void EdtRedIcmCompExit();
    void EdtMVASTExit();
    void EdtMVASTRETExit();
    void CbxTributacaoExit();
    void CbxSTExit();
    void CkbMVASTClick();
    // The page's heading: the product's code and description from the General page.
    void TabSheetComposicaoPrecoEnter();
    // The page's values as its controls show them, and back; the rules' settings and screen state.
    ValoresPreco valoresPreco() const;
    void gravaValoresPreco(const ValoresPreco& v);
    ContextoPreco contextoPreco() const;
    // Copies the page in, runs the rule, copies it out; shows the supplier field when the rule
    // found no supplier's state.
    void executaComposicao(const std::function<void(ComposicaoPreco&)>& regra);
};

} // namespace zv::cadprodutos
