/*
 * Calculates the price panel of a goods-receipt item: net price, taxes, acquisition cost and
 * suggested retail and wholesale prices. The panel's texts are the working memory: each step
 * parses the labels it needs and writes a formatted, rounded result back, so the order of steps
 * matters. CalculaFrete fills the item's freight, which CalculaPrecoVenda then reads, so it has to
 * run first when the header amounts change. CalculaPrecoVenda repeats the sale side in passes,
 * because taxes and suggested price depend on each other. The PIS/COFINS total works apart from
 * the panel, on the list of items.
 */
#include "receipt/painel/CalculoPreco.h"

#include "domain/produtos/ModeloPreco.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/store/NEGLoja.h"
#include "receipt/itens/TributosItem.h"
#include "receipt/painel/NumerosPainel.h"

#include <cmath>

using namespace zv::recebimento::painel;
using zv::Currency;

namespace zv::recebimento {

namespace {

const QString Simples = QStringLiteral("S");

bool isentaOuNaoTributada(const QString& trib) { return trib == QLatin1String("II") || trib == QLatin1String("NN"); }
// Modes 0 and 5 calculate both sides, 2 and 3 only retail, 1 and 4 only wholesale; another number
// calculates neither.
bool ladoVarejo(int tipo) { return tipo == 0 || tipo == 2 || tipo == 3 || tipo == 5; }
bool ladoAtacado(int tipo) { return tipo == 0 || tipo == 1 || tipo == 4 || tipo == 5; }
QString f2(Currency v) { return v.formata(2); }

// The unit acquisition cost from the panel's current labels, 3 decimals.
QString aquisicao(const PainelPreco& p, const ContextoPreco& c)
{
    // `reducao` and `credito` only fill the call's parameters and are dropped afterwards. The net
    // price enters with 3 decimals, 10,12345 as 10,123.
    double reducao = 0, credito = 0;
    const Currency custo = TNEGProduto::calcValorAquisicao(
        moeda(p.EdtIcmsSub_Prod), false, c.tpFrete, c.vUf, c.dsUf, p.EdtCST.trimmed(), p.LblTributacao,
        Currency::paraQuatroCasas(arred(num(p.LblPCompDesc), 3)), moeda(p.LblIpi), Currency::paraQuatroCasas(freteUnitario(p)),
        moeda(p.LblIcmsSub), moeda(p.LblIcmsFrete), moeda(p.EdtValorImposto), moeda(p.EdtReducaoIcms), moeda(p.LblIcms),
        Currency::paraQuatroCasas(c.vAliquota), moeda(p.EdtPCompra), reducao, c.vauxi_Credito_PIS_COFINS, credito, {},
        c.tpEmpresa);
    return custo.formata(3);
}

// The labels of one side of the sale (retail or wholesale).
struct Lado {
    // These are references into the PainelPreco, so writing one changes the panel, and a Lado must
    // not outlive it. Its initialisers are positional: a new or moved member has to be matched in
    // both lists.
    QString& custoFinal;
    QString& edtMargem;
    QString& lblMargem;
    const QString& pVenda;
    QString& edtMarkup;
    const QString& icmsDebito;
    const QString& custoFixo;
    const QString& outros;
    QString& sugerido;
    QString& lblMarkup;
    int tipoPreco; // the mode whose typed price sets the markup (2 retail, 1 wholesale)
};

// One side of a pass: its labels as typed values through the domain's price model, written back
// with the panel's formats.
void calculaLado(const Lado& l, PainelPreco& p, const ContextoPreco& c, int Tipo, bool primeiro)
{
    // The model is new on each call. What passes from one pass to the next lives in the labels,
    // already rounded to 2 decimals.
    zv::dominio::ModeloPreco modelo;
    modelo.aquisicao = num(p.LblAquisicao);
    modelo.taxaOutros = num(p.LblOutrosImpostos01);
    zv::dominio::ColunaPreco k;
    k.custoFinal = num(l.custoFinal);
    k.margem = num(l.edtMargem);
    k.margemValor = num(l.lblMargem);
    k.markup = num(l.edtMarkup);
    k.icms = num(l.icmsDebito);
    k.fixo = num(l.custoFixo);
    k.outros = num(l.outros);
    // True for mode 2 on the retail side and mode 1 on the wholesale side. Only then does the
    // resulting markup overwrite the typed one; otherwise it goes to the label alone.
    const bool markupDoPreco = Tipo == l.tipoPreco;
    const double markup = modelo.ladoEntrada(k, num(l.pVenda), c.aliquotaIPIVenda, c.vAliquota, c.tpEmpresa, Tipo,
                                             primeiro, markupDoPreco);
    l.custoFinal = fmt(k.custoFinal, 2);
    l.sugerido = fmt(k.sugerido, 2);
    l.edtMargem = fmt(k.margem, 2);
    l.lblMargem = fmt(k.margemValor, 2);
    l.lblMarkup = fmt(markup, 2);
    if (markupDoPreco)
        l.edtMarkup = l.lblMarkup;
}

} // namespace

// EdtFrete holds the freight of the whole line, so 12,00 over 4 units gives 3,00. Without a
// quantity the share is zero, which avoids the division.
double freteUnitario(const PainelPreco& p)
{
    const double qtd = num(p.EdtQtd);
    return qtd > 0 ? num(p.EdtFrete) / qtd : 0.0;
}

// Simples Nacional's ICMS debit previews. The purchase's ICMS credit is not set here: the price
// calculation sets it right after this, for every regime, and the acquisition cost applies the
// regime's own rule to it.
void CalculaIcmsSimples(PainelPreco& p, const ContextoPreco& c)
{
    if (c.tpEmpresa != Simples)
        return;
    const QString zero = QStringLiteral("0,00");
    const double liquido = num(p.LblPCompDesc);
    const bool ff = p.LblTributacao == QLatin1String("FF");
    // Within one state, and not "FF", there is no debit on either side.
    if (c.vUf == c.dsUf && !ff) {
        p.LblIcmsC02 = p.lblICMSC02_A = zero;
        return;
    }
    if (!ff) {
        if (num(p.EdtAliquotaIcms) > num(p.LblIcmsC01)) {
            p.LblIcmsC02 = p.lblICMSC02_A = zero;
            return;
        }
        // A net price of 50,00 at 18 gives 9,00 on both sides.
        p.LblIcmsC02 = p.lblICMSC02_A = fmt(liquido * c.vAliquota / 100, 2);
        return;
    }
    // A negative vAliquota counts by its size here: 50,00 at -18 also gives 9,00.
    p.LblIcmsC02 = fmt(liquido * std::abs(c.vAliquota) / 100, 2);
}

void ZerarCamposEntrada(PainelPreco& p, bool isImportacaoXML)
{
    // Cleared even on an XML import, because the price calculation writes it only when
    // EdtIcmsSub_Prod is above zero and an old value would otherwise stay in the cost. The other
    // labels keep their contents on an import.
    p.LblIcmsSub = QStringLiteral("0");
    if (isImportacaoXML)
        return;
    for (QString* t : {&p.LblPCompDesc, &p.EdtIpi, &p.LblIcms, &p.LblIcmsFrete, &p.LblIpi, &p.LblAquisicao, &p.LblIcmsC02,
                       &p.lblICMSC02_A, &p.LblCustoFixo, &p.LblMarkup, &p.LblMargem, &p.LblMarkup_A, &p.LblOutrosImpostos_A,
                       &p.LblCustoFixo_A, &p.LblMargem_A})
        *t = QStringLiteral("0");
}

// Returns false without touching the panel when a precondition fails, so every such test must stay
// above ZerarCamposEntrada.
bool CalculaPrecoVenda(PainelPreco& p, const ContextoPreco& c, int Tipo)
{
    if (c.tipoEntrada < 0 || c.tipoEntrada > 2)
        return false;
    // Mode 2 derives the markup from the typed retail price, so it needs one; mode 1 needs the
    // wholesale price likewise.
    if (Tipo == 2 && !(num(p.EdtPVenda) > 0))
        return false;
    if (Tipo == 1 && !(num(p.EdtPVenda_A) > 0))
        return false;
    const double compra = num(p.EdtPCompra);
    if (!(compra > 0))
        return false;

    ZerarCamposEntrada(p, c.isImportacaoXML);
    // This matters most for a side the mode does not calculate, since no pass replaces its
    // suggestion.
    if (num(p.EdtMarkup) < 0)
        p.LblPrecoSugerido = p.EdtPrecoOld;
    if (num(p.EdtMarkup_A) < 0)
        p.LblPrecoSugerido_A = p.EdtPrecoOld_A;
    p.LblOutrosImpostos = QStringLiteral("0");
    const double aliqIpi = num(p.EdtAliquotaIpi);
    // Uses the price before any discount: 100,00 with 10% IPI shows 110,000.
    p.LblUltCompra = fmt(compra + compra * aliqIpi / 100, 3);

    // Net price: the item discount, or the header's money discount as a share of the products.
    p.LblPCompDesc = p.EdtPCompra;
    // The captions choose the rule, so changing their text changes the calculation. An item
    // percentage wins over the header discount. With 50,00 off 1.000,00 of products, the share is
    // 5% and a price of 10,00 becomes 9,50000.
    const double descItem = num(p.EdtDesc_Item);
    const double desconto = num(p.EdtDesconto);
    const double total = num(p.EdtTotalProdutos);
    if (p.Label35 == QLatin1String("Descto %") && descItem > 0)
        p.LblPCompDesc = fmt(compra - compra * descItem / 100, 5);
    else if (!c.isImportacaoXML && p.StaticText7 == QLatin1String("Desconto R$") && desconto > 0 && total > 0)
        p.LblPCompDesc = fmt(compra - compra * (desconto * 100 / total) / 100, 5);
    // A full discount leaves 0,001 instead of zero, so the later steps still have a price to work
    // on.
    if (p.LblPCompDesc == QLatin1String("0,00000"))
        p.LblPCompDesc = QStringLiteral("0,001");
    const double liquido = num(p.LblPCompDesc);
    p.LblIpi = fmt(liquido * aliqIpi / 100, 2);

    if (c.tpEmpresa == Simples)
        CalculaIcmsSimples(p, c);
    const double aliqIcms = num(p.EdtAliquotaIcms);
    const double reducao = num(p.EdtReducaoIcms);
    p.LblIcms = fmt(liquido * aliqIcms / 100, 2);
    // The reduction lowers the tax itself: 18,00 with a reduction of 30 becomes 12,60.
    if (reducao > 0 && !isRegra_ICMS_para_ICMSST(c.cstProduto, p.EdtCST.trimmed()))
        p.LblIcms = fmt(num(p.LblIcms) * (100 - reducao) / 100, 2);
    // Kept before the credit may be zeroed, because the ICMS ST calculation below still needs the
    // full amount.
    const QString creditoIcms = p.LblIcms;
    if (c.zeraIcmsCredito || TNEGLoja::isCstRetencaoIcms(c.cstProduto))
        p.LblIcms = QStringLiteral("0,00");
    if (isentaOuNaoTributada(p.LblTributacao))
        p.LblIcmsC02 = p.lblICMSC02_A = QStringLiteral("0,00");

    const Currency frete = Currency::paraQuatroCasas(freteUnitario(p));
    if (num(p.EdtIcmsSub_Prod) > 0)
        p.LblIcmsSub = f2(TNEGProduto::calcValorICMSSubstituto(false, c.vUf, c.dsUf, moeda(p.EdtIcmsSub_Prod),
                                                               Currency::paraQuatroCasas(c.vAliquotaMVA), moeda(p.LblPCompDesc),
                                                               moeda(p.LblIpi), frete, moeda(creditoIcms), {}));
    p.LblIcmsFrete = c.tpEmpresa == Simples ? QStringLiteral("0") : fmt(aliqIcms * freteUnitario(p) / 100, 2);
    // Reads the IPI, ICMS, ICMS ST and freight labels, so it must follow all of them.
    p.LblAquisicao = aquisicao(p, c);
    if (p.EdtValorImposto.trimmed().isEmpty())
        p.LblIcmsC01 = QStringLiteral("0,00");
    p.LblOutrosImpostos01 = fmt(c.nrOutrosImpostos - c.Desc_Federal, 2);

    // The sale's taxes depend on the price they form: eight passes settle them.
    const Lado varejo{p.LblCustoFinal, p.EdtMargem,   p.LblMargem,        p.EdtPVenda, p.EdtMarkup,
                      p.LblIcmsC02,    p.LblCustoFixo, p.LblOutrosImpostos, p.LblPrecoSugerido, p.LblMarkup, 2};
    const Lado atacado{p.lblCustoFinal_A, p.EdtMargem_A,    p.LblMargem_A,        p.EdtPVenda_A, p.EdtMarkup_A,
                       p.lblICMSC02_A,    p.LblCustoFixo_A, p.LblOutrosImpostos_A, p.LblPrecoSugerido_A, p.LblMarkup_A, 1};
    // Only the rate is set, as this model serves just to take the other taxes from a suggested
    // price.
    zv::dominio::ModeloPreco outros;
    outros.taxaOutros = num(p.LblOutrosImpostos01);
    const Currency fixo01 = moeda(p.LblCustoFixo01);
    // Each pass takes taxes and fixed cost from the last suggestion, then calculaLado replaces it,
    // so those lines must stay above the calculaLado calls. The count is fixed, with no early
    // stop.
    for (int passo = 1; passo <= 8; ++passo) {
        // The first pass has no result to build on and starts from the old price, not from a
        // suggestion left by an earlier calculation.
        if (passo == 1) {
            if (ladoVarejo(Tipo))
                p.LblPrecoSugerido = p.EdtPrecoOld;
            else
                p.LblPrecoSugerido_A = p.EdtPrecoOld_A;
        }
        p.LblOutrosImpostos = fmt(outros.outrosImpostos(num(p.LblPrecoSugerido)), 2);
        p.LblOutrosImpostos_A = fmt(outros.outrosImpostos(num(p.LblPrecoSugerido_A)), 2);
        p.LblCustoFixo = f2(TNEGProduto::calcValorCustoFixo(moeda(p.LblAquisicao), fixo01, moeda(p.LblPrecoSugerido), {}));
        p.LblCustoFixo_A = f2(TNEGProduto::calcValorCustoFixo(moeda(p.LblAquisicao), fixo01, moeda(p.LblPrecoSugerido_A), {}));
        // Here the debit follows the typed sale price, not the suggestion: 100,00 at 18 gives
        // 18,00. For Simples the values set before the loop stay.
        if (c.tpEmpresa != Simples) {
            p.LblIcmsC02 = fmt(num(p.EdtPVenda) * c.vAliquota / 100, 2);
            p.lblICMSC02_A = fmt(num(p.EdtPVenda_A) * c.vAliquota / 100, 2);
        }
        // Must follow the debit lines, which would otherwise bring the tax back in each pass.
        if (isentaOuNaoTributada(p.LblTributacao))
            p.LblIcmsC02 = p.lblICMSC02_A = QStringLiteral("0,00");
        p.LblIpi = f2(TNEGProduto::calcValorIPI(moeda(p.LblPCompDesc), aliqIpi));
        p.LblIcmsFrete = f2(TNEGProduto::calcValorICMSFrete(frete, moeda(p.EdtAliquotaIcms), {}, c.tpEmpresa));
        // Rebuilt because the IPI and freight labels were just rewritten. The fixed cost above
        // therefore uses the cost from before the loop in pass one.
        p.LblAquisicao = aquisicao(p, c);
        if (ladoVarejo(Tipo))
            calculaLado(varejo, p, c, Tipo, passo == 1);
        if (ladoAtacado(Tipo))
            calculaLado(atacado, p, c, Tipo, passo == 1);
    }

    // EdtIpi is the tax on the whole line, quantity times net price, while LblIpi is per unit.
    if (!p.EdtAliquotaIpi.trimmed().isEmpty() && aliqIpi > 0 && !c.isImportacaoXML)
        p.EdtIpi = f2(TNEGProduto::calcValorIPI(Currency::paraQuatroCasas(num(p.EdtQtd) * liquido), aliqIpi));
    return true;
}

// With 60,00 and 40,00 of freight over 2.000,00 of products, a price of 50,00 and 4 units give 50
// x 0,05 x 4 = "10,0000".
QString freteDaLinha(double vlFrete, double vlFreteCon, double totalProdutos, double pCompra, double qtd)
{
    if (!(totalProdutos > 0) || !(qtd > 0))
        return QStringLiteral("0,0000");
    return fmt(pCompra * ((vlFrete + vlFreteCon) / totalProdutos) * qtd, 4);
}

// The line carries the discount in proportion to its value: 4 x 50,00 with 100,00 off 2.000,00
// gives "10,00".
QString RateiaDescontoEmValor(double qtd, double pCompra, double desconto, double totalProdutos)
{
    if (!(totalProdutos > 0))
        return QStringLiteral("0,00");
    return fmt(qtd * pCompra * desconto / totalProdutos, 2);
}

// A share whose amount or product total is not above zero is not written, so its field keeps the
// earlier text.
void CalculaFrete(PainelPreco& p, const ContextoPreco& c)
{
    const double total = num(p.EdtTotalProdutos);
    const double compra = num(p.EdtPCompra);
    const double frete = num(p.EdtVlFrete) + num(p.EdtVlFreteCon);
    // The item's freight is the line's: its unit share times the stock quantity.
    if (c.tpFrete == 1 && frete > 0 && total > 0)
        p.EdtFrete = freteDaLinha(num(p.EdtVlFrete), num(p.EdtVlFreteCon), total, compra, num(p.EdtQtd));
    // Expenses and insurance are shares per unit, unlike the freight: 30,00 over 2.000,00 at a
    // price of 50,00 gives 0,75000.
    const double despesas = num(p.EdtDespesasAcessorias);
    if (despesas > 0 && total > 0)
        p.EdtvOutros = fmt(compra * (despesas / total), 5);
    const double seguro = num(p.EdtSeguro);
    if (seguro > 0 && total > 0)
        p.edtIteSeg = fmt(compra * (seguro / total), 5);
    // Under this caption the field holds money for the whole line. CalculaPrecoVenda reads it as a
    // percentage only under "Descto %", so the two meanings do not mix.
    if (p.Label35 == QLatin1String("Descto R$") && !c.isImportacaoXML && total > 0)
        p.EdtDesc_Item = RateiaDescontoEmValor(num(p.EdtQtd), compra, num(p.EdtDesconto), total);
}

zv::Currency calcularTotalPISCOFINS(QList<TItensEntrada>& listaItens, const QString& tpEmpresa, QString& EdtvlPIS,
                                    QString& EdtvlCOFINS)
{
    // Outside regime "R" the items stay as they are: their stored amounts are summed and the
    // returned base is zero.
    if (tpEmpresa != QLatin1String("R")) {
        Currency pis, cofins;
        for (const TItensEntrada& it : listaItens) {
            pis += it.vlPIS();
            cofins += it.vlCofins();
        }
        EdtvlPIS = f2(Currency::arredondaCasas(pis, 2));
        EdtvlCOFINS = f2(Currency::arredondaCasas(cofins, 2));
        return {};
    }
    double pis = 0, cofins = 0;
    Currency bases;
    for (TItensEntrada& it : listaItens) {
        // Only items with CST 50 or 53 and a base above zero are rebuilt; the others are neither
        // changed nor counted in the totals.
        const QString cst = it.cstPIS().trimmed();
        if (!(it.bcPis() > Currency()) || (cst != QLatin1String("50") && cst != QLatin1String("53")))
            continue;
        // Freight and IPI are the line's; the insurance is per stock unit, so the line takes it once per unit.
        const double b = arred(it.qtd() * (it.vlUnitario().paraDouble() + it.vlSeguro().paraDouble()) + it.vlFrete().paraDouble()
                                   + it.vlIPI().paraDouble(),
                               2);
        const Currency base = Currency::paraQuatroCasas(b);
        it.setbcPis(base);
        it.setbcCofins(base);
        it.setvlPIS(Currency::paraQuatroCasas(arred(it.aliqPIS() * b / 100, 2)));
        it.setvlCofins(Currency::paraQuatroCasas(arred(it.aliqCofins() * b / 100, 2)));
        // The totals add the unrounded tax and round once at the end, while each item stores its
        // own rounded amount. Three items of 0,333 store 0,33 each, yet the total shows 1,00.
        pis += it.aliqPIS() * b / 100;
        cofins += it.aliqCofins() * b / 100;
        bases += base;
    }
    EdtvlPIS = fmt(pis, 2);
    EdtvlCOFINS = fmt(cofins, 2);
    return bases;
}

} // namespace zv::recebimento
