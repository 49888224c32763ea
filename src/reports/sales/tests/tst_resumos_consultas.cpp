// The statements of the entries and outgoing summaries: analytic entries, sales with finance,
// daily summary, best sellers, discounts, card sales and the financial comparison.
#include "LojaTeste.h"
#include "reports/sales/resumos/ComparativoFinanceiro.h"
#include "reports/sales/resumos/DescontosVendas.h"
#include "reports/sales/resumos/EntradasAnalitico.h"
#include "reports/sales/resumos/MaisVendidos.h"
#include "reports/sales/resumos/ResumoDiario.h"
#include "reports/sales/resumos/SaidasFinanceiro.h"
#include "reports/sales/resumos/VendasCartao.h"

using namespace zv::relvendas;

namespace {
// The period used by most tests here, with both ends counting as part of it. Rows meant to stay
// out of a report are dated in April instead.
const QDate Dia1(2024, 3, 1), Dia31(2024, 3, 31);
const QVariant S = QStringLiteral("S");
} // namespace

// Fixture for the tests below. Each test gets its own instance, fills the tables with the launches
// it needs, opens a report's query and compares the returned rows; the helpers keep the launches
// and filters short.
class ResumosConsultas : public LojaTeste {
protected:
    void SetUp() override
    {
        // The base class sets up first, because the seeding relies on what it prepares. Tests may
        // then refer to people and products by fixed codes, such as person 300 or product 1.
        LojaTeste::SetUp();
        semeiaCadastros();
    }

    // Inserts one installment. The five fixed columns are written for each row, and outros adds
    // further ones such as dtPagamento. A key in outros must not repeat a fixed column, or the
    // INSERT would name that column twice and the database would reject it.
    void parcela(const QString& lanc, int pessoa, const QString& status, const QString& doc, double valor,
                 Valores outros = {})
    {
        zv::db::Consulta q(db());
        QStringList colunas{QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"), QStringLiteral("dsStatus"),
                            QStringLiteral("dsDocumento"), QStringLiteral("vlValor")};
        // The names in outros go into the SQL text as they are, so they must be real column names;
        // their values are bound as parameters further down.
        for (const auto& [c, v] : outros)
            colunas << c;
        // One marker per column, in the same order as the column list, so columns and values stay
        // paired: dsLancamento,cdPessoa becomes :dsLancamento,:cdPessoa.
        QStringList marcas;
        for (const QString& c : colunas)
            marcas << QLatin1Char(':') + c;
        q.prepara(QStringLiteral("INSERT INTO Parcela (%1) VALUES (%2)").arg(colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
        q.param(QStringLiteral("dsLancamento"), lanc).param(QStringLiteral("cdPessoa"), pessoa);
        q.param(QStringLiteral("dsStatus"), status).param(QStringLiteral("dsDocumento"), doc);
        // The amount is converted to Currency before it is bound, so the row holds a decimal
        // amount and not the nearest binary fraction.
        q.param(QStringLiteral("vlValor"), zv::Currency::deDouble(valor).paraVariant());
        for (const auto& [c, v] : outros)
            q.param(c, v);
        q.executa();
    }
    // Takes one column of the result as text, keeping row order and repeated values. Comparing it
    // with a list therefore checks which rows came, how often and in what order.
    static QStringList coluna(const QList<QVariantMap>& r, const char* c)
    {
        QStringList l;
        for (const auto& m : r)
            l << txt(m, c);
        return l;
    }
    // Filter for the analytic entries with March as its period. Selection 0 asks for no person or
    // product; fields not set here keep the defaults of the struct, and the tests change just the
    // ones they examine.
    static FiltroEntradasAnalitico entradas(int tipo, int selecao = 0)
    {
        FiltroEntradasAnalitico f;
        f.tipo = tipo;
        f.selecao = selecao;
        f.inicio = Dia1;
        f.fim = Dia31;
        return f;
    }
};

TEST_F(ResumosConsultas, EntradasAnaliticoLotesTiposEFiltros)
{
    // A purchase whose first item came in two batches; a cancelled purchase; warranty launches with
    // and without a linked launch; a launch outside the period.
    lancamento(QStringLiteral("C1"), 100, QStringLiteral("C"), QDate(2024, 3, 5), {{1, 10, 2}, {4, 1, 7}},
               {{QStringLiteral("dsCFOP"), QStringLiteral("1102")}});
    // The batches of 6 and 4 add up to the item's quantity of 10. Each row repeats the launch,
    // person, status, product and item number, which tie it to the first item of C1; the second
    // item gets no batch.
    for (const auto& [lote, qtd] : {std::pair{"L-A", 6.0}, std::pair{"L-B", 4.0}})
        insere(QStringLiteral("IteLote"), {{QStringLiteral("dsLancamento"), QStringLiteral("C1")}, {QStringLiteral("cdPessoa"), 100},
                                          {QStringLiteral("dsStatus"), QStringLiteral("C")}, {QStringLiteral("cdProduto"), 1},
                                          {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                          {QStringLiteral("nrLote"), QString::fromLatin1(lote)}, {QStringLiteral("nrqtd"), qtd}});
    // Same supplier and type as C1, so the cancellation mark is what separates the two in the
    // cases below.
    lancamento(QStringLiteral("CX"), 100, QStringLiteral("C"), QDate(2024, 3, 6), {{3, 5, 4}}, {{QStringLiteral("dsCancelado"), S}});
    lancamento(QStringLiteral("Q1"), 300, QStringLiteral("Q"), QDate(2024, 3, 7), {{1, 1, 2}});
    lancamento(QStringLiteral("Q2"), 300, QStringLiteral("Q"), QDate(2024, 3, 8), {{1, 1, 2}},
               {{QStringLiteral("dsLancamento_1"), QStringLiteral("V9")}, {QStringLiteral("dsCFOP"), QStringLiteral("1949")}});
    // Dated after the period, so it must be missing from each search by date and appear when its
    // number is asked for.
    lancamento(QStringLiteral("C9"), 100, QStringLiteral("C"), QDate(2024, 4, 2), {{1, 3, 2}});

    const auto rodar = [](const FiltroEntradasAnalitico& f) { return linhas(consultaEntradasAnalitico(f).abre()); };

    // Two lines for the item with batches, each with its batch's quantity and total.
    auto r = rodar(entradas(1));
    // Two rows for the batches of the first item and one for the item without a batch. ASSERT ends
    // the test here on another count, before the rows are indexed.
    ASSERT_EQ(r.size(), 3);
    EXPECT_DOUBLE_EQ(num(r[0], "nrQtd"), 6);
    EXPECT_DOUBLE_EQ(num(r[1], "nrQtd"), 4);
    // The batch's own total: 6 units at 2 each give 12, not the 20 of the whole item.
    EXPECT_DOUBLE_EQ(num(r[0], "TOTALITEM"), 12);
    // An item without batch rows must still be listed, with its own quantity.
    EXPECT_DOUBLE_EQ(num(r[2], "nrQtd"), 1);
    auto lote = entradas(1);
    // The batch filter works on rows, not launches: of C1 just the L-B row remains, and its second
    // item goes too.
    lote.lote = QStringLiteral("L-B");
    r = rodar(lote);
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(num(r[0], "nrQtd"), 4);

    // One search and the launches it must list, in order. The person field also carries the
    // manufacturer's code and the product field the group's code; the selection number decides how
    // they are read, so selection 3 reads "2" as a group.
    struct Caso {
        const char* nome;
        int tipo, selecao;
        const char* pessoa; const char* produto; const char* cfop; const char* lancamento;
        bool cancelados;
        QStringList esperados;
    };
    const QString C1 = QStringLiteral("C1"), CX = QStringLiteral("CX"), Q1 = QStringLiteral("Q1"), Q2 = QStringLiteral("Q2");
    // C1 is expected three times when all its rows qualify, two batches and one plain item, and
    // once when the search narrows it to product 4.
    const Caso casos[] = {
        // "Cancelado" finds the cancelled purchase although "Imprimir cancelados" is unticked.
        {"cancelado", 5, 0, "", "", "", "", false, {CX}},
        {"compra sem cancelados", 1, 0, "", "", "", "", false, {C1, C1, C1}},
        {"compra com cancelados", 1, 0, "", "", "", "", true, {C1, C1, C1, CX}},
        // "Garantia" without CFOP: only launches without a linked launch; with it, the CFOP decides.
        {"garantia", 10, 0, "", "", "", "", false, {Q1}},
        {"garantia com CFOP", 10, 0, "", "", "1949", "", false, {Q2}},
        {"pessoa", 0, 1, "300", "", "", "", false, {Q1, Q2}},
        {"produto", 1, 2, "", "4", "", "", false, {C1}},
        {"grupo", 0, 3, "", "2", "", "", false, {C1}},
        {"fabricante e produto", 1, 7, "200", "4", "", "", false, {C1}},
        {"CFOP", 1, 0, "", "", "1102", "", false, {C1, C1, C1}},
        // A launch number ignores the period; typed text never changes the statement.
        {"lançamento", 1, 0, "", "", "", "C9", false, {QStringLiteral("C9")}},
        {"lançamento forjado", 0, 0, "", "", "", "C1' OR '1'='1", false, {}},
    };
    // Each case starts from a fresh filter, so nothing carries over from the one before. EXPECT
    // lets the remaining cases run after a mismatch, and the case's name is printed with it.
    for (const Caso& c : casos) {
        auto f = entradas(c.tipo, c.selecao);
        f.codigoPessoa = QString::fromLatin1(c.pessoa);
        f.codigoProduto = QString::fromLatin1(c.produto);
        f.cfop = QString::fromLatin1(c.cfop);
        f.lancamento = QString::fromUtf8(c.lancamento);
        f.cancelados = c.cancelados;
        EXPECT_EQ(coluna(rodar(f), "dsLancamento"), c.esperados) << c.nome;
    }

    // Hours: the launch's moment from the start minute's second 00 to the end minute's second 59.
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dtDataHora = :m WHERE dsLancamento = 'Q1'"),
                    {{"m", QDateTime(QDate(2024, 3, 7), QTime(10, 15, 30))}});
    auto hora = entradas(10);
    // The hours count just with this flag set. The period is narrowed to the 7th, so the launch's
    // time alone decides between the two searches.
    hora.comHora = true;
    hora.inicio = hora.fim = QDate(2024, 3, 7);
    hora.hora1 = QStringLiteral("10:00");
    // The launch was made at 10:15:30, which lies inside the final minute because that minute runs
    // to 10:15:59.
    hora.hora2 = QStringLiteral("10:15");
    EXPECT_EQ(coluna(rodar(hora), "dsLancamento"), QStringList{Q1});
    // This range ends at 10:14:59, half a minute before the launch.
    hora.hora2 = QStringLiteral("10:14");
    EXPECT_TRUE(rodar(hora).isEmpty());
}

// The items of a launch list in their numbering's order: the tenth after the ninth.
TEST_F(ResumosConsultas, EntradasAnaliticoItensNaOrdemDosNumeros)
{
    // Eleven identical items, so the item number is the one thing that can order them. It takes
    // two digits to tell numeric order from text order.
    lancamento(QStringLiteral("C1"), 100, QStringLiteral("C"), QDate(2024, 3, 5),
               {{1, 1, 2}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2}});
    QStringList itens;
    // QVariantMap keys are case-sensitive, so the column is read here under the spelling the
    // statement returns.
    for (const QVariantMap& r : linhas(consultaEntradasAnalitico(entradas(1)).abre()))
        itens << r.value(QStringLiteral("cditelcto")).toString();
    // Sorted as text, the list would read 1 10 11 2 3 and so on.
    EXPECT_EQ(itens.join(QLatin1Char(' ')), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11"));
}

TEST_F(ResumosConsultas, EntradasAnaliticoTitulosEAvisos)
{
    // Titles and warnings are built from the filter and the flags alone, so no launches are needed
    // here.
    auto f = entradas(5);
    f.cfop = QStringLiteral("5102");
    f.lancamento = QStringLiteral("77");
    EXPECT_EQ(tituloEntradaAnalitico(f), QStringLiteral("Entradas Canceladas CFOP - > 5102 Lancto nº - > 77"));
    f.tipo = 1;
    f.lote = QStringLiteral("AB");
    // The order of the parts differs between the two titles: the first has the CFOP before the
    // launch number, this one has it last, after launch and batch. Both the type and the batch
    // changed in between.
    EXPECT_EQ(tituloEntradaAnalitico(f), QStringLiteral("Compra Nota Fiscal Lancto nº - > 77 Lote nº - > AB CFOP - > 5102"));
    // The two flags after the selection tell whether the person and the product fields are filled.
    // The optional pointer receives which field should get the focus: false for the person's, true
    // for the product's.
    bool foco = false;
    // With both fields missing, the person is asked for first.
    EXPECT_EQ(avisoEntradaAnalitico(4, false, false, &foco), QStringLiteral("Selecione a pessoa!"));
    EXPECT_FALSE(foco);
    // The person's field again, but under selection 8 the message asks for a manufacturer;
    // selection 5 likewise turns the product's message into one about the group.
    EXPECT_EQ(avisoEntradaAnalitico(8, false, true), QStringLiteral("Selecione o fabricante!"));
    EXPECT_EQ(avisoEntradaAnalitico(5, true, false, &foco), QStringLiteral("Selecione o grupo!"));
    EXPECT_TRUE(foco);
    EXPECT_EQ(avisoEntradaAnalitico(2, false, false), QStringLiteral("Selecione o produto!"));
    // Selection 0 requires neither field, so the message is empty and the report may run.
    EXPECT_EQ(avisoEntradaAnalitico(0, false, false), QString());
}

TEST_F(ResumosConsultas, SaidasComESemFinanceiro)
{
    // Launch type 3 must exist with status C for B1 below, which is expected among the stand-alone
    // invoices and not among the sales with finance.
    insere(QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), 3}, {QStringLiteral("dsStatus"), QStringLiteral("C")}});
    const Valores tipo2{{QStringLiteral("cdTipo"), 2}};
    // Three positive installments and one of value 0.
    lancamento(QStringLiteral("V1"), 300, QStringLiteral("E"), QDate(2024, 3, 5), {}, tipo2);
    for (int i = 1; i <= 3; ++i)
        parcela(QStringLiteral("V1"), 300, QStringLiteral("E"), QStringLiteral("V1/%1").arg(i), 10);
    // A zero installment must not appear in the list with finance, although its launch does.
    parcela(QStringLiteral("V1"), 300, QStringLiteral("E"), QStringLiteral("V1/4"), 0);
    // A launch derived from another, without installments; one without either.
    lancamento(QStringLiteral("V2"), 301, QStringLiteral("E"), QDate(2024, 3, 6), {},
               {{QStringLiteral("cdTipo"), 2}, {QStringLiteral("dsLancamento_1"), QStringLiteral("V1")},
                {QStringLiteral("vlValor"), QStringLiteral("45.5000")}});
    // V3 has neither installments nor a linked launch, so none of the three reports may show it.
    lancamento(QStringLiteral("V3"), 301, QStringLiteral("E"), QDate(2024, 3, 6), {}, tipo2);
    // A stand-alone sale invoice in the financial part.
    lancamento(QStringLiteral("B1"), 300, QStringLiteral("B"), QDate(2024, 3, 7), {}, {{QStringLiteral("cdTipo"), 3}});
    parcela(QStringLiteral("B1"), 300, QStringLiteral("B"), QStringLiteral("B1/1"), 20);

    FiltroSaidasFinanceiro f;
    f.inicio = Dia1;
    f.fim = Dia31;
    const auto r1 = linhas(consultaSaidasComFinanceiro(f).abre());
    // V1/4 is left out for its zero value and B1/1 because it belongs to the next query, so no
    // installment is listed in both.
    EXPECT_EQ(coluna(r1, "dsDocumento"), (QStringList{QStringLiteral("V1/1"), QStringLiteral("V1/2"), QStringLiteral("V1/3")}));
    const auto r2 = linhas(consultaNfVendaAvulsa(f).abre());
    EXPECT_EQ(coluna(r2, "dsLancamento"), QStringList{QStringLiteral("B1")});
    const auto r3 = linhas(consultaSaidasSemFinanceiro(f).abre());
    // V1 has installments and V3 has no linked launch, which leaves V2. ASSERT also protects the
    // r3[0] below.
    ASSERT_EQ(coluna(r3, "dsLancamento"), QStringList{QStringLiteral("V2")});
    // Without an installment to read, the amount comes from the launch's own vlValor of 45.5000.
    EXPECT_EQ(zv::Currency::deVariant(r3[0].value(QStringLiteral("parcela_valor"))).formata(), QStringLiteral("45,50"));

    // One supplier, one launch: every report keeps to it.
    f.porFornecedor = true;
    // V1 belongs to person 300 and V2 to 301, so the first report becomes empty and the other
    // keeps its one row.
    f.cdPessoa = 301;
    EXPECT_TRUE(linhas(consultaSaidasComFinanceiro(f).abre()).isEmpty());
    EXPECT_EQ(linhas(consultaSaidasSemFinanceiro(f).abre()).size(), 1);
    // The supplier filter is switched off so that the launch number acts alone. Asking for V3 by
    // number does not lift the rule that it needs a linked launch.
    f.porFornecedor = false;
    f.lancamento = QStringLiteral("V3");
    EXPECT_TRUE(linhas(consultaSaidasSemFinanceiro(f).abre()).isEmpty());
}

TEST_F(ResumosConsultas, ResumoDiarioDataDosDiasSoDeDevolucao)
{
    // Sales on the 5th; an order invoiced ("D") with one installment counts, with two it does not;
    // a cancelled item is left out; returns only on the 2nd.
    lancamento(QStringLiteral("V1"), 300, QStringLiteral("E"), QDate(2024, 3, 5),
               {{1, 2, 10}, {3, 5, 100, S}});
    lancamento(QStringLiteral("D1"), 300, QStringLiteral("F"), QDate(2024, 3, 5), {{1, 1, 10}},
               {{QStringLiteral("dsCancelado"), QStringLiteral("D")}, {QStringLiteral("nrParcelas"), 1}});
    lancamento(QStringLiteral("D2"), 300, QStringLiteral("F"), QDate(2024, 3, 5), {{1, 7, 10}},
               {{QStringLiteral("dsCancelado"), QStringLiteral("D")}, {QStringLiteral("nrParcelas"), 2}});
    // The return's value equals its items, 1 × 10 + 2 × 4 = 18, and its pieces are 1 + 2 = 3.
    lancamento(QStringLiteral("G1"), 300, QStringLiteral("G"), QDate(2024, 3, 2), {{1, 1, 10}, {3, 2, 4}},
               {{QStringLiteral("vlValor"), QStringLiteral("18.0000")}});

    const auto r = linhas(consultaResumoDiario(Dia1, Dia31).abre());
    // Days with sales and days with returns both get a row, even when the other side has nothing,
    // and they come in date order.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(data(r[0].value(QStringLiteral("dtvenda"))), QDate(2024, 3, 2));
    EXPECT_EQ(diaSemanaResumo(data(r[0].value(QStringLiteral("dtvenda")))), QStringLiteral("SABADO"));
    EXPECT_DOUBLE_EQ(num(r[0], "VLDEVOLUCAO"), 18);
    EXPECT_DOUBLE_EQ(num(r[0], "PECASDEVOLUCAO"), 3);
    // Totals are sales minus returns, so a day with returns alone goes negative: 0 - 18 in money
    // and 0 - 3 in pieces.
    EXPECT_DOUBLE_EQ(num(r[0], "TOTAL"), -18);
    EXPECT_DOUBLE_EQ(num(r[0], "TOTALPECAS"), -3);
    EXPECT_EQ(data(r[1].value(QStringLiteral("dtvenda"))), QDate(2024, 3, 5));
    EXPECT_EQ(diaSemanaResumo(QDate(2024, 3, 5)), QStringLiteral("TERCA"));
    EXPECT_DOUBLE_EQ(num(r[1], "PCVENDA"), 3);          // 2 + 1 (D1); D2 and the cancelled item out
    // V1 gives 2 × 10 and D1 gives 1 × 10. The cancelled item of V1 would have added 500 and D2
    // another 70.
    EXPECT_DOUBLE_EQ(num(r[1], "VLVENDA"), 30);
    EXPECT_DOUBLE_EQ(num(r[1], "TOTAL"), 30);
    EXPECT_DOUBLE_EQ(num(r[1], "VLDEVOLUCAO"), 0);
    // A period without movement gives no rows at all, not a row of zeros.
    EXPECT_TRUE(linhas(consultaResumoDiario(QDate(2024, 4, 1), QDate(2024, 4, 30)).abre()).isEmpty());
}

// Each day is rounded where the statement groups it, the same on both engines: money to the cent,
// pieces to the thousandth (1,125 × 41.975,321 = 47.222,236125 sold, returns of 0,1250 and 1,0005).
TEST_F(ResumosConsultas, ResumoDiarioArredondaCadaDiaNosDoisBancos)
{
    // A cost with three decimals makes the day's cost need rounding: 1.125 × 3.333 = 3.749625.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nrCustoAquisicao = 3.333 WHERE cdProduto = 1"));
    lancamento(QStringLiteral("V1"), 300, QStringLiteral("E"), QDate(2024, 3, 5), {{1, 1.125, 41975.321}});
    lancamento(QStringLiteral("G1"), 300, QStringLiteral("G"), QDate(2024, 3, 5), {{1, 1.0005, 0.1249}},
               {{QStringLiteral("vlValor"), QStringLiteral("0.1250")}});
    const auto r = linhas(consultaResumoDiario(Dia1, Dia31).abre());
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(num(r[0], "VLVENDA"), 47222.24);
    EXPECT_DOUBLE_EQ(num(r[0], "CUSTOVENDA"), 3.75);     // 3,749625
    // Differences are taken between rounded figures, here 47222.24 - 3.75. They are compared with
    // a tolerance because subtracting doubles can miss the decimal result by a tiny amount.
    EXPECT_NEAR(num(r[0], "LIQUIDO"), 47218.49, 1e-9);
    // The amount comes from the launch's vlValor: 0.1250 rounds half up to 0.13, while the item,
    // 1.0005 × 0.1249, would give 0.12.
    EXPECT_DOUBLE_EQ(num(r[0], "VLDEVOLUCAO"), 0.13);
    EXPECT_NEAR(num(r[0], "TOTAL"), 47222.11, 1e-9);
    EXPECT_DOUBLE_EQ(num(r[0], "PCVENDA"), 1.125);
    EXPECT_DOUBLE_EQ(num(r[0], "PECASDEVOLUCAO"), 1.001);
    // 1.125 - 1.001, from the rounded pieces. Subtracting first would leave 0.1245, which rounds
    // half up to 0.125.
    EXPECT_NEAR(num(r[0], "TOTALPECAS"), 0.124, 1e-9);
}

// The best sellers' returns, purchases and transfers keep every decimal of their quantities, the
// same on both engines; products sold alike keep one order (by name, then code).
TEST_F(ResumosConsultas, MaisVendidosQuantidadesComTresCasasEOrdemUnicaNosDoisBancos)
{
    // Both products sell 2 units, and the one whose name comes later is entered first, so the
    // order of insertion cannot produce the expected result.
    lancamento(QStringLiteral("V1"), 300, QStringLiteral("E"), QDate(2024, 3, 5), {{4, 2, 7}, {1, 2, 2}});
    lancamento(QStringLiteral("G1"), 300, QStringLiteral("G"), QDate(2024, 3, 6), {{1, 0.125, 2}});
    lancamento(QStringLiteral("C1"), 100, QStringLiteral("C"), QDate(2024, 3, 4), {{1, 10.375, 1}},
               {{QStringLiteral("Dt_Efefiva_E_S"), QDate(2024, 3, 4)}});
    FiltroMaisVendidos f;
    f.inicio = Dia1;
    f.fim = Dia31;
    const auto r = linhas(consultaMaisVendidos(f).abre());
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(txt(r[0], "DESCRICAO"), QStringLiteral("AGUA")); // 2 each: by name
    EXPECT_EQ(txt(r[1], "DESCRICAO"), QStringLiteral("DETERGENTE"));
    EXPECT_DOUBLE_EQ(num(r[0], "QTDDEVOLUCAO"), 0.125);
    // With two decimals this would become 10.38, and the return above 0.13.
    EXPECT_DOUBLE_EQ(num(r[0], "COMPRAS"), 10.375);
}

TEST_F(ResumosConsultas, MaisVendidosSemPromocaoSemFabricanteESemCliente)
{
    // A product without group, subgroup, supplier, manufacturer or promotion row, sold to a person
    // without a customer row; a product of every column with a promotion.
    insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 9}, {QStringLiteral("nmProduto"), QStringLiteral("AVULSO")},
                                      {QStringLiteral("vlPreco"), 3.0}, {QStringLiteral("nrQtdReal"), 1.0}});
    insere(QStringLiteral("ItePromocao"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("vlPreco"), 1.5},
                                          {QStringLiteral("dsPromocao"), QStringLiteral("S")}});
    insere(QStringLiteral("Regiao"), {{QStringLiteral("cdRegiao"), 7}, {QStringLiteral("dsRegiao"), QStringLiteral("NORTE")}});
    // Person 300 is the one buyer here placed in region 7; person 400 has no customer row and so
    // no region.
    zv::db::executa(db(), QStringLiteral("UPDATE Cliente SET cdRegiao = 7 WHERE cdPessoa = 300"));
    lancamento(QStringLiteral("V1"), 300, QStringLiteral("E"), QDate(2024, 3, 5), {{1, 2, 2}});
    lancamento(QStringLiteral("V2"), 400, QStringLiteral("E"), QDate(2024, 3, 6), {{9, 5, 3}, {1, 1, 2}});
    lancamento(QStringLiteral("G1"), 300, QStringLiteral("G"), QDate(2024, 3, 7), {{1, 1, 2}});

    // Takes the filter by value and sets the period on the copy, so the filters declared below
    // hold just the one criterion each examines.
    const auto rodar = [](FiltroMaisVendidos f) {
        f.inicio = Dia1;
        f.fim = Dia31;
        return linhas(consultaMaisVendidos(f).abre());
    };
    auto r = rodar({});
    // Product 9 must survive the lookups of group, supplier, manufacturer, promotion and customer,
    // so a missing row there may not drop a sale. It leads with 5 units against 3.
    ASSERT_EQ(coluna(r, "CODIGO"), (QStringList{QStringLiteral("9"), QStringLiteral("1")}));
    EXPECT_DOUBLE_EQ(num(r[0], "VENDA"), 5);
    // 2 units from V1 and 1 from V2. The returned unit is reported in its own column and is not
    // taken off the sales.
    EXPECT_DOUBLE_EQ(num(r[1], "VENDA"), 3);
    EXPECT_DOUBLE_EQ(num(r[1], "QTDDEVOLUCAO"), 1);
    EXPECT_DOUBLE_EQ(num(r[1], "VLVENDA"), 2); // promotions not asked

    struct Caso { const char* nome; FiltroMaisVendidos f; QStringList codigos; };
    FiltroMaisVendidos fab, forn, regiao, promo;
    fab.cdFabricante = 200;
    forn.cdFornecedor = 100;
    regiao.cdRegiao = 7;
    promo.precoPromocao = true;
    const Caso casos[] = {
        {"fabricante", fab, {QStringLiteral("1")}},
        {"fornecedor", forn, {QStringLiteral("1")}},
        {"região", regiao, {QStringLiteral("1")}},
    };
    // Product 9 has no manufacturer or supplier and was sold to a person without a region, so each
    // of these filters leaves product 1 alone.
    for (const Caso& c : casos)
        EXPECT_EQ(coluna(rodar(c.f), "CODIGO"), c.codigos) << c.nome;
    EXPECT_DOUBLE_EQ(num(rodar(regiao)[0], "VENDA"), 2); // only the sale to the customer of the region
    // Asking for promotion prices replaces the price but filters nothing: product 9 still comes
    // first, so product 1 stays at index 1.
    EXPECT_DOUBLE_EQ(num(rodar(promo)[1], "VLVENDA"), 1.5);

    EXPECT_EQ(filtrosMaisVendidos(QStringLiteral("<<TODOS>>"), QStringLiteral("<<TODOS>>"), QStringLiteral("BEBIDAS | 1"),
                                  QStringLiteral("sem código"), QStringLiteral("NORTE | 7")),
              QStringLiteral("Todos os Fabricantes, Todos os Fornecedores, Grupo: BEBIDAS, Todos os SubGrupos, Rota: NORTE"));
}

TEST_F(ResumosConsultas, DescontosComValorZeroEAcrescimo)
{
    // Creates a sale with one item, then sets the value, surcharge and discount of the launch
    // explicitly, so the percentage rests on exactly these three amounts.
    const auto nota = [&](const char* numero, double valor, double acrescimo, double desconto, Valores outros = {}) {
        lancamento(QString::fromLatin1(numero), 300, QStringLiteral("E"), QDate(2024, 3, 5), {{1, 1, valor}}, outros);
        zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET vlValor = :v, vlAcrescimo = :a, vlDesconto = :d WHERE dsLancamento = :l"),
                        {{"v", zv::Currency::deDouble(valor).paraVariant()}, {"a", zv::Currency::deDouble(acrescimo).paraVariant()},
                         {"d", zv::Currency::deDouble(desconto).paraVariant()}, {"l", QString::fromLatin1(numero)}});
    };
    nota("A5", 200, 0, 10);
    // 10 off 200 is 5 %, and the list goes by that. The surcharge of 4 does not lower the
    // percentage for the list, so B3 still reaches the 5 % limit.
    nota("B3", 200, 4, 10);
    nota("C0", 0, 0, 0);       // value 0: no percentage, the statement still runs
    nota("D4", 200, 0, 8);     // 4 %
    // Without a discount the sale stays out of the list even when the minimum is 0 %.
    nota("E0", 200, 0, 0);
    // Has the same figures as A5 but is derived from it, so it is left out; G5 likewise, for being
    // cancelled.
    nota("F5", 200, 0, 10, {{QStringLiteral("dsLancamento_1"), QStringLiteral("A5")}});
    nota("G5", 200, 0, 10, {{QStringLiteral("dsCancelado"), S}});
    nota("H5", 92, 0, 4.60);   // exactly 5 %: 4.6 × 100 / 92 is 4.999… in binary floating point
    nota("I4", 92, 0, 4.59);   // 4,989 %

    const auto lista = [&](double pct) {
        return coluna(linhas(consultaDescontosVendas(Dia1, Dia31, zv::Currency::deDouble(pct)).abre()), "dsLancamento");
    };
    // The minimum is inclusive: A5 has exactly 5 % and appears at 5 but not at 5.01. I4 has 4.989
    // %, so it enters at 4.98 and not at 4.99, and D4 with 4 % shows up just in the case of 0.
    const struct { double pct; QStringList lancamentos; } casos[] = {
        {5, {QStringLiteral("A5"), QStringLiteral("B3"), QStringLiteral("H5")}},
        {5.01, {}},
        {4.99, {QStringLiteral("A5"), QStringLiteral("B3"), QStringLiteral("H5")}},
        {4.98, {QStringLiteral("A5"), QStringLiteral("B3"), QStringLiteral("H5"), QStringLiteral("I4")}},
        {0, {QStringLiteral("A5"), QStringLiteral("B3"), QStringLiteral("D4"), QStringLiteral("H5"), QStringLiteral("I4")}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(lista(c.pct), c.lancamentos) << c.pct;

    using zv::Currency;
    // The net percentage does take the surcharge off: (10 - 4) × 100 / 200 = 3.
    EXPECT_DOUBLE_EQ(percentualLiquidoDesconto(Currency::deDouble(200), Currency::deDouble(4), Currency::deDouble(10)).toDouble(), 3);
    // With neither surcharge nor discount the result is an invalid variant, not 0; a value of zero
    // gives the same, since there is nothing to divide by.
    EXPECT_FALSE(percentualLiquidoDesconto(Currency::deDouble(200), Currency(), Currency()).isValid());
    EXPECT_FALSE(percentualLiquidoDesconto(Currency(), Currency(), Currency::deDouble(1)).isValid());
    EXPECT_FALSE(percentualTotalDesconto(Currency::deDouble(5), Currency()).isValid());
    // The first argument is the total after discount and the second the total before it: (400 -
    // 380) × 100 / 400 = 5.
    EXPECT_DOUBLE_EQ(percentualTotalDesconto(Currency::deDouble(380), Currency::deDouble(400)).toDouble(), 5);
}

TEST_F(ResumosConsultas, CartaoPercentuaisSomamCemNaBandeira)
{
    // Card brands are rows of Pessoa, which the sales refer to through cdConvenio.
    for (const auto& [cd, nome] : {std::pair{600, "VISA"}, std::pair{601, "MASTER"}})
        insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)},
                                         {QStringLiteral("Ser"), QStringLiteral("T")}});
    int n = 0;
    // Brand, salesman, payment type, installments, value, debit-credit of the cash row.
    const auto venda = [&](int cartao, int vendedor, int tipo, int parcelas, double valor, const char* dc = "C") {
        // The counter numbers the sales K1 to K5 in the order of the calls below, and the expected
        // lists rely on that order.
        const QString l = QStringLiteral("K%1").arg(++n);
        lancamento(l, 300, QStringLiteral("E"), QDate(2024, 3, 5), {},
                   {{QStringLiteral("cdConvenio"), cartao}, {QStringLiteral("cdComissao"), vendedor},
                    {QStringLiteral("cdTipoCartao"), tipo}, {QStringLiteral("nrParcelas"), parcelas}});
        // The cash row and the installment below carry the same launch, person, status and amount,
        // so the card reports find both sides of the sale.
        insere(QStringLiteral("Caixa"), {{QStringLiteral("dsLancamento"), l}, {QStringLiteral("cdPessoa"), 300},
                                        {QStringLiteral("dsStatus"), QStringLiteral("E")},
                                        {QStringLiteral("vlValor"), zv::Currency::deDouble(valor).paraVariant()},
                                        {QStringLiteral("dsDeb_Cred"), QString::fromLatin1(dc)},
                                        {QStringLiteral("dsExtenso"), QStringLiteral("Cartão")}});
        parcela(l, 300, QStringLiteral("E"), l + QStringLiteral("/1"), valor);
    };
    venda(600, 400, 1, 1, 100);
    venda(600, 400, 2, 1, 50);
    venda(600, 401, 1, 1, 250);     // another salesman of the same brand
    venda(600, 400, 1, 1, 999, "D"); // a debit row
    venda(601, 400, 4, 3, 30);

    FiltroVendasCartao f;
    f.inicio = Dia1;
    f.fim = Dia31;
    // Leaves K1 and K2 for VISA and K5 for MASTER. The base of each percentage must follow the
    // same filter: K1 and K2 are 150, but measured against all 400 of VISA's credits they would
    // add up to 37.5 % instead of 100 %.
    f.cdVendedor = 400;
    const auto r = linhas(consultaCartaoPorBandeira(f).abre());
    QMap<QString, double> somas;
    for (const auto& l : r)
        somas[txt(l, "NMCARTAO")] += num(l, "PERCENTUAL");
    // Checked before the loop, which would pass without testing anything if the query returned no
    // rows.
    EXPECT_EQ(somas.size(), 2);
    for (auto it = somas.cbegin(); it != somas.cend(); ++it)
        EXPECT_NEAR(it.value(), 100, 1e-9) << it.key().toStdString();
    EXPECT_EQ(coluna(r, "TIPOPGTO").first(), QStringLiteral("CRÉDITO VENCIMENTO"));

    double soma = 0;
    // Here the percentages of all rows together make 100, not those of each brand.
    for (const auto& l : linhas(consultaCartaoResumo(f).abre()))
        soma += num(l, "PERCENTUAL");
    EXPECT_NEAR(soma, 100, 1e-9);

    const auto vendas = linhas(consultaVendasCartao(f).abre());
    // K3 belongs to another salesman and K4 is the debit row.
    EXPECT_EQ(coluna(vendas, "DSLANCAMENTO"), (QStringList{QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K5")}));
    EXPECT_EQ(txt(vendas[0], "NMOPERADOR"), QStringLiteral("JOSE VENDEDOR"));
    // Code 0 switches the salesman filter off. K3 then joins K1 and K2, while the debit K4 stays
    // out.
    f.cdVendedor = 0;
    f.cdCartao = 600;
    EXPECT_EQ(linhas(consultaVendasCartao(f).abre()).size(), 3);
}

// A sale paid with two card slips of 50,00 in two installments: the list of card sales shows both
// slips once each, and its total is the 100,00 the summary by brand counts.
TEST_F(ResumosConsultas, CartaoDuasFichasDeMesmoValorNumaVenda)
{
    insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 600}, {QStringLiteral("nmPessoa"), QStringLiteral("VISA")},
                                     {QStringLiteral("Ser"), QStringLiteral("T")}});
    lancamento(QStringLiteral("K1"), 300, QStringLiteral("E"), QDate(2024, 3, 5), {},
               {{QStringLiteral("cdConvenio"), 600}, {QStringLiteral("cdComissao"), 400}, {QStringLiteral("cdTipoCartao"), 1},
                {QStringLiteral("nrParcelas"), 2}});
    // The two cash rows are identical in every column written here. Pairing them with both
    // installments by launch number would give four rows and 200, and merging equal rows would
    // leave one slip of 50.
    for (int i = 0; i < 2; ++i) {
        insere(QStringLiteral("Caixa"), {{QStringLiteral("dsLancamento"), QStringLiteral("K1")}, {QStringLiteral("cdPessoa"), 300},
                                        {QStringLiteral("dsStatus"), QStringLiteral("E")},
                                        {QStringLiteral("vlValor"), zv::Currency::deDouble(50).paraVariant()},
                                        {QStringLiteral("dsDeb_Cred"), QStringLiteral("C")}, {QStringLiteral("dsExtenso"), QStringLiteral("Cartão")}});
        parcela(QStringLiteral("K1"), 300, QStringLiteral("E"), QStringLiteral("K1/%1").arg(i + 1), 50);
    }
    FiltroVendasCartao f;
    f.inicio = Dia1;
    f.fim = Dia31;
    double lista = 0, bandeira = 0;
    const auto vendas = linhas(consultaVendasCartao(f).abre());
    for (const auto& l : vendas)
        lista += num(l, "VALOR");
    for (const auto& l : linhas(consultaCartaoPorBandeira(f).abre()))
        bandeira += num(l, "VALOR");
    EXPECT_EQ(vendas.size(), 2);
    EXPECT_DOUBLE_EQ(lista, 100);
    EXPECT_DOUBLE_EQ(lista, bandeira);
}

TEST_F(ResumosConsultas, ComparativoPorPagamentoDeixaAsAbertas)
{
    // The launch type decides the side of the comparison: 2 counts as income and 1 as expense.
    const Valores receita{{QStringLiteral("cdTipo"), 2}}, despesa{{QStringLiteral("cdTipo"), 1}};
    lancamento(QStringLiteral("R1"), 300, QStringLiteral("E"), QDate(2024, 3, 5), {}, receita);
    parcela(QStringLiteral("R1"), 300, QStringLiteral("E"), QStringLiteral("R1/1"), 100,
            {{QStringLiteral("vlAmortizado"), QStringLiteral("100.0000")}, {QStringLiteral("dtPagamento"), QDate(2024, 3, 10)},
             {QStringLiteral("dtVencimento"), QDate(2024, 3, 10)}});
    // Still open and due in April, so this installment counts by issue date but neither by payment
    // nor by due date.
    parcela(QStringLiteral("R1"), 300, QStringLiteral("E"), QStringLiteral("R1/2"), 60, {{QStringLiteral("dtVencimento"), QDate(2024, 4, 10)}});
    lancamento(QStringLiteral("P1"), 100, QStringLiteral("A"), QDate(2024, 3, 6), {}, despesa);
    // Paid with 35 plus a discount of 5, which settles the full 40.
    parcela(QStringLiteral("P1"), 100, QStringLiteral("A"), QStringLiteral("P1/1"), 40,
            {{QStringLiteral("vlAmortizado"), QStringLiteral("35.0000")}, {QStringLiteral("vlDesconto"), QStringLiteral("5.0000")},
             {QStringLiteral("dtPagamento"), QDate(2024, 3, 8)}});
    // Has neither a payment nor a due date, so it can be counted just through the issue date of
    // its launch.
    parcela(QStringLiteral("P1"), 100, QStringLiteral("A"), QStringLiteral("P1/2"), 40);

    // By issue date each installment of a March launch counts, paid or open: 100 + 60 of income
    // and 40 + 40 of expense.
    auto v = calculaComparativo(db(), DataComparativo::Emissao, Dia1, Dia31);
    EXPECT_EQ(v.receitas.formata(), QStringLiteral("160,00"));
    EXPECT_EQ(v.aReceber.formata(), QStringLiteral("60,00"));
    EXPECT_EQ(v.recebido.formata(), QStringLiteral("100,00"));
    EXPECT_EQ(v.despesas.formata(), QStringLiteral("80,00"));
    EXPECT_EQ(v.aPagar.formata(), QStringLiteral("40,00"));
    // The discount counts as settled, 35 + 5, so paid and still to pay add up to the expenses of
    // 80.
    EXPECT_EQ(v.pago.formata(), QStringLiteral("40,00"));
    v = calculaComparativo(db(), DataComparativo::Pagamento, Dia1, Dia31);
    // By payment date just the paid installments remain, so income drops to R1/1 and nothing is
    // left to receive.
    EXPECT_EQ(v.receitas.formata(), QStringLiteral("100,00"));
    EXPECT_EQ(v.aReceber.formata(), QStringLiteral("0,00"));
    EXPECT_EQ(v.despesas.formata(), QStringLiteral("40,00"));
    v = calculaComparativo(db(), DataComparativo::Vencimento, Dia1, Dia31);
    // R1/1 is due on 10 March and R1/2 on 10 April, outside the period.
    EXPECT_EQ(v.receitas.formata(), QStringLiteral("100,00"));
}
