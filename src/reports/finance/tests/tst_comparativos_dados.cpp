// The figures of the purchases and sales comparison, the twenty largest sellers and the payments
// by cost-centre group.
#include "reports/finance/comparativos/ComparativoCompraVenda.h"
#include "reports/finance/comparativos/ComparativoMaisVendidos.h"
#include "reports/finance/comparativos/PagamentosGrupoCusto.h"
#include "TesteComparativos.h"

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

Currency reais(double v) { return Currency::deDouble(v); }

class ComparativoDados : public TesteComparativos {
protected:
    void SetUp() override
    {
        TesteComparativos::SetUp();
        grupo(1, "BEBIDAS");
        produto(1, "AGUA", 1);
    }
    ValoresMedida medida(MedidaComparativo m, bool recebimento = true, QDate base = QDate(2025, 3, 10))
    {
        return valoresMedida(db(), m, {base, recebimento});
    }
};

// Base month 03/2025: twelve points from 04/2024 to 03/2025, a month without launches at 0, each
// point rounded to two decimals; the total sums the window unrounded and the window before it
// (04/2023 to 03/2024) is the previous total; the base's day plays no part.
TEST_F(ComparativoDados, DozeMesesDaJanela)
{
    venda("V1", "E", QDate(2024, 4, 1), 100);
    venda("V2", "X", QDate(2024, 6, 30), 50.555);
    venda("V3", "F", QDate(2025, 3, 31), 200);
    venda("V4", "E", QDate(2024, 3, 31), 700);
    venda("V5", "E", QDate(2023, 4, 1), 300);
    venda("V6", "E", QDate(2025, 4, 1), 9999);
    venda("V7", "E", QDate(2023, 3, 31), 8888);
    const ValoresMedida v = medida(MedidaComparativo::Vendas);
    const Currency esperados[12] = {reais(100), {}, reais(50.56), {}, {}, {}, {}, {}, {}, {}, {}, reais(200)};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(v.meses[k], esperados[k]) << k;
    EXPECT_EQ(v.total, reais(350.555));
    EXPECT_EQ(v.anterior, reais(1000));
    EXPECT_TRUE(v.temLinhas);
    for (const QDate& outra : {QDate(2025, 3, 1), QDate(2025, 3, 31)}) {
        const ValoresMedida w = medida(MedidaComparativo::Vendas, true, outra);
        EXPECT_EQ(w.meses, v.meses);
        EXPECT_EQ(w.total, v.total);
    }
    EXPECT_FALSE(medida(MedidaComparativo::Compras).temLinhas);
    EXPECT_EQ(medida(MedidaComparativo::Compras).total, Currency());
}

// The total against the window before: the change in two decimals, a fall without "+-", and no
// percentage without a previous year.
TEST_F(ComparativoDados, RotuloDoTotal)
{
    const struct { double total, anterior; const char* rotulo; } casos[] = {
        {1234.56, 1100, "1.234,56(+12,23%)"},
        {1000, 2000, "1.000,00(-50,00%)"},
        {500, 0, "500,00"},
        {0, 0, "0,00"},
        {0, 100, "0,00(-100,00%)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(rotuloTotal(reais(c.total), reais(c.anterior)), QString::fromLatin1(c.rotulo)) << c.rotulo;
}

// Purchases and both returns follow the date option, sales always the issue date; a purchase with
// any cancel mark is left out of the months, a sale cancelled with "G" counts; a return to a
// supplier linked to a fiscal document does not count.
TEST_F(ComparativoDados, MedidasPelaDataEscolhida)
{
    venda("V1", "E", QDate(2025, 2, 10), 10, QDate(2025, 3, 2));
    lancto({.ds = "V2", .kind = "E", .emissao = QDate(2025, 2, 11), .cancelado = QStringLiteral("G")});
    itemLancto("V2", "E", 1, 1, 5);
    lancto({.ds = "V3", .kind = "E", .emissao = QDate(2025, 2, 12), .cancelado = QStringLiteral("S")});
    itemLancto("V3", "E", 1, 1, 1000);
    venda("C1", "C", QDate(2025, 2, 20), 40, QDate(2025, 3, 5));
    venda("C2", "W", QDate(2025, 2, 21), 2, QDate(2025, 3, 6));
    lancto({.ds = "C3", .kind = "D", .emissao = QDate(2025, 2, 22), .efetiva = QDate(2025, 3, 7), .cancelado = QStringLiteral("G")});
    itemLancto("C3", "D", 1, 1, 500);
    venda("G1", "G", QDate(2025, 2, 25), 7, QDate(2025, 3, 8));
    venda("M1", "M", QDate(2025, 2, 26), 3, QDate(2025, 3, 9));
    lancto({.ds = "M2", .kind = "M", .emissao = QDate(2025, 2, 26), .efetiva = QDate(2025, 3, 9), .vinculo = QStringLiteral("NF9")});
    itemLancto("M2", "M", 1, 1, 300);

    const struct { MedidaComparativo m; double valor; bool segueOpcao; } casos[] = {
        {MedidaComparativo::Vendas, 15, false},
        {MedidaComparativo::Compras, 42, true},
        {MedidaComparativo::DevVendas, 7, true},
        {MedidaComparativo::DevCompras, 3, true},
    };
    for (const auto& c : casos) {
        for (bool recebimento : {false, true}) {
            const ValoresMedida v = medida(c.m, recebimento);
            const int mes = c.segueOpcao && recebimento ? 11 : 10;
            EXPECT_EQ(v.meses[mes], reais(c.valor)) << int(c.m) << recebimento;
            EXPECT_EQ(v.total, reais(c.valor)) << int(c.m) << recebimento;
        }
    }
}

// The ten groups by sales, highest first; a group with purchases only comes after every group with
// sales and drops out once ten groups have sales; the purchase side admits the cancel mark "G" and
// follows the date option.
TEST_F(ComparativoDados, DezGruposPorVenda)
{
    grupo(2, "LIMPEZA");
    grupo(3, "PADARIA");
    produto(2, "SABAO", 2);
    produto(3, "PAO", 3);
    venda("V1", "E", QDate(2025, 1, 5), 300);
    lancto({.ds = "V2", .kind = "E", .emissao = QDate(2025, 1, 6)});
    itemLancto("V2", "E", 2, 2, 50);
    lancto({.ds = "C1", .kind = "C", .emissao = QDate(2025, 1, 7), .cancelado = QStringLiteral("G")});
    itemLancto("C1", "C", 2, 1, 50);
    lancto({.ds = "C2", .kind = "C", .emissao = QDate(2025, 3, 28), .efetiva = QDate(2025, 4, 2)});
    itemLancto("C2", "C", 3, 1, 999);

    QList<LinhaComparativo> l = gruposComparativo(db(), {QDate(2025, 3, 1), false});
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].nome, QStringLiteral("BEBIDAS"));
    EXPECT_EQ(l[0].vendas, reais(300));
    EXPECT_EQ(l[1].nome, QStringLiteral("LIMPEZA"));
    EXPECT_EQ(l[1].vendas, reais(100));
    EXPECT_EQ(l[1].compras, reais(50));
    EXPECT_EQ(l[2].nome, QStringLiteral("PADARIA"));
    EXPECT_EQ(l[2].vendas, Currency());
    EXPECT_EQ(l[2].compras, reais(999));
    EXPECT_EQ(gruposComparativo(db(), {QDate(2025, 3, 1), true}).size(), 2); // received in April

    for (int g = 10; g < 18; ++g) {
        grupo(g, QStringLiteral("G%1").arg(g).toLatin1().constData());
        produto(g, "P", g);
        const QByteArray ds = QStringLiteral("X%1").arg(g).toLatin1();
        lancto({.ds = ds.constData(), .kind = "E", .emissao = QDate(2025, 2, 1)});
        itemLancto(ds.constData(), "E", g, 1, g);
    }
    l = gruposComparativo(db(), {QDate(2025, 3, 1), false});
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l.last().nome, QStringLiteral("G10"));
}

// The payment kinds: the sale and purchase credit kinds meet in the one row "Prazo"; the purchases
// come from goods entries, the sales from product sales.
TEST_F(ComparativoDados, FormasDePagamento)
{
    lancto({.ds = "V1", .kind = "E", .emissao = QDate(2025, 2, 1)});
    lancto({.ds = "C1", .kind = "C", .emissao = QDate(2025, 2, 2)});
    caixa({.ds = "V1", .kind = "E", .valor = 500, .efetiva = QDateTime(QDate(2025, 2, 1), QTime(10, 0))});
    caixa({.ds = "V1", .kind = "E", .valor = 100, .efetiva = QDateTime(QDate(2025, 2, 1), QTime(10, 0)), .extenso = "Vend Prazo"});
    caixa({.ds = "C1", .kind = "C", .valor = 40, .efetiva = QDateTime(QDate(2025, 2, 2), QTime(10, 0)), .extenso = "Compra Prazo",
           .caixa = "Entrada", .debCred = "D"});
    caixa({.ds = "C1", .kind = "C", .valor = 60, .efetiva = QDateTime(QDate(2025, 2, 2), QTime(10, 0)), .extenso = "Cheque",
           .caixa = "Entrada", .debCred = "D"});
    const QList<LinhaComparativo> l = formasComparativo(db(), {QDate(2025, 3, 1), false});
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].nome, QStringLiteral("Dinheiro"));
    EXPECT_EQ(l[0].vendas, reais(500));
    EXPECT_EQ(l[1].nome, QStringLiteral("Prazo"));
    EXPECT_EQ(l[1].vendas, reais(100));
    EXPECT_EQ(l[1].compras, reais(40));
    EXPECT_EQ(l[2].nome, QStringLiteral("Cheque"));
    EXPECT_EQ(l[2].compras, reais(60));
}

class MaisVendidosDados : public TesteComparativos {
protected:
    void SetUp() override
    {
        TesteComparativos::SetUp();
        grupo(1, "BEBIDAS");
        grupo(2, "LIMPEZA");
        pessoa(1, "CLIENTE UM");
        pessoa(2, "CLIENTE DOIS");
        pessoa(7, "FABRICA");
        pessoa(8, "ANA");
        pessoa(9, "BETO");
        produto(1, "AGUA", 1, 7);
        produto(2, "SABAO", 2);
        produto(3, "SEM GRUPO", QVariant());
        sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'VAREJO'), (2, 'ATACADO')"));
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdCodigo) VALUES (1, 1), (2, 2)"));
    }
    void vende(const char* ds, int pessoa, int vendedor, int produto, double valor, QVariant cancelado = {}, int parcelas = 1,
               const char* kind = "E", QVariant itemCancelado = {})
    {
        lancto({.ds = ds, .kind = kind, .emissao = QDate(2025, 3, 10), .pessoa = pessoa, .cancelado = cancelado, .comissao = vendedor,
                .parcelas = parcelas, .valor = valor});
        itemLancto(ds, kind, produto, 2, valor / 2, pessoa, itemCancelado);
    }
    QList<LinhaMaisVendidos> linhas(AgrupaVendas a) { return maisVendidos(db(), a, QDate(2025, 3, 1), QDate(2025, 3, 31)); }
};

// Each grouping: its names, gross sales largest first and the returns tied to each row; the
// manufacturer counts a launch cancelled with "D" of one installment and cancelled items, the
// others do not; the salesman leaves out products without a group; the customer type counts the
// whole return launch.
TEST_F(MaisVendidosDados, Agrupamentos)
{
    vende("V1", 1, 8, 1, 300);
    vende("V2", 2, 9, 2, 100);
    vende("V3", 1, 9, 3, 1000);                                           // no group
    vende("V4", 2, 8, 1, 50, QStringLiteral("D"), 1);                     // the manufacturer's only
    vende("V5", 2, 8, 1, 20, {}, 1, "E", QStringLiteral("S"));            // cancelled item
    vende("G1", 1, 8, 1, 30, {}, 1, "G");                                  // a return of water by Ana's customer
    sql(QStringLiteral("UPDATE Lancto SET vlValor = 45 WHERE dsLancamento = 'G1'"));
    lancto({.ds = "OUT", .kind = "E", .emissao = QDate(2025, 4, 1), .comissao = 8});
    itemLancto("OUT", "E", 1, 1, 5000);

    struct Esperado { const char* nome; double valor, devolucao; };
    const struct { AgrupaVendas a; std::vector<Esperado> linhas; } casos[] = {
        {AgrupaVendas::Vendedor, {{"ANA", 300, 30}, {"BETO", 100, 0}}},
        {AgrupaVendas::Fabricante, {{"", 1100, 0}, {"FABRICA", 370, 30}}},
        {AgrupaVendas::Grupo, {{"BEBIDAS", 300, 30}, {"LIMPEZA", 100, 0}}},
        {AgrupaVendas::Produto, {{"SEM GRUPO", 1000, 0}, {"AGUA", 300, 30}, {"SABAO", 100, 0}}},
        {AgrupaVendas::Clientes, {{"CLIENTE UM", 1300, 30}, {"CLIENTE DOIS", 100, 0}}},
        {AgrupaVendas::TipoCliente, {{"VAREJO", 1300, 45}, {"ATACADO", 100, 0}}},
    };
    for (const auto& c : casos) {
        const QList<LinhaMaisVendidos> l = linhas(c.a);
        ASSERT_EQ(l.size(), qsizetype(c.linhas.size())) << int(c.a);
        for (size_t i = 0; i < c.linhas.size(); ++i) {
            EXPECT_EQ(l[i].descricao, QString::fromLatin1(c.linhas[i].nome)) << int(c.a) << " " << i;
            EXPECT_EQ(l[i].valor, reais(c.linhas[i].valor)) << int(c.a) << " " << i;
            EXPECT_EQ(l[i].devolucao, reais(c.linhas[i].devolucao)) << int(c.a) << " " << i;
        }
    }
}

// Twenty-one salesmen: the twenty largest come back, largest first.
TEST_F(MaisVendidosDados, VinteMaiores)
{
    for (int v = 0; v < 21; ++v) {
        const int cd = 100 + v;
        pessoa(cd, QStringLiteral("VENDEDOR %1").arg(v, 2, 10, QLatin1Char('0')).toLatin1().constData());
        const QByteArray ds = QStringLiteral("S%1").arg(v).toLatin1();
        vende(ds.constData(), 1, cd, 1, 10 * (v + 1));
    }
    const QList<LinhaMaisVendidos> l = linhas(AgrupaVendas::Vendedor);
    ASSERT_EQ(l.size(), 20);
    EXPECT_EQ(l.first().descricao, QStringLiteral("VENDEDOR 20"));
    EXPECT_EQ(l.first().valor, reais(210));
    EXPECT_EQ(l.last().descricao, QStringLiteral("VENDEDOR 01"));
}

class PagamentosDados : public TesteComparativos {
protected:
    void SetUp() override
    {
        TesteComparativos::SetUp();
        sql(QStringLiteral("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (1, 'ADMINISTRATIVO'), (2, 'COMERCIAL'), (3, 'PESSOAL')"));
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, cdCusto) VALUES (3, 'ALUGUEL', 'D', 1), (4, 'FRETES', 'D', 2), "
                           "(5, 'SALARIOS', 'D', 3), (6, 'RECEITA', 'C', 2)"));
        sql(QStringLiteral("UPDATE TpLancto SET cdCusto = 1 WHERE cdTipo = 1"));
        for (const auto& [ds, tipo] : {std::pair{"A1", 3}, {"F1", 4}, {"S1", 5}, {"R1", 6}, {"Y1", 3}})
            lancto({.ds = ds, .kind = qstrcmp(ds, "Y1") == 0 ? "Y" : "A", .emissao = QDate(2025, 3, 1), .tipo = tipo});
    }
    void paga(const char* ds, double valor, const QDateTime& quando, const char* extenso = "Dinheiro", const char* debCred = "D",
              const char* kind = "A")
    {
        caixa({.ds = ds, .kind = kind, .valor = valor, .efetiva = quando, .extenso = extenso, .caixa = "Pagamento de Contas",
               .debCred = debCred});
    }
    const PeriodoPagamentos periodo{QDate(2025, 3, 1), QDate(2025, 3, 31)};
};

// A payment written at 16:00 on the period's last day counts in the pie, both grids and the
// receipts; one on the next day does not.
TEST_F(PagamentosDados, UltimoDiaInteiro)
{
    const QDateTime ultimo(QDate(2025, 3, 31), QTime(16, 0));
    paga("A1", 100, ultimo);
    paga("A1", 999, QDateTime(QDate(2025, 4, 1), QTime(0, 0, 1)));
    caixa({.ds = "V1", .valor = 70, .efetiva = ultimo});
    const auto valorUnico = [](const QList<SomaCentroCusto>& l) { return l.size() == 1 ? l[0].valor : Currency::deInteiro(-1); };
    EXPECT_EQ(valorUnico(pagamentosPorGrupo(db(), periodo)), reais(100));
    EXPECT_EQ(valorUnico(gradePorGrupo(db(), periodo)), reais(100));
    EXPECT_EQ(valorUnico(gradePorCentro(db(), periodo)), reais(100));
    EXPECT_EQ(recebimentosDoPeriodo(db(), periodo), reais(70));
}

// The pie filters on money out, the group grid on expense centres; the cost-centre grid leaves out
// customer credits, the means credit, card deposit and cheque, and money in.
TEST_F(PagamentosDados, FiltrosDePizzaEGrades)
{
    const QDateTime d(QDate(2025, 3, 10), QTime(9, 0));
    paga("A1", 100, d);
    paga("R1", 40, d);                           // money out of a revenue centre: pie only
    paga("F1", 25, d, "Dinheiro", "C");          // money in of an expense centre: group grid only
    paga("S1", 10, d, "Cheque");                 // grids by group only (all means)
    paga("Y1", 5, d, "Dinheiro", "D", "Y");      // customer credit: not in the cost-centre grid
    caixa({.ds = "A1", .kind = "A", .valor = 1000, .efetiva = d, .extenso = "Dinheiro", .caixa = "Sangria", .debCred = "D"});

    const auto mapa = [](const QList<SomaCentroCusto>& l) {
        QStringList r;
        for (const auto& s : l)
            r << s.codigo + QLatin1Char(':') + s.nome + QLatin1Char('=') + s.valor.formata(2, false);
        return r;
    };
    EXPECT_EQ(mapa(pagamentosPorGrupo(db(), periodo)),
              QStringList({QStringLiteral("1:ADMINISTRATIVO=105,00"), QStringLiteral("2:COMERCIAL=40,00"), QStringLiteral("3:PESSOAL=10,00")}));
    EXPECT_EQ(mapa(gradePorGrupo(db(), periodo)),
              QStringList({QStringLiteral("1:ADMINISTRATIVO=105,00"), QStringLiteral("2:COMERCIAL=25,00"), QStringLiteral("3:PESSOAL=10,00")}));
    EXPECT_EQ(mapa(gradePorCentro(db(), periodo)), QStringList({QStringLiteral("3:ALUGUEL=100,00")}));
}

// The grid's shares of three equal groups add to 100 %; sales leave out cancelled launches; a base
// of zero shows "0,00" without a share.
TEST_F(PagamentosDados, GradeSomaCemPorCento)
{
    lancto({.ds = "V1", .kind = "E", .emissao = QDate(2025, 3, 31), .valor = 600});
    lancto({.ds = "V2", .kind = "F", .emissao = QDate(2025, 3, 5), .cancelado = QStringLiteral("G"), .valor = 999});
    EXPECT_EQ(vendasDoPeriodo(db(), periodo), reais(600));
    const QList<SomaCentroCusto> linhas = {{"1", "A", reais(100)}, {"2", "B", reais(100)}, {"3", "C", reais(100)}};
    const GradePagamentos g = montaGrade(linhas, reais(600), {});
    ASSERT_EQ(g.linhas.size(), 3);
    EXPECT_EQ(g.linhas[0], QStringList({"1", "A", "100,00", "33,33 %", "16,67 %", "0,00"}));
    EXPECT_EQ(g.totalPercentual, QStringLiteral("100,00 %"));
    EXPECT_EQ(g.totalDespesas, QStringLiteral("R$ 300,00"));
    EXPECT_EQ(g.vendas, QStringLiteral("R$ 600,00"));
    EXPECT_EQ(g.recebimentos, QStringLiteral("R$ 0,00"));
    const GradePagamentos grande = montaGrade({{"1", "A", reais(2000)}}, reais(1), reais(-5));
    EXPECT_EQ(grande.linhas[0][4], QStringLiteral("200.000,00 %"));
    EXPECT_EQ(grande.linhas[0][5], QStringLiteral("0,00"));
}

} // namespace
