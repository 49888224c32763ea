// Fiscal ICMS report, goods-receipt conference, distributors' sales and price re-markings.
#include "LojaTeste.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/Erro.h"

namespace {

// Reads one column as integers in row order, repeats included, so a comparison also checks
// sorting. A null or missing value becomes 0.
QList<int> inteiros(const QList<QVariantMap>& linhas, const char* coluna)
{
    QList<int> r;
    for (const QVariantMap& l : linhas)
        r << l.value(QString::fromLatin1(coluna).toLower()).toInt();
    return r;
}

} // namespace

// Seeds the registers but no general movement: the documents in the report are the ones written
// out here, which lets each total be worked out from them. The receipts are issued on 3 March and
// enter on 10 March, while the two sales have both dates on 4 March.
class Fiscais : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        // Receipt NF1 (model 55, issued by the store, debit type): 100.00 with a discount of 10.00.
        notaEntrada(QStringLiteral("NF1"), QStringLiteral("55"), QStringLiteral("P"), 100, 10,
                    {{1, 10, 5, 50, 12, 2, 1}, {4, 2.5, 20, 50, 18, 0, 0}});
        // Same model, issued by a third party.
        notaEntrada(QStringLiteral("NF2"), QStringLiteral("55"), QStringLiteral("T"), 5, 0, {{1, 1, 5, 5, 12, 0, 0}});
        // A receipt of value 0: its discount share has no base.
        notaEntrada(QStringLiteral("NF3"), QStringLiteral("01"), QStringLiteral("P"), 0, 0, {{3, 1, 0, 0, 0, 0, 0}});
        // A consumer invoice (model 65) and a model 55 sale.
        lancamento(QStringLiteral("NFC1"), 300, QStringLiteral("E"), QDate(2026, 3, 4), {{1, 2, 2.5}},
                   {{QStringLiteral("dsModelo"), QStringLiteral("65")}, {QStringLiteral("dsEmitente"), QStringLiteral("P")},
                    {QStringLiteral("cdTipo"), 2}, {QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, 4)}});
        // Differs from NFC1 in model and product. The product code in the result therefore tells
        // which model the report picked.
        lancamento(QStringLiteral("NFE1"), 300, QStringLiteral("E"), QDate(2026, 3, 4), {{4, 1, 7}},
                   {{QStringLiteral("dsModelo"), QStringLiteral("55")}, {QStringLiteral("dsEmitente"), QStringLiteral("P")},
                    {QStringLiteral("cdTipo"), 2}, {QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, 4)}});
    }

    // Filled by position, so the order of the members matters: {1, 10, 5, 50, 12, 2, 1} is product
    // 1, 10 units at 5.00, a tax base of 50.00 at 12%, freight 2.00 and expenses 1.00.
    struct ItemNota { int produto; double qtd, unitario, base, aliquota, frete, despesas; };
    void notaEntrada(const QString& numero, const QString& modelo, const QString& emitente, double valor, double desconto,
                     std::initializer_list<ItemNota> itens)
    {
        // The header is written without items because the item rows need tax columns that the
        // short item form does not carry. The entry date, 10 March, is the last day of the window
        // that icms() asks for.
        lancamento(numero, 100, QStringLiteral("C"), QDate(2026, 3, 3), {},
                   {{QStringLiteral("dsModelo"), modelo}, {QStringLiteral("dsEmitente"), emitente}, {QStringLiteral("cdTipo"), 1},
                    {QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, 10)}, {QStringLiteral("vlValor"), valor},
                    {QStringLiteral("vlDesconto"), desconto}});
        // Items are numbered from 1 within the receipt. They repeat the header's number, person
        // 100 and status "C", which tie them to it; a change to one of these values has to be made
        // in both places.
        int n = 0;
        for (const ItemNota& i : itens)
            insere(QStringLiteral("IteLcto"),
                   {{QStringLiteral("dsLancamento"), numero}, {QStringLiteral("cdPessoa"), 100}, {QStringLiteral("dsStatus"), QStringLiteral("C")},
                    {QStringLiteral("cdIteLcto"), QString::number(++n)}, {QStringLiteral("cdProduto"), i.produto},
                    {QStringLiteral("nrQtd"), i.qtd}, {QStringLiteral("vlUnitario"), i.unitario},
                    {QStringLiteral("nrBaseCalculoIcms"), i.base}, {QStringLiteral("nrAliquotaIcms"), i.aliquota},
                    {QStringLiteral("vlFrete"), i.frete}, {QStringLiteral("vlDespAcessorias"), i.despesas}});
    }

    // Runs the report for entries (0) or exits (1) from 1 to 10 March. Both pairs of dates are
    // bound whichever kind is asked for, though the entry report also opens with the first pair
    // alone, as the window check below shows.
    static QList<QVariantMap> icms(int tipo, const QString& status)
    {
        return linhas(TNEGLojaConsultas::getQueryRelatorioICMSDetalhado(tipo, status, {}, {})
                          .param(QStringLiteral("DTINI"), QDate(2026, 3, 1))
                          .param(QStringLiteral("DTFIM"), QDate(2026, 3, 10))
                          .param(QStringLiteral("DTINI_1"), QDate(2026, 3, 1))
                          .param(QStringLiteral("DTFIM_1"), QDate(2026, 3, 10))
                          .abre());
    }
};

TEST_F(Fiscais, IcmsDetalhado)
{
    // Entries issued by the store (status 0): per product, the launch discount spread by value.
    const auto r = icms(0, QStringLiteral("0"));
    // Products 1 and 4 come from NF1 and product 3 from NF3. NF2 also holds product 1, but a third
    // party issued it, so it must not add to that row.
    ASSERT_EQ(inteiros(r, "CDPRODUTO"), (QList<int>{1, 3, 4}));
    struct E { double qtd, subtotal, desconto, bc, icms, despesas, frete, total; };
    // AGUA: 10 × 5 = 50; its share of the discount is 10 × 50 / 100 = 5; the tax is 12% of 50 = 6;
    // the total is 50 - 5 + 1 + 2 = 48, so ICMS is shown but not added. DETERGENTE: 2.5 × 20 = 50,
    // the other 5 of discount, 18% tax of 9 and a total of 45.
    const E esperado[] = {
        {10, 50, 5, 50, 6, 1, 2, 48},
        {1, 0, 0, 0, 0, 0, 0, 0}, // value 0: no discount share, no division error
        {2.5, 50, 5, 50, 9, 0, 0, 45},
    };
    for (int i = 0; i < 3; ++i) {
        const E& e = esperado[i];
        EXPECT_DOUBLE_EQ(num(r[i], "QTD"), e.qtd) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "SUBTOTAL"), e.subtotal) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "TOTAL_DESCONTO"), e.desconto) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "BC_ICMS"), e.bc) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "VALOR_ICMS"), e.icms) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "DESPESAS_AC"), e.despesas) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "VLFRETE"), e.frete) << i;
        EXPECT_DOUBLE_EQ(num(r[i], "VALOR_TOTAL"), e.total) << i;
    }
    EXPECT_EQ(txt(r[0], "NCM"), QStringLiteral("22011000"));

    EXPECT_EQ(inteiros(icms(0, QStringLiteral("1")), "CDPRODUTO"), (QList<int>{1}));        // third party: NF2
    EXPECT_EQ(inteiros(icms(0, QStringLiteral("2")), "CDPRODUTO"), (QList<int>{}));         // kind G
    EXPECT_EQ(inteiros(icms(0, QStringLiteral("5")), "CDPRODUTO"), (QList<int>{}));
    // For exits the status selects by model, not by issuer as it does for entries: "1" finds NFC1
    // through product 1 and "0" finds NFE1 through product 4.
    EXPECT_EQ(inteiros(icms(1, QStringLiteral("1")), "CDPRODUTO"), (QList<int>{1}));        // model 65 only
    EXPECT_EQ(inteiros(icms(1, QStringLiteral("0")), "CDPRODUTO"), (QList<int>{4}));        // models 01, 04, 55
    // The entry window ends on its last day.
    const auto foraDaJanela = linhas(TNEGLojaConsultas::getQueryRelatorioICMSDetalhado(0, QStringLiteral("0"), {}, {})
                                         .param(QStringLiteral("DTINI"), QDate(2026, 3, 1))
                                         .param(QStringLiteral("DTFIM"), QDate(2026, 3, 9))
                                         .abre());
    // The receipts were issued on 3 March, inside this window, and entered on the 10th, just
    // outside it. An empty result shows that the entry date decides.
    EXPECT_TRUE(foraDaJanela.isEmpty());
}

// One line gathering items of two receipts takes each receipt's own discount share (5,00 of NF1's
// 10,00 and nothing of NF4's); a line without CFOP comes before the product's CFOP lines on both
// engines; a cancelled item line counts nowhere.
TEST_F(Fiscais, IcmsDetalhadoComItensDeDuasNotas)
{
    // Same product as in NF1 and also without CFOP, so both items fall on one line of the report,
    // though just NF1 carries a discount.
    notaEntrada(QStringLiteral("NF4"), QStringLiteral("55"), QStringLiteral("P"), 10, 0, {{1, 2, 5, 10, 12, 0, 0}});
    notaEntrada(QStringLiteral("NF5"), QStringLiteral("55"), QStringLiteral("P"), 25, 0, {{1, 1, 5, 5, 12, 0, 0}, {4, 1, 20, 20, 18, 0, 0}});
    // notaEntrada writes no CFOP, so it is set afterwards. It gives product 1 a second line,
    // because the report separates lines by product and CFOP.
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET dsCFOP = '1102' WHERE dsLancamento = 'NF5' AND cdProduto = 1"));
    // A cancelled item inside a receipt that is otherwise live. Were it counted, product 4 would
    // show 3.5 units and a base of 70 instead of 2.5 and 50.
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET dsCancelado = 'S' WHERE dsLancamento = 'NF5' AND cdProduto = 4"));
    const auto r = icms(0, QStringLiteral("0"));
    ASSERT_EQ(inteiros(r, "CDPRODUTO"), (QList<int>{1, 1, 3, 4}));
    EXPECT_TRUE(txt(r[0], "DSCFOP").isEmpty());
    EXPECT_DOUBLE_EQ(num(r[0], "QTD"), 12);
    // 10 × 50 / 100 from NF1 plus 0 from NF4. Spreading the discount over the two receipts
    // together would give 10 × 60 / 110, about 5.45.
    EXPECT_DOUBLE_EQ(num(r[0], "TOTAL_DESCONTO"), 5);
    // 12 units at 5 make 60, less 5 of discount, plus 3 of freight and expenses from NF1.
    EXPECT_DOUBLE_EQ(num(r[0], "VALOR_TOTAL"), 58);
    EXPECT_EQ(txt(r[1], "DSCFOP"), QStringLiteral("1102"));
    EXPECT_DOUBLE_EQ(num(r[3], "QTD"), 2.5);
    EXPECT_DOUBLE_EQ(num(r[3], "BC_ICMS"), 50);
}

TEST_F(Fiscais, ConferenciaDaNota)
{
    // Person 100 is fixed because a receipt is found by its person as well as by its number.
    const auto conferencia = [](const QString& numero, const QString& especie) {
        return linhas(TNEGLojaConsultas::getQueryConferencia(100, numero, especie).abre());
    };
    const auto r = conferencia(QStringLiteral("NF1"), QStringLiteral("C"));
    ASSERT_EQ(inteiros(r, "cdProduto"), (QList<int>{1, 4}));
    EXPECT_DOUBLE_EQ(num(r[0], "Custo"), 1.5); // purchase price plus IPI 0
    EXPECT_EQ(txt(r[0], "dsMercosul"), QStringLiteral("22011000"));
    EXPECT_EQ(txt(r[0], "nmPessoa"), QStringLiteral("FORNECEDOR A"));
    // Kind "D" narrows to that kind; lower case "d" does not.
    EXPECT_TRUE(conferencia(QStringLiteral("NF1"), QStringLiteral("D")).isEmpty());
    // The letter is compared exactly: "d" is not taken as kind D, so the receipt's two items come
    // back as if no kind had been chosen.
    EXPECT_EQ(conferencia(QStringLiteral("NF1"), QStringLiteral("d")).size(), 2);
    // The number is searched for as a whole, quotes included, and no receipt bears it.
    EXPECT_TRUE(conferencia(QStringLiteral("NF1' OR '1'='1"), QStringLiteral("C")).isEmpty());
    // The receipt's own variant selects by its status letter, whatever the letter.
    const auto doStatus = [](const QString& especie) {
        return linhas(TNEGLojaConsultas::getQueryConferenciaDoStatus(100, QStringLiteral("NF1"), especie).abre());
    };
    EXPECT_EQ(inteiros(doStatus(QStringLiteral("C")), "cdProduto"), (QList<int>{1, 4}));
    // NF1 has status C, so neither P nor D finds its items. Here an unknown letter gives an empty
    // list, whereas the form above falls back to the full receipt.
    EXPECT_TRUE(doStatus(QStringLiteral("P")).isEmpty());
    EXPECT_TRUE(doStatus(QStringLiteral("D")).isEmpty());
}

// Unlike the fiscal tests, these need the seeded sales, with their customers, sellers and
// cancellations, so the movement is seeded on top of the registers.
class Distribuidores : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        semeiaMovimento();
    }
};

TEST_F(Distribuidores, VendasDoPeriodoInteiro)
{
    // The dates go in as arguments and the result goes straight to linhas(), with no parameters to
    // bind and no abre() call.
    const auto r = linhas(TNEGLojaConsultas::getQueryRelatorioVendasDeDistribuidor(100, 0, QDate(2026, 3, 1), QDate(2026, 3, 15)));
    // V3 and V5 (cancelled "G"), and V6, issued in the afternoon of the last day; V4's item was
    // cancelled and V7 is after the period.
    QStringList notas;
    // Invoice and product are joined into one text, so a row doubled by a join, for example
    // through a customer's several phones, would show up in the list. Sorting keeps the check
    // independent of the row order.
    for (const QVariantMap& l : r)
        notas << txt(l, "NOTA_FISCAL") + QLatin1Char('/') + txt(l, "CODIGO_PRODUTO");
    notas.sort();
    EXPECT_EQ(notas, (QStringList{"V3/R1", "V5/R1", "V6/R3"}));
    // Rows are recognised by invoice number because their order is not fixed. A missing invoice
    // would skip its checks without a failure, which is why the list of invoices is compared
    // first.
    for (const QVariantMap& l : r) {
        const QString nota = txt(l, "NOTA_FISCAL");
        if (nota == QLatin1String("V3")) {
            // The report prints the number already formatted: an 11-digit CPF here and a 14-digit
            // CNPJ for the customer of V6 below.
            EXPECT_EQ(txt(l, "CNPJ_CPF"), QStringLiteral("123.456.789-09"));
            EXPECT_EQ(txt(l, "NOME_CLIENTE"), QStringLiteral("CLIENTE UM"));
            EXPECT_EQ(txt(l, "CIDADE"), QStringLiteral("CAMPINAS"));
            EXPECT_EQ(txt(l, "TELEFONE"), QStringLiteral("1933330003")); // the lowest phone key
            EXPECT_EQ(txt(l, "DATA_VENDA"), QStringLiteral("05/03/2026"));
            EXPECT_EQ(l.value(QStringLiteral("codigo_vendedor")).toInt(), 400);
            EXPECT_EQ(txt(l, "NOME_VENDEDOR"), QStringLiteral("JOSE VENDEDOR"));
            EXPECT_EQ(txt(l, "APRESENTACAO"), QStringLiteral("AGUA"));
            EXPECT_DOUBLE_EQ(num(l, "PRECO_LISTA"), 2.5);
            // 4 units at the list price of 2.50.
            EXPECT_DOUBLE_EQ(num(l, "SUBTOTAL"), 10);
            EXPECT_EQ(l.value(QStringLiteral("quantidade")).toInt(), 4);
            EXPECT_EQ(txt(l, "TIPO_FATURAMENTO"), QStringLiteral("V"));
        } else if (nota == QLatin1String("V6")) {
            EXPECT_EQ(txt(l, "CNPJ_CPF"), QStringLiteral("11.222.333/0001-81"));
            EXPECT_EQ(txt(l, "DATA_VENDA"), QStringLiteral("15/03/2026"));
            // A customer without a phone stays in the report with a null instead of dropping out.
            EXPECT_TRUE(l.value(QStringLiteral("telefone")).isNull());
        }
    }
    // An empty result for a code that matches nothing: the second filter is applied, not ignored.
    EXPECT_TRUE(linhas(TNEGLojaConsultas::getQueryRelatorioVendasDeDistribuidor(0, 999, QDate(2026, 3, 1), QDate(2026, 3, 15))).isEmpty());
}

// Three re-markings placed around midnight: 23:59 and 10:00 on 16 March and 00:00 on the 17th.
// They show whether a period covers whole days. The second has no operator, to check that a
// missing person does not drop the re-marking.
class Remarcacoes : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        remarcacao(1, QDateTime(QDate(2026, 3, 16), QTime(23, 59)), 400);
        remarcacao(2, QDateTime(QDate(2026, 3, 16), QTime(10, 0)), QVariant());
        remarcacao(3, QDateTime(QDate(2026, 3, 17), QTime(0, 0)), 400);
        // Items inserted out of step with their re-markings.
        item(1, 1, 1, 2.0, 2.5, 1.8, 2.2);
        item(2, 2, 4, 7.0, 7.5, 6.0, 6.5);
        item(3, 1, 3, 10.0, 11.0, 9.0, 9.9);
        item(4, 3, 1, 2.5, 2.6, 2.2, 2.3);
    }
    // The operator is a QVariant so that an empty one can be stored as NULL.
    void remarcacao(int codigo, const QDateTime& quando, const QVariant& operador)
    {
        insere(QStringLiteral("Remarcacao"), {{QStringLiteral("codigo"), codigo}, {QStringLiteral("data"), quando},
                                              {QStringLiteral("cdOperador"), operador}});
    }
    // The four prices are retail old and new, then wholesale old and new. They are plain doubles
    // in a row, so the compiler will not notice two of them swapped.
    void item(int codigo, int remarcacao, int produto, double va, double vn, double aa, double an)
    {
        insere(QStringLiteral("ItemRemarcacao"),
               {{QStringLiteral("codigo"), codigo}, {QStringLiteral("codigoRemarcacao"), remarcacao},
                {QStringLiteral("codigoProduto"), produto}, {QStringLiteral("precoVarejoAntigo"), va},
                {QStringLiteral("precoVarejoNovo"), vn}, {QStringLiteral("precoAtacadoAntigo"), aa},
                {QStringLiteral("precoAtacadoNovo"), an}});
    }
};

TEST_F(Remarcacoes, UmaRemarcacao)
{
    // Items 1 and 3 belong to this re-marking and item 2 to another, so the second item must carry
    // code 3.
    const TRemarcacao r = TNEGLojaConsultas::getRemarcacao(1);
    EXPECT_EQ(r.codigo(), 1);
    EXPECT_EQ(r.dataHora(), QDateTime(QDate(2026, 3, 16), QTime(23, 59)));
    ASSERT_EQ(r.itens().size(), 2);
    EXPECT_EQ(r.itens()[0].codigoProduto(), 1);
    EXPECT_EQ(r.itens()[0].descricaoProduto(), QStringLiteral("AGUA"));
    // Prices are compared as Currency values read from text with a decimal comma, which avoids
    // comparing them with a binary approximation.
    EXPECT_EQ(r.itens()[0].precoVarejoNovo(), zv::Currency::deTexto(QStringLiteral("2,5")));
    EXPECT_EQ(r.itens()[0].precoAtacadoAntigo(), zv::Currency::deTexto(QStringLiteral("1,8")));
    EXPECT_EQ(r.itens()[1].codigo(), 3);
    // An unknown code is no error: the caller gets an empty object and recognises it by code 0.
    const TRemarcacao nenhuma = TNEGLojaConsultas::getRemarcacao(99);
    EXPECT_EQ(nenhuma.codigo(), 0);
    EXPECT_TRUE(nenhuma.itens().isEmpty());
}

TEST_F(Remarcacoes, RemarcacoesDoPeriodoAgrupadas)
{
    // The same moment, 15:00, serves as start and end. The method has to widen it to the whole
    // day, since the re-markings looked for are at 10:00 and 23:59 and neither is at 15:00.
    const QDateTime dia(QDate(2026, 3, 16), QTime(15, 0));
    // A shelf made of blanks counts as no filter; taken literally it would match nothing.
    const QList<TRemarcacao> lista = TNEGLojaConsultas::getRemarcacoes(dia, dia, 0, 0, 0, QStringLiteral("   "), 0);
    // One entry per re-marking, however the item rows interleave; 23:59 of the last day counts.
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].codigo(), 1);
    EXPECT_EQ(lista[0].cdOperador(), 400);
    EXPECT_EQ(lista[0].itens().size(), 2);
    EXPECT_EQ(lista[1].codigo(), 2);
    // A null operator is reported as -1.
    EXPECT_EQ(lista[1].cdOperador(), -1);
    EXPECT_EQ(lista[1].itens().size(), 1);

    const auto codigosDe = [](const QList<TRemarcacao>& l) {
        QList<int> r;
        for (const TRemarcacao& x : l)
            r << x.codigo();
        return r;
    };
    // Midnight as the end still takes in the 17th, so re-marking 3 joins the list.
    const QDateTime dois(QDate(2026, 3, 17), QTime(0, 0));
    EXPECT_EQ(codigosDe(TNEGLojaConsultas::getRemarcacoes(dia, dois, 0, 0, 0, {}, 0)), (QList<int>{1, 2, 3}));
    // Supplier 101 provides DETERGENTE, which was re-marked in number 2 alone.
    EXPECT_EQ(codigosDe(TNEGLojaConsultas::getRemarcacoes(dia, dois, 101, 0, 0, {}, 0)), (QList<int>{2}));
    // The last argument is the code of a re-marking, not of a product: product 3 lies in
    // re-marking 1, and that one is not returned.
    EXPECT_EQ(codigosDe(TNEGLojaConsultas::getRemarcacoes(dia, dois, 0, 0, 0, {}, 3)), (QList<int>{3}));
    EXPECT_EQ(codigosDe(TNEGLojaConsultas::getRemarcacoes(dia, dois, 0, 200, 2, {}, 0)), (QList<int>{2}));
    // The shelf compared without regard to case.
    const QList<TRemarcacao> prateleira = TNEGLojaConsultas::getRemarcacoes(dia, dia, 0, 0, 0, QStringLiteral("a1"), 0);
    EXPECT_EQ(codigosDe(prateleira), (QList<int>{1, 2}));
    // The shelf filters items as well as re-markings. Number 1 keeps AGUA and loses its other
    // item, so a filtered object does not hold the full re-marking.
    EXPECT_EQ(prateleira[0].itens().size(), 1);
}

TEST_F(Remarcacoes, ImpressaoEProdutosARemarcar)
{
    // Both arguments are lists of codes in text, re-markings first and products second, and a
    // blank after the comma is accepted. Product 3 is not in the second list, so re-marking 1
    // gives one row instead of two.
    const auto r = linhas(TNEGLojaConsultas::getQueryRemarcacaoPrecos(QStringLiteral("1, 2"), QStringLiteral("1,4")).abre());
    ASSERT_EQ(inteiros(r, "cdRemarcacao"), (QList<int>{1, 2}));
    // 16 March 2026 was a Monday. The name of the day comes from the statement itself, in
    // Portuguese, so its spelling is part of what is checked.
    EXPECT_EQ(txt(r[0], "Dia"), QStringLiteral("Segunda-feira"));
    EXPECT_EQ(txt(r[0], "nmPessoa"), QStringLiteral("JOSE VENDEDOR"));
    EXPECT_TRUE(r[1].value(QStringLiteral("nmpessoa")).isNull());
    EXPECT_DOUBLE_EQ(num(r[0], "precoVarejoNovo"), 2.5);
    EXPECT_DOUBLE_EQ(num(r[1], "precoAtacadoNovo"), 6.5);
    EXPECT_EQ(txt(linhas(TNEGLojaConsultas::getQueryRemarcacaoPrecos(QStringLiteral("3"), QStringLiteral("1")).abre())[0], "Dia"),
              QStringLiteral("Terça-feira"));
    // The rest of the week, 18/03/2026 (Wednesday) to 22/03/2026 (Sunday), capitalised as printed.
    const QStringList semana{QStringLiteral("Quarta-feira"), QStringLiteral("Quinta-feira"), QStringLiteral("Sexta-feira"),
                             QStringLiteral("Sábado"), QStringLiteral("Domingo")};
    // One re-marking a day, with codes 10 to 14 and one item each. Codes and dates rise together,
    // so the names come back in the order of semana.
    for (int i = 0; i < semana.size(); ++i) {
        remarcacao(10 + i, QDateTime(QDate(2026, 3, 18 + i), QTime(12, 0)), 400);
        item(10 + i, 10 + i, 1, 1.0, 1.1, 0.9, 1.0);
    }
    QStringList dias;
    for (const QVariantMap& l : linhas(TNEGLojaConsultas::getQueryRemarcacaoPrecos(QStringLiteral("10,11,12,13,14"), QStringLiteral("1")).abre()))
        dias << txt(l, "Dia");
    EXPECT_EQ(dias, semana);
    // The items of one re-marking in the order they were re-marked, on both engines.
    remarcacao(5, QDateTime(QDate(2026, 3, 18), QTime(9, 0)), 400);
    // Item codes 7, 6, 8 are inserted for products 3, 1, 2. Sorting by item code gives 1, 3, 2,
    // which differs both from the insertion order and from the order by product.
    item(7, 5, 3, 1.0, 1.1, 0.9, 1.0);
    item(6, 5, 1, 1.0, 1.1, 0.9, 1.0);
    item(8, 5, 2, 1.0, 1.1, 0.9, 1.0);
    EXPECT_EQ(inteiros(linhas(TNEGLojaConsultas::getQueryRemarcacaoPrecos(QStringLiteral("5"), QStringLiteral("1,2,3")).abre()),
                       "cdProduto"),
              (QList<int>{1, 3, 2}));
    // The lists become part of the statement, so text that is not a list of numbers is refused
    // with zv::Erro while the statement is built, before it is opened.
    EXPECT_THROW(TNEGLojaConsultas::getQueryRemarcacaoPrecos(QStringLiteral("1) OR (1=1"), QStringLiteral("1")), zv::Erro);
    // An empty list is refused too, since IN () is not valid in standard SQL.
    EXPECT_THROW(TNEGLojaConsultas::getQueryRemarcacaoPrecos(QString(), QStringLiteral("1")), zv::Erro);

    // Active products whose new retail or wholesale price differs.
    const auto aRemarcar = [](int grupo, int fornecedor, const QString& nota, const QString& prateleira) {
        // Like the distributors' report, this one returns a result that linhas() can read without
        // abre().
        return inteiros(linhas(TNEGLojaConsultas::getQueryProdutosARemarcar(grupo, 0, fornecedor, nota, prateleira)), "cdProduto");
    };
    // Sorted first, so that this check rests on which products come back.
    QList<int> todos = aRemarcar(0, 0, {}, {});
    std::sort(todos.begin(), todos.end());
    EXPECT_EQ(todos, (QList<int>{1, 4}));
    EXPECT_EQ(aRemarcar(2, 0, {}, {}), (QList<int>{4}));
    EXPECT_EQ(aRemarcar(0, 0, {}, QStringLiteral("B'2")), (QList<int>{}));
    EXPECT_EQ(aRemarcar(0, 0, {}, QStringLiteral("a1")), (QList<int>{1, 4})); // the shelf typed in lower case
    lancamento(QStringLiteral("NF1"), 100, QStringLiteral("C"), QDate(2026, 3, 3), {{1, 10, 5}, {4, 2.5, 20}});
    // NF1 holds products 1 and 4; the supplier filter then keeps product 1.
    EXPECT_EQ(aRemarcar(0, 100, QStringLiteral("NF1"), {}), (QList<int>{1})); // DETERGENTE is B's
    // With a receipt given, supplier 0 does not mean any supplier: the number is searched under
    // person 0, while NF1 belongs to person 100, so nothing is found.
    EXPECT_EQ(aRemarcar(0, 0, QStringLiteral("NF1"), {}), (QList<int>{}));   // looked up under person 0
    const auto precos = linhas(TNEGLojaConsultas::getQueryProdutosARemarcar(0, 0, 100, {}, {}));
    ASSERT_EQ(precos.size(), 1);
    EXPECT_DOUBLE_EQ(num(precos[0], "precoVarejoAntigo"), 2);
    EXPECT_DOUBLE_EQ(num(precos[0], "precoVarejoNovo"), 2.5);
}
