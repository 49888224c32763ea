/*
 * Checks the sale's rules and arithmetic with no database or screen set up: scale labels, discount
 * authorisation, and the totals, discounts, deletions and composites of TItensSaida. Most sales
 * are built by comLinhas, which adds lines through adicionaLinhaProduto so that the totals start
 * out consistent. A test then writes desconto or total as text and calls the matching
 * recalculation, which derives the other field from the subtotal. Amounts are compared as
 * formatted text, so a change in the number of decimals fails a test just as a wrong value does.
 */
#include "sales/saida/ItensSaida.h"
#include "sales/saida/RegrasSaida.h"

#include <gtest/gtest.h>

using namespace zv::vendas;

namespace {

// The purchase cost is half the price, so 10 gives 5. The flag decides the kind of line: "C" ends
// up as type "P" and "S" as a service line.
ProdutoSaida produto(const char* codigo, double preco, const char* flag = "C")
{
    ProdutoSaida p;
    p.codigo = QString::fromLatin1(codigo);
    p.descricao = QStringLiteral("Produto ") + p.codigo;
    p.vlPreco = preco;
    p.Valor = preco;
    p.vlCompra = preco / 2;
    p.flagAliquota = QString::fromLatin1(flag);
    return p;
}

// Quantities go in as text with three decimals and prices with two, as the screen would pass them.
// The closing 0 is the commission percentage.
TItensSaida comLinhas(std::initializer_list<std::tuple<const char*, double, double, const char*>> linhas)
{
    TItensSaida t;
    for (const auto& [codigo, qtd, preco, flag] : linhas)
        t.adicionaLinhaProduto(produto(codigo, preco, flag), textoSaida(qtd, 3), textoSaida(preco, 2), 0);
    return t;
}

} // namespace

// A label from seven characters on, its quantity read from the characters it has; a code that is
// itself a registered barcode is read as that barcode, whatever its length.
TEST(SaidaRegras, EtiquetaDeBalancaDaCodigoEQuantidade)
{
    const QStringList cadastrados{QStringLiteral("2987654321098"), QStringLiteral("20001230")};
    // The first seven characters are the barcode and up to five more the quantity, two digits for
    // the whole part and the rest as decimals: "01234" is 1.234, "015" is 1.5 and "05" is 5. A
    // thirteenth character is the check digit and does not count.
    const struct {
        const char* texto;
        bool valida;
        const char* barras;
        double qtd;
    } casos[] = {
        {"2123456012349", true, "2123456", 1.234},
        {"2000777105005", true, "2000777", 10.5},
        {"212345601234", true, "2123456", 1.234}, // no check digit
        {"2123456015", true, "2123456", 1.5},
        {"212345605", true, "2123456", 5},
        {"2123456", true, "2123456", 0},          // seven characters: a label without quantity
        {"1123456012349", false, "", 0},          // not a scale label
        {"212345", false, "", 0},                 // too short
        {"2123456AB2349", false, "", 0},          // unreadable quantity
        {"2987654321098", false, "", 0},          // a registered barcode beginning with "2"
        {"20001230", false, "", 0},
    };
    const auto registrado = [&](const QString& codigo) { return cadastrados.contains(codigo); };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto e = leEtiquetaBalanca(QString::fromLatin1(c.texto), registrado);
        ASSERT_EQ(e.has_value(), c.valida);
        if (e) {
            EXPECT_EQ(e->codigoBarras, QString::fromLatin1(c.barras));
            EXPECT_DOUBLE_EQ(e->quantidade, c.qtd);
        }
    }
}

TEST(SaidaRegras, DescontoNoLimiteEAcimaDeleNaQuartaCasa)
{
    const zv::Currency maximo = zv::Currency::deTexto(QStringLiteral("10"));
    const auto d = [](const char* t) { return zv::Currency::deTexto(QString::fromLatin1(t)); };
    // The result names the authorisation still to be asked for. The limit itself counts as within
    // it, and 10,0001 is already above. Right 613 is needed for any discount and 615 on top of it
    // above the limit, so 615 alone still yields Dentro. A zero discount needs neither.
    const struct {
        const char* desconto;
        bool tem613, tem615;
        AutorizacaoDesconto esperado;
    } casos[] = {
        {"10", false, false, AutorizacaoDesconto::Dentro},
        {"10", true, false, AutorizacaoDesconto::Nenhuma},
        {"10,0001", true, false, AutorizacaoDesconto::Acima},
        {"10,0001", false, true, AutorizacaoDesconto::Dentro},
        {"10,0001", true, true, AutorizacaoDesconto::Nenhuma},
        {"0", false, false, AutorizacaoDesconto::Nenhuma},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desconto);
        EXPECT_EQ(autorizacaoDesconto(d(c.desconto), maximo, c.tem613, c.tem615), c.esperado);
    }
    EXPECT_EQ(bannerDesconto(AutorizacaoDesconto::Acima), QStringLiteral(">> Desconto acima do limite <<"));
    EXPECT_EQ(bannerDesconto(AutorizacaoDesconto::Dentro), QStringLiteral(">> Desconto dentro do limite <<"));
}

TEST(SaidaRegras, PercentualETotalDaVendaInteira)
{
    TItensSaida t = comLinhas({{"1", 2, 50, "C"}});
    ASSERT_EQ(t.subTotal, QStringLiteral("100,00"));
    const struct {
        const char* desconto;
        const char* total;
    } casos[] = {{"10", "90,00"}, {"-5", "105,00"} /* a surcharge */, {"0", "100,00"}, {"abc", "100,00"}};
    // The cases share one sale, and each total is worked out from the subtotal of 100,00. Starting
    // from the previous total instead, -5 after 10 would give 94,50 and not 105,00. Unreadable
    // text counts as no discount.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desconto);
        t.desconto = QString::fromLatin1(c.desconto);
        t.percentualParaTotal();
        EXPECT_EQ(t.total, QString::fromLatin1(c.total));
    }
    t.total = QStringLiteral("80");
    t.totalParaPercentual();
    EXPECT_EQ(t.total, QStringLiteral("80,00"));
    EXPECT_EQ(t.desconto, QStringLiteral("20,00000"));
}

TEST(SaidaRegras, TotalSemSubtotalNaoDividePorZero)
{
    TItensSaida t;
    t.total = QStringLiteral("50,00");
    t.totalParaPercentual();
    EXPECT_EQ(t.desconto, QStringLiteral("0,00000"));
    t.distribuiDesconto(true);
    // Either form of zero is accepted: anularDesconto writes two decimals, totalParaPercentual
    // five.
    EXPECT_TRUE(t.desconto == QStringLiteral("0,00") || t.desconto == QStringLiteral("0,00000"));
}

TEST(SaidaRegras, DescontoConcedidoSoNosProdutosQuandoDescontoOsN)
{
    // 100,00 in goods lines and 50,00 in a service line; 10 % on goods only gives 140,00.
    TItensSaida t = comLinhas({{"1", 1, 100, "C"}, {"2", 1, 50, "S"}});
    t.descontoOs = QStringLiteral("N");
    t.desconto = QStringLiteral("10");
    t.concedeDescontoTotal();
    EXPECT_EQ(t.total, QStringLiteral("140,00"));
    t.descontoOs = QStringLiteral("S");
    // Now the service line counts too, so 10 % of 150,00 comes off. The earlier 140,00 plays no
    // part, or the result would be 126,00.
    t.concedeDescontoTotal();
    EXPECT_EQ(t.subTotal, QStringLiteral("150,00"));
    EXPECT_EQ(t.total, QStringLiteral("135,00"));
}

TEST(SaidaRegras, DistribuiDescontoNosPrecosEAnulaDeVolta)
{
    TItensSaida t = comLinhas({{"1", 2, 50, "C"}, {"2", 1, 100, "C"}});
    t.descontoOs = QStringLiteral("S");
    t.total = QStringLiteral("180,00");
    t.distribuiDesconto(true);
    EXPECT_EQ(t.desconto, QStringLiteral("10,00000"));
    EXPECT_EQ(t.linhas[0][ColPVenda], QStringLiteral("45,000000"));
    EXPECT_EQ(t.linhas[1][ColTotal], QStringLiteral("90,00"));
    // The 10 % now sits in the line prices, so it must not come off the total again, which would
    // give 162,00.
    EXPECT_EQ(t.total, QStringLiteral("180,00"));
    t.anularDesconto();
    // The gross price kept on each line is what makes the discount reversible, so distributing
    // must leave that cell alone.
    EXPECT_EQ(t.linhas[0][ColPVenda], t.linhas[0][ColPrecoBruto]);
    EXPECT_EQ(t.linhas[1][ColTotal], QStringLiteral("100,00"));
    EXPECT_EQ(t.total, t.subTotal);
    EXPECT_EQ(t.desconto, QStringLiteral("0,00"));
    // Read-only discount: the total is only reformatted.
    t.total = QStringLiteral("150");
    t.distribuiDesconto(false);
    EXPECT_EQ(t.total, QStringLiteral("150,00"));
    EXPECT_EQ(t.linhas[0][ColPVenda], t.linhas[0][ColPrecoBruto]);
}

TEST(SaidaRegras, LinhaDigitadaTemTodasAsCelulasESubtotal)
{
    ProdutoSaida p = produto("7", 10);
    p.nrCustofinal_v = 3;
    p.nrCustoAquisicao = 4;
    TItensSaida t;
    t.adicionaLinhaProduto(p, QStringLiteral("1,234"), QStringLiteral("10,00"), 5);
    ASSERT_EQ(t.linhas.size(), 1);
    const LinhaSaida& l = t.linhas[0];
    EXPECT_EQ(l[ColTotal], QStringLiteral("12,34"));
    // 5 % of the line's 12,34 is 0,617, rounded to 0,62.
    EXPECT_EQ(l[ColComissao], QStringLiteral("0,62"));
    EXPECT_EQ(l[ColComposto], QStringLiteral("Não"));
    EXPECT_EQ(l[ColPrecoBruto], QStringLiteral("10,00"));
    EXPECT_EQ(l[ColAPVenda], QStringLiteral("10,00"));
    EXPECT_EQ(l[ColCompra], QStringLiteral("5,00"));
    EXPECT_EQ(l[ColAquisicao], QStringLiteral("4,00"));
    // The selling cost covers the whole quantity, 1,234 × 3 = 3,702, while the purchase and
    // acquisition cells above hold the cost of one unit.
    EXPECT_EQ(l[ColCustoVenda], QStringLiteral("3,70"));
    EXPECT_EQ(l[ColTipo], QStringLiteral("P"));
    EXPECT_EQ(t.subTotal, QStringLiteral("12,34"));
    EXPECT_EQ(t.total, QStringLiteral("12,34"));
    EXPECT_DOUBLE_EQ(t.vTotalProdutos, 12.34);
}

TEST(SaidaRegras, ExcluirLinhaDoMeioSobeATerceiraInteira)
{
    TItensSaida t = comLinhas({{"1", 1, 10, "C"}, {"2", 1, 20, "C"}, {"3", 1, 30, "S"}});
    const LinhaSaida terceira = t.linhas[2];
    // False means the sale goes on with the lines left; the true further down tells the caller to
    // cancel the screen.
    EXPECT_FALSE(t.excluiLinha(1, false, false));
    ASSERT_EQ(t.linhas.size(), 2);
    EXPECT_EQ(t.linhas[1], terceira);
    EXPECT_EQ(t.linhas[1][ColTipo], QStringLiteral("S"));
    EXPECT_EQ(t.subTotal, QStringLiteral("40,00"));
    EXPECT_EQ(t.total, QStringLiteral("40,00"));
    // The last line of a pre-sale: the screen is cancelled.
    TItensSaida u = comLinhas({{"1", 1, 10, "C"}});
    EXPECT_TRUE(u.excluiLinha(0, true, false));
}

TEST(SaidaRegras, CompostoRepartePrecoEntreComponentesERecusaComposicaoSemValor)
{
    QList<ComponenteSaida> componentes{{"11", "Tampa", 2, 20, 18, "C", false}, {"12", "Pote", 1, 60, 50, "C", false}};
    TItensSaida t;
    // Two kits at 40,00 make 80,00, shared in the proportion 20 to 60 of the components' values,
    // hence 20,00 and 60,00. Component 11 goes in twice per kit, so two kits take 4.
    ASSERT_TRUE(t.adicionaLinhasComposto(componentes, 2, 40, 0));
    ASSERT_EQ(t.linhas.size(), 2);
    EXPECT_EQ(t.linhas[0][ColQtd], QStringLiteral("4,000"));
    EXPECT_EQ(t.linhas[0][ColTotal], QStringLiteral("20,00"));
    EXPECT_EQ(t.linhas[1][ColTotal], QStringLiteral("60,00"));
    EXPECT_EQ(t.total, QStringLiteral("80,00"));
    // Components worth nothing would divide by zero: refused, nothing added.
    QList<ComponenteSaida> semValor{{"13", "Brinde", 1, 0, 0, "C", false}};
    TItensSaida u;
    EXPECT_FALSE(u.adicionaLinhasComposto(semValor, 1, 10, 0));
    EXPECT_FALSE(u.adicionaLinhasComposto({}, 1, 10, 0));
    EXPECT_TRUE(u.linhas.isEmpty());
    EXPECT_EQ(u.total, QStringLiteral("0,00"));
}

// The sale's totals are shown "#,##0.00"; a typed total with thousands points is read back, and
// the discount between the two follows.
TEST(SaidaRegras, TotaisComPontoDeMilhar)
{
    const struct {
        double qtd, preco;
        const char* total;
    } casos[] = {{1, 999.99, "999,99"}, {1, 1234.56, "1.234,56"}, {2, 634.48, "1.268,96"}, {1000, 1000, "1.000.000,00"}};
    for (const auto& c : casos) {
        const TItensSaida t = comLinhas({{"1", c.qtd, c.preco, "C"}});
        EXPECT_EQ(t.subTotal, QString::fromLatin1(c.total)) << c.total;
        EXPECT_EQ(t.total, QString::fromLatin1(c.total)) << c.total;
    }
    EXPECT_EQ(textoTotalSaida(-1234.5), QStringLiteral("-1.234,50"));

    TItensSaida t = comLinhas({{"1", 1, 1234.56, "C"}});
    t.desconto = QStringLiteral("10");
    t.percentualParaTotal();
    EXPECT_EQ(t.total, QStringLiteral("1.111,10"));
    // The point has to be dropped on reading: taken as 1, this total would turn into a discount of
    // nearly 100 %. As 1000 it is 234,56 off 1.234,56, or 18,99948 %.
    t.total = QStringLiteral("1.000,00");
    t.totalParaPercentual();
    EXPECT_EQ(t.total, QStringLiteral("1.000,00"));
    EXPECT_EQ(t.desconto, QStringLiteral("18,99948"));
    t.distribuiDesconto(true);
    EXPECT_EQ(t.subTotal, QStringLiteral("1.234,56"));
    EXPECT_EQ(t.total, QStringLiteral("1.000,00"));
    // Line cells carry no thousands point, unlike the sale's totals, and this one now holds the
    // discounted amount while the subtotal stays gross.
    EXPECT_EQ(t.linhas[0][ColTotal], QStringLiteral("1000,00"));
}
