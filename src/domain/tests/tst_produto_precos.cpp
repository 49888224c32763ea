#include "frame/data/FuncoesArquivo.h"
#include "TextoTeste.h"
#include "domain/produtos/NEGProduto.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>
#include <string>

using zv::Currency;
using zv::teste::TesteDominio;
using zv::teste::erroDe;
using zv::teste::u;

namespace {

Currency m(const char* texto) { return Currency::deTexto(QLatin1String(texto)); }
// The exact value, readable in a failure ("15.7200").
std::string t(Currency v) { return v.paraTextoBanco().toStdString(); }

class ProdutoPrecos : public TesteDominio {
protected:
    // The store's settings that the rules read: regime (tpEmpresa), state, company flag,
    // ICMS rate of the simplified regime.
    void loja(const char* regime, const char* uf = "SE", const char* flag = "", double aliqSimples = 0)
    {
        sql(QStringLiteral("UPDATE Configuracao SET tpEmpresa = :r, dsUf = :uf, campo_19 = :f, aliqIcmsSimples = :a"),
            {{"r", u(regime)}, {"uf", u(uf)}, {"f", u(flag)}, {"a", aliqSimples}});
    }
};

TNcm ncmComTaxa(double taxa)
{
    TNcm n;
    n.setcodigo(1);
    n.setncm(QStringLiteral("22021000"));
    n.setvlTaxa(taxa);
    return n;
}

TFornecedor fornecedorEm(const char* uf)
{
    TFornecedor f;
    f.setcodigo(10);
    TEndereco e;
    e.setdsUF(u(uf));
    f.setendereco(e);
    return f;
}

} // namespace

// IPI and freight ICMS: to four decimals, then to two with halves away from zero; the
// substitution ICMS over the base raised by the purchase MVA.
TEST_F(ProdutoPrecos, ImpostosDaCompra)
{
    struct Ipi { const char* valor; double aliquota; const char* esperado; };
    const Ipi ipis[] = {
        {"100.00", 15, "15.0000"},
        {"33.33", 10, "3.3300"},
        {"0.10", 5, "0.0100"},   // 0.005: half away from zero
        {"0.00", 15, "0.0000"},
    };
    for (const auto& c : ipis)
        EXPECT_EQ(t(TNEGProduto::calcValorIPI(m(c.valor), c.aliquota)), c.esperado) << c.valor;

    loja("R");
    struct Frete { const char* valor; const char* aliquota; const char* regime; const char* esperado; };
    const Frete fretes[] = {
        {"50.00", "12", "N", "6.0000"},
        {"33.33", "7", "R", "2.3300"},
        {"50.00", "12", "S", "0.0000"},  // no credit in the simplified regime
        {"50.00", "12", "-1", "6.0000"}, // the store's regime ("R")
    };
    for (const auto& c : fretes)
        EXPECT_EQ(t(TNEGProduto::calcValorICMSFrete(m(c.valor), m(c.aliquota), QString(), u(c.regime))), c.esperado)
            << c.valor << " " << c.regime;
    loja("S");
    EXPECT_EQ(t(TNEGProduto::calcValorICMSFrete(m("50.00"), m("12"), QString(), QStringLiteral("-1"))), "0.0000");

    struct St { const char* preco; const char* ipi; const char* frete; const char* mvaCompra; const char* aliq; const char* icms; const char* esperado; };
    const St sts[] = {
        {"100.00", "10.00", "0", "40", "18", "12.00", "15.7200"}, // base 154.00, 18 % = 27.72
        {"100.00", "10.00", "5.00", "40", "18", "12.00", "16.9800"}, // freight in the base: 161.00
        {"100.00", "0", "0", "0", "18", "18.00", "0.0000"},
        {"10.00", "0", "0", "33.33", "17", "1.70", "0.5700"},     // 13.333 × 17 % = 2.26661 → 2.2666
    };
    for (const auto& c : sts)
        EXPECT_EQ(t(TNEGProduto::calcValorICMSSubstituto(false, QStringLiteral("SP"), QStringLiteral("SE"), m(c.mvaCompra),
                                                         m(c.aliq), m(c.preco), m(c.ipi), m(c.frete), m(c.icms),
                                                         QString())),
                  c.esperado)
            << c.preco << " MVA " << c.mvaCompra;
}

// Acquisition cost by regime, tax code and freight kind. Base purchase: price 100.00, IPI 10.00,
// freight 5.00, ICMS-ST 8.00, freight ICMS 0.60, own ICMS 12.00, sale rate 18, other taxes 4 %;
// the full form is 100 − 12 + 10 + 5 + 8 − 0.60 = 110.40.
TEST_F(ProdutoPrecos, CustoDeAquisicao)
{
    loja("R");
    struct Caso {
        const char* nome;
        const char* regime = "N";
        int tpFrete = 1;
        const char* mva = "0";
        const char* ufEmitente = "SP";
        const char* cst = "0102";
        const char* tributacao = "T1";
        const char* preco = "100.00";
        const char* reducao = "0";
        double creditoPisCofins = 0;
        const char* esperado = "";
        double reducaoIcms = -1;   // -1: left as it was
        double credito = -1;       // -1: left as it was
    };
    const Caso casos[] = {
        {.nome = "S, CST x500", .regime = "S", .cst = "0500", .esperado = "111.0000"},
        {.nome = "S, FF", .regime = "S", .tributacao = "FF", .esperado = "111.0000"},
        {.nome = "S, same state", .regime = "S", .ufEmitente = "SE", .esperado = "115.0000"},
        {.nome = "S, other state", .regime = "S", .esperado = "114.4000"},
        {.nome = "S, other state, NN", .regime = "S", .tributacao = "NN", .esperado = "115.0000"},
        {.nome = "S, II beats x500", .regime = "S", .cst = "0500", .tributacao = "II", .esperado = "115.0000"},
        {.nome = "S, reduced base", .regime = "S", .reducao = "20", .esperado = "124.8000", .reducaoIcms = 14.4},
        {.nome = "N, freight paid", .esperado = "110.4000"},
        {.nome = "N, freight 0, no MVA", .tpFrete = 0, .esperado = "105.4000"},
        {.nome = "N, freight 0, MVA", .tpFrete = 0, .mva = "40", .esperado = "117.4000"},
        {.nome = "R, PIS/COFINS credit", .regime = "R", .creditoPisCofins = 9.25, .esperado = "101.1500", .credito = 9.25},
        {.nome = "store regime R", .regime = "-1", .creditoPisCofins = 9.25, .esperado = "101.1500", .credito = 9.25},
        {.nome = "N, no credit", .creditoPisCofins = 9.25, .esperado = "110.4000"},
        {.nome = "three decimals", .preco = "10.1234", .esperado = "*10.1230"},
        {.nome = "three decimals, half away", .preco = "10.1225", .esperado = "*10.1230"},
    };
    for (const auto& c : casos) {
        // A leading "*" marks a purchase of the price alone.
        const bool soPreco = c.esperado[0] == '*';
        const Currency z;
        double reducaoIcms = -1, credito = -1;
        const Currency custo = TNEGProduto::calcValorAquisicao(
            m(c.mva), false, c.tpFrete, u(c.ufEmitente), QStringLiteral("SE"), u(c.cst), u(c.tributacao), m(c.preco),
            soPreco ? z : m("10.00"), soPreco ? z : m("5.00"), soPreco ? z : m("8.00"), soPreco ? z : m("0.60"), m("4"),
            m(c.reducao), soPreco ? z : m("12.00"), m("18"), m("999"), reducaoIcms, c.creditoPisCofins, credito,
            QString(), u(c.regime));
        EXPECT_EQ(t(custo), soPreco ? c.esperado + 1 : c.esperado) << c.nome;
        EXPECT_DOUBLE_EQ(reducaoIcms, c.reducaoIcms) << c.nome;
        EXPECT_DOUBLE_EQ(credito, c.credito) << c.nome;
    }
}

TEST_F(ProdutoPrecos, CustoFixoCustoFinalEMarkup)
{
    struct Fixo { const char* preco; const char* percentual; const char* esperado; };
    const Fixo fixos[] = {
        {"100.00", "10", "10.0000"},
        {"33.33", "7.5", "2.5000"}, // 2.49975 → 2.4998 → 2.50
        {"0", "10", "0.0000"},
    };
    for (const auto& c : fixos)
        EXPECT_EQ(t(TNEGProduto::calcValorCustoFixo(m("999"), m(c.percentual), m(c.preco), QString())), c.esperado)
            << c.preco;

    loja("N");
    struct Final { const char* regime; const char* ipi; const char* icms; const char* esperado; };
    const Final finais[] = {
        {"S", "0", "18.00", "58.0000"}, // the simplified regime leaves the ICMS out
        {"S", "0", "0", "58.0000"},
        {"N", "0", "18.00", "76.0000"},
        {"R", "2.50", "18.00", "78.5000"},
        {"-1", "0", "18.00", "76.0000"},
        {"N", "0.005", "0", "58.0100"},  // to two decimals, half away from zero
    };
    for (const auto& c : finais)
        EXPECT_EQ(t(TNEGProduto::calcValorCustoFinal(m(c.ipi), m("50.00"), m("5.00"), m("3.00"), m(c.icms), u(c.regime))),
                  c.esperado)
            << c.regime << " ICMS " << c.icms;

    struct Markup { const char* preco; const char* aquisicao; const char* regime; double esperado; };
    const Markup markups[] = {
        {"100.00", "60.00", "N", 7.00},
        {"100.00", "60.00", "R", 7.00},
        {"100.00", "60.00", "S", 25.00},
        {"30.00", "2.00", "S", 43.33}, // 13 × 100 / 30 = 43.3333
        {"0", "60.00", "N", 0},
        {"-10.00", "60.00", "N", 0},
    };
    for (const auto& c : markups)
        EXPECT_DOUBLE_EQ(TNEGProduto::calcValorMarkup(m(c.preco), m(c.aquisicao), m("5.00"), m("10.00"), m("18.00"),
                                                      u(c.regime)),
                         c.esperado)
            << c.preco << " " << c.regime;
}

// The margin over the final cost, and the label that shows it as an amount.
TEST_F(ProdutoPrecos, Margem)
{
    struct Caso { int tipo; const char* venda; const char* custo; const char* sugerido; const char* markup; double esperado; const char* rotulo; };
    const Caso casos[] = {
        {1, "150.00", "100.00", "0", "0", 50.00, "50,00"},
        {2, "150.00", "100.00", "0", "0", 50.00, "50,00"},
        {1, "2500.00", "1000.00", "0", "0", 150.00, "1500,00"}, // no thousands separator
        {1, "100.00", "30.00", "0", "0", 233.33, "70,00"},      // 233.3333 % of 30.00
        {3, "0", "80.00", "100.00", "25", 31.25, "25,00"},      // amount 25.00 over 80.00
        {4, "0", "80.00", "33.33", "10", 4.16, "3,33"},         // amount 3.333 → 3.33; 4.1625 → 4.16
        {5, "150.00", "100.00", "100.00", "25", 0, "0,00"},
        {1, "150.00", "0", "0", "0", 0, "0,00"},                 // no division by a zero cost
        {1, "150.00", "-1.00", "0", "0", 0, "0,00"},
    };
    for (const auto& c : casos) {
        QString rotulo = QStringLiteral("antes");
        EXPECT_DOUBLE_EQ(TNEGProduto::calcValorMargem(c.tipo, m(c.venda), m(c.custo), m(c.sugerido), m(c.markup), rotulo),
                         c.esperado)
            << c.tipo << " " << c.venda << "/" << c.custo;
        EXPECT_EQ(rotulo.toStdString(), c.rotulo) << c.tipo << " " << c.venda << "/" << c.custo;
    }
}

// The sum of cost and margin; for an installation listed in Quillon.ini [PRECOS]
// SugeridoPorDivisao, the acquisition cost over what the rates leave of the price.
TEST_F(ProdutoPrecos, PrecoSugerido)
{
    auto sugerido = [](const char* margem, const char* icms, const char* outros) {
        return TNEGProduto::calcPrecoSugerido(m("58.00"), m("12.50"), m("60.00"), m(icms), m(margem), m(outros));
    };
    loja("N", "SE", "lojax");
    EXPECT_EQ(t(sugerido("30", "18", "12")), "70.5000"); // not listed: the sum

    GravaIniQuillon(QStringLiteral("PRECOS"), QStringLiteral("SugeridoPorDivisao"), QStringLiteral("outra; LojaX"));
    struct Caso { const char* regime; const char* margem; const char* icms; const char* outros; const char* esperado; };
    const Caso casos[] = {
        {"N", "30", "18", "12", "150.0000"},  // 60 / |(30 + 18 + 12 − 100) / 100|
        {"S", "30", "18", "12", "103.4483"},  // without the ICMS: 60 / 0.58
        {"N", "130", "18", "12", "100.0000"}, // above 100 %: the absolute value
        {"S", "70", "18", "12", "333.3333"},  // 100 % only with the ICMS, which "S" leaves out
    };
    for (const auto& c : casos) {
        loja(c.regime, "SE", "LOJAX");
        EXPECT_EQ(t(sugerido(c.margem, c.icms, c.outros)), c.esperado) << c.regime << " " << c.margem;
    }

    // Rates that take the whole price leave nothing to divide by.
    const QString msg = QStringLiteral("Não é possível calcular o preço sugerido: a soma das alíquotas e da margem é 100%.");
    loja("N", "SE", "LOJAX");
    EXPECT_EQ(erroDe([&] { sugerido("70", "18", "12"); }), msg);
    loja("S", "SE", "LOJAX");
    EXPECT_EQ(erroDe([&] { sugerido("88", "18", "12"); }), msg);
    // Another installation keeps the sum, whatever the rates.
    loja("N", "SE", "OUTRALOJA");
    EXPECT_EQ(t(sugerido("70", "18", "12")), "70.5000");
}

TEST_F(ProdutoPrecos, DescontoDosImpostosFederais)
{
    struct Caso { const char* loja; const char* regime; bool comNcm; double taxa; const char* cst; const char* esperado; };
    const Caso casos[] = {
        {"R", "R", true, 0, "0102", "9.2500"},
        {"R", "N", true, 0, "0102", "3.6500"},
        {"R", "-1", true, 0, "0102", "9.2500"},   // the store's regime
        {"N", "-1", true, 0, "0102", "3.6500"},
        {"R", "R", true, 13.45, "0102", "0.0000"}, // an NCM with its own tax rate
        {"R", "R", false, 0, "0102", "0.0000"},    // no NCM
        {"S", "S", true, 0, "0102", "0.0000"},
        {"S", "S", true, 0, "0500", "2.5600"},     // the store's simplified ICMS rate
        {"S", "S", true, 13.45, "0500", "2.5600"},
        {"S", "S", false, 0, "0500", "0.0000"},
    };
    for (const auto& c : casos) {
        loja(c.loja, "SE", "", 2.56);
        TDOMProduto p(1, QStringLiteral("ARROZ"));
        p.setcst(u(c.cst));
        if (c.comNcm)
            p.setncm(ncmComTaxa(c.taxa));
        EXPECT_EQ(t(TNEGProduto::calcularDescontoImpostosFederais(p, u(c.regime))), c.esperado)
            << c.loja << "/" << c.regime << " NCM " << c.comNcm << " " << c.taxa << " " << c.cst;
    }
}

// The sale's ICMS debit: on the suggested price outside the simplified regime; in it, only for
// goods bought from another state, on the purchase price.
TEST_F(ProdutoPrecos, DebitoDeICMS)
{
    struct Caso {
        const char* nome;
        const char* regime;
        const char* fornecedor; // supplier's state; "-" no supplier, "" a supplier without address
        const char* tributacao;
        const char* cst;
        double icmsVenda;
        double icmsCompra;
        const char* esperado;
    };
    const Caso casos[] = {
        {"normal regime", "N", "SE", "T1", "0102", 18, 12, "36.0000"},
        {"normal regime, sale rate below", "R", "SP", "T1", "0102", 7, 12, "14.0000"},
        {"same state", "S", "SE", "T1", "0102", 18, 12, "0.0000"},
        {"other state", "S", "SP", "T1", "0102", 18, 12, "9.0000"},
        {"other state, sale rate below", "S", "SP", "T1", "0102", 7, 12, "0.0000"},
        {"other state, FF x500", "S", "SP", "FF", "0500", 18, 12, "0.0000"},
        {"other state, FF", "S", "SP", "FF", "0102", 18, 12, "9.0000"},
        {"other state, II", "S", "SP", "II", "0102", 18, 12, "0.0000"},
        {"same state, NN", "S", "SE", "NN", "0102", 18, 12, "0.0000"},
        {"no supplier", "S", "-", "T1", "0102", 18, 12, "9.0000"},
        {"supplier without address", "S", "", "T1", "0102", 18, 12, "9.0000"},
        {"four decimals, half to even", "S", "SP", "T1", "0102", 7.1717, 0, "3.5858"}, // 3.58585
    };
    for (const auto& c : casos) {
        loja(c.regime, "SE");
        TDOMProduto p(1, QStringLiteral("ARROZ"));
        p.setdsSituacaoTributaria(u(c.tributacao));
        p.setcst(u(c.cst));
        p.setnrIcmsVenda(c.icmsVenda);
        p.setnrIcms(c.icmsCompra);
        p.setvlCompra(50.0);
        if (QLatin1String(c.fornecedor) == QLatin1String(""))
            p.setFornecedor(TFornecedor());
        else if (QLatin1String(c.fornecedor) != QLatin1String("-"))
            p.setFornecedor(fornecedorEm(c.fornecedor));
        EXPECT_EQ(t(TNEGProduto::getValorICMS_Debito(p, 200.0)), c.esperado) << c.nome;
    }
}

// Final costs, markups and margins of both price lists recomputed from a product's prices, with
// the sale IPI read from the product's rate row; nothing is written.
TEST_F(ProdutoPrecos, RecalculaOProduto)
{
    insere("AliquotasIPI", {{"dsCodTributacao", QStringLiteral("I5")}, {"vlValor", 5.0}});
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdIPI) VALUES (1, 'COM IPI', 'I5'), "
                       "(2, 'SEM IPI', NULL), (3, 'ZERADO', NULL)"));
    struct Lista { double custoFinal; double markup; const char* margem; };
    struct Caso {
        const char* nome;
        const char* regime;
        int produto;
        double preco, atacado, icmsVenda, outros, fixo;
        const char* aquisicao;
        bool ncmSemTaxa;
        Lista varejo, atacadoEsperado;
    };
    const Caso casos[] = {
        // r = 9.25; the IPI is 5 % of each list's price. Retail: 5.00 + 50 + 2.75 + 10 + 18 = 85.75;
        // wholesale: 4.00 + 50 + 2.20 + 8 + 14.40 = 78.60.
        {"regime R, IPI 5", "R", 1, 100.00004, 80, 18, 12.004, 10, "50.00", true,
         {85.75, 19.25, "16.6200"}, {78.60, 6.75, "1.7800"}},
        // The simplified regime leaves the ICMS out of cost and markup.
        {"regime S", "S", 1, 100, 80, 18, 12, 10, "50.00", true, {77.00, 28.00, "29.8700"}, {71.60, 15.50, "11.7300"}},
        // r = 3.65. Retail markup takes the other taxes to three decimals (2.664): 12.06, not 12.07;
        // wholesale final cost takes them unrounded (2.364): 28.2574 → 28.26, not 28.25.
        {"regime N, roundings", "N", 2, 33.30, 29.55, 12, 11.65, 7.5, "20.1234", true,
         {29.28, 12.06, "13.7300"}, {28.26, 4.40, "4.5600"}},
        // Final costs of 0: margins 0, the rest still filled.
        {"zero costs", "N", 3, 10, 0, 0, 0, 0, "0", false, {0, 100.00, "0.0000"}, {0, 0, "0.0000"}},
    };
    for (const auto& c : casos) {
        loja(c.regime);
        TDOMProduto p(c.produto, QStringLiteral("PRODUTO"));
        p.setvlPreco(c.preco);
        p.setvlAtacado(c.atacado);
        p.setnrIcmsVenda(c.icmsVenda);
        p.setnrOutrosImpostos(c.outros);
        p.setnrCustoFixo(c.fixo);
        p.setnrCustoAquisicao(m(c.aquisicao));
        p.setcst(QStringLiteral("0102"));
        if (c.ncmSemTaxa)
            p.setncm(ncmComTaxa(0));
        p.setnrCustoFinal_v(-1);
        p.setnrCustoFinal_a(-1);
        TNEGProduto::CalculaValoresProduto(p);

        EXPECT_DOUBLE_EQ(p.vlPreco(), zv::arredondaFormatado(c.preco, 4)) << c.nome;
        EXPECT_DOUBLE_EQ(p.nrOutrosImpostos(), zv::arredondaFormatado(c.outros, 2)) << c.nome;
        EXPECT_DOUBLE_EQ(p.nrCustoFinal_v(), c.varejo.custoFinal) << c.nome;
        EXPECT_DOUBLE_EQ(p.ValorMarkupV(), c.varejo.markup) << c.nome;
        EXPECT_EQ(t(p.nrMargem()), c.varejo.margem) << c.nome;
        EXPECT_DOUBLE_EQ(p.nrCustoFinal_a(), c.atacadoEsperado.custoFinal) << c.nome;
        EXPECT_DOUBLE_EQ(p.ValorMarkupA(), c.atacadoEsperado.markup) << c.nome;
        EXPECT_EQ(t(p.nrMargemAtacado()), c.atacadoEsperado.margem) << c.nome;
    }
    EXPECT_TRUE(um(QStringLiteral("SELECT COALESCE(nrCustoFinal_v, nrMarkup_V, nrMargem, nrCustoFinal_a, nrMarkup_A, "
                                   "nrMargemAtacado) FROM Produto WHERE cdProduto = 1"))
                    .isNull());
}
