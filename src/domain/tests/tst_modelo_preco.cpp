// The price model of a sale column: the worked examples of the registry's price page and of the
// goods receipt's item panel, and the rounding words at their edges.
#include "domain/produtos/ModeloPreco.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>
#include <string>

using zv::dominio::ColunaPreco;
using zv::dominio::ModeloPreco;
using zv::teste::TesteDominio;

namespace {

class ModeloPrecoTeste : public TesteDominio {};

// Acquisition 5,00, other taxes and fixed cost 10 %, ICMS debit 1,80 on a price of 10,00.
ModeloPreco registro(bool simples)
{
    ModeloPreco m;
    m.simples = simples;
    m.aquisicao = 5;
    m.taxaOutros = 10;
    m.taxaFixo = 10;
    return m;
}

ColunaPreco aoPreco(const ModeloPreco& m, double preco)
{
    ColunaPreco k;
    k.sugerido = preco;
    k.outros = m.outrosImpostos(preco);
    k.fixo = m.custoFixo();
    k.icms = 1.80;
    k.custoFinal = m.custoFinal(k);
    return k;
}

} // namespace

// The registry's page: the column worked back from a typed price and forward from a margin; under
// the simplified regime the ICMS debit stays out of the final cost and the markup.
TEST_F(ModeloPrecoTeste, ColunaDoRegistro)
{
    struct Caso {
        bool simples;
        double final, margem, margemValor, markup;
    };
    const Caso casos[] = {
        {false, 8.30, 20.48, 1.700, 17.00},
        {true, 6.50, 53.85, 3.500, 35.00},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.simples ? "S" : "N");
        const ModeloPreco m = registro(c.simples);
        ColunaPreco k = aoPreco(m, 10);
        EXPECT_DOUBLE_EQ(k.outros, 1.00);
        EXPECT_DOUBLE_EQ(k.fixo, 0.50);
        EXPECT_DOUBLE_EQ(k.custoFinal, c.final);
        m.pelaVenda(k);
        EXPECT_DOUBLE_EQ(k.margem, c.margem);
        EXPECT_DOUBLE_EQ(k.margemValor, c.margemValor);
        EXPECT_DOUBLE_EQ(k.markup, c.markup);

        // Forward from that margin: the amount and the price come back to three decimals.
        ColunaPreco f = aoPreco(m, 10);
        f.margem = c.margem;
        m.pelaMargem(f);
        EXPECT_DOUBLE_EQ(f.margemValor, c.margemValor);
        EXPECT_DOUBLE_EQ(f.sugerido, 10.000);
        EXPECT_DOUBLE_EQ(f.markup, c.markup);
    }

    // No margin or no final cost: no amount, the price is the final cost; a price of 0 has no markup.
    const ModeloPreco m = registro(false);
    ColunaPreco k = aoPreco(m, 10);
    k.margem = 0.0004; // 0,000 at three decimals
    m.pelaMargem(k);
    EXPECT_DOUBLE_EQ(k.margemValor, 0);
    EXPECT_DOUBLE_EQ(k.sugerido, 8.30);
    ColunaPreco z;
    m.pelaVenda(z);
    EXPECT_DOUBLE_EQ(z.margem, 0);
    EXPECT_DOUBLE_EQ(z.markup, 0);
}

// The markup-driven price converges on price = final cost + price × markup / 100.
TEST_F(ModeloPrecoTeste, PrecoPeloMarkup)
{
    struct Caso {
        double markup, sugerido, margem, margemValor;
    };
    for (const Caso& c : {Caso{20, 10.000, 25.00, 2.000}, Caso{50, 16.000, 100.00, 8.000}, Caso{0, 8.000, 0, 0}}) {
        SCOPED_TRACE(c.markup);
        ModeloPreco m;
        m.aquisicao = 8;
        ColunaPreco k;
        k.custoFinal = 8;
        k.markup = c.markup;
        for (int passo = 0; passo < 15; ++passo)
            m.passoPeloMarkup(k);
        EXPECT_DOUBLE_EQ(k.sugerido, c.sugerido);
        EXPECT_DOUBLE_EQ(k.margem, c.margem);
        EXPECT_DOUBLE_EQ(k.margemValor, c.margemValor);
    }
    // Without a final cost the margin stays 0 instead of dividing by it.
    ModeloPreco m;
    ColunaPreco k;
    k.markup = 20;
    m.passoPeloMarkup(k);
    EXPECT_DOUBLE_EQ(k.margem, 0);
}

// The rounding words: "to n decimals" takes halves away from zero; "to four decimals" takes them
// to even, and the sale IPI goes through four decimals before two.
TEST_F(ModeloPrecoTeste, Arredondamentos)
{
    ModeloPreco m;
    m.taxaOutros = 1;
    EXPECT_DOUBLE_EQ(m.outrosImpostos(0.5), 0.01);  // 0,005: the half goes up
    EXPECT_DOUBLE_EQ(m.outrosImpostos(0.49), 0.00); // 0,0049
    struct Caso {
        double preco, taxa, ipi;
    };
    for (const Caso& c : {Caso{0.495, 1, 0.01},  // 0,00495 → 0,0050 (to even) → 0,01
                          Caso{0.485, 1, 0.00},  // 0,00485 → 0,0048 (to even) → 0,00
                          Caso{100, 15, 15.00},  // the worked example of the purchase IPI
                          Caso{33.33, 10, 3.33},
                          Caso{10, 0, 0}}) {      // no rate, no IPI
        SCOPED_TRACE(std::to_string(c.preco) + " " + std::to_string(c.taxa));
        EXPECT_DOUBLE_EQ(ModeloPreco::ipiVenda(c.preco, c.taxa), c.ipi);
    }
    EXPECT_DOUBLE_EQ(ModeloPreco::casas(2.675, 2), 2.68);  // read at 15 digits, not the double's 2,67499…
    EXPECT_DOUBLE_EQ(ModeloPreco::casas(-2.675, 2), -2.68);
    EXPECT_DOUBLE_EQ(ModeloPreco::quatroCasas(0.00125), 0.0012);
    EXPECT_DOUBLE_EQ(ModeloPreco::quatroCasas(0.00135), 0.0014);

    // The registry's margin amount has three decimals: 1 × 0,05 % is 0,0005, a half that goes up.
    ColunaPreco k;
    k.custoFinal = 1;
    k.sugerido = 1.0005;
    m.taxaOutros = 0;
    m.pelaVenda(k);
    EXPECT_DOUBLE_EQ(k.margem, 0.05);
    EXPECT_DOUBLE_EQ(k.margemValor, 0.001);
}

// The receipt's panel: the acceptance line of mode 0 (no margin: the price is the final cost), a
// typed price that sets the margin, and the same column on the registry's three decimals.
TEST_F(ModeloPrecoTeste, LadoDaEntrada)
{
    ModeloPreco m;
    m.aquisicao = 5.750;
    ColunaPreco k;
    const double markup = m.ladoEntrada(k, 10, 0, 0, QStringLiteral("N"), 0, true, false);
    EXPECT_DOUBLE_EQ(k.custoFinal, 5.75);
    EXPECT_DOUBLE_EQ(k.sugerido, 5.75);
    EXPECT_DOUBLE_EQ(k.margem, 0);
    EXPECT_DOUBLE_EQ(k.margemValor, 0);
    EXPECT_DOUBLE_EQ(markup, 0);

    // Mode 2, first pass of a side that has a final cost: the margin comes from the typed price.
    ModeloPreco e;
    e.aquisicao = 8;
    ColunaPreco t;
    t.custoFinal = 1;
    const double mk = e.ladoEntrada(t, 10, 0, 0, QStringLiteral("N"), 2, true, true);
    EXPECT_DOUBLE_EQ(t.custoFinal, 8.00);
    EXPECT_DOUBLE_EQ(t.margem, 25.00);
    EXPECT_DOUBLE_EQ(t.margemValor, 2.00);
    EXPECT_DOUBLE_EQ(t.sugerido, 10.00);
    EXPECT_DOUBLE_EQ(mk, 20.00);
    EXPECT_DOUBLE_EQ(t.markup, 20.00);

    // The sale IPI is an amount on the typed price: 5 % of 10,00 enters the final cost.
    ColunaPreco i;
    e.ladoEntrada(i, 10, 5, 0, QStringLiteral("N"), 0, false, false);
    EXPECT_DOUBLE_EQ(i.custoFinal, 8.50);

    // Two decimals on the panel, three on the registry's page: a final cost of 3,33 at 10 %.
    ModeloPreco r;
    r.aquisicao = 3.33;
    ColunaPreco painel;
    painel.margemValor = 0.33; // the panel's amount label, to two decimals
    e = r;
    e.ladoEntrada(painel, 3.663, 0, 0, QStringLiteral("N"), 2, false, false);
    EXPECT_DOUBLE_EQ(painel.sugerido, 3.66);
    EXPECT_DOUBLE_EQ(painel.margem, 10.00);
    EXPECT_DOUBLE_EQ(painel.margemValor, 0.33);
    ColunaPreco pagina;
    pagina.custoFinal = r.custoFinal(pagina);
    pagina.margem = 10;
    r.pelaMargem(pagina);
    EXPECT_DOUBLE_EQ(pagina.margemValor, 0.333);
    EXPECT_DOUBLE_EQ(pagina.sugerido, 3.663);
    EXPECT_DOUBLE_EQ(pagina.markup, 9.09);
}
