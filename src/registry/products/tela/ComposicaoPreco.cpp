// The cost composition and price formation chain of the product's price page, free of widgets.
#include "products/tela/ComposicaoPreco.h"
#include "products/comum/NumeroTela.h"

#include "domain/produtos/ModeloPreco.h"

#include "frame/session/CasasDecimais.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Currency.h"
#include "platform/ui/Mensagens.h"

#include <cmath>

namespace zv::cadprodutos {

namespace {

const QString Zero2 = QStringLiteral("0,00");

using zv::dominio::ColunaPreco;
using zv::dominio::ModeloPreco;

double n(const QString& texto) { return numero(texto); }
// A value in four-decimal fixed point, halves to even.
double q4(double x) { return zv::Currency::paraQuatroCasas(x).paraDouble(); }

// Characters 2 to 4 of the ICMS situation.
QString situacao234(const QString& st) { return st.mid(1, 3); }

} // namespace

QString normalizaTaxa(const QString& texto)
{
    // Blank text is caught before the conversion; other text comes back rewritten, so the field
    // shows exactly the value the next step reads.
    return texto.trimmed().isEmpty() ? Zero2 : f2(n(texto));
}

QString normalizaPreco(const QString& texto, int casasPreco)
{
    double x = n(texto);
    if (texto.trimmed().isEmpty() || x <= 0)
        x = 0.001;
    return FormataDecimais(casasPreco, x);
}

// The controls of one column of the sale side.
struct ComposicaoPreco::Coluna {
    // The members are references into ValoresPreco, not copies. Writing through a const Coluna&
    // therefore changes the page's text, because const does not reach through a reference member.
    QString& sugerido;
    QString& outros;
    QString& fixo;
    QString& icms;
    QString& ipi;
    QString& final;
    QString& margem;      // in %
    QString& margemValor; // in R$
    QString& markup;
};

ComposicaoPreco::Coluna ComposicaoPreco::varejo()
{
    // The initialisers bind by position to nine members of the same type. A swapped pair still
    // compiles and sends results to the wrong control, so the order must match the struct.
    return {v.LblPrecoSugerido, v.LblOutrosImpostos, v.LblCustoFixo, v.LblIcmsC02, v.lblvIpiVarejo,
            v.LblCustoFinal,    v.EdtMargem,         v.LblMargem,    v.EdtMarkup};
}

ComposicaoPreco::Coluna ComposicaoPreco::atacado()
{
    return {v.LblPrecoSugerido_A, v.LblOutrosImpostos_A, v.LblCustoFixo_A, v.LblIcmsC02_A, v.lblvIpiAtacado,
            v.LblCustoFinal_A,    v.EdtMargem_A,         v.LblMargem_A,    v.EdtMarkup_A};
}

// The column's texts as the price model's typed values.
ColunaPreco ComposicaoPreco::coluna(const Coluna& k) const
{
    // The result is a snapshot. What the price model changes in it reaches the page only when the
    // caller writes it back through the Coluna references.
    ColunaPreco c;
    c.sugerido = n(k.sugerido);
    c.outros = n(k.outros);
    c.fixo = n(k.fixo);
    c.icms = n(k.icms);
    c.ipi = n(k.ipi);
    c.custoFinal = n(k.final);
    c.margem = n(k.margem);
    c.margemValor = n(k.margemValor);
    c.markup = n(k.markup);
    return c;
}

// The price model over the page's current acquisition cost and rates.
ModeloPreco ComposicaoPreco::modelo() const
{
    // Built anew on each call, so it carries the LblAquisicao text of that moment.
    ModeloPreco m;
    m.simples = simples();
    m.aquisicao = n(v.LblAquisicao);
    // Desc_Federal must already be set by AplicaDescontoFederal(). A rate of 12,00 with a
    // deduction of 2 leaves 10 for the model.
    m.taxaOutros = n(v.EdtOutrosImpostos) - v.Desc_Federal;
    m.taxaFixo = n(v.EdtCustoFixo);
    return m;
}

bool ComposicaoPreco::simples() const { return c.config.tpEmpresa == QLatin1String("S"); }

bool ComposicaoPreco::mesmoEstado() const { return c.config.dsUf == v.Edt_Uf_Forneced; }

void ComposicaoPreco::AplicaDescontoFederal()
{
    // A zero rate cancels the deduction too. modelo() subtracts it from that same rate and would
    // otherwise get a negative one, such as 0 - 2 = -2.
    v.Desc_Federal = n(v.EdtOutrosImpostos) == 0 ? 0 : v.vDesc_Federal;
}

void ComposicaoPreco::configurarCamposMVA()
{
    // The situation without its leading character: "060" becomes "60" and "0500" becomes "500",
    // the forms the lists below compare against.
    const QString r = v.CbxST.mid(1);
    const auto umDe = [&r](std::initializer_list<const char*> codigos) {
        for (const char* k : codigos)
            if (r == QLatin1String(k))
                return true;
        return false;
    };
    const QString mvast = f2(c.mvastGravado);
    // The stored MVAST fills the field only when it reads zero, so a value already typed survives
    // repeated calls.
    const auto retido = [&] {
        v.EdtMVASTVisivel = false;
        v.EdtMVASTRETVisivel = true;
        v.lblMVAVisivel = true;
        if (n(v.EdtMVASTRET) == 0)
            v.EdtMVASTRET = mvast;
    };
    // Besides switching the fields, this zeroes and locks the substitution rate, so
    // CalculaCustoAquisicao() finds no rate to compute substitution ICMS from.
    const auto substituto = [&] {
        v.EdtMVASTRETVisivel = false;
        v.lblMVAVisivel = false;
        v.EdtMVASTVisivel = true;
        if (n(v.EdtMVAST) == 0)
            v.EdtMVAST = mvast;
        v.Edt_IcmsSub = Zero2;
        v.Edt_IcmsSubSomenteLeitura = true;
        v.LblIcms_Sub = Zero2;
    };
    // Unlocks the substitution rate but leaves its text alone; only the computed amount is
    // cleared.
    const auto nenhum = [&] {
        v.EdtMVASTVisivel = false;
        v.EdtMVASTRETVisivel = false;
        v.lblMVAVisivel = false;
        v.Edt_IcmsSubSomenteLeitura = false;
        v.LblIcms_Sub = Zero2;
    };
    // Matters for situations 300 and 400 of the simplified regime, where none of the lambdas runs.
    // The other branches set this flag again.
    v.lblMVAVisivel = false;
    if (simples()) {
        if (umDe({"300", "400"})) {
            // The MVA edits keep what they showed.
        } else if (umDe({"500", "60"}))
            retido();
        else if (umDe({"201", "202", "203", "900"}))
            substituto();
        else
            nenhum();
        // The rate field is overwritten from the fraction on each call, 0.06 giving "6,00".
        // CalculaIcmsVenda() calls this method, so under the simplified regime a typed rate does
        // not last.
        v.EdtOutrosImpostos = f2(c.AliquotaSimples * 100);
        return;
    }
    if (umDe({"500", "60", "70", "90"}))
        retido();
    else if (v.CbxST.size() == 3 && umDe({"10", "30"}))
        substituto();
    else
        nenhum();
    // Comes after the situation's own choice and adds to it, so the MVAST field can show together
    // with the MVASTRET one. The simplified regime has returned before this point.
    if (v.CkbMVAST) {
        v.EdtMVASTVisivel = true;
        if (n(v.EdtMVAST) == 0)
            v.EdtMVAST = mvast;
    }
}

bool ComposicaoPreco::CalculaCustoAquisicao()
{
    // Returns before any label is written, so LblAquisicao keeps its earlier text. The callers in
    // this class ignore the result and go on with that text; nothing in this class clears
    // faltouFornecedor.
    if (v.Edt_Uf_Forneced.size() != 2) {
        zv::mensagens().avisa(
            QStringLiteral("Para calcular o custo dos produtos você deverá primeiro selecionar um fornecedor!"));
        faltouFornecedor = true;
        return false;
    }
    const double p = n(v.EdtValCompra);
    const double icms = n(v.EdtIcms);
    v.LblIcms = f2(p * (icms / 100));
    // The reduction applies to the credit amount already rounded: 100,00 at 18% gives 18,00, and a
    // 10% reduction leaves 16,20.
    const double reducao = q4(n(v.EdtRedIcmComp));
    if (reducao > 0)
        v.LblIcms = f2(n(v.LblIcms) * ((100 - reducao) / 100));

    const bool retido = TNEGLoja::isCstRetencaoIcms(v.CbxST);
    v.creditoRetido = retido;
    // Must be read before CalculaCreditoIcms(), which rewrites LblIcms under the simplified
    // regime. A purchase of 100,00 at 12% keeps a credit of 12 for the cost even if the label then
    // turns to "0,00".
    const double credito = retido ? 0 : q4(n(v.LblIcms));

    CalculaCreditoIcms();

    v.LblIpi = f2(p * n(v.EdtIpi) / 100);
    v.LblCompraIpi = f2(p + n(v.LblIpi));
    if (n(v.LblIcms_Sub) > 0 || v.EdtMVASTRETVisivel) {
        v.LblIcmsC02 = Zero2;
        v.LblIcmsC02_A = Zero2;
    }
    const double frete = n(v.EdtFrete);
    v.LblFrete = p == 0 ? Zero2 : f2(frete / p * 100);
    v.LblIcmsFrete = simples() ? Zero2 : f2(frete * icms / 100);

    const double mva = n(v.EdtMVASTRET);
    const double icmsSub = n(v.Edt_IcmsSub);
    // Purchase 100,00, IPI 10,00 and freight 10,00 give a base of 120. An MVA of 40 raises it to
    // 168, and 18% of that is 30,24. Less the purchase's own ICMS, 12% of the bare price or 12,00,
    // the label shows 18,24.
    if (mva > 0 && v.EdtMVASTRETVisivel && icmsSub > 0) {
        const double base = q4(n(v.LblCompraIpi) + frete);
        const double baseSub = q4(base * (1 + q4(mva) / 100));
        const double proprio = q4(p * (icms / 100));
        const double substituto = q4(baseSub * (icmsSub / 100));
        v.LblIcms_Sub = f2(substituto - proprio);
    } else {
        v.LblIcms_Sub = Zero2;
    }

    // The amounts are read back from the labels, so the cost is the sum of the rounded figures on
    // the page.
    const double ipi = n(v.LblIpi);
    const double sub = n(v.LblIcms_Sub);
    const double icmsFrete = n(v.LblIcmsFrete);
    double aquisicao = 0;
    // Price 100, credit 12, IPI 10, freight 10, no substitution and freight ICMS 1,20 give 106,80.
    if (!simples()) {
        aquisicao = p - credito + ipi + frete + sub - icmsFrete;
    } else {
        const QString codigo = v.CbxTributacao;
        if (mesmoEstado())
            aquisicao = retido ? p + ipi + frete + sub - credito : p + ipi + frete;
        else if (situacao234(v.CbxST) == QLatin1String("500") || codigo == QLatin1String("FF"))
            aquisicao = p - credito + ipi + frete + sub;
        else
            aquisicao = p - credito + ipi + frete + sub - icmsFrete + p * n(v.EdtValorImposto) / 100;
        // Replaces the result of the state comparison above rather than adding to it. A debit
        // reduction above zero, tested next, replaces this one in turn, even for "II" and "NN".
        if (codigo == QLatin1String("II") || codigo == QLatin1String("NN"))
            aquisicao = p + ipi + frete;
        const double reducaoDebito = n(v.EdtReducao);
        // The last term charges the part of the state rate that the reduction takes away. With a
        // reduction of 40 and a rate of 18, |7.2 - 18| = 10.8, so a price of 100 adds 10,80.
        if (reducaoDebito > 0)
            aquisicao = p - credito + ipi + frete + sub - icmsFrete
                        + p * std::fabs(reducaoDebito / 100 * v.vAliquota - v.vAliquota) / 100;
    }
    v.LblAquisicao = FormataDecimais(c.config.CasasPreco, aquisicao);

    // Works from the acquisition cost already rounded to the price decimals: 106,80 less 9,25% of
    // a 100,00 purchase gives 97,55. The credit rate is the text that detalharImpostosFederais()
    // writes, so a changed PIS or COFINS rate counts only after that method has run.
    if (c.config.tpEmpresa == QLatin1String("R")) {
        const double credPisCofins = n(v.edtAliqCredPisCofins);
        if (credPisCofins > 0) {
            v.vauxi_Credito_PIS_COFINS = credPisCofins;
            v.LblAquisicao = FormataDecimais(c.config.CasasPreco, n(v.LblAquisicao) - p * credPisCofins / 100);
        }
    }
    return true;
}

void ComposicaoPreco::CalculaCreditoIcms()
{
    // Outside the simplified regime both labels stay as they are; CalculaIcmsVenda() works out the
    // debit there.
    if (!simples())
        return;
    const double p = n(v.EdtValCompra);
    const QString debitoEstado = f2(p * std::fabs(v.vAliquota) / 100);
    if (TNEGLoja::isCstRetencaoIcms(v.CbxST)) {
        v.LblIcmsC02 = debitoEstado;
        v.LblIcms = Zero2;
    } else if (mesmoEstado()) {
        v.LblIcms = Zero2;
        v.LblIcmsC02 = Zero2;
    } else if (n(v.EdtIcms) > n(v.EdtValorImposto)) {
        v.LblIcms = Zero2;
        v.LblIcmsC02 = Zero2;
    } else {
        v.LblIcms = f2(p * std::fabs(n(v.EdtIcms)) / 100);
        v.LblIcmsC02 = debitoEstado;
    }
    // The debit here rests on the purchase price, not on a sale price, so both columns share one
    // amount.
    v.LblIcmsC02_A = v.LblIcmsC02;
}

void ComposicaoPreco::CalculaIcmsVenda()
{
    // Goes first because the visibility flags it sets are tested below, and because it may clear
    // LblIcms_Sub.
    configurarCamposMVA();
    if (v.EdtMVASTRETVisivel && v.EdtMVASTRET.trimmed().isEmpty())
        v.EdtMVASTRET = Zero2;
    const double aliquota = n(v.LblIcmsC01);
    if (simples() && mesmoEstado()) {
        v.LblIcmsC02 = Zero2;
        v.LblIcmsC02_A = Zero2;
    } else if (simples()) {
        v.LblIcmsC02 = f2(n(v.EdtValCompra) * aliquota / 100);
        if (n(v.EdtIcms) > aliquota) {
            v.LblIcmsC02 = Zero2;
            if (situacao234(v.CbxST) != QLatin1String("500"))
                v.LblIcms = Zero2;
        }
        v.LblIcmsC02_A = v.LblIcmsC02;
    } else {
        // Under the other regimes the debit is a share of the suggested price: 200,000 at 18%
        // gives 36,00. The suggested price in turn depends on the final cost, which is why the
        // callers that form a price repeat this step.
        v.LblIcmsC02 = f2(n(v.LblPrecoSugerido) * aliquota / 100);
        v.LblIcmsC02_A = f2(n(v.LblPrecoSugerido_A) * aliquota / 100);
    }
    if (simples() && (v.CbxTributacao == QLatin1String("II") || v.CbxTributacao == QLatin1String("NN"))) {
        v.LblIcmsC02 = Zero2;
        v.LblIcmsC02_A = Zero2;
    }
    // Must stay after the regime branches, as it overrides them: with substitution ICMS charged or
    // the MVASTRET field showing, the sale carries no ICMS debit.
    if (n(v.LblIcms_Sub) > 0 || v.EdtMVASTRETVisivel) {
        v.LblIcmsC02 = Zero2;
        v.LblIcmsC02_A = Zero2;
    }
    detalharImpostosFederais();
}

// The federal taxes of the sale: PIS + COFINS and IR + CSLL, rates and amounts of both columns.
void ComposicaoPreco::detalharImpostosFederais()
{
    if (simples()) {
        for (QString* s : {&v.edtAliqCredPisCofins, &v.lblCredPisCofins, &v.lblAliqDebPisCofins, &v.lblAliqDebIrCsll,
                           &v.lblDebPisCofins, &v.lblDebPisCofins_A, &v.lblDebIrCsll, &v.lblDebIrCsll_A})
            *s = Zero2;
        return;
    }
    const double pisCofins = n(v.Edit9) + n(v.Edit11);
    // Regime "R" uses one rate for both the purchase credit and the sale debit, for example 1,65 +
    // 7,60 = 9,25. Other regimes get the debit only.
    if (c.config.tpEmpresa == QLatin1String("R")) {
        v.edtAliqCredPisCofins = f2(pisCofins);
        v.lblCredPisCofins = f2(CalculaPercentual(q4(n(v.EdtValCompra)), q4(n(v.edtAliqCredPisCofins))));
        v.lblAliqDebPisCofins = v.edtAliqCredPisCofins;
    } else {
        v.edtAliqCredPisCofins = Zero2;
        v.lblCredPisCofins = Zero2;
        v.lblAliqDebPisCofins = f2(pisCofins);
    }
    const double taxaPisCofins = n(v.lblAliqDebPisCofins);
    v.lblDebPisCofins = f2(CalculaPercentual(n(v.LblPrecoSugerido), taxaPisCofins));
    v.lblDebPisCofins_A = f2(CalculaPercentual(n(v.LblPrecoSugerido_A), taxaPisCofins));
    // IR and CSLL have no field of their own; their rate is what remains of the combined one. With
    // 12,00 in all, no deduction and 3,65 of PIS and COFINS, 8,35 is left.
    v.lblAliqDebIrCsll = f2(n(v.EdtOutrosImpostos) - v.Desc_Federal - pisCofins);
    const double taxaIrCsll = n(v.lblAliqDebIrCsll);
    v.lblDebIrCsll = f2(CalculaPercentual(n(v.LblPrecoSugerido), taxaIrCsll));
    v.lblDebIrCsll_A = f2(CalculaPercentual(n(v.LblPrecoSugerido_A), taxaIrCsll));
}

void ComposicaoPreco::CalculaIpiVenda()
{
    const double taxa = n(v.EdtValorIPI);
    // Taken from the current price fields, not the suggested prices, so the result stays the same
    // through the repeated passes.
    v.lblvIpiVarejo = f2(ModeloPreco::ipiVenda(n(v.EdtValor), taxa));
    v.lblvIpiAtacado = f2(ModeloPreco::ipiVenda(n(v.EdtVlatacado), taxa));
}

void ComposicaoPreco::outrosImpostos(const Coluna& k) { k.outros = f2(modelo().outrosImpostos(n(k.sugerido))); }

void ComposicaoPreco::custoFixo(const Coluna& k) { k.fixo = f2(modelo().custoFixo()); }

// The model sees the column's labels as they stand, so callers refresh the taxes and the fixed
// cost first.
void ComposicaoPreco::custoFinal(const Coluna& k) { k.final = f2(modelo().custoFinal(coluna(k))); }

// Net profit as a share of the suggested price; the sale's IPI is not taken off.
QString ComposicaoPreco::markup(const Coluna& k) const { return f2(modelo().markup(coluna(k))); }

void ComposicaoPreco::RecalculaComposicao()
{
    if (n(v.EdtValCompra) <= 0)
        return;
    // The suggested prices are not cleared: the first pass below computes its taxes from the price
    // the previous run left.
    for (QString* s : {&v.LblIpi, &v.LblCompraIpi, &v.LblIcmsFrete, &v.LblAquisicao, &v.LblCustoFinal, &v.LblCustoFinal_A,
                       &v.LblMargem, &v.LblMargem_A, &v.LblIcmsC02, &v.LblIcmsC02_A, &v.LblOutrosImpostos,
                       &v.LblOutrosImpostos_A, &v.LblCustoFixo, &v.LblCustoFixo_A, &v.lblvIpiVarejo, &v.lblvIpiAtacado})
        *s = QStringLiteral("0");
    v.EdtMarkup = Zero2;
    v.EdtMarkup_A = Zero2;

    CalculaCustoAquisicao();
    // LblIcmsC01 is the rate CalculaIcmsVenda() applies. Without a debit rate it must be zeroed,
    // or the rate of an earlier choice would still be charged.
    if (v.EdtValorImposto.isEmpty())
        v.LblIcmsC01 = Zero2;
    AplicaDescontoFederal();

    const Coluna vr = varejo();
    const Coluna at = atacado();
    // The sale's taxes depend on the suggested price of the pass before: eight passes converge.
    for (int passo = 0; passo < 8; ++passo) {
        // Both columns' taxes are refreshed before either price moves, so each pass works from the
        // suggested prices of the one before.
        impostosDasColunas(vr, at);
        for (const Coluna* k : {&vr, &at}) {
            custoFinal(*k);
            ColunaPreco col = coluna(*k);
            modelo().pelaMargem(col);
            const bool semMargem = col.custoFinal == 0 || ModeloPreco::casas(col.margem, 3) == 0;
            k->margemValor = semMargem ? Zero2 : f3(col.margemValor);
            k->sugerido = f3(col.sugerido);
            k->markup = f2(col.markup);
        }
    }
    // The pending prices follow the current price fields; unlike markupDigitado(), this does not
    // copy the suggested price into them.
    if (c.novo) {
        v.edtValorNovo = v.EdtValor;
        v.edtVlAtacadoNovo = v.EdtVlatacado;
    }
}

// The sale's taxes and the final cost of one column at its suggested price.
void ComposicaoPreco::impostosECusto(const Coluna& k)
{
    outrosImpostos(k);
    custoFixo(k);
    // Rewrites the ICMS and federal-tax labels of both columns, though only the final cost of k is
    // renewed here.
    CalculaIcmsVenda();
    CalculaIpiVenda();
    custoFinal(k);
}

// The sale's taxes of both columns at their suggested prices; wholesale has the retail fixed cost.
void ComposicaoPreco::impostosDasColunas(const Coluna& vr, const Coluna& at)
{
    outrosImpostos(vr);
    custoFixo(vr);
    outrosImpostos(at);
    // Copies the text; a reference member cannot be rebound, so the two labels stay separate.
    at.fixo = vr.fixo;
    CalculaIcmsVenda();
    CalculaIpiVenda();
}

// The passes of the markup-driven price of one column: the fixed point of
// price = final cost + price x markup / 100.
void ComposicaoPreco::passoMarkup(const Coluna& k, int passos, bool passoFinal)
{
    for (int passo = 0; passo < passos; ++passo) {
        impostosECusto(k);
        ColunaPreco col = coluna(k);
        modelo().passoPeloMarkup(col);
        k.sugerido = f3(col.sugerido);
        k.margemValor = f3(col.margemValor);
        k.margem = f2(col.margem);
    }
    // Each pass writes its new price after computing the taxes. Without this closing step the tax
    // and final cost labels would belong to the price before the last one.
    if (passoFinal)
        impostosECusto(k);
}

// A typed markup of one column: the price it gives (copied into the column's current and pending
// price for a new product) and the price check.
void ComposicaoPreco::markupDigitado(const Coluna& k, int passos, bool passoFinal, QString& preco, QString& precoNovo)
{
    // Done before the purchase price test, so the typed markup is tidied even when nothing can be
    // computed.
    k.markup = normalizaTaxa(k.markup);
    if (n(v.EdtValCompra) <= 0)
        return;
    CalculaCustoAquisicao();
    if (v.EdtValorImposto.isEmpty())
        v.LblIcmsC01 = Zero2;
    AplicaDescontoFederal();
    passoMarkup(k, passos, passoFinal);
    if (c.novo) {
        // A price field holds the price decimals: the suggested price's third decimal is rounded.
        preco = FormataDecimais(c.config.CasasPreco, n(k.sugerido));
        precoNovo = preco;
    }
    VerificaPrecoVenda();
}

void ComposicaoPreco::MarkupVarejo()
{
    AplicaDescontoFederal();
    markupDigitado(varejo(), 15, true, v.EdtValor, v.edtValorNovo);
}

void ComposicaoPreco::MarkupAtacado()
{
    // There is no closing step here, so the wholesale tax labels are those of the price from which
    // the eighth pass started.
    markupDigitado(atacado(), 8, false, v.EdtVlatacado, v.edtVlAtacadoNovo);
}

void ComposicaoPreco::MargemDigitada(bool atacado)
{
    QString& margem = atacado ? v.EdtMargem_A : v.EdtMargem;
    // Written back into the field first, because RecalculaComposicao() reads the margin from
    // there.
    margem = normalizaTaxa(margem);
    RecalculaComposicao();
    VerificaPrecoVenda();
}

// A typed price of one column: the field is normalised (and copied into its twin for a new
// product), a price below the suggested one is reported, and the column is worked back from it.
// `origem`, when given, is the field whose price and margin count instead of the typed one.
void ComposicaoPreco::precoDigitado(const Coluna& k, QString& campo, QString* copia, const QString& aviso,
                                    const QString* origem)
{
    campo = normalizaPreco(campo, c.config.CasasPreco);
    if (copia && c.novo)
        *copia = campo;
    // The suggested price has three decimals; the price box holds the price decimals.
    if (zv::casas::comparaPreco(n(campo), n(k.sugerido), c.config.CasasPreco) < 0)
        zv::mensagens().avisa(aviso);
    if (v.EdtValorImposto.isEmpty())
        v.LblIcmsC01 = Zero2;
    const QString& preco = origem ? *origem : campo;
    // From here the suggested price label holds the sale price, so the taxes are computed on it.
    // The comparison above has to come first, while the label still holds the old suggestion. With
    // the price given, one pass is enough.
    k.sugerido = preco;
    AplicaDescontoFederal();
    impostosECusto(k);
    ColunaPreco col = coluna(k);
    modelo().pelaVenda(col);
    k.margem = f2(col.margem);
    k.margemValor = f3(col.margemValor);
    k.markup = f2(col.markup);
}

void ComposicaoPreco::PrecoNovoVarejo()
{
    precoDigitado(varejo(), v.edtValorNovo, &v.EdtValor,
                  QStringLiteral("O preço de venda deste produto é menor que o preço sugerido!"), nullptr);
}

void ComposicaoPreco::AplicaPrecoAtacadoNovo()
{
    precoDigitado(atacado(), v.edtVlAtacadoNovo, &v.EdtVlatacado,
                  QStringLiteral("O preço de venda de ATACADO deste produto é menor que o preço sugerido!"), nullptr);
}

void ComposicaoPreco::PrecoAtacado()
{
    precoDigitado(atacado(), v.EdtVlatacado, nullptr,
                  QStringLiteral("O preço de venda de ATACADO deste produto é menor que o preço sugerido!"),
                  c.config.informarRemarcacao ? &v.edtVlAtacadoNovo : nullptr);
}

void ComposicaoPreco::VerificaPrecoVenda()
{
    // Looks at the retail price only, also when a wholesale margin or markup was typed. The tests
    // run in a fixed order and stop at the first match, so at most one warning appears: a price of
    // 50 against an acquisition cost of 60 reports just that.
    const double preco = n(c.config.informarRemarcacao ? v.edtValorNovo : v.EdtValor);
    if (preco <= n(v.LblAquisicao))
        zv::mensagens().avisa(
            QStringLiteral("O preço de venda deste produto é menor ou igual ao valor de aquisição do mesmo!"));
    else if (preco <= n(v.LblCustoFinal))
        zv::mensagens().avisa(QStringLiteral("O preço de venda deste produto é menor ou igual ao custo final do mesmo!"));
    else if (zv::casas::comparaPreco(preco, n(v.LblPrecoSugerido), c.config.CasasPreco) < 0)
        zv::mensagens().avisa(QStringLiteral("O preço de venda deste produto é menor que o valor sugerido pelo sistema!"));
}

void ComposicaoPreco::CalculaMargemPelaVenda()
{
    precoDigitado(varejo(), v.EdtValor, nullptr, QStringLiteral("O preço de venda deste produto é menor que o preço sugerido!"),
                  c.config.informarRemarcacao ? &v.edtValorNovo : nullptr);
}

void ComposicaoPreco::MargensDosPrecos()
{
    const bool remarcacao = c.config.informarRemarcacao;
    const QString precoVarejo = remarcacao ? v.edtValorNovo : v.EdtValor;
    const QString precoAtacado = remarcacao ? v.edtVlAtacadoNovo : v.EdtVlatacado;

    configurarCamposMVA();
    // Runs before the acquisition cost because it fills the PIS and COFINS credit rate that
    // CalculaCustoAquisicao() deducts under regime "R". The debits it computes here are replaced
    // by impostosDasColunas() once the stored prices are in place.
    CalculaIcmsVenda();
    CalculaIpiVenda();
    CalculaCustoAquisicao();

    const Coluna vr = varejo();
    const Coluna at = atacado();
    // The stored prices stand in for the suggested ones, so taxes, margin and markup are worked
    // back from them in a single pass.
    vr.sugerido = precoVarejo;
    at.sugerido = precoAtacado;
    impostosDasColunas(vr, at);

    for (const Coluna* k : {&vr, &at}) {
        custoFinal(*k);
        ColunaPreco col = coluna(*k);
        modelo().pelaVenda(col);
        k->margem = f2(col.margem);
        k->margemValor = col.custoFinal == 0 || col.margem == 0 ? Zero2 : f3(col.margemValor);
        k->markup = f2(col.markup);
    }
}

} // namespace zv::cadprodutos
