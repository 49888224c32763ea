// ABC curves by product and by grouping, sales positioning and profitability: the report
// routines on both engines and the arithmetic of their prints.
#include "LojaTeste.h"
#include "reports/sales/abc/VendasAbc.h"
#include "reports/sales/abc/VendasAbcGrupo.h"
#include "reports/sales/abc/Lucro.h"
#include "reports/sales/abc/PosicionamentoVendas.h"
#include "reports/sales/analitico/SaidasAnaliticas.h"
#include "reports/sales/resumos/EntradasAnalitico.h"
#include "reports/sales/sintetico/SinteticoSaidas.h"
#include "platform/core/Erro.h"

#include <functional>

using namespace zv::relvendas;
using zv::Currency;

namespace {

// Expected amounts are built as the same Currency type the query results are read into, so the
// equality checks compare decimal amounts and not doubles.
Currency reais(double v)
{
    return Currency::paraQuatroCasas(v);
}

} // namespace

// Fixture that runs the report queries against the test shop's database. A test fills a filter, a
// routine such as SP_CURVA_ABC turns it into a ConsultaPreparada, and roda() creates and executes
// that on db(). total() then reads one amount and linhas() a whole column, so a test can check
// that the lines add up to the total a separate query gives.
class RotinasAbc : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        insere(QStringLiteral("TpCliente"), {{QStringLiteral("cdCodigo"), 1}, {QStringLiteral("nmTipo"), QStringLiteral("VAREJO")}});
        insere(QStringLiteral("Regiao"), {{QStringLiteral("cdRegiao"), 1}, {QStringLiteral("dsRegiao"), QStringLiteral("CENTRO")}});
        // The UPDATE has no WHERE, so it gives type 1 and region 1 to each customer stored so far.
        // It has to stay after the seeding, since it cannot reach customers inserted later.
        zv::db::executa(db(), QStringLiteral("UPDATE Cliente SET cdCodigo = 1, cdRegiao = 1"));
    }

    // A sale of May 2023 at a time of day, to customer 300 by salesman 400, one installment.
    void venda(const QString& numero, int dia, int hora, std::initializer_list<Item> itens, int pessoa = 300, int parcelas = 1,
               const QVariant& cancelado = {})
    {
        // The sale's date goes in without a time, and the hour travels separately in dtDataHora,
        // the value the hour filters are tested with. Zero installments make a sale without
        // financial entries, which semFinanceiro = false leaves out. The default null in
        // dsCancelado stands for a sale that was not cancelled.
        lancamento(numero, pessoa, QStringLiteral("E"), QDate(2023, 5, dia), itens,
                   {{QStringLiteral("dtDataHora"), QDateTime(QDate(2023, 5, dia), QTime(hora, 0))},
                    {QStringLiteral("nrParcelas"), parcelas}, {QStringLiteral("cdComissao"), 400},
                    {QStringLiteral("dsCancelado"), cancelado}, {QStringLiteral("AIDF"), QStringLiteral("0.00")}});
    }

    // Products 1, 3, 4 and 2 selling 50,00, 30,00, 15,00 and 5,00 in the morning of May 2023.
    void semeiaCurva()
    {
        // An item is product, quantity and price, so A1 is 10 × 5,00 = 50,00 and A2 is 3 × 10,00
        // plus 1 × 15,00. The four products add up to 100,00, which makes each product's amount
        // equal to its percentage share. Tests that add sales count from this 100,00.
        venda(QStringLiteral("A1"), 2, 9, {{1, 10, 5}});
        venda(QStringLiteral("A2"), 3, 10, {{3, 3, 10}, {4, 1, 15}});
        venda(QStringLiteral("A3"), 4, 11, {{2, 1, 5}});
    }

    // The query comes back executed but not yet on a row: callers must call proxima() before
    // reading a value, and a false from it means there are no rows left.
    std::unique_ptr<zv::db::Consulta> roda(const ConsultaPreparada& c) { auto q = c.cria(db()); q->executa(); return q; }
    Currency total(const ConsultaPreparada& c, const QString& coluna = QStringLiteral("Total"))
    {
        // Reads just the first row, which suits the one-row totals. A query without rows gives a
        // zero amount, so "nothing found" and "sums to zero" look the same to the caller.
        auto q = roda(c);
        return q->proxima() ? Currency::deVariant(q->valor(coluna)) : Currency();
    }
    // The lines' values in order.
    QList<Currency> linhas(const ConsultaPreparada& c, const QString& coluna)
    {
        QList<Currency> l;
        auto q = roda(c);
        while (q->proxima())
            l << Currency::deVariant(q->valor(coluna));
        return l;
    }
    // Adds the exact amounts with Currency arithmetic, without rounding in between, so the result
    // can be compared for equality with a total summed by the database.
    static Currency soma(const QList<Currency>& l)
    {
        Currency s;
        for (Currency v : l)
            s = s + v;
        return s;
    }
    // Sets the period and leaves the other options at their defaults. Each call returns a new
    // filter, so a case that changes its own leaves the next one unaffected.
    static FiltroCurvaAbc maio()
    {
        FiltroCurvaAbc f;
        f.inicio = QDate(2023, 5, 1);
        f.fim = QDate(2023, 5, 31);
        return f;
    }
};

// Follows the curve from query to print: the total is read first, the lines come in descending
// value, and each line's running share decides its class. With 50, 30, 15 and 5 out of 100 the
// running shares are 50, 80, 95 and 100, giving A, B, C and C.
TEST_F(RotinasAbc, CurvaPorProdutoClassesECores)
{
    semeiaCurva();
    // Registers 4 as similar to 3. The "#" is expected on product 3, the cdproduto side of the
    // row, and not on product 4, which is just named as the similar one.
    insere(QStringLiteral("ProdutoSimilar"), {{QStringLiteral("cdproduto"), 3}, {QStringLiteral("cdsimilar"), 4}});
    const FiltroCurvaAbc f = maio();
    const Currency t = total(consultaTotalCurvaAbc(f));
    ASSERT_EQ(t, reais(100));

    auto q = roda(SP_CURVA_ABC(f));
    // The accumulator needs the grand total before the first line, and then the lines in the order
    // they print, because each call to proxima() adds that line's share to what came before.
    CurvaAcumulada curva(t);
    QStringList acumulados, codigos, similares;
    QList<ClasseAbc> classes;
    while (q->proxima()) {
        const PassoCurva p = curva.proxima(Currency::deVariant(q->valor(QStringLiteral("valor"))));
        // The running share is a whole number of hundredths of a percent: 5000 is written as
        // "50,00". Keeping integers avoids drift while shares are added.
        acumulados << CurvaAcumulada::formataCentesimos(p.acumulado);
        codigos << q->valor(QStringLiteral("codigo")).toString();
        similares << q->valor(QStringLiteral("similar")).toString();
        classes << p.classe;
    }
    EXPECT_EQ(codigos, (QStringList{"1", "3", "4", "2"}));
    EXPECT_EQ(acumulados, (QStringList{"50,00", "80,00", "95,00", "100,00"}));
    EXPECT_EQ(classes, (QList<ClasseAbc>{ClasseAbc::A, ClasseAbc::B, ClasseAbc::C, ClasseAbc::C}));
    EXPECT_EQ(similares, (QStringList{"", "#", "", ""}));
    EXPECT_EQ(corClasseAbc(ClasseAbc::A), QColor(0, 0, 128));
    EXPECT_EQ(corClasseAbc(ClasseAbc::B), QColor(0, 128, 0));
    EXPECT_EQ(corClasseAbc(ClasseAbc::C), QColor(Qt::black));

    // The running share is the sum of the printed two-decimal shares: three thirds print 33,33 each.
    CurvaAcumulada tercos(reais(3));
    // One third is 33,333… %, rounded to 3333 hundredths for each line, and 3 × 3333 = 9999. The
    // last line therefore shows 99,99 and is not forced up to 100,00.
    tercos.proxima(reais(1));
    tercos.proxima(reais(1));
    EXPECT_EQ(CurvaAcumulada::formataCentesimos(tercos.proxima(reais(1)).acumulado), QStringLiteral("99,99"));
    // A share of 2/3 prints 66,67 (halves away from zero).
    EXPECT_EQ(CurvaAcumulada::participacao(reais(2), reais(3)), 6667);
}

// The product lines cover exactly the sales the screen's total counts, whatever the options:
// the shares of a full run add up to 100 before rounding.
TEST_F(RotinasAbc, LinhasDoProdutoCobremOTotal)
{
    semeiaCurva();
    // A case adds its own sales through semeia, changes a fresh May filter through filtro, and
    // names the total expected on top of the 100,00 already seeded by semeiaCurva().
    struct Caso {
        const char* nome;
        std::function<void()> semeia;
        std::function<void(FiltroCurvaAbc&)> filtro;
        double esperado;
    };
    // Expected 100 means the added sale must be left out; a higher figure means part of it counts.
    // The filter cases add nothing and pick from the seeded products: 50 + 30 = 80 for group 1,
    // and 15 + 5 = 20 for subgroup 20. In mode 9 the fornecedor field carries the group code, here
    // 2, beside manufacturer 200 in codigo.
    const Caso casos[] = {
        {"venda antes da hora inicial do primeiro dia", [&] { venda(QStringLiteral("N1"), 1, 7, {{2, 1, 7}}); },
         [](FiltroCurvaAbc& f) { f.horario = true; f.horaInicial = QStringLiteral("08:00"); f.horaFinal = QStringLiteral("18:00"); }, 100},
        {"venda depois da hora final do último dia", [&] { venda(QStringLiteral("N2"), 31, 19, {{1, 1, 7}}); },
         [](FiltroCurvaAbc& f) { f.horario = true; f.horaInicial = QStringLiteral("08:00"); f.horaFinal = QStringLiteral("18:00"); }, 100},
        {"serviços deixados de fora", [&] { venda(QStringLiteral("N3"), 10, 9, {{5, 1, 9}}); },
         [](FiltroCurvaAbc& f) { f.semServicos = true; }, 100},
        {"serviços contados", [&] { venda(QStringLiteral("N4"), 10, 9, {{5, 1, 9}}); }, [](FiltroCurvaAbc&) {}, 109},
        {"nota sem financeiro excluída", [&] { venda(QStringLiteral("N5"), 10, 9, {{1, 1, 4}}, 300, 0); },
         [](FiltroCurvaAbc& f) { f.semFinanceiro = false; }, 100},
        {"cancelamentos", [&] {
             // A sale marked "S" is cancelled whole, so its 4,00 does not count.
             venda(QStringLiteral("N6"), 10, 9, {{1, 1, 4}}, 300, 1, QStringLiteral("S"));
             // A sale marked "G" still counts, except for its items marked "S": the 6,00 stays and
             // the 8,00 goes, which gives 100 + 6 = 106.
             venda(QStringLiteral("N7"), 10, 9, {{1, 1, 6}, {4, 1, 8, QStringLiteral("S")}}, 300, 1, QStringLiteral("G"));
         }, [](FiltroCurvaAbc&) {}, 106},
        {"cliente sem cadastro", [&] { venda(QStringLiteral("N8"), 10, 9, {{1, 1, 4}}, 500); }, [](FiltroCurvaAbc&) {}, 100},
        {"vendedor e fornecedor", [&] {}, [](FiltroCurvaAbc& f) { f.modo = 7; f.vendedor = 400; f.fornecedor = 100; }, 80},
        {"fabricante, grupo e subgrupo", [&] {}, [](FiltroCurvaAbc& f) { f.modo = 9; f.codigo = 200; f.fornecedor = 2; }, 20},
        {"grupo", [&] {}, [](FiltroCurvaAbc& f) { f.modo = 1; f.codigo = 1; }, 80},
        {"subgrupo", [&] {}, [](FiltroCurvaAbc& f) { f.modo = 5; f.codigo = 20; }, 20},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the previous case's sales, whose numbers start with N, and keeps the A sales of
        // the curve. Without this the amounts of earlier cases would pile up in the expected
        // totals. Items are deleted before the sales they belong to.
        zv::db::executa(db(), QStringLiteral("DELETE FROM IteLcto WHERE dsLancamento LIKE 'N%'"));
        zv::db::executa(db(), QStringLiteral("DELETE FROM Lancto WHERE dsLancamento LIKE 'N%'"));
        c.semeia();
        FiltroCurvaAbc f = maio();
        c.filtro(f);
        const Currency t = total(consultaTotalCurvaAbc(f));
        EXPECT_EQ(t, reais(c.esperado));
        // The lines are fetched with the very filter the total used, so a condition applied in one
        // query and not in the other shows up as a difference in the sum.
        const QList<Currency> l = linhas(SP_CURVA_ABC(f), QStringLiteral("valor"));
        EXPECT_EQ(soma(l), t);
        // The running share makes sense just for lines from the largest to the smallest. Equal
        // values may follow each other, and the loop starts at 1 so that a single line has nothing
        // to be compared with.
        for (int i = 1; i < l.size(); ++i)
            EXPECT_GE(l[i - 1], l[i]);
    }
}

// A typed hour that is not one ("24:00", the mask's half-typed "12:3_") is refused by every report
// with hours, naming the field, instead of being read as midnight, which left the last day's
// sales out; "23:59" keeps them.
TEST_F(RotinasAbc, HoraQueNaoEhHoraEhRecusada)
{
    semeiaCurva();
    // A sale of 9,00 in the last hour of the last day: with an end hour of 23:59 the total is 100
    // + 9 = 109, and it would drop to 100 if the end were read as midnight.
    venda(QStringLiteral("N9"), 31, 23, {{1, 1, 9}});
    FiltroCurvaAbc abc = maio();
    abc.horario = true;
    abc.horaFinal = QStringLiteral("23:59");
    EXPECT_EQ(total(consultaTotalCurvaAbc(abc)), reais(109));

    const QDate inicio(2023, 5, 1), fim(2023, 5, 31);
    using Roda = std::function<void(const QString&, const QString&)>;
    // Each entry builds its report's query from the two typed hours and does not execute it, so
    // the refusal has to come while the query is being prepared. The hour option is switched on in
    // all five.
    const std::pair<const char*, Roda> relatorios[] = {
        {"curva ABC: total", [&](const QString& h1, const QString& h2) {
             FiltroCurvaAbc f = abc;
             f.horaInicial = h1;
             f.horaFinal = h2;
             consultaTotalCurvaAbc(f);
         }},
        {"curva ABC: linhas", [&](const QString& h1, const QString& h2) {
             FiltroCurvaAbc f = abc;
             f.horaInicial = h1;
             f.horaFinal = h2;
             SP_CURVA_ABC(f);
         }},
        {"entradas analítico", [&](const QString& h1, const QString& h2) {
             FiltroEntradasAnalitico f;
             f.inicio = inicio;
             f.fim = fim;
             f.comHora = true;
             f.hora1 = h1;
             f.hora2 = h2;
             consultaEntradasAnalitico(f);
         }},
        {"saídas analítico", [&](const QString& h1, const QString& h2) {
             FiltroSaidasAnaliticas f;
             f.inicio = inicio;
             f.fim = fim;
             f.comHora = true;
             f.hora1 = h1;
             f.hora2 = h2;
             consultaSaidasAnaliticas(f);
         }},
        {"saídas sintético", [&](const QString& h1, const QString& h2) {
             FiltroSinteticoSaidas f;
             f.inicio = inicio;
             f.fim = fim;
             f.comHora = true;
             f.hora1 = h1;
             f.hora2 = h2;
             consultaSinteticoSaidas(f);
         }},
    };
    // Each case pairs one bad hour with a valid one, so the message has to name the right field.
    // The text is quoted back as typed, including the mask's underscore.
    const struct { const char* inicial; const char* final_; const char* mensagem; } casos[] = {
        {"00:00", "24:00", "Hora final inválida: \"24:00\"."},
        {"00:00", "12:3_", "Hora final inválida: \"12:3_\"."},
        {"00:00", "12:3", "Hora final inválida: \"12:3\"."},
        {"07:60", "12:00", "Hora inicial inválida: \"07:60\"."},
        {"8h", "12:00", "Hora inicial inválida: \"8h\"."},
        {":", "12:00", "Hora inicial inválida: \":\"."},
    };
    // Inside this loop roda is the table's function taking the two hours, and it hides the
    // fixture's method of the same name.
    for (const auto& [nome, roda] : relatorios) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(nome) + " " + c.inicial + "-" + c.final_);
            // The exception is caught by hand because its message is compared, not just its type.
            // ADD_FAILURE is reached when the call returns normally, that is, when the bad hour
            // was accepted.
            try {
                roda(QString::fromUtf8(c.inicial), QString::fromUtf8(c.final_));
                ADD_FAILURE() << "aceita";
            } catch (const zv::Erro& e) {
                EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
            }
        }
        // Blanks around a valid hour are tolerated, so the check must trim before it judges the
        // text.
        EXPECT_NO_THROW(roda(QStringLiteral(" 00:00 "), QStringLiteral("23:59"))) << nome;
    }
}

TEST_F(RotinasAbc, DevolucoesNaMesmaJanela)
{
    semeiaCurva();
    // A return is an entry of type "G" with one unit of product 1 from customer 300, so valor is
    // also its total. The salesman is a parameter because a return may have none.
    const auto devolucao = [&](const QString& n, int dia, int hora, double valor, const QVariant& vendedor) {
        lancamento(n, 300, QStringLiteral("G"), QDate(2023, 5, dia), {{1, 1, valor}},
                   {{QStringLiteral("dtDataHora"), QDateTime(QDate(2023, 5, dia), QTime(hora, 0))},
                    {QStringLiteral("AIDF"), QStringLiteral("0.00")}, {QStringLiteral("cdComissao"), vendedor}});
    };
    devolucao(QStringLiteral("D1"), 5, 10, 3, 400);
    // This return has no salesman and falls at 21:00 on the last day. It counts in the plain
    // monthly total, 3 + 4 = 7, but drops out when a salesman or an 18:00 limit is set.
    devolucao(QStringLiteral("D2"), 31, 21, 4, QVariant());
    FiltroCurvaAbc f = maio();
    EXPECT_EQ(total(consultaDevolucoesCurvaAbc(f)), reais(7));

    // The mode's codes narrow the returns on the product, the customer and the salesman alike.
    struct Caso {
        int modo, codigo, fornecedor, vendedor;
        double esperado;
    };
    // Both returns match or miss together on product and customer, giving 7 or 0. The salesman
    // splits them: 400 is on D1 alone, which leaves 3.
    const Caso casos[] = {
        {1, 1, 0, 0, 7}, {1, 2, 0, 0, 0},     // product group
        {3, 300, 0, 0, 7}, {4, 301, 0, 0, 0}, // customer with its customer type
        {6, 100, 0, 0, 7}, {2, 100, 0, 0, 0}, // supplier; manufacturer (200)
        {7, 0, 0, 400, 3}, {8, 300, 200, 0, 7},
    };
    for (const Caso& c : casos) {
        // The trace number joins mode and code, so 3300 in a failure is mode 3 with code 300.
        SCOPED_TRACE(c.modo * 1000 + c.codigo);
        FiltroCurvaAbc m = maio();
        m.modo = c.modo;
        m.codigo = c.codigo;
        m.fornecedor = c.fornecedor;
        m.vendedor = c.vendedor;
        EXPECT_EQ(total(consultaDevolucoesCurvaAbc(m)), reais(c.esperado));
    }

    f.horario = true;
    f.horaInicial = QStringLiteral("08:00");
    f.horaFinal = QStringLiteral("18:00");
    EXPECT_EQ(total(consultaDevolucoesCurvaAbc(f)), reais(3));
}

// Every grouping's lines add up to its total; by manufacturer a product made by a person who is
// not a supplier is left out of both.
TEST_F(RotinasAbc, LinhasPorAgrupamentoSomamOTotal)
{
    semeiaCurva();
    // Product 6 names person 301 as its manufacturer and 100 as its supplier. Its sale of 12,00
    // raises the total from 100 to 112 in the groupings that accept it.
    insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 6}, {QStringLiteral("nmProduto"), QStringLiteral("SEM FABRICA")},
                                       {QStringLiteral("cdGrupo"), 1}, {QStringLiteral("cdSubGrupo"), 10},
                                       {QStringLiteral("cdPessoa"), 100}, {QStringLiteral("cdPessoa_1"), 301}});
    venda(QStringLiteral("A4"), 6, 9, {{6, 1, 12}});
    for (int g = 0; g < 8; ++g) {
        SCOPED_TRACE(g);
        FiltroCurvaAbcGrupo f;
        f.agrupamento = g;
        f.inicio = QDate(2023, 5, 1);
        f.fim = QDate(2023, 5, 31);
        const Currency t = total(consultaTotalCurvaAbcGrupo(f));
        // Grouping 0 is by manufacturer and leaves product 6 out, so it stays at 100.
        EXPECT_EQ(t, g == 0 ? reais(100) : reais(112));
        const QList<Currency> l = linhas(consultaLinhasCurvaAbcGrupo(f), QStringLiteral("Total"));
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(soma(l), t);
        // The accumulator is fed the grouping's own total. By group, for example, 92,00 and 20,00
        // out of 112,00 give 82,14 and 17,86, which close at 100,00. If lines and total covered
        // different sales, the last share would miss that figure.
        CurvaAcumulada curva(t);
        qint64 ultimo = 0;
        for (Currency v : l)
            ultimo = curva.proxima(v).acumulado;
        EXPECT_EQ(CurvaAcumulada::formataCentesimos(ultimo), QStringLiteral("100,00"));
        for (int i = 1; i < l.size(); ++i)
            EXPECT_GE(l[i - 1], l[i]);
    }
    // The filter codes narrow total and lines alike.
    FiltroCurvaAbcGrupo f;
    f.agrupamento = 2;
    f.inicio = QDate(2023, 5, 1);
    f.fim = QDate(2023, 5, 31);
    // The codes 200 and 20 reach the filter through aplicaModoFiltro(). Products 4 and 2 remain,
    // 15 + 5 = 20, in the total and in the lines.
    aplicaModoFiltro(f, 2, 200, 0, 20);
    EXPECT_EQ(total(consultaTotalCurvaAbcGrupo(f)), reais(20));
    EXPECT_EQ(soma(linhas(consultaLinhasCurvaAbcGrupo(f), QStringLiteral("Total"))), reais(20));
}

TEST_F(RotinasAbc, PosicionamentoPorMesAnoEDia)
{
    // May 2023: 1.234,50 in three sales (four item lines); March 2023; nothing in April; 2021.
    venda(QStringLiteral("M1"), 2, 9, {{1, 100, 10}, {3, 1, 34.5}});
    venda(QStringLiteral("M2"), 15, 9, {{1, 50, 10}});
    venda(QStringLiteral("M3"), 15, 11, {{4, 10, 40}});
    venda(QStringLiteral("M4"), 16, 11, {{4, 1, 1000}}); // after the reference day, still in May
    lancamento(QStringLiteral("M5"), 300, QStringLiteral("E"), QDate(2023, 3, 10), {{1, 2, 10}}, {{QStringLiteral("nrParcelas"), 1}});
    lancamento(QStringLiteral("M6"), 300, QStringLiteral("E"), QDate(2021, 7, 1), {{1, 1, 10}}, {{QStringLiteral("nrParcelas"), 1}});
    lancamento(QStringLiteral("M7"), 300, QStringLiteral("E"), QDate(2023, 5, 20), {{1, 1, 10}}, {{QStringLiteral("nrParcelas"), 0}});

    const QDate ref(2023, 5, 15);
    FiltroTop12 f;
    f.opcao = QStringLiteral("2");
    // The limit depends on the option and has to be recomputed whenever the option changes. By
    // month, "2", it is the last day of the reference month, so the sale of the 16th still counts
    // although the reference is the 15th.
    f.limite = dataLimiteTop12(f.opcao, ref);
    EXPECT_EQ(f.limite, QDate(2023, 5, 31));
    QList<PeriodoTop12> p = QLX_TOP12(f);
    // Periods without sales are not returned: the three are May 2023, March 2023 and July 2021,
    // with no empty entry for April.
    ASSERT_EQ(p.size(), 3);
    // Headers are asked for by grid column, which starts at 1, while the list starts at 0: column
    // 1 belongs to p[0].
    EXPECT_EQ(cabecalhoTop12(f.opcao, p, 1), QStringLiteral("MAIO/23"));
    EXPECT_EQ(cabecalhoTop12(f.opcao, p, 2), QStringLiteral("MARÇO/23"));
    // May adds up as 1.034,50 + 500,00 + 400,00 + 1.000,00 = 2.934,50, in four sales with five
    // item lines. M7 has no installments and is left out here.
    EXPECT_EQ(p[0].venda, reais(2934.5));
    EXPECT_EQ(p[0].qtd, 4);
    EXPECT_EQ(p[0].itens, 5);
    EXPECT_EQ(p[1].venda, reais(20));

    f.opcao = QStringLiteral("0");
    // By day the limit is the reference day itself, so the sale of the 16th disappears. The 15th
    // holds 500 + 400 = 900 in two sales, and the next column is the 2nd, the previous day with a
    // sale.
    f.limite = dataLimiteTop12(f.opcao, ref);
    p = QLX_TOP12(f);
    ASSERT_EQ(p.size(), 4);
    EXPECT_EQ(cabecalhoTop12(f.opcao, p, 1), QStringLiteral("15/05/2023"));
    EXPECT_EQ(p[0].venda, reais(900));
    EXPECT_EQ(p[0].qtd, 2);
    EXPECT_EQ(p[1].venda, reais(1034.5));
    EXPECT_EQ(p[1].itens, 2);

    f.opcao = QStringLiteral("3");
    f.limite = dataLimiteTop12(f.opcao, ref);
    // Counting sales without installments brings M7 in, so 2023 becomes 2.934,50 + 20,00 + 10,00 =
    // 2.964,50.
    f.semFinanceiro = true;
    p = QLX_TOP12(f);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].venda, reais(2964.5));
    // Each column is headed by its own year: 2022 had no sale, so 2021's sales head themselves.
    EXPECT_EQ(cabecalhoTop12(f.opcao, p, 1), QStringLiteral("2023"));
    EXPECT_EQ(cabecalhoTop12(f.opcao, p, 2), QStringLiteral("2021"));
    EXPECT_EQ(p[1].venda, reais(10));
    // A column beyond the periods found has an empty header, so a caller may ask for columns that
    // have no period.
    EXPECT_EQ(cabecalhoTop12(f.opcao, p, 3), QString());

    f.vendedor = 401;
    EXPECT_TRUE(QLX_TOP12(f).isEmpty());

    // The averages read the grid's texts: 1.234,50 in 3 sales is 411,50; no sale gives 0,00.
    EXPECT_EQ(mediaValorTop12(QStringLiteral("1.234,50"), QStringLiteral("3")), QStringLiteral("411,50"));
    EXPECT_EQ(mediaItensTop12(QStringLiteral("7"), QStringLiteral("2")), QStringLiteral("3,50"));
    EXPECT_EQ(mediaValorTop12(QStringLiteral("0,00"), QStringLiteral("0")), QStringLiteral("0,00"));
}

// A sale dated with its time on the limit day counts in its day and its month.
TEST_F(RotinasAbc, PosicionamentoContaODiaLimiteInteiro)
{
    // The date itself carries 14:30 here. Compared with a limit of 31 May at midnight it would be
    // later and the sale would be lost.
    lancamento(QStringLiteral("H1"), 300, QStringLiteral("E"), QDateTime(QDate(2023, 5, 31), QTime(14, 30)), {{1, 2, 10}},
               {{QStringLiteral("nrParcelas"), 1}});
    for (const char* opcao : {"0", "2"}) {
        FiltroTop12 f;
        f.opcao = QString::fromLatin1(opcao);
        f.limite = dataLimiteTop12(f.opcao, QDate(2023, 5, 31));
        const QList<PeriodoTop12> p = QLX_TOP12(f);
        ASSERT_EQ(p.size(), 1) << opcao;
        EXPECT_EQ(p[0].venda, reais(20)) << opcao;
    }
}

// The profitability rows of every grouping cover the sales of the overall total and of the
// screen's sales total, also sales of products without group, manufacturer or salesman.
TEST_F(RotinasAbc, LucratividadeCobreAsVendasDoTotal)
{
    semeiaCurva();
    // Product 6 has no group or manufacturer, and it carries its own final cost and purchase price
    // so the cost columns can be checked further down.
    insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 6}, {QStringLiteral("nmProduto"), QStringLiteral("AVULSO")},
                                       {QStringLiteral("nrCustofinal_v"), 2.0}, {QStringLiteral("vlCompra"), 1.0}});
    // Sells 2 × 6,00 = 12,00 to customer 500, without installments or salesman, which takes the
    // month's sales from 100 to 112.
    lancamento(QStringLiteral("L1"), 500, QStringLiteral("F"), QDate(2023, 5, 9), {{6, 2, 6}}, {{QStringLiteral("nrParcelas"), 0}});
    // A purchase of 4 × 2,50 + 1 × 3,00 = 13,00, the amount expected in the entries total.
    lancamento(QStringLiteral("C1"), 100, QStringLiteral("C"), QDate(2023, 5, 3), {{1, 4, 2.5}, {6, 1, 3}},
               {{QStringLiteral("Dt_Efefiva_E_S"), QDate(2023, 5, 4)}});
    FiltroLucro f;
    f.inicio = QDate(2023, 5, 1);
    f.fim = QDate(2023, 5, 31);
    EXPECT_EQ(total(consultaVendasLucro(f.inicio, f.fim, true)), reais(112));
    EXPECT_EQ(total(consultaEntradasLucro(f.inicio, f.fim), QStringLiteral("Valor")), reais(13));
    // Runs the check with two cost bases, because the choice of cost must not change which sales
    // are counted.
    for (int tipo : {0, 3}) {
        f.tipoValor = tipo;
        f.opcao = FiltroLucro::OpcaoTotal;
        const Currency geral = total(consultaLucro(f), QStringLiteral("Venda"));
        EXPECT_EQ(geral, reais(112));
        for (int g = 0; g < 6; ++g) {
            SCOPED_TRACE(QStringLiteral("custo %1, agrupamento %2").arg(tipo).arg(g).toStdString());
            f.opcao = g;
            const QList<Currency> vendas = linhas(consultaLucro(f), QStringLiteral("Venda"));
            EXPECT_EQ(soma(vendas), geral);
            // This integer sum hides the fixture's soma() from here to the end of the block, so
            // the method has to be used before it, as the line above does.
            qint64 soma = 0;
            for (Currency v : vendas)
                soma += CurvaAcumulada::participacao(v, geral);
            // Rounding moves each share by at most half a hundredth, so the sum can differ from
            // 10000 by no more than half the number of lines. The tolerance is one hundredth per
            // line.
            EXPECT_NEAR(double(soma), 10000, double(vendas.size()));
        }
    }
    // By product cost: product 6 sold 2 × 6,00 at a final cost of 2,00; by group it has none.
    f.tipoValor = 0;
    f.opcao = 1;
    auto q = roda(consultaLucro(f));
    // The flag proves that the line with code 0 exists. Without it the loop would pass when
    // products lacking a group were missing from the result.
    bool achou = false;
    while (q->proxima())
        if (q->valor(QStringLiteral("Codigo")).toInt() == 0) {
            achou = true;
            EXPECT_EQ(q->valor(QStringLiteral("Nome")).toString(), QStringLiteral("NÃO INFORMADO"));
            // Two units at the final cost of 2,00 make 4,00. Replacement uses the purchase price,
            // 2 × 1,00, and the entries column holds the one unit bought at 3,00.
            EXPECT_EQ(Currency::deVariant(q->valor(QStringLiteral("Custo"))), reais(4));
            EXPECT_EQ(Currency::deVariant(q->valor(QStringLiteral("Reposicao"))), reais(2));
            EXPECT_EQ(Currency::deVariant(q->valor(QStringLiteral("Entradas"))), reais(3));
        }
    EXPECT_TRUE(achou);
    // Without installments left out, the order of customer 500 no longer counts anywhere.
    f.semFinanceiro = false;
    f.opcao = FiltroLucro::OpcaoTotal;
    EXPECT_EQ(total(consultaLucro(f), QStringLiteral("Venda")), reais(100));
    EXPECT_EQ(total(consultaVendasLucro(f.inicio, f.fim, false)), reais(100));
}

TEST_F(RotinasAbc, DespesasCurvaEDemonstrativoDaLucratividade)
{
    // The cost centres offered leave out purchases when profit is on sales alone.
    for (int cd : {4, 15, 36, 50})
        insere(QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), cd}, {QStringLiteral("dsCusto"), QStringLiteral("C%1").arg(cd)},
                                            {QStringLiteral("dsStatus"), QStringLiteral("D")}});
    const auto centros = [&](bool compras) {
        QList<int> l;
        auto q = roda(consultaCentrosLucro(compras));
        while (q->proxima())
            l << q->valor(QStringLiteral("cdTipo")).toInt();
        // Sorting makes the check depend on which centres are offered and not on the order the
        // query returns them in.
        std::sort(l.begin(), l.end());
        return l;
    };
    EXPECT_EQ(centros(false), (QList<int>{1, 50}));
    // Asking for purchases adds 4 and 15. Centre 36 stays out in both lists, and centre 1 was not
    // inserted by this test.
    EXPECT_EQ(centros(true), (QList<int>{1, 4, 15, 50}));

    // Expenses paid in May in centre 50: 100 + 10 − 5; another centre and April do not count.
    const auto despesa = [&](const QString& n, int tipo, const QDate& pago, double valor) {
        lancamento(n, 100, QStringLiteral("A"), pago, {}, {{QStringLiteral("cdTipo"), tipo}, {QStringLiteral("nrParcelas"), 1}});
        insere(QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), n}, {QStringLiteral("cdPessoa"), 100},
                                           {QStringLiteral("dsStatus"), QStringLiteral("A")}, {QStringLiteral("dsDocumento"), n},
                                           {QStringLiteral("vlValor"), Currency::paraQuatroCasas(valor).paraVariant()},
                                           {QStringLiteral("vlAcrescimo"), QStringLiteral("10")}, {QStringLiteral("vlDesconto"), QStringLiteral("5")},
                                           {QStringLiteral("dtPagamento"), pago}});
    };
    despesa(QStringLiteral("P1"), 50, QDate(2023, 5, 10), 100);
    despesa(QStringLiteral("P2"), 1, QDate(2023, 5, 10), 40);
    despesa(QStringLiteral("P3"), 50, QDate(2023, 4, 10), 70);
    const QDate i(2023, 5, 1), fim(2023, 5, 31);
    EXPECT_EQ(total(consultaDespesasLucro(i, fim, {50}, true), QStringLiteral("Saldo")), reais(105));
    // An empty list of centres means no expenses, not the expenses of all centres.
    EXPECT_EQ(total(consultaDespesasLucro(i, fim, {}, true), QStringLiteral("Saldo")), Currency());

    // A first row above 50 % is still curve A; the next go by the running participation.
    CurvaLucro curva(reais(100));
    EXPECT_EQ(curva.proxima(reais(60), reais(30)).curva, 0);
    EXPECT_EQ(curva.proxima(reais(15), reais(15)).curva, 1);
    EXPECT_EQ(curva.proxima(reais(25), reais(20)).curva, 2);
    EXPECT_EQ(curva.proxima(reais(0), reais(0)).curva, 2); // counts, adds no margin
    // The average is the mean of the lines' margins over the sale: (60 − 30) / 60 = 50 %. Class 2
    // holds margins of 20 % and 0 %, so it averages 10,00.
    EXPECT_EQ(curva.media(0), QStringLiteral("50,00"));
    EXPECT_EQ(curva.media(1), QStringLiteral("0,00"));
    EXPECT_EQ(curva.media(2), QStringLiteral("10,00"));

    // A net loss prints as a loss with its absolute value; no expenses leave net = gross.
    DemonstrativoLucro d{reais(1000), reais(900), reais(250)};
    EXPECT_EQ(d.rotuloLiquido(), QStringLiteral("(=)  Prejuízo no período --------------- R$ "));
    EXPECT_EQ(d.textoLiquido(), QStringLiteral("150,00"));
    d.despesas = Currency();
    EXPECT_EQ(d.liquido(), d.bruto());
    EXPECT_EQ(d.rotuloLiquido(), QStringLiteral("(=)  Lucro líquido no período ---------- R$ "));
}
