// The price formation of a sale column: the rules of the registry's price page and of the goods
// receipt's item panel over one set of typed values.
#include "domain/produtos/ModeloPreco.h"

#include "domain/produtos/NEGProduto.h"

using zv::Currency;

namespace zv::dominio {

namespace {

Currency q4(double v) { return Currency::paraQuatroCasas(v); }

} // namespace

double ModeloPreco::casas(double v, int n) { return zv::arredondaFormatado(v, n); }

double ModeloPreco::quatroCasas(double v) { return Currency::paraQuatroCasas(v).paraDouble(); }

double ModeloPreco::outrosImpostos(double preco) const { return casas(preco * taxaOutros / 100, 2); }

double ModeloPreco::ipiVenda(double preco, double taxa)
{
    // The amount is cut to four places before two, which can give a different cent than rounding
    // once; a zero or negative rate yields 0.
    return taxa > 0 ? casas(quatroCasas(preco * taxa / 100), 2) : 0.0;
}

double ModeloPreco::custoFinal(const ColunaPreco& k) const
{
    // Under `simples` the ICMS stays out of the cost: with acquisition 100, ICMS 18, others 2,
    // fixed 5 and IPI 3 the result is 128, or 110 under `simples`.
    const double icms = simples ? 0 : k.icms;
    return casas(aquisicao + icms + k.outros + k.fixo + k.ipi, 2);
}

double ModeloPreco::custoFixo() const { return casas(aquisicao * taxaFixo / 100, 2); }

double ModeloPreco::markup(const ColunaPreco& k) const
{
    const double preco = k.sugerido;
    if (preco == 0)
        return 0;
    const double icms = simples ? 0 : k.icms;
    // The result is a percentage of the price, not of the cost, and leaves `k.ipi` out: price 200
    // with costs 100 + 18 + 2 + 5 gives 37.5.
    return casas((preco - aquisicao - icms - k.outros - k.fixo) * 100 / preco, 2);
}

// Needs `k.custoFinal` already filled. Cost 80 with margin 25 gives a margin value of 20 and a
// price of 100; the markup comes last because it reads the new price.
void ModeloPreco::pelaMargem(ColunaPreco& k) const
{
    const double final = k.custoFinal;
    const double margem = casas(k.margem, 3);
    k.margemValor = final == 0 || margem == 0 ? 0 : casas(final * margem / 100, 3);
    k.sugerido = casas(final + k.margemValor, 3);
    k.markup = markup(k);
}

// One step of an iteration: the price uses the margin value left by the previous call, and the new
// margin value then uses that price. With cost 80, markup 20 and margin value 0, the first call
// gives price 80 and value 16, the second 96 and 19.2, approaching 100.
void ModeloPreco::passoPeloMarkup(ColunaPreco& k) const
{
    const double final = k.custoFinal;
    k.sugerido = casas(final + k.margemValor, 3);
    k.margemValor = casas(k.sugerido * k.markup / 100, 3);
    k.margem = final == 0 ? 0 : casas(((k.margemValor + final) / final - 1) * 100, 2);
}

void ModeloPreco::pelaVenda(ColunaPreco& k) const
{
    const double final = k.custoFinal;
    k.margem = final == 0 ? 0 : casas(k.sugerido / final * 100 - 100, 2);
    // Taken from the rounded margin, so cost plus value may miss the price slightly: cost 30 and
    // price 100 give 233.33 and 69.999.
    k.margemValor = casas(final * k.margem / 100, 3);
    k.markup = markup(k);
}

ColunaPreco& ModeloPreco::custoFinalEntrada(ColunaPreco& k, double precoVenda, double taxaIpiVenda,
                                            const QString& regime) const
{
    // The sale IPI is a rate: the final cost takes the amount it gives on the side's price.
    const Currency ipi = TNEGProduto::calcValorIPI(q4(precoVenda), taxaIpiVenda);
    k.custoFinal =
        Currency::arredondaCasas(TNEGProduto::calcValorCustoFinal(ipi, q4(aquisicao), q4(k.outros), q4(k.fixo),
                                                                  q4(k.icms), regime),
                                 2)
            .paraDouble();
    return k;
}

double ModeloPreco::ladoEntrada(ColunaPreco& k, double precoVenda, double taxaIpiVenda, double aliquotaIcms,
                                const QString& regime, int tipo, bool primeiro, bool markupDoPreco) const
{
    // Only a first pass over a column that already has a cost derives the margin from the sale
    // price; otherwise the incoming `k.margemValor` feeds the suggested price.
    if (primeiro && k.custoFinal > 0) {
        const double cf = custoFinalEntrada(k, precoVenda, taxaIpiVenda, regime).custoFinal;
        k.margem = cf > 0 ? casas(precoVenda / cf * 100 - 100, 2) : 0;
        k.margemValor = casas(cf * k.margem / 100, 2);
    }
    const Currency cf = q4(custoFinalEntrada(k, precoVenda, taxaIpiVenda, regime).custoFinal);
    const Currency sugerido = TNEGProduto::calcPrecoSugerido(cf, q4(k.margemValor), q4(aquisicao), q4(aliquotaIcms),
                                                             q4(k.markup), q4(taxaOutros));
    k.sugerido = Currency::arredondaCasas(sugerido, 2).paraDouble();
    k.margem = TNEGProduto::calcValorMargem(tipo, q4(precoVenda), cf, q4(k.sugerido), q4(k.markup), k.margemValor);
    const double markup = casas(TNEGProduto::calcValorMarkup(q4(k.sugerido), q4(aquisicao), q4(k.outros), q4(k.fixo),
                                                             q4(k.icms), regime),
                                2);
    // `k.markup` is an input to the suggested price and margin above, so it is replaced only after
    // them; the caller receives the computed value either way.
    if (markupDoPreco)
        k.markup = markup;
    return markup;
}

} // namespace zv::dominio
