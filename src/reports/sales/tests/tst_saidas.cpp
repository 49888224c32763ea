// The synthetic and analytic outgoing queries and the sales per hour, on a fixture month.
#include "LojaTeste.h"
#include "reports/sales/analitico/SaidasAnaliticas.h"
#include "reports/sales/horario/VendasHora.h"
#include "reports/sales/sintetico/SinteticoSaidas.h"

#include <QSet>
#include <tuple>

using namespace zv::relvendas;

// Runs the outgoing report queries over launches seeded in March 2026 and compares what they
// return with the launches that should count. Each test writes launches through saida, takes a
// March filter from sintetico or analitico, adjusts it and reduces the rows to quantities per
// product or to a set of launch numbers. Quantities are chosen so that a wrong sum points to the
// launch behind it. Titles, selection lines and warnings are checked beside the queries, and the
// last test groups analytic rows into the bars of an hourly chart.
class Saidas : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        insere(QStringLiteral("Aliquotas"), {{QStringLiteral("dsCodTributacao"), QStringLiteral("T1")},
                                             {QStringLiteral("dsFlag"), QStringLiteral("T")}, {QStringLiteral("vlValor"), 18.0}});
        // The update has no condition and reaches only rows already there, so it has to follow the
        // seeding of the products.
        zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsCodtributacao = 'T1'"));
    }

    // A launch of customer 300 in March 2026 with one item of `produto`; `momento` is its time of
    // issue on the day, `outros` further launch columns.
    void saida(const QString& numero, const QString& status, int dia, int produto, double qtd, Valores outros = {},
               const QString& cfopItem = {}, QTime momento = QTime(10, 0))
    {
        // The 2 is the unit price of every item written here, so the value of a launch is twice
        // its quantity.
        lancamento(numero, 300, status, QDate(2026, 3, dia), {{produto, qtd, 2}}, outros);
        // The moment is stored apart from the issue date, which lets tests vary the hour alone.
        // COALESCE keeps a number of instalments passed in `outros`, even 0, and fills in 1 where
        // there is none. Rows are found by number only, so a test must not reuse one.
        zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dtDataHora = :m, nrParcelas = COALESCE(nrParcelas, 1) "
                                             "WHERE dsLancamento = :l"),
                        {{"m", QDateTime(QDate(2026, 3, dia), momento)}, {"l", numero}});
        // This sets the CFOP of the item; the launch has its own, passed through `outros`, and the
        // two may differ.
        if (!cfopItem.isEmpty())
            zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET dsCFOP = :c WHERE dsLancamento = :l"),
                            {{"c", cfopItem}, {"l", numero}});
    }

    // The launches a statement lists (its dsLancamento column) or, for the synthetic one, the
    // quantity per product code.
    QSet<QString> lancamentos(const ConsultaPreparada& c)
    {
        // A set drops order and repetition, so a launch that comes back in several rows still
        // appears once.
        QSet<QString> r;
        for (const auto& l : linhas(c.abre()))
            r << txt(l, "dsLancamento");
        return r;
    }
    // Quantities of one product are added over all its rows, so the result does not depend on how
    // a layout splits them. A product that is not returned has no key, and comparing whole maps
    // therefore also catches unwanted products.
    QMap<int, double> quantidades(const ConsultaPreparada& c)
    {
        QMap<int, double> r;
        for (const auto& l : linhas(c.abre()))
            r[l.value(QStringLiteral("cdproduto")).toInt()] += num(l, "Quantidade");
        return r;
    }
    // The period covers March with both end days; fields not set here keep their defaults.
    static FiltroSinteticoSaidas sintetico(int layout, int tipo)
    {
        FiltroSinteticoSaidas f;
        f.layout = layout;
        f.tipo = tipo;
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 31);
        return f;
    }
    // Type 10, the default, is the one titled for orders and the electronic invoices; tests of
    // other types change it afterwards.
    static FiltroSaidasAnaliticas analitico(int tipo = 10)
    {
        FiltroSaidasAnaliticas f;
        f.tipo = tipo;
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 31);
        return f;
    }
};

TEST_F(Saidas, SinteticoTodasAsSaidas)
{
    // Product 1 leaves once by every outgoing kind (quantity 1 each); the others must not count.
    int n = 0;
    // Eleven kinds of one unit each give the 11 expected for product 1. The days run from 2 to 12,
    // so the "E" launch is the only one on 2 March, which the hour cases below use.
    for (const char* s : {"E", "X", "F", "M", "H", "I", "J", "K", "L", "3", "R"})
        saida(QStringLiteral("S") + QString::fromLatin1(s), QString::fromLatin1(s), 2 + n++ % 20, 1, 1);
    // A quantity of 100 makes a launch that slips in stand out against the expected 11.
    saida(QStringLiteral("CANC"), QStringLiteral("E"), 5, 1, 100, {{QStringLiteral("dsCancelado"), QStringLiteral("S")}});
    saida(QStringLiteral("COMPRA"), QStringLiteral("C"), 5, 1, 100);
    saida(QStringLiteral("FORA"), QStringLiteral("E"), 5, 1, 100);
    // saida writes only March dates, so the issue date is moved afterwards to the day after the
    // period. The launch's moment stays on 5 March, which means the period must be tested on the
    // issue date.
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dtEmissao = :d WHERE dsLancamento = 'FORA'"), {{"d", QDate(2026, 4, 1)}});
    // An NF-e made from a coupon: the coupon (G, kept) and the invoice that names it.
    saida(QStringLiteral("CUPOM"), QStringLiteral("E"), 20, 3, 2, {{QStringLiteral("dsCancelado"), QStringLiteral("G")}});
    saida(QStringLiteral("NOTA"), QStringLiteral("E"), 21, 3, 5, {{QStringLiteral("dsLancamento_1"), QStringLiteral("CUPOM")},
                                                                  {QStringLiteral("dsCancelado"), QStringLiteral("D")}});

    FiltroSinteticoSaidas f = sintetico(2, 0);
    EXPECT_EQ(tituloSinteticoSaidas(f), QStringLiteral("Todas as Saídas"));
    // Product 3 adds the coupon's 2 and the invoice's 5.
    EXPECT_EQ(quantidades(consultaSinteticoSaidas(f)), (QMap<int, double>{{1, 11}, {3, 7}}));
    // "Only the last movement": the launch that names another is left out.
    f.ultimaMovimentacao = true;
    // The invoice's 5 drop out and the coupon's 2 remain.
    EXPECT_EQ(quantidades(consultaSinteticoSaidas(f)), (QMap<int, double>{{1, 11}, {3, 2}}));
    // "Cliente e Grupo" leaves out every launch with a cancellation mark, G and D included.
    f = sintetico(14, 0);
    // In this layout codigo is the customer and codigo2 the group. The filter was rebuilt just
    // above, so the last-movement option is off again and cannot explain the missing product.
    f.codigo = 300;
    f.codigo2 = 1;
    EXPECT_EQ(quantidades(consultaSinteticoSaidas(f)), (QMap<int, double>{{1, 11}}));
    // The names are given in lower case and expected in capitals; no query is run for this line.
    EXPECT_EQ(linhaSelecaoSinteticoSaidas(FiltroSinteticoSaidas{.layout = 14, .nome = QStringLiteral("cliente um"),
                                                                .nome2 = QStringLiteral("bebidas")}),
              QStringLiteral("Cliente: CLIENTE UM Grupo: BEBIDAS"));
    // With hours: the issue day and the launch's moment between the two typed minutes.
    for (const auto& [de, ate, esperado] : {std::tuple{"08:00", "12:00", QMap<int, double>{{1, 1}}},
                                            std::tuple{"10:01", "12:00", QMap<int, double>{}}}) {
        f = sintetico(2, 0);
        // On this day there is one launch, at 10:00: the range from 08:00 takes it and the one
        // from 10:01 misses it by a minute.
        f.inicio = f.fim = QDate(2026, 3, 2);
        f.comHora = true;
        f.hora1 = QString::fromLatin1(de);
        f.hora2 = QString::fromLatin1(ate);
        EXPECT_EQ(quantidades(consultaSinteticoSaidas(f)), esperado) << de;
    }
    // The filter left by the last pass still has its hours switched on, so the malformed start is
    // read. The error comes while the query is being built, before anything is opened.
    f.hora1 = QStringLiteral("8h");
    EXPECT_THROW(consultaSinteticoSaidas(f), zv::Erro);
    // The value of layouts 2 and 16 is the sold-value function's; one row per product.
    const auto linhasValor = linhas(consultaSinteticoSaidas(sintetico(16, 0)).abre());
    ASSERT_EQ(linhasValor.size(), 2);
    // Adding both rows makes the check independent of their order: 18 units at 2 each give 36.
    EXPECT_DOUBLE_EQ(num(linhasValor[0], "Valor") + num(linhasValor[1], "Valor"), 2 * (11 + 7));
}

TEST_F(Saidas, SinteticoDevolucaoComESemCfop)
{
    saida(QStringLiteral("DV1"), QStringLiteral("M"), 3, 1, 1, {}, QStringLiteral("5202"));
    saida(QStringLiteral("DV2"), QStringLiteral("M"), 4, 3, 2, {}, QStringLiteral("5411"));
    // DV3 names DV2 as its source and has a different product from the others, so its presence
    // shows in the key 4.
    saida(QStringLiteral("DV3"), QStringLiteral("M"), 5, 4, 4, {{QStringLiteral("dsLancamento_1"), QStringLiteral("DV2")}},
          QStringLiteral("5202"));
    struct Caso {
        QString cfop;
        QMap<int, double> esperado;
        QString titulo;
    };
    // Without a CFOP, DV3 is left out for naming another launch, while DV1 and DV2 count. With
    // 5202 the item's CFOP decides: DV2 goes, DV3 counts despite its source, and the title carries
    // the code.
    for (const Caso& c : {Caso{QString(), {{1, 1}, {3, 2}}, QStringLiteral("Saída Devolução Fornecedor")},
                          Caso{QStringLiteral("5202"), {{1, 1}, {4, 4}}, QStringLiteral("Saída Devolução Fornecedor CFOP - > 5202")}}) {
        FiltroSinteticoSaidas f = sintetico(2, 7);
        f.cfop = c.cfop;
        EXPECT_EQ(quantidades(consultaSinteticoSaidas(f)), c.esperado) << c.cfop.toStdString();
        EXPECT_EQ(tituloSinteticoSaidas(f), c.titulo);
    }
    // Layouts 12 and 15 each ask for their own missing choice; an empty text means there is
    // nothing to warn about, as for layout 2.
    EXPECT_EQ(avisoSelecaoSaidas(12, true, false), QStringLiteral("Favor selecionar um Vendedor!"));
    EXPECT_EQ(avisoSelecaoSaidas(15, false, false), QStringLiteral("Favor selecionar uma Filial!"));
    EXPECT_TRUE(avisoSelecaoSaidas(2, false, false).isEmpty());
}

TEST_F(Saidas, SinteticoOutrasSaidasPorFilial)
{
    // Other outgoing launches of the branch (person 300): by branch the launch counts while it is
    // not cancelled and no other launch takes its place, whatever further mark it carries.
    saida(QStringLiteral("H1"), QStringLiteral("H"), 3, 1, 1);
    saida(QStringLiteral("R3"), QStringLiteral("3"), 3, 1, 2);
    // The quantities double from one launch to the next (1, 2, 4, 8, 16), so any sum can be traced
    // to exactly one set of launches.
    saida(QStringLiteral("HG"), QStringLiteral("H"), 4, 3, 4, {{QStringLiteral("dsCancelado"), QStringLiteral("G")}});
    saida(QStringLiteral("HS"), QStringLiteral("H"), 5, 4, 8, {{QStringLiteral("dsCancelado"), QStringLiteral("S")}});
    saida(QStringLiteral("HV"), QStringLiteral("H"), 6, 4, 16, {{QStringLiteral("dsLancamento_1"), QStringLiteral("H1")}});
    struct Caso {
        int layout;
        QMap<int, double> esperado;
        QString titulo;
    };
    // Both layouts count H1 and R3, giving 3, and neither counts the cancelled HS. Layout 15 takes
    // HG with its mark and drops HV, which names H1; layout 0 does the opposite. The title changes
    // with the layout although the type is the same.
    for (const Caso& c : {Caso{15, {{1, 3}, {3, 4}}, QStringLiteral("Saídas Consumo")},
                          Caso{0, {{1, 3}, {4, 16}}, QStringLiteral("Outras Saídas")}}) {
        FiltroSinteticoSaidas f = sintetico(c.layout, 3);
        f.codigo = 300;
        EXPECT_EQ(quantidades(consultaSinteticoSaidas(f)), c.esperado) << c.layout;
        EXPECT_EQ(tituloSinteticoSaidas(f), c.titulo);
    }
}

// A shelf, launch or series typed in another case or without its accents names the stored one.
TEST_F(Saidas, SinteticoTextosDigitadosEmOutraCaixa)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET dsPrateleira = 'CORREDOR É2' WHERE cdProduto = 1"));
    saida(QStringLiteral("AB12"), QStringLiteral("E"), 3, 1, 1, {{QStringLiteral("dsSerie"), QStringLiteral("D1")}});
    // This launch matches none of the typed texts, so a filter that was ignored would add product
    // 3 to the result.
    saida(QStringLiteral("CD34"), QStringLiteral("E"), 4, 3, 2);
    struct Caso {
        int layout;
        const char* lancamento;
        const char* serie;
    };
    for (const Caso& c : {Caso{16, "corredor e2", ""}, Caso{2, "ab12", ""}, Caso{2, "", "d1"}}) {
        FiltroSinteticoSaidas f = sintetico(c.layout, 1);
        // Layout 16 receives the shelf in the same field that carries the launch number in layout
        // 2.
        f.lancamento = QString::fromUtf8(c.lancamento);
        f.serie = QString::fromUtf8(c.serie);
        EXPECT_EQ(quantidades(consultaSinteticoSaidas(f)), (QMap<int, double>{{1, 1}})) << c.lancamento << c.serie;
    }
}

TEST_F(Saidas, AnaliticoPadraoEFiltrosDaGrade)
{
    saida(QStringLiteral("V1"), QStringLiteral("E"), 3, 1, 1);
    // The zero instalments survive the COALESCE in saida; the launch must still be listed, in line
    // with the "SEM FINANCEIRO" note in the filter text.
    saida(QStringLiteral("P1"), QStringLiteral("F"), 4, 3, 1, {{QStringLiteral("nrParcelas"), 0}});
    saida(QStringLiteral("X1"), QStringLiteral("X"), 5, 1, 1);
    saida(QStringLiteral("VC"), QStringLiteral("E"), 6, 1, 1, {{QStringLiteral("dsCancelado"), QStringLiteral("S")}});
    saida(QStringLiteral("V4"), QStringLiteral("E"), 7, 4, 1);
    saida(QStringLiteral("V5"), QStringLiteral("E"), 8, 2, 1);

    FiltroSaidasAnaliticas f = analitico();
    auto r = consultaSaidasAnaliticas(f);
    EXPECT_EQ(r.filtros, QStringLiteral(" + NFE SEM FINANCEIRO, COM SERVICO"));
    // VC is missing because it is cancelled, X1 because type 10 does not include status X.
    EXPECT_EQ(lancamentos(r.consulta), (QSet<QString>{"V1", "P1", "V4", "V5"}));
    EXPECT_EQ(tituloSaidaAnalitica(10), QStringLiteral("Saidas Pedido, NF-e, NFC-e, NFS-e "));

    // Two product rows and one group row: (product 1 or 4) and group 2.
    f.linhas = {{QStringLiteral("Produto"), QStringLiteral("1"), QStringLiteral("ÁGUA")},
                {QStringLiteral("Grupo"), QStringLiteral("2"), QStringLiteral("LIMPEZA")},
                {QStringLiteral("Produto"), QStringLiteral("4"), QStringLiteral("DETERGENTE")},
                {QStringLiteral("Região"), QString(), QStringLiteral("sem código")}};
    r = consultaSaidasAnaliticas(f);
    // Rows of one kind are alternatives and different kinds must all hold: the products allow V1
    // and V4, and the group keeps V4. The region row has no code, so it neither filters nor shows
    // up in the text.
    EXPECT_EQ(lancamentos(r.consulta), QSet<QString>{"V4"});
    // The text gathers the rows by kind, so both products come before the group that stood between
    // them, and accents are dropped (ÁGUA becomes AGUA).
    EXPECT_EQ(r.filtros, QStringLiteral("PRODUTO: AGUA, PRODUTO: DETERGENTE, GRUPO: LIMPEZA,  + NFE SEM FINANCEIRO, COM SERVICO"));
    // A description with a double quote and an ampersand prints as typed: only accents go.
    f.linhas = {{QStringLiteral("Produto"), QStringLiteral("1"), QStringLiteral("TV 32\" P&B")}};
    EXPECT_EQ(consultaSaidasAnaliticas(f).filtros,
              QStringLiteral("PRODUTO: TV 32\" P&B,  + NFE SEM FINANCEIRO, COM SERVICO"));
}

TEST_F(Saidas, AnaliticoValoresDigitadosEPeriodo)
{
    saida(QStringLiteral("DV1"), QStringLiteral("M"), 3, 1, 1, {{QStringLiteral("dsCFOP"), QStringLiteral("5202")}},
          QStringLiteral("5202"));
    saida(QStringLiteral("DV2"), QStringLiteral("M"), 4, 1, 1, {{QStringLiteral("dsCFOP"), QStringLiteral("5411")}},
          QStringLiteral("5411"));
    // H1 to H4 sit on both sides of the limits 08:00 and 12:30. The closing minute counts whole:
    // 12:30:59 is inside and 12:31:00 is outside.
    saida(QStringLiteral("H1"), QStringLiteral("E"), 5, 1, 1, {}, {}, QTime(7, 59, 59));
    saida(QStringLiteral("H2"), QStringLiteral("E"), 5, 1, 1, {}, {}, QTime(8, 0, 0));
    saida(QStringLiteral("H3"), QStringLiteral("E"), 5, 1, 1, {}, {}, QTime(12, 30, 59));
    saida(QStringLiteral("H4"), QStringLiteral("E"), 5, 1, 1, {}, {}, QTime(12, 31, 0));
    saida(QStringLiteral("CA1"), QStringLiteral("E"), 6, 1, 1, {{QStringLiteral("dsCFOP"), QStringLiteral("5102")},
                                                                {QStringLiteral("dsCancelado"), QStringLiteral("S")}},
          QStringLiteral("5102"));
    // Launch and item disagree here: the item has 5102 but the launch 5405. A search for 5102 that
    // looked only at items would wrongly return CA2 along with CA1.
    saida(QStringLiteral("CA2"), QStringLiteral("E"), 6, 1, 1, {{QStringLiteral("dsCFOP"), QStringLiteral("5405")},
                                                                {QStringLiteral("dsCancelado"), QStringLiteral("S")}},
          QStringLiteral("5102"));
    // A hospital launch issued in March whose material was used in February.
    saida(QStringLiteral("PAC"), QStringLiteral("E"), 10, 1, 1, {{QStringLiteral("cdPaciente"), 300},
                                                                {QStringLiteral("dtMaterial"), QDate(2026, 2, 10)}});

    // Each case edits a fresh March filter through `ajusta` and names the launches it must find;
    // an empty set means none.
    struct Caso {
        const char* nome;
        std::function<void(FiltroSaidasAnaliticas&)> ajusta;
        QSet<QString> esperado;
    };
    const Caso casos[] = {
        // The typed CFOP is bound to the launch's CFOP condition as well.
        {"devolucao com CFOP", [](auto& f) { f.tipo = 7; f.cfop = QStringLiteral("5202"); }, {"DV1"}},
        {"cancelada com CFOP", [](auto& f) { f.tipo = 11; f.cfop = QStringLiteral("5102"); }, {"CA1"}},
        {"horas", [](auto& f) {
             f.inicio = f.fim = QDate(2026, 3, 5);
             f.comHora = true;
             f.hora1 = QStringLiteral("08:00");
             f.hora2 = QStringLiteral("12:30");
         }, {"H2", "H3"}},
        // A launch with "Paciente" chosen: the material-date condition has its period bound.
        {"lancamento e material", [](auto& f) {
             f.lancamento = QStringLiteral("PAC");
             f.filtroPaciente = true;
             f.porMaterial = true;
             f.inicio = QDate(2026, 2, 1);
             f.fim = QDate(2026, 2, 28);
         }, {"PAC"}},
        {"lancamento e material fora", [](auto& f) {
             // The period stays in March here, when PAC was issued, but its material date is 10
             // February. The empty result shows that the material date, not the issue date, is
             // compared.
             f.lancamento = QStringLiteral("PAC");
             f.filtroPaciente = true;
             f.porMaterial = true;
         }, {}},
        {"lancamento sem periodo", [](auto& f) { f.lancamento = QStringLiteral("PAC"); f.inicio = f.fim = QDate(2020, 1, 1); }, {"PAC"}},
        // A quote in a typed value is data, not SQL.
        {"aspas", [](auto& f) { f.lancamento = QStringLiteral("X' OR '1'='1"); }, {}},
        // With hours the day-only dates (emission, material) still take their days whole: a
        // one-day run lists that day's launches; only the launch's moment honours the hours.
        {"cancelada pela emissao com horas", [](auto& f) {
             f.tipo = 11;
             f.cfop = QStringLiteral("5102");
             f.inicio = f.fim = QDate(2026, 3, 6);
             f.comHora = true;
             // Both cancelled launches were made at 10:00, but the issue date has no time of day;
             // compared with 08:00 it would count as midnight and CA1 would be lost.
             f.hora1 = QStringLiteral("08:00");
             f.hora2 = QStringLiteral("18:00");
         }, {"CA1"}},
        {"lancamento e material com horas", [](auto& f) {
             f.lancamento = QStringLiteral("PAC");
             f.filtroPaciente = true;
             f.porMaterial = true;
             // The material date equals the single day of the period, while the launch's own
             // moment is a month later, so neither the hours nor that moment may exclude PAC.
             f.inicio = f.fim = QDate(2026, 2, 10);
             f.comHora = true;
             f.hora1 = QStringLiteral("08:00");
             f.hora2 = QStringLiteral("18:00");
         }, {"PAC"}},
    };
    for (const Caso& c : casos) {
        FiltroSaidasAnaliticas f = analitico();
        c.ajusta(f);
        // In all these cases the material question depends on the patient filter alone, whatever
        // the type, launch or hours.
        EXPECT_EQ(perguntaMaterial(f), f.filtroPaciente) << c.nome;
        EXPECT_EQ(lancamentos(consultaSaidasAnaliticas(f).consulta), c.esperado) << c.nome;
    }
    FiltroSaidasAnaliticas f = analitico();
    f.comHora = true;
    // The form of the hour is right but its value is out of range; the end is valid, so the start
    // must be what raises the error.
    f.hora1 = QStringLiteral("25:00");
    f.hora2 = QStringLiteral("12:00");
    EXPECT_THROW(consultaSaidasAnaliticas(f), zv::Erro);
}

TEST_F(Saidas, VendasPorHora)
{
    // Sales at 9, 10 (two, at different moments) and 11 o'clock; one launch of two items counts once.
    saida(QStringLiteral("A"), QStringLiteral("E"), 3, 1, 1, {}, {}, QTime(9, 10));
    saida(QStringLiteral("B"), QStringLiteral("E"), 3, 1, 2, {}, {}, QTime(10, 5));
    saida(QStringLiteral("C"), QStringLiteral("E"), 4, 3, 1, {}, {}, QTime(10, 45));
    // The last second before noon still belongs to the 11 o'clock bar, since the hour is cut and
    // not rounded.
    saida(QStringLiteral("D"), QStringLiteral("E"), 5, 4, 1, {}, {}, QTime(11, 59, 59));
    // The second item is inserted directly because saida would write another launch. It adds 3 x 2
    // = 6 to D's value and nothing to the number of sales.
    insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QStringLiteral("D")}, {QStringLiteral("cdPessoa"), 300},
                                       {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdIteLcto"), QStringLiteral("2")},
                                       {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), 3.0},
                                       {QStringLiteral("vlUnitario"), 2.0}});
    FiltroSaidasAnaliticas f = analitico();
    f.grafico = true;
    // The rows are read once and then grouped twice, by count and by value, so both charts
    // describe the same data.
    const auto q = consultaSaidasAnaliticas(f).consulta.abre();
    const zv::rel::Dados linhas = zv::rel::Dados::deConsulta(*q);

    // The flag picks what a bar measures: false counts launches, true adds their values.
    const VendasPorHora porQtd = vendasPorHora(linhas, false);
    EXPECT_EQ(porQtd.rotulos.size(), 24);
    double soma = 0;
    for (int h = 0; h < 24; ++h) {
        // Bars between 9 and 11 must be filled and the other hours must stay at zero, yet present.
        EXPECT_EQ(porQtd.valores[h] != 0, h >= 9 && h <= 11) << h;
        // The percentage is the second line of the label: "10H\n50,00%" gives "50,00%", then
        // "50,00" without the sign, and with a point instead of the comma it converts to 50.
        soma += porQtd.rotulos[h].section(QLatin1Char('\n'), 1).chopped(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    // The shares are 25, 50 and 25; the tolerance leaves room for labels rounded to two decimals.
    EXPECT_NEAR(soma, 100, 0.011);
    EXPECT_EQ(porQtd.valores[10], 2);
    EXPECT_EQ(porQtd.rotulos[10], QStringLiteral("10H\n50,00%"));
    EXPECT_EQ(porQtd.tituloEixo, QStringLiteral("Número de Vendas (4)"));
    const VendasPorHora porValor = vendasPorHora(linhas, true);
    // D's first item is worth 2 and its second 6. With 2 at nine o'clock and 4 + 2 at ten, the
    // axis total is 16,00.
    EXPECT_DOUBLE_EQ(porValor.valores[11], 2 + 6);
    EXPECT_EQ(porValor.tituloEixo, QStringLiteral("Valor Total de Vendas (16,00)"));

    // Nothing sold: 24 bars at 0,00 %, no division by zero.
    const VendasPorHora vazio = vendasPorHora(zv::rel::Dados({QStringLiteral("dtDataHora"), QStringLiteral("vlValor")}), true);
    EXPECT_EQ(vazio.rotulos.size(), 24);
    for (const QString& r : vazio.rotulos)
        EXPECT_TRUE(r.endsWith(QStringLiteral("\n0,00%"))) << r.toStdString();
    EXPECT_EQ(vazio.tituloEixo, QStringLiteral("Valor Total de Vendas (0,00)"));
}
