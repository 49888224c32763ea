// The screens of the twenty largest sellers and of the payments by cost-centre group, from their
// menu items: what they chart, show and print.
#include "reports/finance/comparativos/GrafGrupoCusto.h"
#include "reports/finance/comparativos/GrafVendedores.h"
#include "reports/finance/comparativos/RelGrafGrid.h"
#include "reports/finance/graficos/ImprimeGrafico.h"
#include "TesteComparativos.h"

#include "platform/ui/FiltroTeclado.h"

#include <QBarSet>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTableWidget>
#include <QChart>
#include <QChartView>

using namespace zv::relfinanceiro;

namespace {

class GrafVendedoresTela : public TesteComparativos {
protected:
    void SetUp() override
    {
        TesteComparativos::SetUp();
        grupo(1, "BEBIDAS");
        produto(1, "AGUA", 1);
        pessoa(1, "CLIENTE");
        pessoa(8, "ANA");
        pessoa(9, "BETO COM UM NOME MAIS LONGO QUE 30");
        vende("V1", 8, 300);
        vende("V2", 9, 100);
        vende("G1", 8, 400, "G");
        t = abre<TFrmGrafVended>("MiProjeodevendas1", 35);
        ASSERT_NE(t, nullptr);
        t->DtData1->setDate(QDate(2025, 3, 1));
        t->DtData2->setDate(QDate(2025, 3, 31));
    }
    void vende(const char* ds, int vendedor, double valor, const char* kind = "E")
    {
        lancto({.ds = ds, .kind = kind, .emissao = QDate(2025, 3, 10), .comissao = vendedor});
        item(ds, kind, 1, 1, valor);
    }
    QStringList titulos() const
    {
        QStringList r;
        for (QBarSet* s : t->Series)
            r << s->label();
        return r;
    }
    TFrmGrafVended* t = nullptr;
};

// By salesman: one bar per row titled "amount-name" (the name cut to 30), the rest titled "-";
// with returns deducted the order stays and a bar may go below zero; a new grouping empties the
// chart and disables the print, which prints in landscape.
TEST_F(GrafVendedoresTela, BarrasPorVendedor)
{
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Gráfico de projeção de vendas (os 20 mais)"));
    EXPECT_FALSE(t->BitBtn1->isEnabled());
    zv::teste::clica(t->BitBtn2);
    QStringList esperados(20, QStringLiteral("-"));
    esperados[0] = QStringLiteral("300,00-ANA");
    esperados[1] = QStringLiteral("100,00-BETO COM UM NOME MAIS LONGO QU");
    EXPECT_EQ(titulos(), esperados);
    EXPECT_DOUBLE_EQ(t->Series[0]->at(0), 300.0);
    EXPECT_EQ(t->Series[2]->count(), 0);
    EXPECT_TRUE(t->BitBtn1->isEnabled());

    zv::teste::clica(t->CBxDevolucao);
    zv::teste::clica(t->BitBtn2);
    EXPECT_EQ(t->Series[0]->label(), QStringLiteral("-100,00-ANA"));
    EXPECT_DOUBLE_EQ(t->Series[0]->at(0), -100.0);
    zv::teste::foto(t, QStringLiteral("financeiro-grafvendedores.png"));

    bool paisagem = false;
    const auto saidaAnterior = saidaGrafico();
    saidaGrafico() = [&](const QImage&, bool p) { paisagem = p; };
    zv::teste::clica(t->BitBtn1);
    saidaGrafico() = saidaAnterior;
    EXPECT_TRUE(paisagem);

    t->RadioGroup1->button(4)->click();
    EXPECT_FALSE(t->BitBtn1->isEnabled());
    EXPECT_EQ(titulos(), QStringList(20, QStringLiteral("-")));
    EXPECT_EQ(t->Series[0]->count(), 0);
}

// One row (one customer) adds a zero bar in the second series; no sales leave every series "-"
// and the print as it was.
TEST_F(GrafVendedoresTela, UmaLinhaENenhuma)
{
    t->RadioGroup1->button(4)->click();
    zv::teste::clica(t->BitBtn2);
    EXPECT_EQ(t->Series[0]->label(), QStringLiteral("400,00-CLIENTE"));
    ASSERT_EQ(t->Series[1]->count(), 1);
    EXPECT_DOUBLE_EQ(t->Series[1]->at(0), 0.0);
    EXPECT_EQ(t->Series[1]->label(), QStringLiteral("-"));
    t->DtData1->setDate(QDate(2025, 4, 1));
    t->DtData2->setDate(QDate(2025, 4, 30));
    zv::teste::clica(t->BitBtn2);
    EXPECT_EQ(titulos(), QStringList(20, QStringLiteral("-")));
    EXPECT_TRUE(t->BitBtn1->isEnabled());
}

// A statement that fails shows the error through the application-wide handler, leaves no part of
// a chart that could pass for a result, and sets the Enter-to-Tab hook back.
TEST_F(GrafVendedoresTela, ErroNaMontagemAparece)
{
    zv::teste::clica(t->BitBtn2);
    ASSERT_EQ(t->Series[0]->count(), 1);
    sql(QStringLiteral("DROP TABLE Grupo"));
    zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter);
    mensagens().limpa();
    zv::teste::clica(t->BitBtn2);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Erro: "))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(zv::FiltroTeclado::instancia().modo(), zv::FiltroTeclado::Modo::Completo);
    for (QBarSet* s : t->Series)
        EXPECT_EQ(s->count(), 0);
}

class GrafGrupoCustoTela : public TesteComparativos {
protected:
    void SetUp() override
    {
        TesteComparativos::SetUp();
        sql(QStringLiteral("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (1, 'ADMINISTRATIVO'), (2, 'COMERCIAL'), (3, 'PESSOAL')"));
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, cdCusto) VALUES (3, 'ALUGUEL', 'D', 1), (4, 'FRETES', 'D', 2), "
                           "(5, 'SALARIOS', 'D', 3)"));
        const QDateTime d(QDate(2025, 3, 31), QTime(16, 0));
        int n = 0;
        for (const auto& [ds, tipo] : {std::pair{"A1", 3}, {"F1", 4}, {"S1", 5}}) {
            lancto({.ds = ds, .kind = "A", .emissao = QDate(2025, 3, 1), .tipo = tipo});
            caixa({.ds = ds, .kind = "A", .valor = 100.0 * ++n, .efetiva = d, .caixa = "Pagamento de Contas", .debCred = "D"});
        }
        lancto({.ds = "V1", .kind = "E", .emissao = QDate(2025, 3, 5), .valor = 1200});
        caixa({.ds = "V1", .kind = "E", .valor = 300, .efetiva = d});
        t = abre<TFrmGrafGrupoCusto>("miGrafGrupoCusto", 521);
        ASSERT_NE(t, nullptr);
        t->date1->setDate(QDate(2025, 3, 1));
        t->Date2->setDate(QDate(2025, 3, 31));
    }
    TFrmGrafGrupoCusto* t = nullptr;
};

// The pie of three groups has three slices in their colours, the legend giving each share; it
// prints twice, landscape then portrait.
TEST_F(GrafGrupoCustoTela, Pizza)
{
    mensagens().limpa();
    zv::teste::clica(t->BitBtn1);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem dados a serem impressos"));
    zv::teste::clica(t->BitBtn2);
    ASSERT_EQ(t->Series1->count(), 3);
    EXPECT_EQ(t->Series1->slices()[0]->color(), QColor(255, 0, 0));
    EXPECT_EQ(t->Series1->slices()[2]->color(), QColor(0, 128, 0));
    EXPECT_DOUBLE_EQ(t->Series1->slices()[2]->value(), 300.0);
    const auto marcas = t->Chart1->chart()->legend()->markers(t->Series1);
    ASSERT_EQ(marcas.size(), 3);
    EXPECT_EQ(marcas[0]->label(), QStringLiteral("ADMINISTRATIVO  16,67 %"));
    EXPECT_FALSE(t->EdtValor2->isVisible());
    EXPECT_EQ(t->BitBtn1->toolTip(), QStringLiteral("Imprime o Gráfico"));
    zv::teste::foto(t, QStringLiteral("financeiro-grupocusto-pizza.png"));

    QList<bool> orientacoes;
    const auto saidaAnterior = saidaGrafico();
    saidaGrafico() = [&](const QImage&, bool p) { orientacoes << p; };
    zv::teste::clica(t->BitBtn1);
    saidaGrafico() = saidaAnterior;
    EXPECT_EQ(orientacoes, QList<bool>({true, false}));

    t->date1->setDate(QDate(2025, 4, 1));
    EXPECT_EQ(t->Series1->count(), 0);
    t->Date2->setDate(QDate(2025, 4, 30));
    mensagens().limpa();
    zv::teste::clica(t->BitBtn2);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem dados para esta operação!"));
}

// The grid by group and by cost centre with the totals, and its print: the column heading follows
// the view last built, the lines and totals as the screen shows them.
TEST_F(GrafGrupoCustoTela, GradeEImpressao)
{
    zv::teste::clica(t->BitBtn3);
    ASSERT_EQ(t->sgGrupo->rowCount(), 4);
    EXPECT_EQ(t->sgGrupo->item(0, 1)->text(), QStringLiteral("ADMINISTRATIVO"));
    EXPECT_EQ(t->sgGrupo->item(0, 2)->text(), QStringLiteral("100,00"));
    EXPECT_EQ(t->sgGrupo->item(0, 3)->text(), QStringLiteral("16,67 %"));
    EXPECT_EQ(t->sgGrupo->item(2, 4)->text(), QStringLiteral("25,00 %"));
    EXPECT_EQ(t->sgGrupo->item(2, 5)->text(), QStringLiteral("100,00 %"));
    EXPECT_EQ(t->EdtValor2->text(), QStringLiteral("R$ 600,00"));
    EXPECT_EQ(t->EdtValor3->text(), QStringLiteral("100,00 %"));
    EXPECT_EQ(t->EdtValor4->text(), QStringLiteral("R$ 1200,00"));
    EXPECT_EQ(t->EdtValor1->text(), QStringLiteral("R$ 300,00"));
    EXPECT_TRUE(t->EdtValor2->isVisible());
    EXPECT_EQ(t->BitBtn1->toolTip(), QStringLiteral("Imprime a Grade"));
    zv::teste::foto(t, QStringLiteral("financeiro-grupocusto-grade.png"));

    zv::teste::clica(t->BitBtn4);
    EXPECT_EQ(t->sgGrupo->horizontalHeaderItem(1)->text(), QStringLiteral("Centro de Custo"));
    EXPECT_EQ(t->sgGrupo->item(0, 1)->text(), QStringLiteral("ALUGUEL"));
    zv::teste::clica(t->BitBtn3);
    EXPECT_EQ(t->sgGrupo->horizontalHeaderItem(1)->text(), QStringLiteral("Grupo de Centro de Custo"));

    QStringList textos;
    const auto anterior = TFrmGrafGrid::impressaoDireta();
    TFrmGrafGrid::impressaoDireta() = [&](zv::rel::Relatorio& r) { textos = r.monta()->textos(); };
    zv::teste::clica(t->BitBtn1);
    TFrmGrafGrid::impressaoDireta() = anterior;
    for (const char* esperado : {"Análise de Pagamentos por Grupo de Centro de Custo", "Grupo Centro de Custo", "PESSOAL", "50,00 %",
                                 " Totais -->", "R$ 600,00", "100,00 %", "R$ 1200,00", "Vorn - v 1.0 ->"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;

    t->Date2->setDate(QDate(2025, 3, 30));
    EXPECT_EQ(t->sgGrupo->item(0, 1), nullptr);
    EXPECT_EQ(t->EdtValor2->text(), QStringLiteral("0,00"));
}

} // namespace
