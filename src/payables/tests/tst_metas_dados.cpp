/*
 * Checks the goal rules without opening a screen: the base and goal periods, the amount worked out
 * from a percentage, the sales that count toward a goal, the refusal of repeats, and the queries
 * behind the screen list and the printed list. The first tests call plain functions on dates and
 * money. The others store goals and sales through the shared fixture's meta and venda, then
 * compare what the payables functions return. Code 7 is both a group (LIMPEZA) and a manufacturer
 * (FAB SETE), so a query that mixes the two kinds gives a wrong total or a wrong line.
 */
#include "TesteMetas.h"
#include "payables/metas/RelMeta.h"
#include "platform/report/Dados.h"

using namespace zv::pagar;

namespace {

// Day first, as the screens write dates; QDate itself takes year, month, day.
QDate d(int dia, int mes, int ano) { return QDate(ano, mes, dia); }

// Base and goal periods of a goal registered on a day, and the base period shown again later
// from the goal's first day.
TEST(MetasPeriodos, MesesInteirosAntesEDepoisDoMesDeCadastro)
{
    // The month of registration belongs to neither period. For 15/03/2024 and 3 months, the base
    // runs from December to the end of February (29 in a leap year) and the goal from April to
    // June. Registering on 31/01 must not spill into another month, and registering in December
    // moves the goal into the next year.
    const struct {
        QDate hoje;
        int meses;
        QDate baseDe, baseAte, metaDe, metaAte;
    } casos[] = {
        {d(15, 3, 2024), 3, d(1, 12, 2023), d(29, 2, 2024), d(1, 4, 2024), d(30, 6, 2024)},
        {d(31, 1, 2024), 6, d(1, 7, 2023), d(31, 12, 2023), d(1, 2, 2024), d(31, 7, 2024)},
        {d(1, 12, 2024), 1, d(1, 11, 2024), d(30, 11, 2024), d(1, 1, 2025), d(31, 1, 2025)},
    };
    for (const auto& c : casos) {
        const PeriodoMeta base = periodoBase(c.hoje, c.meses);
        const PeriodoMeta meta = periodoMeta(c.hoje, c.meses);
        EXPECT_EQ(base.inicio, c.baseDe) << c.hoje.toString().toStdString();
        EXPECT_EQ(base.fim, c.baseAte) << c.hoje.toString().toStdString();
        EXPECT_EQ(meta.inicio, c.metaDe) << c.hoje.toString().toStdString();
        EXPECT_EQ(meta.fim, c.metaAte) << c.hoje.toString().toStdString();
        // Starts from the goal's first day instead of the registration day, so it has to step back
        // over the skipped month as well: from 01/04/2024 with 3 months it returns to 01/12/2023,
        // the same base as above.
        const PeriodoMeta outraVez = periodoBaseDaMeta(meta.inicio, c.meses);
        EXPECT_EQ(outraVez.inicio, c.baseDe);
        EXPECT_EQ(outraVez.fim, c.baseAte);
    }
}

TEST(MetasValores, PercentualSobreAsVendasEMetaAtingidaComDuasCasas)
{
    using zv::Currency;
    EXPECT_EQ(valorPorPercentual(Currency::deTexto(QStringLiteral("1000")), 10).formata(), QStringLiteral("1.100,00"));
    // 333,33 plus 12,5 % is 374,99625, which has to come out as 375,00.
    EXPECT_EQ(valorPorPercentual(Currency::deTexto(QStringLiteral("333,33")), 12.5).formata(), QStringLiteral("375,00"));
    // A base of zero or below gives a goal of zero, not a negative amount.
    EXPECT_TRUE(valorPorPercentual(Currency(), 10).ehZero());
    EXPECT_TRUE(valorPorPercentual(Currency::deTexto(QStringLiteral("-5")), 10).ehZero());

    // Sales are rounded to two decimals before the comparison: 1099,995 becomes 1100,00 and
    // reaches the goal, while 1099,99 stays one cent short. Equal amounts count as reached, so 0
    // against 0 does too.
    const struct {
        const char* vendas;
        const char* meta;
        bool atingida;
    } casos[] = {{"1100", "1100", true}, {"1099,99", "1100", false}, {"1099,995", "1100", true}, {"0", "0", true}, {"1100,01", "1100", true}};
    for (const auto& c : casos)
        EXPECT_EQ(metaAtingida(Currency::deTexto(QString::fromLatin1(c.vendas)), Currency::deTexto(QString::fromLatin1(c.meta))), c.atingida)
            << c.vendas;
}

using MetasDados = TesteMetas;

// The sellers offered for a goal: the salesperson's post in any case, with or without accents.
TEST_F(MetasDados, VendedoresPeloCargoEmQualquerCaixa)
{
    for (const char* cargo : {"Vendedor", "VENDEDOR", "vendedor"}) {
        zv::db::executa(db(), QStringLiteral("UPDATE Cargo SET nmCargo = :n WHERE cdCargo = 1"), {{"n", QString::fromLatin1(cargo)}});
        QStringList nomes;
        for (const ItemMeta& i : vendedoresMeta(db()))
            nomes << i.nome;
        // The list is compared whole, so the order of the names matters as well as who is in it.
        EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANA"), QStringLiteral("BETO")})) << cargo;
    }
}

// Which items a seller's figure sums.
TEST_F(MetasDados, VendasDoVendedorPorTipoDeMeta)
{
    // Sales 1, 2 and 8 are the ones that count for seller 10 in May: 100, 30 and 5. The others are
    // worth 1000 each, so one let in by mistake shows up in the thousands. A sale given no seller
    // here belongs to 10. Sale 8 falls on the last day of the period, which is included, and is
    // linked to another number.
    const QDate maio = d(10, 5, 2024);
    venda({.numero = u("1"), .data = maio, .produto = 100, .qtd = 2, .unitario = 50});             // group 1, made by 7
    venda({.numero = u("2"), .data = maio, .produto = 101, .qtd = 1, .unitario = 30});             // group 7, by 8
    venda({.numero = u("3"), .data = maio, .produto = 100, .unitario = 1000, .itemCancelado = u("S")});
    venda({.numero = u("4"), .data = maio, .produto = 100, .unitario = 1000, .vendaCancelada = u("S")});
    venda({.numero = u("5"), .vendedor = 11, .data = maio, .produto = 100, .unitario = 1000});
    venda({.numero = u("6"), .data = d(1, 6, 2024), .produto = 100, .unitario = 1000});
    venda({.numero = u("7"), .data = maio, .produto = 100, .unitario = 1000, .status = u("C")});
    venda({.numero = u("8"), .data = d(31, 5, 2024), .produto = 100, .qtd = 1, .unitario = 5, .status = u("E"), .vinculado = u("99")});

    const PeriodoMeta maioTodo{d(1, 5, 2024), d(31, 5, 2024)};
    const auto vendas = [&](TipoMeta t, std::optional<int> item, bool semVinculados = false) {
        FiltroVendasMeta f;
        f.vendedor = 10;
        f.tipo = t;
        f.item = item;
        f.periodo = maioTodo;
        f.semVinculados = semVinculados;
        return vendasMeta(db(), f).formata();
    };
    // 100 + 30 + 5; group 1 below drops the 30 of product 101 and gives 105.
    EXPECT_EQ(vendas(TipoMeta::Geral, std::nullopt), u("135,00"));
    EXPECT_EQ(vendas(TipoMeta::Grupo, 1), u("105,00"));
    EXPECT_EQ(vendas(TipoMeta::Grupo, 7), u("30,00"));
    // Manufacturer 8 supplies product 100 and makes 101.
    EXPECT_EQ(vendas(TipoMeta::Fabricante, 8), u("135,00"));
    EXPECT_EQ(vendas(TipoMeta::Fabricante, 7), u("105,00"));
    // Leaving out linked sales removes sale 8, so 105 becomes 100.
    EXPECT_EQ(vendas(TipoMeta::Fabricante, 7, true), u("100,00"));
    // Without a seller every seller counts.
    FiltroVendasMeta todos;
    todos.periodo = maioTodo;
    // The 135 of seller 10 plus the 1000 of seller 11; cancelled sales, the June sale and the one
    // with status C stay out here too.
    EXPECT_EQ(vendasMeta(db(), todos).formata(), u("1.135,00"));

    // The goal-period figure: a manufacturer goal leaves out linked launches, the other kinds keep them.
    EXPECT_EQ(vendasDaMeta(db(), 10, TipoMeta::Fabricante, 7, maioTodo).formata(), u("100,00"));
    EXPECT_EQ(vendasDaMeta(db(), 10, TipoMeta::Grupo, 1, maioTodo).formata(), u("105,00"));
    // The item code 1 is ignored for a general goal: filtering by it would give 105.
    EXPECT_EQ(vendasDaMeta(db(), 10, TipoMeta::Geral, 1, maioTodo).formata(), u("135,00"));
}

// A repeat is the same seller, first day and item of the same kind ending inside the new period;
// a group code never matches a manufacturer goal of the same number.
TEST_F(MetasDados, MetaRepetidaSoPeloItemDoProprioTipo)
{
    const QDate junho = d(1, 6, 2024);
    meta(10, TipoMeta::Fabricante, 7, junho, 1, u("500"));
    // The last day is the day before the same date some months on: 01/06/2024 with 1 month ends on
    // 30/06/2024.
    const auto nova = [&](int vendedor, TipoMeta t, int item, QDate inicio, int meses) {
        Meta m;
        m.cdFuncionario = vendedor;
        m.tipo = t;
        m.item = item;
        m.meses = meses;
        m.periodo = {inicio, inicio.addMonths(meses).addDays(-1)};
        return m;
    };
    EXPECT_FALSE(existeMetaIgual(db(), nova(10, TipoMeta::Grupo, 7, junho, 1)));
    // The new goal covers June to August and the stored one ends on 30/06, inside it, so a
    // different length is still a repeat.
    EXPECT_TRUE(existeMetaIgual(db(), nova(10, TipoMeta::Fabricante, 7, junho, 3)));
    EXPECT_FALSE(existeMetaIgual(db(), nova(11, TipoMeta::Fabricante, 7, junho, 1)));
    EXPECT_FALSE(existeMetaIgual(db(), nova(10, TipoMeta::Fabricante, 7, d(1, 7, 2024), 1)));
    // A general goal meets any goal of the seller.
    EXPECT_TRUE(existeMetaIgual(db(), nova(10, TipoMeta::Geral, 0, junho, 1)));

    // A run for two sellers whose second repeats keeps nothing.
    const int antes = um(u("SELECT COUNT(*) FROM Meta")).toInt();
    // The goal for seller 11 is new and comes first in the run, so the unchanged count below shows
    // that it was undone when the second one was refused.
    EXPECT_THROW(incluiMetas(db(), {nova(11, TipoMeta::Fabricante, 7, junho, 1), nova(10, TipoMeta::Fabricante, 7, junho, 1)}),
                 MetaRepetida);
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Meta")).toInt(), antes);
    // Inside one run the later goals see the earlier ones.
    EXPECT_THROW(incluiMetas(db(), {nova(11, TipoMeta::Grupo, 1, junho, 1), nova(11, TipoMeta::Grupo, 1, junho, 1)}), MetaRepetida);
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Meta")).toInt(), antes);
}

// The printed list's filters: "De" to "a" inclusive; every select by seller and by the kind's own
// item column; no seller condition without a seller.
TEST_F(MetasDados, FiltrosDaListaImpressa)
{
    // The goals of 100 and 200 share seller, day and code 7 but differ in kind. The 500 one starts
    // on the last day of the filter and must be listed; the 600 one starts a day later and must
    // not.
    meta(10, TipoMeta::Grupo, 7, d(1, 5, 2024), 1, u("100"));
    meta(10, TipoMeta::Fabricante, 7, d(1, 5, 2024), 1, u("200"));
    meta(10, TipoMeta::Geral, 0, d(1, 5, 2024), 1, u("300"));
    meta(11, TipoMeta::Grupo, 7, d(1, 5, 2024), 1, u("400"));
    meta(11, TipoMeta::Geral, 0, d(31, 5, 2024), 1, u("500"));
    meta(10, TipoMeta::Grupo, 7, d(1, 6, 2024), 1, u("600"));

    const auto lista = [&](FiltroRelMeta filtro, std::optional<int> vendedor, std::optional<int> item) {
        FiltroRelatorioMetas f;
        f.filtro = filtro;
        f.vendedor = vendedor;
        f.item = item;
        f.de = d(1, 5, 2024);
        f.ate = d(31, 5, 2024);
        auto q = consultaRelatorioMetas(f).cria(db());
        q->executa();
        QStringList r;
        while (q->proxima())
            r << q->valor(u("nmPessoa")).toString() + u(" ") + q->valor(u("Item")).toString() + u(" ")
                     + zv::Currency::deVariant(q->valor(u("vlValor"))).formata(0);
        // Sorted so that the expectations depend on which goals come back and not on the query's
        // order.
        r.sort();
        return r;
    };
    EXPECT_EQ(lista(FiltroRelMeta::Todas, std::nullopt, std::nullopt),
              (QStringList{u("ANA FAB SETE 200"), u("ANA GERAL 300"), u("ANA LIMPEZA 100"), u("BETO GERAL 500"), u("BETO LIMPEZA 400")}));
    EXPECT_EQ(lista(FiltroRelMeta::PorVendedor, 10, std::nullopt),
              (QStringList{u("ANA FAB SETE 200"), u("ANA GERAL 300"), u("ANA LIMPEZA 100")}));
    // Filtering by seller with none chosen lists the same five goals as no filter at all.
    EXPECT_EQ(lista(FiltroRelMeta::PorVendedor, std::nullopt, std::nullopt).size(), 5);
    EXPECT_EQ(lista(FiltroRelMeta::VendedorGrupo, 10, 7), QStringList{u("ANA LIMPEZA 100")});
    EXPECT_EQ(lista(FiltroRelMeta::VendedorFabricante, 10, 7), QStringList{u("ANA FAB SETE 200")});
    EXPECT_EQ(lista(FiltroRelMeta::VendedorGrupo, std::nullopt, 7), (QStringList{u("ANA LIMPEZA 100"), u("BETO LIMPEZA 400")}));
}

// The list page's kind filter and seller.
TEST_F(MetasDados, ListaDaTelaPorTipoEVendedor)
{
    meta(10, TipoMeta::Grupo, 7, d(1, 5, 2024), 1, u("100"));
    meta(10, TipoMeta::Fabricante, 7, d(1, 5, 2024), 1, u("200"));
    meta(11, TipoMeta::Geral, 0, d(1, 6, 2024), 1, u("300"));
    // The kind is a plain number here: 0 lists every kind, 1 groups and 2 manufacturers. The rows
    // are not sorted, so the first expectation also fixes the order the query gives.
    const auto lista = [&](int tipo, std::optional<int> vendedor) {
        FiltroListaMetas f;
        f.tipo = tipo;
        f.vendedor = vendedor;
        f.de = d(1, 5, 2024);
        f.ate = d(1, 6, 2024);
        auto q = consultaMetas(f).cria(db());
        q->executa();
        QStringList r;
        while (q->proxima())
            r << q->valor(u("Item")).toString();
        return r;
    };
    EXPECT_EQ(lista(0, std::nullopt), (QStringList{u("LIMPEZA"), u("FAB SETE"), u("GERAL")}));
    EXPECT_EQ(lista(1, std::nullopt), QStringList{u("LIMPEZA")});
    EXPECT_EQ(lista(2, std::nullopt), QStringList{u("FAB SETE")});
    EXPECT_EQ(lista(0, 11), QStringList{u("GERAL")});
}

// The printed list counts a goal's sales with the screen's rule, and colours its lines by it.
TEST_F(MetasDados, ListaImpressaUsaARegraDaTela)
{
    // The linked sale of 100 would reach this goal by itself. A manufacturer goal leaves it out,
    // so 60 is left against 100 and the line must print in red.
    meta(10, TipoMeta::Fabricante, 7, d(1, 6, 2024), 1, u("100"));
    venda({.numero = u("1"), .data = d(5, 6, 2024), .produto = 100, .unitario = 100, .vinculado = u("77")});
    venda({.numero = u("2"), .data = d(6, 6, 2024), .produto = 100, .unitario = 60});
    FiltroRelatorioMetas f;
    f.de = d(1, 6, 2024);
    f.ate = d(30, 6, 2024);
    auto q = consultaRelatorioMetas(f).cria(db());
    // The query has to run before its rows are handed to the report.
    q->executa();
    TFrmRelMeta rel;
    rel.defineMetas(db(), zv::rel::Dados::deConsulta(*q));
    const auto modelo = rel.QuickRep1.monta();
    EXPECT_EQ(modelo->textosDe(u("QRDBText5")), QStringList{u("60,00")});
    // The colour is checked on another field of the line than the amount sold, since the whole
    // line takes it.
    const zv::rel::ItemPagina* linha = modelo->item(0, u("QRDBText1"));
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->cor, QColor(Qt::red));
}

} // namespace
