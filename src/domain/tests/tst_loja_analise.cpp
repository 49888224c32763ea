// Stock and sales analysis statements on a small seeded store, against figures worked out by hand.
#include "LojaTeste.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/Erro.h"

namespace {

// Indexes rows by the integer in one column, so a test can pick a product without relying on row
// order. QMap::insert replaces an existing key: two rows with the same code leave just the later
// one, so duplicates have to be caught by a row count or by the list from codigosDasLinhas.
QMap<int, QVariantMap> porCodigo(const QList<QVariantMap>& linhas, const char* coluna)
{
    QMap<int, QVariantMap> m;
    // The row maps are read with lower-case keys, so "cdProduto" is looked up as "cdproduto". A
    // misspelt column raises no error: value() gives an invalid QVariant, toInt() turns it into 0,
    // and the rows collapse onto key 0.
    for (const QVariantMap& l : linhas)
        m.insert(l.value(QString::fromLatin1(coluna).toLower()).toInt(), l);
    return m;
}

// Keeps the order and the repeats of the result, so one comparison with a literal list checks the
// filter, the sorting and the absence of duplicate rows together.
QList<int> codigosDasLinhas(const QList<QVariantMap>& linhas, const char* coluna)
{
    QList<int> r;
    for (const QVariantMap& l : linhas)
        r << l.value(QString::fromLatin1(coluna).toLower()).toInt();
    return r;
}

} // namespace

// GoogleTest builds a new fixture object and runs SetUp before each test. The tests here share one
// set of seeded products, receipts and sales, so a changed seed figure moves the expected values
// of several tests at once.
class Analises : public LojaTeste {
protected:
    // The override hides the base SetUp, which therefore has to be called by hand, ahead of the
    // seeding.
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        semeiaMovimento();
    }
};

TEST_F(Analises, ComparativoDeVendasEntrePeriodos)
{
    // Fixes the periods at February and 1 to 15 March and varies the filters alone. A supplier or
    // group of 0 means no filter.
    const auto linhasDe = [](int fornecedor, int grupo, bool ativos) {
        return linhas(TNEGLojaConsultas::getQueryComparativoVendaPeriodo(fornecedor, grupo, 0, ativos, QDate(2026, 2, 1),
                                                                QDate(2026, 2, 28), QDate(2026, 3, 1), QDate(2026, 3, 15))
                          .abre());
    };
    const QList<QVariantMap> r = linhasDe(0, 0, false);
    // cod, descrição, qtde 1, valor 1, qtde 2, valor 2, crescimento, percentual
    struct E { int cod; const char* nome; double q1, v1, q2, v2, cresc, pct; };
    // Growth is the second value less the first, and the percentage is taken over the first: AGUA
    // 13 - 10 = 3, which is 30% of 10; CAFE 1 over 3 is 33.33 after rounding to two places.
    // DETERGENTE has no first value to divide by, so its percentage is 0 while its growth is still
    // 7.
    const E esperado[] = {
        {1, "AGUA", 5, 10, 5, 13, 3, 30},           // V5 cancelled "G" counts, V4 cancelled "S" does not
        {3, "CAFE", 1, 3, 1, 4, 1, 33.33},          // the sale of the period's last afternoon counts
        {4, "DETERGENTE", 0, 0, 1, 7, 7, 0},        // only in the second period
    };
    // An ASSERT, because the loop indexes r[0] to r[2] and would run past the end of a shorter
    // result.
    ASSERT_EQ(r.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const E& e = esperado[i];
        EXPECT_EQ(r[i].value(QStringLiteral("cod")).toInt(), e.cod);
        EXPECT_EQ(txt(r[i], "DESCRICAO"), QString::fromLatin1(e.nome));
        EXPECT_DOUBLE_EQ(num(r[i], "QTDE_1"), e.q1) << e.nome;
        EXPECT_DOUBLE_EQ(num(r[i], "VALOR_1"), e.v1) << e.nome;
        EXPECT_DOUBLE_EQ(num(r[i], "QTDE_2"), e.q2) << e.nome;
        EXPECT_DOUBLE_EQ(num(r[i], "VALOR_2"), e.v2) << e.nome;
        EXPECT_DOUBLE_EQ(num(r[i], "VALOR_CRESC"), e.cresc) << e.nome;
        EXPECT_DOUBLE_EQ(num(r[i], "PERCENTUAL_CRESC"), e.pct) << e.nome;
    }
    // With the active flag set CAFE drops out, although it sold in both periods.
    EXPECT_EQ(codigosDasLinhas(linhasDe(0, 0, true), "COD"), (QList<int>{1, 4}));
    EXPECT_EQ(codigosDasLinhas(linhasDe(0, 2, false), "COD"), (QList<int>{4}));
    EXPECT_EQ(codigosDasLinhas(linhasDe(101, 0, false), "COD"), (QList<int>{4}));

    // Periods that share a day count its sales in both; a product sold only between two periods
    // apart is not listed. Values: product → quantity and value in each period.
    struct Par {
        QDate i1, f1, i2, f2;
        QMap<int, QList<double>> esperado;
    };
    // The first pair shares 10 February, the day of CAFE's one February sale, so its 1 unit for 3
    // appears on both sides. The second pair sets January against the single day 16 March:
    // DETERGENTE sold just in between and must be missing from the result, not listed with zeros.
    const Par pares[] = {
        {QDate(2026, 2, 1), QDate(2026, 2, 10), QDate(2026, 2, 10), QDate(2026, 3, 5),
         {{1, {2, 4, 9, 20}}, {3, {1, 3, 1, 3}}, {4, {0, 0, 1, 7}}}},
        {QDate(2026, 1, 1), QDate(2026, 1, 31), QDate(2026, 3, 16), QDate(2026, 3, 16), {{1, {3, 6, 0, 0}}, {3, {0, 0, 1, 5}}}},
    };
    for (const Par& p : pares) {
        // The same expectations run for several pairs of periods; the trace adds both start dates
        // to a failure message so that the failing pair can be told apart.
        SCOPED_TRACE((p.i1.toString(Qt::ISODate) + QStringLiteral(" / ") + p.i2.toString(Qt::ISODate)).toStdString());
        const auto m = porCodigo(linhas(TNEGLojaConsultas::getQueryComparativoVendaPeriodo(0, 0, 0, false, p.i1, p.f1, p.i2, p.f2).abre()), "COD");
        // keys() is ascending in both maps, so this compares the sets of products. It has to come
        // before the figures: m is const, and operator[] on a const QMap returns an empty row for
        // a missing product instead of failing.
        ASSERT_EQ(m.keys(), p.esperado.keys());
        for (auto it = p.esperado.cbegin(); it != p.esperado.cend(); ++it) {
            EXPECT_DOUBLE_EQ(num(m[it.key()], "QTDE_1"), it.value()[0]) << it.key();
            EXPECT_DOUBLE_EQ(num(m[it.key()], "VALOR_1"), it.value()[1]) << it.key();
            EXPECT_DOUBLE_EQ(num(m[it.key()], "QTDE_2"), it.value()[2]) << it.key();
            EXPECT_DOUBLE_EQ(num(m[it.key()], "VALOR_2"), it.value()[3]) << it.key();
        }
    }
}

// The difference is the real margin less the theoretical one, and the colour follows from it: R
// below -5, B from -5 to 5 with both ends included, G above 5.
TEST_F(Analises, MargemTeoricaContraRealPorFaixa)
{
    // The last argument picks the band. 9 leaves it open and lists the four products, while 0, 1
    // and 2 are tried further down.
    const auto r = linhas(TNEGLojaConsultas::getQueryMargemTeoricaMargemReal(0, 0, 0, false, 0, 9).abre());
    ASSERT_EQ(codigosDasLinhas(r, "COD"), (QList<int>{1, 2, 3, 4}));
    const auto m = porCodigo(r, "COD");
    EXPECT_DOUBLE_EQ(num(m[1], "MARGEM_REAL"), 50);
    EXPECT_DOUBLE_EQ(num(m[1], "DIFERENCA"), 5);
    EXPECT_EQ(txt(m[1], "COR"), QStringLiteral("B"));
    // No price: no real margin, and no division error.
    EXPECT_TRUE(m[2].value(QStringLiteral("margem_real")).isNull());
    // A null real margin does not make the difference null: it still comes out as -10 and puts the
    // product in the low band.
    EXPECT_DOUBLE_EQ(num(m[2], "DIFERENCA"), -10);
    EXPECT_EQ(txt(m[2], "COR"), QStringLiteral("R"));
    // One hundredth past the limit. With product 1 at exactly 5 and still B, this pins the upper
    // edge from both sides.
    EXPECT_DOUBLE_EQ(num(m[3], "DIFERENCA"), 5.01);
    EXPECT_EQ(txt(m[3], "COR"), QStringLiteral("G"));
    EXPECT_DOUBLE_EQ(num(m[4], "DIFERENCA"), -5);
    EXPECT_EQ(txt(m[4], "COR"), QStringLiteral("B"));

    // The band filter has to agree with the colour column: 0 selects the G row, 1 the two B rows
    // and 2 the R row.
    const std::pair<int, QList<int>> faixas[] = {{0, {3}}, {1, {1, 4}}, {2, {2}}};
    for (const auto& [faixa, esperados] : faixas)
        EXPECT_EQ(codigosDasLinhas(linhas(TNEGLojaConsultas::getQueryMargemTeoricaMargemReal(0, 0, 0, false, 0, faixa).abre()), "COD"),
                  esperados)
            << faixa;
    // The filters combined, with the band left open, must narrow the list to product 1.
    EXPECT_EQ(codigosDasLinhas(linhas(TNEGLojaConsultas::getQueryMargemTeoricaMargemReal(100, 1, 10, true, 1, 9).abre()), "COD"),
              (QList<int>{1}));
}

// A difference printed as -5,00 or 5,00 is within the band, whatever the binary noise of the
// prices gives before the rounding: 7,00 over a cost of 4,90 at 35 %, 9,90 over 6,93 at 25 %.
TEST_F(Analises, MargemNaBordaDaFaixaPeloValorImpresso)
{
    // (7.00 - 4.90) / 7.00 is a real margin of 30%, and 30 - 35 = -5, the lower edge. 4.9 has no
    // exact binary form, so a comparison made before rounding can fall on the wrong side of -5.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET vlPreco = 7.0, nrCustofinal_v = 4.9, Margteorica = 35 WHERE cdProduto = 1"));
    // (9.90 - 6.93) / 9.90 is 30% again, and 30 - 25 = 5, the upper edge.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET vlPreco = 9.9, nrCustofinal_v = 6.93, Margteorica = 25 WHERE cdProduto = 4"));
    const auto m = porCodigo(linhas(TNEGLojaConsultas::getQueryMargemTeoricaMargemReal(0, 0, 0, false, 0, 9).abre()), "COD");
    EXPECT_DOUBLE_EQ(num(m[1], "DIFERENCA"), -5);
    EXPECT_EQ(txt(m[1], "COR"), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(num(m[4], "DIFERENCA"), 5);
    EXPECT_EQ(txt(m[4], "COR"), QStringLiteral("B"));
    // The filter needs the same rounding as the printed column. Otherwise a product could print as
    // -5,00 in colour B and yet be missing from band 1.
    const std::pair<int, QList<int>> faixas[] = {{0, {3}}, {1, {1, 4}}, {2, {2}}};
    for (const auto& [faixa, esperados] : faixas)
        EXPECT_EQ(codigosDasLinhas(linhas(TNEGLojaConsultas::getQueryMargemTeoricaMargemReal(0, 0, 0, false, 0, faixa).abre()), "COD"),
                  esperados)
            << faixa;
}

TEST_F(Analises, EstoqueContraMinimoEMaximo)
{
    // Options 1, 2 and 3 split what option 0 lists: three products, one and none make up its four.
    // The empty list for 3 is a result to be checked, and product 3 appears under none of the
    // options.
    const std::pair<int, QList<int>> opcoes[] = {{1, {1, 2, 5}}, {2, {4}}, {3, {}}, {0, {1, 2, 4, 5}}};
    for (const auto& [opcao, esperados] : opcoes)
        EXPECT_EQ(codigosDasLinhas(linhas(TNEGLojaConsultas::getQueryComparativoEstoque(opcao, 0, 0, 0, 0).abre()), "cdProduto"), esperados)
            << opcao;
    EXPECT_EQ(codigosDasLinhas(linhas(TNEGLojaConsultas::getQueryComparativoEstoque(0, 101, 2, 20, 200).abre()), "cdProduto"),
              (QList<int>{2, 4}));
}

TEST_F(Analises, PosicaoDoEstoqueNoDia)
{
    // Two requests of the same day for product 1 differ in the printed flag. The one marked "N"
    // adds its 2 units to Requisitado; the 9 units of the one marked "S" must stay out, or the
    // figure would be 11.
    insere(QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), 1}, {QStringLiteral("dtEmissao"), QDate(2026, 3, 5)},
                                         {QStringLiteral("dsImpresso"), QStringLiteral("N")}});
    insere(QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), 2}, {QStringLiteral("dtEmissao"), QDate(2026, 3, 5)},
                                         {QStringLiteral("dsImpresso"), QStringLiteral("S")}});
    insere(QStringLiteral("IteOrcamento"), {{QStringLiteral("nrOrcamento"), 1}, {QStringLiteral("cdIteLcto"), 1},
                                            {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), 2.0}});
    insere(QStringLiteral("IteOrcamento"), {{QStringLiteral("nrOrcamento"), 2}, {QStringLiteral("cdIteLcto"), 1},
                                            {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), 9.0}});
    // A live receipt of the day by both its entry and its issue date counts once.
    lancamento(QStringLiteral("NF5"), 100, QStringLiteral("C"), QDate(2026, 3, 5), {{4, 3, 20}},
               {{QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, 5)}});
    // The day may arrive as a plain date or with a time of day. Both forms must select the whole
    // day, so the same figures are expected from each pass.
    for (const QVariant& dia : {QVariant(QDate(2026, 3, 5)), QVariant(QDateTime(QDate(2026, 3, 5), QTime(18, 0)))}) {
        const auto r = linhas(TNEGLojaConsultas::getQueryPosicaoEstoque(0, 0, 0, false, 0, QString())
                                  .param(QStringLiteral("data"), dia)
                                  .abre());
        // Group name, then product name; the cancelled receipt NFX moves nothing.
        ASSERT_EQ(codigosDasLinhas(r, "cdProduto"), (QList<int>{1, 4}));
        EXPECT_EQ(txt(r[0], "nmGrupo"), QStringLiteral("BEBIDAS"));
        EXPECT_DOUBLE_EQ(num(r[0], "Entradas"), 10);
        EXPECT_DOUBLE_EQ(num(r[0], "Saidas"), 4);
        EXPECT_DOUBLE_EQ(num(r[0], "Requisitado"), 2);
        // Saldo is not the movement of the day, which would be 10 - 4 = 6. It is the stock on
        // hand, the same 10 that GiroDeEstoque reads as EstoqueAtual.
        EXPECT_DOUBLE_EQ(num(r[0], "Saldo"), 10);
        // The 3 units of NF5 on top of 2.5 already seeded. Counting NF5 once for each of its two
        // dates would give 8.5.
        EXPECT_DOUBLE_EQ(num(r[1], "Entradas"), 5.5);
        EXPECT_DOUBLE_EQ(num(r[1], "Saidas"), 1);
        EXPECT_DOUBLE_EQ(num(r[1], "Requisitado"), 0);
    }
    // Repeats the query of the day with the active flag set, varying the shelf alone.
    const auto naPrateleira = [](const QString& prateleira) {
        return codigosDasLinhas(linhas(TNEGLojaConsultas::getQueryPosicaoEstoque(0, 0, 0, true, 0, prateleira)
                                  .param(QStringLiteral("data"), QDate(2026, 3, 5))
                                  .abre()),
                       "cdProduto");
    };
    EXPECT_EQ(naPrateleira(QStringLiteral("A1")), (QList<int>{1, 4}));
    EXPECT_EQ(naPrateleira(QStringLiteral("a1")), (QList<int>{1, 4})); // typed in lower case
    // A quote has to remain part of the shelf name being searched. No shelf has this name or the
    // next one, so both lists are empty; were the text read as SQL, this one would break the
    // statement and the next would match rows.
    EXPECT_EQ(naPrateleira(QStringLiteral("B'2")), (QList<int>{}));
    EXPECT_EQ(naPrateleira(QStringLiteral("x' OR '1'='1")), (QList<int>{}));
}

TEST_F(Analises, MediaDeVendasDosUltimosTresMeses)
{
    // With 16 March as base date the three past months are December, January and February, and the
    // current month runs up to the base date itself. The 10.5 is a percentage added to the average
    // when the purchase is suggested.
    const auto r = linhas(TNEGLojaConsultas::getQueryMediaDeVendaMensalUltimos3Meses(0, 0, 0, false, 0, 10.5)
                              .param(QStringLiteral("dataBase"), QDate(2026, 3, 16))
                              .abre());
    // Subgroup name, then product name; the service (item type 09) is left out.
    ASSERT_EQ(codigosDasLinhas(r, "CODIGO"), (QList<int>{1, 3, 2, 4}));
    struct E { double tres, dois, um, atual, media, sugestao, ultima; };
    // The average leaves the current month out: AGUA (3 + 3 + 5) / 3 = 11 / 3. The suggestion is
    // the average raised by 10.5% less the stock, here 10, which gives about -5.95. It is not cut
    // off at zero, so a negative figure means more stock than needed. The rows follow the order
    // asserted above: products 1, 3, 2, 4.
    const E esperado[] = {
        {3, 3, 5, 5, 11.0 / 3, 11.0 / 3 * 1.105 - 10, 1},
        {0, 0, 1, 2, 1.0 / 3, 1.0 / 3 * 1.105 - 5, 0},
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 1, 0, -3, 2.5},
    };
    for (int i = 0; i < 4; ++i) {
        const E& e = esperado[i];
        EXPECT_DOUBLE_EQ(num(r[i], "TRES_MESES_ATRAS"), e.tres) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "DOIS_MESES_ATRAS"), e.dois) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "UM_MES_ATRAS"), e.um) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "MES_ATUAL"), e.atual) << i;
        // Thirds have no exact binary value, and the statement may round at another step than the
        // C++ expression does, hence a tolerance here and for the suggestion.
        EXPECT_NEAR(num(r[i], "MEDIA_VENDAS"), e.media, 1e-9) << i;
        EXPECT_NEAR(num(r[i], "SUGESTAO"), e.sugestao, 1e-9) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "QTD_ULTIMA_COMPRA"), e.ultima) << i;
    }
    EXPECT_EQ(data(r[0].value(QStringLiteral("dtcompra"))), QDate(2026, 3, 10));
    // A product without a purchase keeps its row, with a null date and a last quantity of 0.
    EXPECT_TRUE(r[1].value(QStringLiteral("dtcompra")).isNull());
    EXPECT_DOUBLE_EQ(num(r[0], "PRECO_VENDA"), 2);
    EXPECT_EQ(txt(r[0], "nmSubGrupo"), QStringLiteral("REFRIGERANTES"));
}

TEST_F(Analises, GiroDeEstoque)
{
    // Two lost sales of product 1, of which the one in March falls within the window and the one
    // in January does not. VendasPerdidas must therefore be 2 and not 7.
    insere(QStringLiteral("VendasPerdidas"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), 2.0},
                                              {QStringLiteral("data"), QDate(2026, 3, 1)}});
    insere(QStringLiteral("VendasPerdidas"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), 5.0},
                                              {QStringLiteral("data"), QDate(2026, 1, 1)}});
    // In this statement -1 leaves the group open, where the sales comparison uses 0. The lambda
    // varies the grouping, the window, the group and the filter, and holds 30 and 45 fixed.
    const auto giro = [](int agrupar, int min, int grupo, int filtro) {
        return linhas(TNEGLojaConsultas::getQueryGiroEstoque(agrupar, min, 30, 45, grupo, -1, filtro).abre());
    };
    // By group name, then share of the supplier's stock value, largest first.
    const auto r = giro(1, 30, -1, 0);
    ASSERT_EQ(codigosDasLinhas(r, "cdProduto"), (QList<int>{1, 5, 4, 2}));
    const auto m = porCodigo(r, "cdProduto");
    EXPECT_DOUBLE_EQ(num(m[1], "Giro"), 8);
    EXPECT_DOUBLE_EQ(num(m[1], "EstoqueAtual"), 10);
    EXPECT_DOUBLE_EQ(num(m[1], "EstoqueIdeal"), 8);
    EXPECT_DOUBLE_EQ(num(m[1], "EstoqueMaximo"), 8); // 8 × (45 / 30 in whole numbers), not 8 × 1,5
    EXPECT_EQ(txt(m[1], "Dias"), QStringLiteral("45"));
    EXPECT_EQ(data(m[1].value(QStringLiteral("dtemissao"))), QDate(2026, 3, 9));
    EXPECT_DOUBLE_EQ(num(m[1], "nrQtd"), 1);
    EXPECT_DOUBLE_EQ(num(m[1], "Valor"), 20);
    // XRANK is the product's percentage of its supplier's stock value: 20 out of 70 is about
    // 28.57. Leaving CAFE out of the total would raise it.
    EXPECT_NEAR(num(m[1], "XRANK"), 20.0 * 100 / 70, 1e-9); // the inactive CAFE counts in the supplier's total
    EXPECT_EQ(txt(m[1], "nmPessoa"), QStringLiteral("FORNECEDOR A"));
    EXPECT_DOUBLE_EQ(num(m[1], "VendasPerdidas"), 2);
    EXPECT_DOUBLE_EQ(num(m[4], "Giro"), 1);
    EXPECT_DOUBLE_EQ(num(m[4], "EstoqueMaximo"), 1);
    // DETERGENTE carries the whole stock value of its supplier; product 2, from the same supplier,
    // carries none and gets 0 below.
    EXPECT_DOUBLE_EQ(num(m[4], "XRANK"), 100);
    EXPECT_DOUBLE_EQ(num(m[4], "nrQtd"), 2.5);
    EXPECT_DOUBLE_EQ(num(m[2], "XRANK"), 0);
    EXPECT_DOUBLE_EQ(num(m[5], "XRANK"), 0); // a supplier whose stock is worth 0

    // Without grouping the share alone decides, so 100 comes ahead of 28.57. Products 2 and 5 tie
    // at 0 and their order is not checked, hence just the first two codes.
    EXPECT_EQ(codigosDasLinhas(giro(0, 30, -1, 0), "cdProduto").mid(0, 2), (QList<int>{4, 1}));
    EXPECT_EQ(codigosDasLinhas(giro(1, 30, 2, 0), "cdProduto"), (QList<int>{4, 2}));
    // Filter 1 leaves the two products whose share is 0.
    EXPECT_EQ(codigosDasLinhas(giro(1, 30, -1, 1), "cdProduto"), (QList<int>{5, 2}));
    EXPECT_EQ(codigosDasLinhas(giro(2, 30, -1, 2), "cdProduto").size(), 4);
    // A window of 0 days: no division error, nothing above zero.
    const auto zero = porCodigo(giro(0, 0, -1, 0), "cdProduto");
    // The window is the divisor's source here, so 0 must come out as a maximum stock of 0 instead
    // of an error from the database.
    EXPECT_DOUBLE_EQ(num(zero[1], "EstoqueMaximo"), 0);
    // Groupings 0, 1 and 2 are used above; 3 is refused while the statement is being built, before
    // anything is opened.
    EXPECT_THROW(TNEGLojaConsultas::getQueryGiroEstoque(3, 30, 30, 45, -1, -1, 0), zv::Erro);
}

TEST_F(Analises, EstoqueNoPeriodo)
{
    // Inserts the key of a snapshot row and then sets the given columns one by one, so a call
    // names just the columns it needs and the others keep their defaults. A column name cannot be
    // bound as a parameter, so it goes into the text; the values are bound. The key ano holds the
    // month ahead of the year: 22026 is February 2026.
    const auto inventario = [&](int ano, const QDateTime& quando, int produto, Valores valores) {
        insere(QStringLiteral("Ite_Inventario"), {{QStringLiteral("ano"), ano}, {QStringLiteral("dtData"), quando},
                                                  {QStringLiteral("cdProduto"), produto}});
        for (const auto& [c, v] : valores)
            zv::db::executa(db(), QStringLiteral("UPDATE Ite_Inventario SET %1 = :v WHERE ano = :a AND cdProduto = :p").arg(c),
                            {{"v", v}, {"a", ano}, {"p", produto}});
    };
    // February's snapshot was taken on its first day; March's on the 2nd, after the period began,
    // so the opening balance starts from February's.
    inventario(22026, QDateTime(QDate(2026, 2, 1), QTime(8, 0)), 1,
               {{QStringLiteral("nrQtdReal"), 20.0}, {QStringLiteral("nrQtdContab"), 18.0}, {QStringLiteral("vlCompra"), 1.5}});
    // This snapshot gives prices and no quantity for product 1, so a quantity wrongly taken from
    // March would show in the opening balance.
    inventario(32026, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), 1,
               {{QStringLiteral("vlCompra"), 1.75}, {QStringLiteral("NRCUSTOAQUISICAO"), 1.9}});
    inventario(32026, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), 4,
               {{QStringLiteral("vlCompra"), 3.0}, {QStringLiteral("nrIpi"), 10.0}, {QStringLiteral("nrFrete"), 0.5},
                {QStringLiteral("NRICMS"), 12.0}});
    const auto periodo = [](int valorBase, int tipo) {
        return linhas(TNEGLojaConsultas::getQueryEstoquePeriodo(-1, -1, -1, -1, QStringLiteral("(Todos)"), QStringLiteral("CODIGO"),
                                                       QString(), false, false, valorBase, tipo)
                          .param(QStringLiteral("DATAINI"), QDate(2026, 3, 1))
                          .param(QStringLiteral("DATAFIM"), QDate(2026, 3, 15))
                          .abre());
    };
    const auto r = periodo(0, 0);
    // SERVICO was registered after the period.
    ASSERT_EQ(codigosDasLinhas(r, "cdProduto"), (QList<int>{1, 2, 3, 4}));
    struct E { double ini, ent, sai, fim, vIni, vEnt, vSai, vFim; };
    // AGUA opens with February's 20 plus a net 5 moved since, then 25 + 14 - 8 = 31. The opening
    // is valued at February's price, 25 × 1.50 = 37.50, and the rest at March's, 31 × 1.75 =
    // 54.25. CAFE shows that a balance may go below zero and that its value follows: -2 × 4 = -8.
    const E esperado[] = {
        {25, 14, 8, 31, 37.5, 24.5, 14, 54.25},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {-1, 0, 1, -2, -4, 0, 4, -8},
        {0, 2.5, 1, 1.5, 0, 7.5, 3, 4.5},
    };
    for (int i = 0; i < 4; ++i) {
        const E& e = esperado[i];
        EXPECT_DOUBLE_EQ(num(r[i], "QTD_INI"), e.ini) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "ENTRADAS"), e.ent) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "SAIDAS"), e.sai) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "QTD_FINAL"), e.fim) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "QTD_INI_VALOR"), e.vIni) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "ENTRADAS_VALOR"), e.vEnt) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "SAIDAS_VALOR"), e.vSai) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "QTD_FINAL_VALOR"), e.vFim) << i;
    }
    EXPECT_EQ(txt(r[0], "nmPessoa"), QStringLiteral("FABRICA X"));

    // Acquisition cost: the snapshot's own, or worked out from its purchase price and taxes.
    auto custo = porCodigo(periodo(4, 0), "cdProduto");
    // The snapshot records a cost of its own for product 1, which is used as it stands: 31 × 1.90.
    EXPECT_DOUBLE_EQ(num(custo[1], "QTD_FINAL_VALOR"), 58.9);
    // No recorded cost here, so it is worked out: 3.00 plus 10% IPI (0.30) plus freight 0.50, less
    // 12% ICMS on 3.50 (0.42), is 3.38, and 1.5 units make 5.07.
    EXPECT_DOUBLE_EQ(num(custo[4], "QTD_FINAL_VALOR"), 5.07);
    // The setting is changed in the middle of the test and also holds for the statements that
    // follow, so the earlier figures must be checked before it.
    config(QStringLiteral("tpEmpresa"), QStringLiteral("R"));
    custo = porCodigo(periodo(4, 0), "cdProduto");
    // 3.38 less 9.25% is 3.06735, and times 1.5 that is 4.601, printed as 4.60. The rounding comes
    // last: a unit cost rounded to 3.07 beforehand would give 4.605.
    EXPECT_DOUBLE_EQ(num(custo[4], "QTD_FINAL_VALOR"), 4.6); // less 9.25% of 3.38
    EXPECT_DOUBLE_EQ(num(custo[1], "QTD_FINAL_VALOR"), 58.9);

    // The accounting stock starts from the snapshot's accounting quantity.
    EXPECT_DOUBLE_EQ(num(porCodigo(periodo(0, 1), "cdProduto")[1], "QTD_INI"), 23);

    const auto filtrado = linhas(TNEGLojaConsultas::getQueryEstoquePeriodo(101, 200, 2, 20, QStringLiteral("00"), QStringLiteral("GRUPO"),
                                                                  QString(), false, false, 5, 0)
                                     .param(QStringLiteral("DATAINI"), QDate(2026, 3, 1))
                                     .param(QStringLiteral("DATAFIM"), QDate(2026, 3, 15))
                                     .abre());
    ASSERT_EQ(codigosDasLinhas(filtrado, "cdProduto"), (QList<int>{2, 4}));
    EXPECT_DOUBLE_EQ(num(filtrado[1], "QTD_FINAL_VALOR"), 10.5); // sale price 7 × 1.5
}

// A lot without an expiry date prints above the dated lots of its product on both engines.
TEST_F(Analises, LoteSemValidadePrimeiroNosDoisMotores)
{
    // Databases differ on whether NULL sorts first or last, so the statement has to settle it. The
    // dated lot goes in first and has the lower number, so neither insertion order nor lot number
    // could produce the expected order by chance.
    for (const auto& [nr, validade] : {std::pair{"L1", QVariant(QDate(2026, 6, 30))}, std::pair{"L9", QVariant()}})
        insere(QStringLiteral("IteLote"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrLote"), QString::fromLatin1(nr)},
                                           {QStringLiteral("Validade"), validade}, {QStringLiteral("nrQtd"), 1.0}});
    QStringList lotes;
    for (const auto& l : linhas(TNEGLojaConsultas::getRelatorioLotesValidades(0, 0, 0, false).abre()))
        lotes << txt(l, "Lote");
    EXPECT_EQ(lotes, (QStringList{QStringLiteral("L9"), QStringLiteral("L1")}));
}

TEST_F(Analises, LotesEValidades)
{
    // A negative quantity records stock leaving the lot; the report adds up the rows that share a
    // product, a lot and an expiry date.
    const auto lote = [&](int produto, const char* nr, const QDate& validade, double qtd) {
        insere(QStringLiteral("IteLote"), {{QStringLiteral("cdProduto"), produto}, {QStringLiteral("nrLote"), QString::fromLatin1(nr)},
                                           {QStringLiteral("Validade"), validade}, {QStringLiteral("nrQtd"), qtd}});
    };
    // L1 keeps 5 - 2 = 3 and L2 ends at 4 - 4 = 0. L9 expires before L1 but belongs to another
    // product, so the report shows whether product or expiry sorts first.
    lote(1, "L1", QDate(2026, 6, 30), 5);
    lote(1, "L1", QDate(2026, 6, 30), -2);
    lote(1, "L2", QDate(2026, 12, 31), 4);
    lote(1, "L2", QDate(2026, 12, 31), -4);
    lote(4, "L9", QDate(2026, 6, 10), 1);

    const ConsultaPreparada todos = TNEGLojaConsultas::getRelatorioLotesValidades(0, 0, 0, false);
    // Without the period flag the statement declares no parameters and opens as it is. With the
    // flag, dtInicial and dtFinal have to be bound first, as below.
    EXPECT_TRUE(todos.parametros().isEmpty());
    const auto r = linhas(todos.abre());
    ASSERT_EQ(r.size(), 2); // L2 is used up
    EXPECT_EQ(txt(r[0], "Lote"), QStringLiteral("L1"));
    EXPECT_DOUBLE_EQ(num(r[0], "nrQtd"), 3);
    EXPECT_EQ(r[1].value(QStringLiteral("codigo")).toInt(), 4);

    const auto validade = [](const QDate& fim) {
        return codigosDasLinhas(linhas(TNEGLojaConsultas::getRelatorioLotesValidades(0, 0, 0, true)
                                  .param(QStringLiteral("dtInicial"), QDate(2026, 6, 1))
                                  .param(QStringLiteral("dtFinal"), fim)
                                  .abre()),
                       "codigo");
    };
    EXPECT_EQ(validade(QDate(2026, 6, 30)), (QList<int>{1, 4})); // the last day counts
    // Ending one day earlier drops L1, which expires on 30 June, and keeps L9 of 10 June.
    EXPECT_EQ(validade(QDate(2026, 6, 29)), (QList<int>{4}));
    EXPECT_EQ(codigosDasLinhas(linhas(TNEGLojaConsultas::getRelatorioLotesValidades(1, 200, 1, false).abre()), "codigo"), (QList<int>{1}));

    // Products with batches: one entry per batch row with stock, not made distinct.
    QStringList nomes;
    // AGUA comes twice, for its rows of +5 and +4. The rows are not netted here, so L2 still
    // counts although the report above leaves it out.
    for (const TCodigoNome& p : TNEGLojaConsultas::getProdutos(-1, -1, -1, false, true))
        nomes << p.nome;
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("AGUA"), QStringLiteral("AGUA"), QStringLiteral("DETERGENTE")}));

    // The batches of one product by expiry, then batch number, the same on both engines.
    lote(4, "L8", QDate(2026, 4, 1), 2);
    // Ties with L9 on expiry and is inserted after it, so L7 can come first just by its number.
    // These lots are added late because they would change the lists checked above.
    lote(4, "L7", QDate(2026, 6, 10), 1);
    QStringList lotes;
    for (const QVariantMap& l : linhas(TNEGLojaConsultas::getRelatorioLotesValidades(4, 0, 0, false).abre()))
        lotes << txt(l, "Lote");
    EXPECT_EQ(lotes, (QStringList{QStringLiteral("L8"), QStringLiteral("L7"), QStringLiteral("L9")}));
}
