#pragma once
#include "products/tela/CdProduto.h"

namespace zv::dominio {
struct ColunaPreco;
class ModeloPreco;
} // namespace zv::dominio

#include <QString>

namespace zv::cadprodutos {

// Every value of the price page "Composição de Preço" as the text its control shows, with the few
// values of the other pages and of the screen that the cost composition reads. Members are named
// after the controls; the `_A` twins are the wholesale column.
struct ValoresPreco {
    // General and tax pages (read only here).
    QString Edt_Uf_Forneced;  // the supplier's state
    QString CbxST;            // ICMS situation: three characters, four under the simplified regime
    QString CbxTributacao;    // ICMS or ISS rate code
    QString EdtValorImposto;  // debit rate of the rate code
    QString EdtReducao;       // reduction of the rate code
    QString Edit9, Edit11;    // PIS and COFINS rates of the NCM
    QString EdtValorIPI;      // IPI rate of the sale
    bool CkbMVAST = false;

    // Substitution MVA fields and what of them shows.
    QString EdtMVAST, EdtMVASTRET;
    bool EdtMVASTVisivel = false;    // with its caption "MVA"
    bool EdtMVASTRETVisivel = false;
    bool lblMVAVisivel = false;      // the caption "MVA%" and its icon
    bool Edt_IcmsSubSomenteLeitura = false;

    // Purchase side.
    QString EdtValCompra, EdtIcms, EdtRedIcmComp, LblIcms, EdtIpi, LblIpi, LblCompraIpi, Edt_IcmsSub, LblIcms_Sub,
        EdtFrete, LblFrete, LblIcmsFrete, edtAliqCredPisCofins, lblCredPisCofins, LblAquisicao;
    bool creditoRetido = false; // the situation withholds ICMS: no credit enters the cost ("(=)")

    // Sale side.
    QString lblAliqDebPisCofins, lblDebPisCofins, lblDebPisCofins_A, lblAliqDebIrCsll, lblDebIrCsll, lblDebIrCsll_A;
    QString EdtOutrosImpostos, LblOutrosImpostos, LblOutrosImpostos_A;
    QString LblIcmsC01, LblIcmsC02, LblIcmsC02_A;
    QString EdtCustoFixo, LblCustoFixo, LblCustoFixo_A;
    QString lblvIpiVarejo, lblvIpiAtacado;
    QString LblCustoFinal, LblCustoFinal_A, EdtMargem, EdtMargem_A, LblMargem, LblMargem_A, EdtMarkup, EdtMarkup_A,
        LblPrecoSugerido, LblPrecoSugerido_A;
    QString EdtValor, EdtVlatacado, edtValorNovo, edtVlAtacadoNovo;

    // Fields of the screen.
    double Desc_Federal = 0;  // federal deduction in effect (percentage points)
    double vDesc_Federal = 0; // federal deduction worked out from the NCM
    double vauxi_Credito_PIS_COFINS = 0;
    double vAliquota = 0;     // ICMS rate of the store's own state
};

// What the page's rules depend on besides its values.
struct ContextoPreco {
    ConfiguracaoTelaProduto config;
    bool novo = false;           // a new product is being entered
    double AliquotaSimples = 0;  // the simplified-regime rate, as a fraction
    double mvastGravado = 0;     // the product's stored MVAST
};

// The cost composition and price formation of the price page; the sale columns' steps are the
// domain's price model (domain/produtos/ModeloPreco.h) over the page's values. Each step writes its
// result as the text its control shows (amounts "0,00", margins in R$ and suggested prices "0,000", the
// acquisition cost and prices with the configured price decimals; halves away from zero) and the
// next step reads that text back, so the chain rounds at every step in a fixed order; the
// substitution ICMS and the federal-tax amounts work in four-decimal fixed point (ties to even).
// A division by a zero purchase price, final cost or price shows "0,00". Warnings go through
// zv::mensagens().
class ComposicaoPreco {
public:
    ComposicaoPreco(ValoresPreco& valores, const ContextoPreco& contexto)
        : v(valores)
        , c(contexto)
    {
    }

    // Set when the acquisition cost was asked for without a supplier's state: the screen shows the
    // supplier field.
    bool faltouFornecedor = false;

    // Which substitution MVA field the ICMS situation shows.
    void configurarCamposMVA();
    // The purchase side down to the acquisition cost; false (and a warning) without a supplier.
    bool CalculaCustoAquisicao();
    // The simplified regime's ICMS credit and debit labels.
    void CalculaCreditoIcms();
    // The ICMS debit of both columns and the federal-tax lines.
    void CalculaIcmsVenda();
    void CalculaIpiVenda();
    void AplicaDescontoFederal();
    // Margin-driven recompute of both columns.
    void RecalculaComposicao();
    // Price from the typed markup: retail and wholesale.
    void MarkupVarejo();
    void MarkupAtacado();
    // Typed margin: the recompute and the price check.
    void MargemDigitada(bool atacado);
    // Typed pending retail price, typed pending wholesale price, typed current wholesale price.
    void PrecoNovoVarejo();
    void AplicaPrecoAtacadoNovo();
    void PrecoAtacado();
    void VerificaPrecoVenda();
    // The retail column worked back from the typed current price.
    void CalculaMargemPelaVenda();
    // The load's margins and markups of both columns from the stored prices.
    void MargensDosPrecos();

private:
    struct Coluna;
    Coluna varejo();
    Coluna atacado();
    zv::dominio::ColunaPreco coluna(const Coluna& k) const;
    zv::dominio::ModeloPreco modelo() const;
    void outrosImpostos(const Coluna& k);
    void custoFixo(const Coluna& k);
    void custoFinal(const Coluna& k);
    QString markup(const Coluna& k) const;
    void detalharImpostosFederais();
    void impostosECusto(const Coluna& k);
    void impostosDasColunas(const Coluna& vr, const Coluna& at);
    void passoMarkup(const Coluna& k, int passos, bool passoFinal);
    void markupDigitado(const Coluna& k, int passos, bool passoFinal, QString& preco, QString& precoNovo);
    void precoDigitado(const Coluna& k, QString& campo, QString* copia, const QString& aviso, const QString* origem);
    bool simples() const;
    bool mesmoEstado() const;

    ValoresPreco& v;
    const ContextoPreco c; // a copy: callers pass temporaries
};

// Exits of the page's value fields: the normalisations of the typed text.
// Empty reads "0,00"; the value is rewritten with two decimals.
QString normalizaTaxa(const QString& texto);
// Empty or not above zero reads 0,001; the value is rewritten with the price decimals.
QString normalizaPreco(const QString& texto, int casasPreco);

} // namespace zv::cadprodutos
