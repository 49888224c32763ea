// The fiscal reports: cost of goods sold and sales taxes, ICMS credit reversal and cost of sales.
#include "LojaTeste.h"
#include "PreviaRelatorio.h"
#include "Tela.h"
#include "Zip.h"
#include "fiscal/relatorios/Cmv.h"
#include "fiscal/relatorios/CustoVenda.h"
#include "fiscal/relatorios/CustoVendas.h"
#include "fiscal/relatorios/EstornoCreditoICMS.h"
#include "fiscal/relatorios/EstornoIcms.h"
#include "fiscal/relatorios/RelEstornoCreditoICMS.h"
#include "fiscal/relatorios/RelatorioFinanceiro.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/Erro.h"
#include "platform/report/Mascara.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTimer>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace zv::fiscal;
using zv::Currency;

// Shared ground for the report tests: the base class provides the database, SetUp adds the
// registers, and item() writes purchases, sales and returns that the reports then read. Tests
// choose small round quantities so that every expected figure can be worked out by hand.
class RelatoriosFiscais : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
    }
    // One item launch: kind, number, product, quantity, unit price, date (issue and effective), more item columns.
    void item(const char* especie, const QString& numero, int produto, double qtd, double unitario, const QDate& data,
              Valores colunasItem = {}, Valores colunasLancto = {})
    {
        // The person must suit the kind of launch: E, X and M go to 300, all others, such as C for
        // a purchase, to 100. The header row is written before its item.
        lancamento(numero, especie[0] == 'E' || especie[0] == 'X' || especie[0] == 'M' ? 300 : 100, QString::fromLatin1(especie),
                   data, {}, colunasLancto);
        const int pessoa = especie[0] == 'E' || especie[0] == 'X' || especie[0] == 'M' ? 300 : 100;
        // Besides the effective date, this fills in one installment when none was given. COALESCE
        // replaces only null, so a test that passes nrParcelas 0 in colunasLancto keeps its 0.
        zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET Dt_Efefiva_E_S = :d, nrParcelas = COALESCE(nrParcelas, 1) "
                                             "WHERE dsLancamento = :n"),
                        {{"d", data}, {"n", numero}});
        // The item repeats the number, person and kind of its header; the person is worked out by
        // the same rule as above, and the two must be changed together.
        insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), numero}, {QStringLiteral("cdPessoa"), pessoa},
                                           {QStringLiteral("dsStatus"), QString::fromLatin1(especie)},
                                           {QStringLiteral("cdIteLcto"), QStringLiteral("1")}, {QStringLiteral("cdProduto"), produto},
                                           {QStringLiteral("nrQtd"), qtd}, {QStringLiteral("vlUnitario"), unitario}});
        // A column name cannot be a bound parameter, so it is put into the SQL text while the
        // value stays bound. The condition is the launch number alone: every item under that
        // number is changed, so a number should be used once per test.
        for (const auto& [c, v] : colunasItem)
            zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET %1 = :v WHERE dsLancamento = :n").arg(c), {{"v", v}, {"n", numero}});
    }
    // Group A (BEBIDAS): revenue 1.000,00, CMV 600,00, taxes 100,00; group B (LIMPEZA): 500,00, 400,00, 50,00.
    void semeiaGrupos()
    {
        // Bought and fully sold inside March, so no stock is left over and the cost of goods sold
        // equals the purchase: 10 × 60 = 600 for product 1 and 8 × 50 = 400 for product 4.
        item("C", QStringLiteral("CA"), 1, 10, 60, QDate(2024, 3, 2));
        // Group A's tax comes from vlPis and group B's from vlCofins, so a report that dropped
        // either column would miss one of the two amounts.
        item("E", QStringLiteral("VA"), 1, 10, 100, QDate(2024, 3, 10), {{QStringLiteral("vlPis"), QStringLiteral("100")}});
        item("C", QStringLiteral("CB"), 4, 8, 50, QDate(2024, 3, 2));
        item("E", QStringLiteral("VB"), 4, 8, 62.5, QDate(2024, 3, 10), {{QStringLiteral("vlCofins"), QStringLiteral("50")}});
    }
};

// Two groups whose revenue is 49,375 each print 49,38 and "Totais ->" is their 98,76, not 98,75;
// the CMV and the gross result likewise.
TEST(CmvTotais, TotaisSaoASomaDasLinhasImpressas)
{
    LinhaCmv a;
    // Chosen to end in half a cent. 18,555 prints as 18,56, twice that is 37,12, whereas the exact
    // sum would be 37,11.
    a.receita = Currency::deTexto(QStringLiteral("49,375"));
    a.cmv = Currency::deTexto(QStringLiteral("18,555"));
    a.tributos = Currency();
    QList<LinhaCmv> linhas{a, a};
    calculaParticipacoes(linhas);
    EXPECT_EQ(linhas[0].receita.formata(2), QStringLiteral("49,38"));
    const LinhaCmv t = totalCmv(linhas);
    EXPECT_EQ(t.receita.formata(2), QStringLiteral("98,76"));
    EXPECT_EQ(t.cmv.formata(2), QStringLiteral("37,12"));
    // The total result must agree both ways: as the sum of the line results, 2 × 30,82, and as
    // total revenue less total cost, 98,76 − 37,12. Both give 61,64.
    EXPECT_EQ(t.resultado().formata(2), (linhas[0].resultado() + linhas[1].resultado()).formata(2));
    EXPECT_EQ(t.resultado().formata(2), QStringLiteral("61,64"));
}

TEST_F(RelatoriosFiscais, CmvPorGrupoComMargensEParticipacoes)
{
    semeiaGrupos();
    // An empty group list means no restriction, so both seeded groups come back.
    const auto r = cmvPorGrupo(false, {}, QDate(2024, 3, 1), QDate(2024, 3, 31), false);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].nome, QStringLiteral("BEBIDAS"));
    EXPECT_EQ(r[0].receita, Currency::deInteiro(1000));
    EXPECT_EQ(r[0].cmv, Currency::deInteiro(600));
    EXPECT_EQ(r[0].tributos, Currency::deInteiro(100));
    // The result is after taxes: 1.000 − 600 − 100.
    EXPECT_EQ(r[0].resultado(), Currency::deInteiro(300));
    // A line's margin is taken before taxes: (1.000 − 600) / 1.000 = 40 %.
    EXPECT_NEAR(r[0].margem, 40, 1e-9);
    EXPECT_NEAR(r[0].participacaoReceita, 66.6667, 1e-4);
    // Also before taxes: the groups earn 400 and 100, so BEBIDAS has 400 of 500.
    EXPECT_NEAR(r[0].participacaoResultado, 80, 1e-9);
    EXPECT_EQ(r[1].nome, QStringLiteral("LIMPEZA"));
    EXPECT_NEAR(r[1].margem, 20, 1e-9);
    EXPECT_NEAR(r[1].participacaoReceita, 33.3333, 1e-4);
    EXPECT_NEAR(r[1].participacaoResultado, 20, 1e-9);
    // The totals' margin is the gross result over the revenue (350 / 1.500), from the sums.
    EXPECT_NEAR(totalCmv(r).margem, 23.3333, 1e-4);
    // Only the marked groups; none marked takes every group.
    EXPECT_EQ(cmvPorGrupo(false, {2}, QDate(2024, 3, 1), QDate(2024, 3, 31), false).size(), 1);

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("cmv.xlsx"));
    exportaCmv(r, false, false, arquivo);
    zv::planilha::LeitorXlsx l(arquivo);
    EXPECT_EQ(l.texto(1, 1), QStringLiteral("COD_GRUPO"));
    EXPECT_EQ(l.texto(2, 2), QStringLiteral("BEBIDAS"));
    EXPECT_EQ(l.texto(3, 2), QStringLiteral("LIMPEZA"));
    const char* const somas[] = {"=SUM(C2:C3)", "=SUM(D2:D3)", "=SUM(E2:E3)", "=SUM(F2:F3)"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(l.formula(4, 3 + c), QString::fromLatin1(somas[c]));
    // The margin cannot be summed like its neighbours: 40 + 20 would give 60. It is recomputed
    // from the totals of result and revenue, 350 / 1.500.
    EXPECT_EQ(l.formula(4, 7), QStringLiteral("=(F4/C4)*100"));
    EXPECT_NEAR(l.valor(4, 7).toDouble(), 23.33, 0.01);
    EXPECT_EQ(l.formula(4, 8), QStringLiteral("=SUM(H2:H3)"));
    EXPECT_EQ(l.formula(4, 9), QStringLiteral("=SUM(I2:I3)"));
}

TEST_F(RelatoriosFiscais, CmvComEstoqueInicialDevolucoesESemReceita)
{
    // Snapshot of February 2024 (key 22024): 5 units; bought at 4,00 before the start.
    insere(QStringLiteral("Ite_Inventario"), {{QStringLiteral("cdproduto"), 3}, {QStringLiteral("ano"), 22024}, {QStringLiteral("nrqtdreal"), 5.0}});
    // The launch lies before the period and serves only to give product 3 its cost of 4,00; the
    // opening quantity comes from the snapshot, not from this purchase.
    item("C", QStringLiteral("C0"), 3, 1, 4, QDate(2024, 2, 20));
    item("E", QStringLiteral("V1"), 3, 4, 10, QDate(2024, 3, 10));
    item("G", QStringLiteral("D1"), 3, 1, 10, QDate(2024, 3, 12)); // a customer's return comes back into stock
    const auto r = cmvPorGrupo(false, {}, QDate(2024, 3, 1), QDate(2024, 3, 31), false);
    ASSERT_EQ(r.size(), 1);
    // Opening 5 × 4 = 20; closing 5 + 1 − 4 = 2 × 4 = 8; CMV = 20 + 10 (return) − 8.
    EXPECT_EQ(r[0].cmv, Currency::deInteiro(22));
    // The key is the month before the given date followed by its year, so January goes back to
    // December of the previous year: 12 and 2023 make 122023. A period starting in March 2024
    // looks up 22024.
    EXPECT_EQ(chaveInventario(QDate(2024, 1, 10)), 122023);
    EXPECT_EQ(chaveInventario(QDate(2024, 11, 1)), 102024);

    // A group with no revenue: margin and shares 0, no division error.
    QList<LinhaCmv> zero(2);
    // A cost without revenue is the case that would divide by zero, in the line as well as in the
    // total.
    zero[0].cmv = Currency::deInteiro(5);
    calculaParticipacoes(zero);
    EXPECT_EQ(zero[0].margem, 0);
    EXPECT_EQ(zero[0].participacaoReceita, 0);
    EXPECT_EQ(totalCmv(zero).margem, 0);
    QTemporaryDir dir;
    exportaCmv(zero, false, false, dir.filePath(QStringLiteral("z.xlsx")));
    // With no revenue the total's margin formula carries its own guard, so the spreadsheet shows 0
    // instead of a division error. With revenue the plain formula is written.
    EXPECT_EQ(zv::planilha::LeitorXlsx(dir.filePath(QStringLiteral("z.xlsx"))).formula(4, 7),
              QStringLiteral("=IF(C4=0,0,(F4/C4)*100)"));
}

// Covers how a start date becomes a window, how the window is cut into slices, and how each slice
// with sales is named after its own month rather than after its position in the list.
TEST_F(RelatoriosFiscais, PeriodosRotuladosPeloProprioMes)
{
    item("E", QStringLiteral("VJ"), 1, 1, 10, QDate(2024, 1, 20));
    item("E", QStringLiteral("VM"), 1, 1, 30, QDate(2024, 3, 5));
    const auto r = cmvPorPeriodo(2, QDate(2024, 1, 15), false); // quarterly: January to 1 April
    // Slices without sales are dropped, so index 1 is March. A name derived from the index would
    // have said February.
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].nome, QStringLiteral("JANEIRO/2024"));
    EXPECT_EQ(r[1].nome, QStringLiteral("MARÇO/2024")); // February had no sales
    // Revenue is 10 in January and 30 in March: 30 / 40.
    EXPECT_NEAR(r[1].participacaoReceita, 75, 1e-9);
    // The window opens on the first day of the month, whatever day was given. For kind 1 it closes
    // on the first day six months later, while kind 0 below closes on the last day of the twelfth
    // month.
    EXPECT_EQ(janelaPeriodo(1, QDate(2024, 3, 20)), std::make_pair(QDate(2024, 3, 1), QDate(2024, 9, 1)));
    EXPECT_EQ(janelaPeriodo(0, QDate(2024, 3, 20)).second, QDate(2025, 2, 28));
    // Kind 3 cuts the month into weeks from Sunday to Saturday, clipped at both ends: the 1st and
    // 2nd, then four full weeks, then the 31st alone, six slices in all.
    const auto semanas = fatiasPeriodo(3, QDate(2024, 3, 20)); // March 2024 starts on a Friday
    ASSERT_EQ(semanas.size(), 6);
    EXPECT_EQ(semanas[0], std::make_pair(QDate(2024, 3, 1), QDate(2024, 3, 2)));
    EXPECT_EQ(semanas[1], std::make_pair(QDate(2024, 3, 3), QDate(2024, 3, 9)));
    EXPECT_EQ(semanas[5].second, QDate(2024, 3, 31));

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("p.xlsx"));
    // By period there is no code column, so everything moves one column left compared with the
    // group export: revenue in B, result in E, margin in F.
    exportaCmv(r, true, false, arquivo);
    zv::planilha::LeitorXlsx l(arquivo);
    EXPECT_EQ(l.texto(2, 1), QStringLiteral("JANEIRO/2024"));
    EXPECT_EQ(l.formula(4, 2), QStringLiteral("=SUM(B2:B3)"));
    EXPECT_EQ(l.formula(4, 6), QStringLiteral("=(E4/B4)*100"));
    EXPECT_EQ(l.formula(4, 8), QStringLiteral("=SUM(H2:H3)"));
}

TEST_F(RelatoriosFiscais, TelaDoCmvImprimeEExporta)
{
    semeiaGrupos();
    TFormRelatorioFinanceiro t;
    EXPECT_EQ(t.CbxGrupo->count(), 2);
    t.dtInicial->setDate(QDate(2024, 3, 1));
    t.dtFinal->setDate(QDate(2024, 3, 31));
    // The click opens a preview; the helper hands back its pages, or nothing when no preview
    // appeared, hence the assertion before they are read.
    const auto m = zv::teste::previa([&] { zv::teste::clica(t.btnImprimir); }, QStringLiteral("cmv_previa.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBMARGEM_OPERACIONAL")), (QStringList{QStringLiteral("40,00"), QStringLiteral("20,00")}));
    // The printed total has to match the spreadsheet's: 350 / 1.500, not an average of 40 and 20.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotalMARGEM_OPERACIONAL")), QStringList{QStringLiteral("23,33")});
    zv::teste::fotoPagina(*m, 0, QStringLiteral("cmv_grupos.png"));
    QString aberto;
    // Replaces the program that would open the finished spreadsheet, so the test learns the path
    // and nothing is launched.
    TNEGLoja::defineAbridorPlanilha([&](const QString& a) { aberto = a; });
    t.CbxExcel->setChecked(true);
    t.btnImprimirClick();
    // Undone before the assertion that could leave the test early: the function holds a reference
    // to the local aberto and is set on the class, so it would outlive this scope.
    TNEGLoja::defineAbridorPlanilha({});
    ASSERT_FALSE(aberto.isEmpty());
    EXPECT_EQ(zv::planilha::LeitorXlsx(aberto).formula(4, 3), QStringLiteral("=SUM(C2:C3)"));
    // The export chose its own path outside any temporary directory of the test, so the file is
    // removed by hand.
    QFile::remove(aberto);
    t.CbxExcel->setChecked(false);
    // A period with no launches must end in a message rather than an empty preview. The Excel
    // option was unticked just above, so this goes through the print path.
    t.dtInicial->setDate(QDate(2020, 1, 1));
    t.dtFinal->setDate(QDate(2020, 1, 31));
    t.btnImprimirClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Nenhuma informação encontrada!")));
    // Position 1 switches the list from groups to subgroups; the handler then refills the list.
    t.RgFiltrar->setItemIndex(1);
    t.RgFiltrarClick();
    EXPECT_EQ(t.CbxGrupo->count(), 3); // every subgroup under "Todos"
    t.resize(640, 480);
    zv::teste::foto(&t, QStringLiteral("cmv_tela.png"));
}

// A group whose name holds the list's separator is still the group ticked (its code is the last
// field of the item), under "Grupo" and as the group of the subgroups.
TEST_F(RelatoriosFiscais, CmvDeGrupoComBarraNoNome)
{
    semeiaGrupos();
    // List items read "name | code". Taking the second field of this one would give CASA instead
    // of the code 2.
    zv::db::executa(db(), QStringLiteral("UPDATE Grupo SET nmGrupo = 'LIMPEZA | CASA' WHERE cdGrupo = 2"));
    TFormRelatorioFinanceiro t;
    t.dtInicial->setDate(QDate(2024, 3, 1));
    t.dtFinal->setDate(QDate(2024, 3, 31));
    // Every group starts ticked, and both codes are recovered in spite of the extra separator.
    EXPECT_EQ(t.codigosMarcados(), (QList<int>{1, 2}));
    const auto m = zv::teste::previa([&] { zv::teste::clica(t.btnImprimir); }, QStringLiteral("cmv_barra.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBGrupo")), (QStringList{QStringLiteral("BEBIDAS"), QStringLiteral("LIMPEZA | CASA")}));
    t.RgFiltrar->setItemIndex(1);
    t.RgFiltrarClick();
    // The combo text is the full item, name and code. If it were built differently, findText would
    // return -1 and no group would be selected.
    t.CbxGrupoFiltro->setCurrentIndex(t.CbxGrupoFiltro->findText(QStringLiteral("LIMPEZA | CASA | 2")));
    t.PreencheLista();
    ASSERT_EQ(t.CbxGrupo->count(), 1);
    // Only group 2's subgroup is left, which shows that the code 2 was read correctly from the
    // chosen group.
    EXPECT_EQ(t.CbxGrupo->item(0)->text(), QStringLiteral("SABOES | 20"));
}

// Adds the purchases and sales that the ICMS credit reversal works on. Exactly one of the seeded
// sales, V1, qualifies, and its tests add further sales to it.
class EstornoIcmsTeste : public RelatoriosFiscais {
protected:
    void SetUp() override
    {
        // The registers have to exist before items refer to their products and people.
        RelatoriosFiscais::SetUp();
        // Bought at 5,00 then 6,00 (ICMS 18); 10 units sold under CST 040.
        item("C", QStringLiteral("C1"), 1, 20, 5, QDate(2024, 3, 1), {{QStringLiteral("nrAliquotaIcms"), 18.0}});
        // The later purchase, so 6,00 is the cost the reversal must use; 5,00 is there to expose a
        // query that picks the first one.
        item("C", QStringLiteral("C2"), 1, 20, 6, QDate(2024, 3, 3), {{QStringLiteral("nrAliquotaIcms"), 18.0}});
        item("E", QStringLiteral("V1"), 1, 10, 9, QDate(2024, 3, 10), {{QStringLiteral("dsCST"), QStringLiteral("040")}});
        // Never reported: CST 000 and a cancelled item.
        item("E", QStringLiteral("V2"), 1, 10, 9, QDate(2024, 3, 10), {{QStringLiteral("dsCST"), QStringLiteral("000")}});
        // CST 020 would qualify by itself, as another test shows, so the cancellation mark is the
        // only thing that keeps V3 out.
        item("E", QStringLiteral("V3"), 1, 10, 9, QDate(2024, 3, 10),
             {{QStringLiteral("dsCST"), QStringLiteral("020")}, {QStringLiteral("dsCancelado"), QStringLiteral("S")}});
    }
};

// The reversal is quantity × last purchase price × ICMS rate of that purchase × factor. Two
// purchases must not double the sale's line.
TEST_F(EstornoIcmsTeste, UltimaCompraUmaLinhaPorItem)
{
    // The typed percentage becomes a factor, 4 to 0,04. The result is optional and is dereferenced
    // directly because 4 is a valid rate.
    const Currency fator = *fatorEstorno(QStringLiteral("4"));
    const auto d = linhas(consultaEstornoDetalhado({1, 2}, fator, QDate(2024, 3, 1), QDate(2024, 3, 31)).abre());
    ASSERT_EQ(d.size(), 1);
    // 10 units at the last price of 6,00; with 5,00 it would be 50.
    EXPECT_DOUBLE_EQ(num(d[0], "TOTAL"), 60);
    // 60 × 18 %. The reversal is then 10,80 × 0,04 = 0,432, printed as 0,43.
    EXPECT_DOUBLE_EQ(num(d[0], "BCICMS"), 10.8);
    EXPECT_EQ(zv::rel::formata(d[0].value(QStringLiteral("estorno")), QStringLiteral("0.00")), QStringLiteral("0,43"));
    const auto t = linhas(consultaEstornoTotalizado({1, 2}, fator, QDate(2024, 3, 1), QDate(2024, 3, 31)).abre());
    ASSERT_EQ(t.size(), 1);
    EXPECT_DOUBLE_EQ(num(t[0], "Quantidade"), 10);
    // A purchase after the end date is left out: up to the 2nd only the 5,00 one counts.
    const auto antes = linhas(consultaEstornoDetalhado({1}, fator, QDate(2024, 3, 1), QDate(2024, 3, 2)).abre());
    EXPECT_TRUE(antes.isEmpty()); // the sale is after the end date too
    // The product sold is in group 1, so asking for group 2 alone finds nothing.
    EXPECT_TRUE(linhas(consultaEstornoDetalhado({2}, fator, QDate(2024, 3, 1), QDate(2024, 3, 31)).abre()).isEmpty());
    // Here an empty group list is an error, unlike in cmvPorGrupo, where it means every group.
    EXPECT_THROW(consultaEstornoDetalhado({}, fator, QDate(2024, 3, 1), QDate(2024, 3, 31)), zv::Erro);

    struct Caso { const char* texto; double fator; };
    // A negative factor in the table stands for "no value expected". 4,255 % is 0,04255 and is
    // rounded to four places, 0,0426; zero, negative, empty and non-numeric texts are refused.
    const Caso casos[] = {{"4,00", 0.04}, {"4,255", 0.0426}, {"0", -1}, {"", -1}, {"-2", -1}, {"abc", -1}};
    for (const Caso& c : casos) {
        const auto f = fatorEstorno(QString::fromLatin1(c.texto));
        if (c.fator < 0)
            EXPECT_FALSE(f.has_value()) << c.texto;
        else
            EXPECT_EQ(f.value_or(Currency()), Currency::paraQuatroCasas(c.fator)) << c.texto;
    }
}

// One click on the print button shows two previews in a row, the detailed report and then the
// totals.
TEST_F(EstornoIcmsTeste, TelaRecusaSemAliquotaOuSemGrupoEImprimeOsDois)
{
    TFormEstornoCreditoICMS t;
    EXPECT_EQ(t.gruposMarcados(), (QList<int>{1, 2}));
    t.dtInicial->setDate(QDate(2024, 3, 1));
    t.dtFinal->setDate(QDate(2024, 3, 31));
    // No rate has been typed yet, and that is reported although every group is ticked.
    t.btnImprimirClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Alíquota terá que ser maior que zero.")));
    t.edtAliquota->setText(QStringLiteral("4"));
    t.CbxMarcarTodos->setChecked(false);
    t.CbxMarcarTodosClick();
    t.btnImprimirClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione ao menos um grupo.")));
    t.CbxMarcarTodos->setChecked(true);
    t.CbxMarcarTodosClick();
    std::vector<std::shared_ptr<zv::rel::ModeloPaginas>> p;
    // Each preview is modal and holds up the click until it is closed. The timer keeps firing
    // inside the dialog's own event loop, which makes it the place to read and close the previews.
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        // The cast gives null when no modal window is open or when it is of another kind, and that
        // tick does nothing.
        if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
            // Copied before the preview is accepted, since the pages are examined after the viewer
            // is gone.
            p.push_back(std::make_shared<zv::rel::ModeloPaginas>(v->modelo()));
            zv::teste::fotoPagina(v->modelo(), 0, QStringLiteral("estorno_%1.png").arg(p.size()));
            v->accept();
        }
    });
    espera.start();
    t.btnImprimirClick();
    espera.stop();
    // Must be an assertion, as the lines below index both previews.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->textosDe(QStringLiteral("QRDBESTORNO")), QStringList{QStringLiteral("0,43")});
    EXPECT_EQ(p[0]->textosDe(QStringLiteral("QRExprProduto")), QStringList{QStringLiteral("1 - AGUA")});
    EXPECT_EQ(p[1]->textosDe(QStringLiteral("QRExprEstorno")), QStringList{QStringLiteral("0,43")});
    t.resize(520, 420);
    zv::teste::foto(&t, QStringLiteral("estorno_tela.png"));
}

// Every grouping totals the period's sales: a product without a manufacturer, a sale without a
// salesman, a customer without a kind are in a group of their own, never left out.
TEST_F(RelatoriosFiscais, CustoDasVendasNenhumAgrupamentoDeixaVendasDeFora)
{
    // Sales of 2 × 3 = 6 and 1 × 5 = 5, which every grouping has to add up to 11.
    item("E", QStringLiteral("V1"), 1, 2, 3, QDate(2024, 3, 10), {{QStringLiteral("vlCompra"), 1.0}});
    item("E", QStringLiteral("V2"), 3, 1, 5, QDate(2024, 3, 11));
    // Clears both links from product to person, so groupings based on them meet only nulls. A
    // plain inner join would lose the rows here.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdPessoa_1 = NULL, cdPessoa = NULL"));
    FiltroCustoVendas f;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    for (int a = 0; a <= 6; ++a) {
        // The rest of the filter stays the same, so a difference in the sum can come only from the
        // grouping.
        f.agrupamento = a;
        const zv::rel::Dados d = dadosCustoVendas(*consultaCustoVendas(f).abre());
        double vendas = 0;
        for (int i = 0; i < d.quantidade(); ++i)
            vendas += d.valor(i, QStringLiteral("Vendas")).toDouble();
        EXPECT_DOUBLE_EQ(vendas, 11) << a;
    }
}

TEST_F(RelatoriosFiscais, CustoDasVendasPorGrupo)
{
    // The item carries its own purchase price: cost 2 × 1 = 2, sale 6, difference 4, and 4 over
    // the cost of 2 is 200 %.
    item("E", QStringLiteral("V1"), 1, 2, 3, QDate(2024, 3, 10), {{QStringLiteral("vlCompra"), 1.0}});
    item("E", QStringLiteral("V2"), 3, 1, 5, QDate(2024, 3, 11)); // CAFE: the product's purchase price 4,00
    item("E", QStringLiteral("V3"), 4, 1, 7, QDate(2024, 3, 12), {}, {{QStringLiteral("nrParcelas"), 0}}); // no installment
    FiltroCustoVendas f;
    f.agrupamento = 1;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    auto q = consultaCustoVendas(f).abre();
    const zv::rel::Dados d = dadosCustoVendas(*q);
    // Two rows, because V3 has no installments and sales without a financial side are left out by
    // default.
    ASSERT_EQ(d.quantidade(), 2);
    EXPECT_DOUBLE_EQ(d.valor(0, QStringLiteral("custo")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(d.valor(0, QStringLiteral("diferenca")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(d.valor(0, QStringLiteral("razao")).toDouble(), 200);
    // V2's item has no purchase price, so the product's 4,00 is used: (5 − 4) / 4 = 25 %.
    EXPECT_DOUBLE_EQ(d.valor(1, QStringLiteral("razao")).toDouble(), 25);
    // Takes cost, then sales, and relates the gain to the cost: (11 − 6) / 6. A cost of 0 gives 0
    // instead of dividing.
    EXPECT_DOUBLE_EQ(percentualCustoVendas(6, 11), 83.33333333333333);
    EXPECT_EQ(percentualCustoVendas(0, 5), 0);
    // Lets sales without installments in, which brings back V3 as the third row.
    f.semFinanceiro = true;
    EXPECT_EQ(dadosCustoVendas(*consultaCustoVendas(f).abre()).quantidade(), 3);
    EXPECT_EQ(tituloCustoVendas(f), QStringLiteral("CUSTO DAS VENDAS POR GRUPO DE 01/03/2024 A 31/03/2024"));
    // The note about fiscal documents takes the place of the period in the title.
    f.somenteFiscais = true;
    EXPECT_EQ(tituloCustoVendas(f), QStringLiteral("CUSTO DAS VENDAS POR GRUPO (somente documentos fiscais emitidos)"));
    // Grouping 4 contributes no "POR ..." part to the title.
    f.agrupamento = 4;
    EXPECT_EQ(tituloCustoVendas(f), QStringLiteral("CUSTO DAS VENDAS (somente documentos fiscais emitidos)"));

    TFrmCustoVenda t;
    t.DtInicial->setDate(QDate(2024, 3, 1));
    t.DtFinal->setDate(QDate(2024, 3, 31));
    const auto m = zv::teste::previa([&] { t.GeraRelatorio(1); }, QStringLiteral("custo_vendas_previa.png"));
    ASSERT_TRUE(m);
    // Both products are in one group, so one percentage is printed. It comes from the group's
    // sums, 6 and 11, and is not the average of 200 and 25.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprGruporazao")), QStringList{QStringLiteral("83,33 %")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotalVendas")), QStringList{QStringLiteral("11,00")});
    zv::teste::fotoPagina(*m, 0, QStringLiteral("custo_vendas.png"));
    QString aberto;
    TNEGLoja::defineAbridorPlanilha([&](const QString& a) { aberto = a; });
    t.chkExcel->setChecked(true);
    t.GeraRelatorio(1);
    TNEGLoja::defineAbridorPlanilha({});
    ASSERT_FALSE(aberto.isEmpty());
    zv::planilha::LeitorXlsx l(aberto);
    EXPECT_EQ(l.texto(1, 1), QStringLiteral("cdProduto"));
    // The period has no cell of its own above the table; it is written in the heading row, in
    // column 11.
    EXPECT_EQ(l.texto(1, 11), QStringLiteral("Período: 01/03/2024 a 31/03/2024"));
    EXPECT_EQ(l.texto(2, 8), QStringLiteral("200,00 %"));
    // The sold quantity shows every decimal it has (12,375 not as 12,38), as on the print.
    EXPECT_TRUE(zv::teste::leDoZip(aberto, "xl/styles.xml").contains("formatCode=\"0.00###\""));
    QFile::remove(aberto);
    t.resize(640, 480);
    zv::teste::foto(&t, QStringLiteral("custo_vendas_tela.png"));
}

// Two customers, or two product groups, of one name are two groups, each with its own sums and
// percentage, although the name order alone would interleave their rows.
TEST_F(RelatoriosFiscais, CustoDasVendasSeparaHomonimos)
{
    // Shares the name CLIENTE UM with customer 300, so only the code tells the two apart.
    insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 304}, {QStringLiteral("nmPessoa"), QStringLiteral("CLIENTE UM")},
                                      {QStringLiteral("Ser"), QStringLiteral("C")}, {QStringLiteral("Existir"), QStringLiteral("F")}});
    // Written with lancamento() because it needs three items in one sale: product, quantity and
    // price each. item() is not there to fill in the installment, so it is passed explicitly.
    lancamento(QStringLiteral("V1"), 300, QStringLiteral("E"), QDate(2024, 3, 10), {{1, 1, 10}, {2, 1, 8}, {3, 1, 6}},
               {{QStringLiteral("nrParcelas"), 1}});
    lancamento(QStringLiteral("V2"), 304, QStringLiteral("E"), QDate(2024, 3, 10), {{1, 1, 30}}, {{QStringLiteral("nrParcelas"), 1}});
    // Product 2 costs 2 and the others half their price, so the groups get different percentages
    // and a mix-up is visible.
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET vlCompra = CASE WHEN cdProduto = 2 THEN 2 ELSE vlUnitario / 2 END"));
    // Group 2 now has the same name as group 1.
    zv::db::executa(db(), QStringLiteral("UPDATE Grupo SET nmGrupo = 'BEBIDAS' WHERE cdGrupo = 2"));
    struct Caso {
        int agrupamento;
        QStringList codigos, vendas, razoes;
    };
    // Customer 300 sells 24 at a cost of 5 + 2 + 3 = 10, hence 140 %. Product group 2 sells 8 at a
    // cost of 2, hence 300 %. Merged by name, either grouping would print a single 116 %, from 54
    // sold at a cost of 25.
    const Caso casos[] = {
        {2, {QStringLiteral("300"), QStringLiteral("304")}, {QStringLiteral("24,00"), QStringLiteral("30,00")},
         {QStringLiteral("140,00 %"), QStringLiteral("100,00 %")}},
        {1, {QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("46,00"), QStringLiteral("8,00")},
         {QStringLiteral("100,00 %"), QStringLiteral("300,00 %")}},
    };
    TFrmCustoVenda t;
    t.DtInicial->setDate(QDate(2024, 3, 1));
    t.DtFinal->setDate(QDate(2024, 3, 31));
    for (const Caso& c : casos) {
        const auto m = zv::teste::previa([&] { t.GeraRelatorio(c.agrupamento); }, QStringLiteral("custo_vendas_homonimos.png"));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCodigo")), c.codigos) << c.agrupamento;
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprGrupoVendas")), c.vendas) << c.agrupamento;
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprGruporazao")), c.razoes) << c.agrupamento;
    }
}

// Three sales whose reversal is 0,378 each print 0,38 on each detailed line, and the totals report
// gives the product the sum of those lines (1,14 more), not the rounded sum of the exact ones.
TEST_F(EstornoIcmsTeste, TotalDoProdutoSomaAsLinhasDetalhadas)
{
    // 3,5 × 6,00 × 18 % × 10 % = 0,378 each. Exactly summed, the three make 1,134 and would print
    // 1,13, a cent less than their printed lines.
    for (const char* v : {"V6", "V7", "V8"})
        item("E", QString::fromLatin1(v), 1, 3.5, 9, QDate(2024, 3, 11), {{QStringLiteral("dsCST"), QStringLiteral("040")}});
    const Currency fator = *fatorEstorno(QStringLiteral("10"));
    const auto d = linhas(consultaEstornoDetalhado({1}, fator, QDate(2024, 3, 1), QDate(2024, 3, 31)).abre());
    Currency linhasImpressas;
    int novas = 0;
    for (const QVariantMap& l : d) {
        const QString impresso = zv::rel::formata(l.value(QStringLiteral("estorno")), QStringLiteral("0.00"));
        if (txt(l, "Nota").startsWith(QLatin1String("V6")) || txt(l, "Nota") == QLatin1String("V7") || txt(l, "Nota") == QLatin1String("V8")) {
            ++novas;
            EXPECT_EQ(impresso, QStringLiteral("0,38"));
        }
        // Adds the printed text, not the stored value, so the sum is what a reader would get from
        // the paper. V1 is among these lines with 1,08, giving 2,22.
        if (txt(l, "Codigo_Produto") == QLatin1String("1"))
            linhasImpressas += Currency::deTexto(impresso);
    }
    // Guards the loop: if the new sales were missing from the report, the comparisons inside it
    // would never run.
    EXPECT_EQ(novas, 3);
    const auto t = linhas(consultaEstornoTotalizado({1}, fator, QDate(2024, 3, 1), QDate(2024, 3, 31)).abre());
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(zv::rel::formata(t[0].value(QStringLiteral("estorno")), QStringLiteral("0.00")), linhasImpressas.formata(2, false));
}

TEST_F(EstornoIcmsTeste, DetalheOrdenadoPorProdutoEDocumento)
{
    // CAFE bought at 4,00 (ICMS 12) and sold between two sales of AGUA: each product's lines together.
    item("C", QStringLiteral("C3"), 3, 5, 4, QDate(2024, 3, 2), {{QStringLiteral("nrAliquotaIcms"), 12.0}});
    item("E", QStringLiteral("V4"), 3, 2, 9, QDate(2024, 3, 5), {{QStringLiteral("dsCST"), QStringLiteral("020")}});
    // CST 141 is reported as well, so a code need not begin with 0 to qualify.
    item("E", QStringLiteral("V5"), 1, 1, 9, QDate(2024, 3, 4), {{QStringLiteral("dsCST"), QStringLiteral("141")}});
    const Currency fator = *fatorEstorno(QStringLiteral("10"));
    const auto d = linhas(consultaEstornoDetalhado({1}, fator, QDate(2024, 3, 1), QDate(2024, 3, 31)).abre());
    QStringList ordem;
    for (const QVariantMap& l : d)
        ordem << txt(l, "Codigo_Produto") + QLatin1Char('/') + txt(l, "Nota");
    // By date alone the order would be V5, V4, V1. The product comes first, and within AGUA the
    // sale of the 4th precedes that of the 10th.
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("1/V5"), QStringLiteral("1/V1"), QStringLiteral("3/V4")}));
    EXPECT_DOUBLE_EQ(num(d[2], "BCICMS"), 0.96); // 2 × 4,00 × 12 %
}

// A product scanned twice into one sale gives two equal item lines: the document's line shows the
// quantity its reversal is computed on, and the totals count each unit once.
TEST_F(EstornoIcmsTeste, ItensIguaisDaMesmaNotaNumaLinhaComASomaDasQuantidades)
{
    // Equal to V1's first item in product, quantity, price and CST; only the item number differs.
    // A query that dropped equal rows would lose it, and one that joined items to themselves would
    // count it more than once.
    insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QStringLiteral("V1")}, {QStringLiteral("cdPessoa"), 300},
                                       {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdIteLcto"), QStringLiteral("2")},
                                       {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), 10.0},
                                       {QStringLiteral("vlUnitario"), 9.0}, {QStringLiteral("dsCST"), QStringLiteral("040")}});
    const Currency fator = *fatorEstorno(QStringLiteral("4"));
    const auto d = linhas(consultaEstornoDetalhado({1}, fator, QDate(2024, 3, 1), QDate(2024, 3, 31)).abre());
    ASSERT_EQ(d.size(), 1);
    EXPECT_DOUBLE_EQ(num(d[0], "Quantidade"), 20);
    EXPECT_DOUBLE_EQ(num(d[0], "BCICMS"), 21.6); // 20 × 6,00 × 18 %
    const auto t = linhas(consultaEstornoTotalizado({1}, fator, QDate(2024, 3, 1), QDate(2024, 3, 31)).abre());
    ASSERT_EQ(t.size(), 1);
    EXPECT_DOUBLE_EQ(num(t[0], "Quantidade"), 20);
    // 21,60 × 0,04 = 0,864, so both reports print 0,86.
    EXPECT_EQ(zv::rel::formata(d[0].value(QStringLiteral("estorno")), QStringLiteral("0.00")),
              zv::rel::formata(t[0].value(QStringLiteral("estorno")), QStringLiteral("0.00")));
}
