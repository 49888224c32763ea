// The screens of the purchases and sales comparison, of the twenty largest sellers and of the payments by cost-centre group, from their
// menu items: what they chart, show and print.
#include "reports/finance/comparativos/GrafEntradasSaidas.h"
#include "reports/finance/comparativos/GrafGrupoCusto.h"
#include "reports/finance/comparativos/GrafVendedores.h"
#include "reports/finance/comparativos/RelGrafGrid.h"
#include "reports/finance/graficos/ImprimeGrafico.h"
#include "MarcasGrafico.h"
#include "TesteComparativos.h"
#include "SobreposicaoTextos.h"
#include "TextosTela.h"

#include "platform/core/Currency.h"
#include "platform/graficos/EixoValores.h"
#include "platform/graficos/MarcasBarras.h"
#include "platform/ui/FiltroTeclado.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QLabel>
#include <QLineSeries>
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
#include <QToolButton>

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
        itemLancto(ds, kind, 1, 1, valor);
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
    // The amount axis in the Portuguese number format (decimal comma).
    zv::teste::processa();
    const QStringList eixo = zv::teste::textosCena(t->Chart1);
    EXPECT_EQ(zv::teste::numerosNaoPortugueses(eixo), QStringList());
    EXPECT_TRUE(eixo.contains(QStringLiteral("247,50"))) << eixo.join(QLatin1Char('|')).toStdString();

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

// The marks of twenty salesmen of tens of millions, on the screen as it opens, and of the other
// kinds of bar series drawn at the same size: each drawn, over no other mark and inside the plot.
TEST_F(GrafVendedoresTela, MarcasDeVinteVendedoresSemSobreposicao)
{
    QList<double> valores;
    for (int k = 0; k < 20; ++k) {
        valores << 23456789.01 - k * 87654.32; // close amounts: bars of nearly one height
        pessoa(10 + k, QStringLiteral("VENDEDOR %1").arg(k).toUtf8().constData());
        vende(QStringLiteral("M%1").arg(k).toLatin1().constData(), 10 + k, valores.last());
    }
    QStringList esperadas;
    for (double v : valores)
        esperadas << zv::formataNumero(v, 2);
    esperadas.sort();
    // The marks of a chart that are among the amounts: all drawn, none covering another, none past
    // the plot.
    const auto confere = [&](QChartView* vista, const QStringList& marcas) {
        zv::teste::processa();
        vista->grab();
        QChart* grafico = vista->chart();
        const QRectF area = grafico->mapRectToScene(grafico->plotArea());
        QList<const QGraphicsItem*> itens;
        QStringList textos;
        for (const QGraphicsItem* i : vista->scene()->items()) {
            const auto* s = dynamic_cast<const QGraphicsSimpleTextItem*>(i);
            if (s && s->isVisible() && marcas.contains(s->text())) {
                itens << s;
                textos << s->text();
            }
        }
        textos.sort();
        EXPECT_EQ(textos, marcas);
        for (int a = 0; a < itens.size(); ++a) {
            const QRectF r = itens[a]->sceneBoundingRect();
            const QString texto = static_cast<const QGraphicsSimpleTextItem*>(itens[a])->text();
            EXPECT_TRUE(area.contains(r)) << texto.toStdString() << " fora da área do gráfico";
            for (int b = a + 1; b < itens.size(); ++b)
                EXPECT_FALSE(r.intersects(itens[b]->sceneBoundingRect()))
                    << texto.toStdString() << " sobre " << static_cast<const QGraphicsSimpleTextItem*>(itens[b])->text().toStdString();
        }
    };
    zv::teste::clica(t->BitBtn2);
    zv::teste::foto(t, QStringLiteral("financeiro-grafvendedores-vinte.png"));
    {
        SCOPED_TRACE("tela dos vendedores");
        confere(t->Chart1, esperadas);
    }

    // One category of twenty bars side by side, or twenty categories of a large amount under a
    // thin one stacked.
    const struct {
        const char* nome;
        QAbstractBarSeries* (*serie)();
        bool deitada, empilhada;
    } casos[] = {
        {"barras deitadas", [] { return static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries); }, true, false},
        {"colunas empilhadas", [] { return static_cast<QAbstractBarSeries*>(new QStackedBarSeries); }, false, true},
        {"barras deitadas empilhadas", [] { return static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries); }, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* grafico = new QChart;
        QAbstractBarSeries* serie = c.serie();
        QStringList marcas = esperadas;
        QStringList categorias;
        if (c.empilhada) {
            auto* grande = new QBarSet(QStringLiteral("Vendas"));
            auto* fina = new QBarSet(QStringLiteral("Devoluções"));
            for (int k = 0; k < 20; ++k) {
                *grande << valores[k];
                *fina << 1234567.89;
                marcas << zv::formataNumero(1234567.89, 2);
                categorias << QString::number(k + 1);
            }
            serie->append({grande, fina});
        } else {
            for (double v : valores) {
                auto* s = new QBarSet(QStringLiteral("-"));
                *s << v;
                serie->append(s);
            }
            categorias << QStringLiteral(" ");
        }
        marcas.sort();
        grafico->addSeries(serie);
        auto* eixoCategorias = new QBarCategoryAxis;
        eixoCategorias->append(categorias);
        auto* eixoValores = new QValueAxis;
        zv::graficos::eixoValores(grafico, eixoValores, 2);
        eixoValores->setRange(0, (valores.first() + (c.empilhada ? 1234567.89 : 0)) * 1.1);
        grafico->addAxis(eixoCategorias, c.deitada ? Qt::AlignLeft : Qt::AlignBottom);
        grafico->addAxis(eixoValores, c.deitada ? Qt::AlignBottom : Qt::AlignLeft);
        serie->attachAxis(eixoCategorias);
        serie->attachAxis(eixoValores);
        zv::graficos::marcasBarras(grafico, serie, 2);
        QChartView vista(grafico);
        vista.resize(t->Chart1->size());
        vista.show();
        confere(&vista, marcas);
        zv::teste::foto(&vista, QStringLiteral("marcas-%1.png").arg(QString::fromLatin1(c.nome).replace(QLatin1Char(' '), QLatin1Char('-'))));
    }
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
    escondeTabela(QStringLiteral("Grupo"));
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

// More groups than the pie's fifteen places: the fourteen first by name keep their slices and the
// rest gather in a fifteenth, "OUTROS", so every share in the legend is of the whole paid.
TEST_F(GrafGrupoCustoTela, PizzaComMaisDeQuinzeGrupos)
{
    const QDateTime d(QDate(2025, 3, 31), QTime(16, 0));
    for (int g = 4; g <= 20; ++g) {
        sql(QStringLiteral("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (:C, :N)"), {{"C", g}, {"N", QStringLiteral("X GRUPO %1").arg(g, 2, 10, QLatin1Char('0'))}});
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, cdCusto) VALUES (:T, :N, 'D', :C)"),
            {{"T", 100 + g}, {"N", QStringLiteral("CENTRO %1").arg(g)}, {"C", g}});
        const QByteArray ds = QStringLiteral("G%1").arg(g).toLatin1();
        lancto({.ds = ds.constData(), .kind = "A", .emissao = QDate(2025, 3, 1), .tipo = 100 + g});
        caixa({.ds = ds.constData(), .kind = "A", .valor = 100, .efetiva = d, .caixa = "Pagamento de Contas", .debCred = "D"});
    }
    // 100 + 200 + 300 for the first three, 100 for each of the other 17: 2.300,00 in all.
    zv::teste::clica(t->BitBtn2);
    ASSERT_EQ(t->Series1->count(), 15);
    const auto marcas = t->Chart1->chart()->legend()->markers(t->Series1);
    ASSERT_EQ(marcas.size(), 15);
    EXPECT_EQ(marcas[0]->label(), QStringLiteral("ADMINISTRATIVO  4,35 %"));
    EXPECT_EQ(marcas[13]->label(), QStringLiteral("X GRUPO 14  4,35 %"));
    // Groups 15 to 20: 600,00 of 2.300,00.
    EXPECT_EQ(marcas[14]->label(), QStringLiteral("OUTROS  26,09 %"));
    EXPECT_DOUBLE_EQ(t->Series1->slices()[14]->value(), 600.0);
    EXPECT_EQ(t->Series1->slices()[14]->color(), QColor(128, 0, 128));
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
    EXPECT_EQ(t->EdtValor4->text(), QStringLiteral("R$ 1.200,00"));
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
                                 " Totais -->", "R$ 600,00", "100,00 %", "R$ 1.200,00", "Vorn - v 1.0 ->"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;

    t->Date2->setDate(QDate(2025, 3, 30));
    EXPECT_EQ(t->sgGrupo->item(0, 1), nullptr);
    EXPECT_EQ(t->EdtValor2->text(), QStringLiteral("0,00"));
}

// The longest names print whole in the grid's print: a group's 50 characters wrap inside their
// column (they ran under the amount), beside amounts of hundreds of millions.
TEST_F(GrafGrupoCustoTela, ImpressaoDaGradeComOsMaioresValores)
{
    sql(QStringLiteral("UPDATE GpCusto SET dsCusto = :N WHERE cdCusto = 1"), {{"N", QString(50, QLatin1Char('W'))}});
    sql(QStringLiteral("UPDATE TpLancto SET dsCusto = :N WHERE cdTipo = 3"), {{"N", QString(30, QLatin1Char('W'))}});
    sql(QStringLiteral("UPDATE Caixa SET vlValor = 987654321.98"));
    for (QPushButton* visao : {t->BitBtn3, t->BitBtn4}) {
        zv::teste::clica(visao);
        std::shared_ptr<zv::rel::ModeloPaginas> paginas;
        const auto anterior = TFrmGrafGrid::impressaoDireta();
        TFrmGrafGrid::impressaoDireta() = [&](zv::rel::Relatorio& r) { paginas = r.monta(); };
        zv::teste::clica(t->BitBtn1);
        TFrmGrafGrid::impressaoDireta() = anterior;
        ASSERT_TRUE(paginas);
        EXPECT_EQ(zv::teste::textosCortados(*paginas), QStringList()) << visao->objectName().toStdString();
        EXPECT_EQ(zv::teste::textosSobrepostos(*paginas), QStringList()) << visao->objectName().toStdString();
    }
}

class GrafEntradasSaidasTela : public TesteComparativos {
protected:
    void SetUp() override
    {
        TesteComparativos::SetUp();
        grupo(1, "BEBIDAS");
        produto(1, "AGUA", 1);
        venda("V1", "E", QDate(2024, 4, 2), 100);
        venda("V2", "E", QDate(2025, 3, 20), 1000);
        venda("V3", "E", QDate(2024, 3, 20), 2200);
        venda("C1", "C", QDate(2025, 2, 20), 40, QDate(2025, 3, 1));
        caixa({.ds = "V2", .valor = 600, .efetiva = QDateTime(QDate(2025, 3, 20), QTime(9, 0)), .extenso = "Vend Prazo"});
        caixa({.ds = "C1", .kind = "C", .valor = 40, .efetiva = QDateTime(QDate(2025, 3, 1), QTime(9, 0)), .extenso = "Compra Prazo",
               .caixa = "Entrada", .debCred = "D"});
        t = abre<TFrmGrafEntradaSaidas>("ConparativoCompraeVenda1", 36);
        ASSERT_NE(t, nullptr);
    }
    static QList<double> pontos(QLineSeries* s)
    {
        QList<double> r;
        for (const QPointF& p : s->points())
            r << p.y();
        return r;
    }
    TFrmGrafEntradaSaidas* t = nullptr;
};

// A window of its own kept above the others; a build at base 03/2025 gives twelve points per
// measure with the totals against the year before, the purchases placed by the chosen date, the
// group and payment-kind bars; a new base month empties everything; closing enables the item.
TEST_F(GrafEntradasSaidasTela, MontaOsGraficos)
{
    EXPECT_TRUE(t->isWindow());
    EXPECT_TRUE(t->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Gráfico de Compra e Venda de Produtos"));
    EXPECT_FALSE(TestePrincipal::item(QStringLiteral("ConparativoCompraeVenda1"))->isEnabled());
    EXPECT_EQ(t->SerieCompras->name(), QStringLiteral("Compras (Recebimento)"));
    EXPECT_FALSE(t->SerieDevVendas->isVisible());

    t->DateTimePicker1->setDate(QDate(2025, 3, 15));
    mensagens().limpa();
    zv::teste::clica(t->SpdBtnPesquisar);
    EXPECT_TRUE(t->SpdBtnPesquisar->isEnabled());
    EXPECT_TRUE(mensagens().textos().isEmpty());
    QList<double> vendas(12, 0.0);
    vendas[0] = 100;
    vendas[11] = 1000;
    EXPECT_EQ(pontos(t->SerieVendas), vendas);
    EXPECT_EQ(t->eixoMeses->at(0), QStringLiteral("04/2024"));
    EXPECT_EQ(t->eixoMeses->at(11), QStringLiteral("03/2025"));
    EXPECT_EQ(t->lblvlVendas->text(), QStringLiteral("1.100,00(-50,00%)"));
    EXPECT_EQ(t->lblvlCompras->text(), QStringLiteral("40,00"));
    EXPECT_EQ(pontos(t->SerieCompras).at(11), 40.0);
    EXPECT_EQ(pontos(t->SerieDevCompras), QList<double>(12, 0.0));
    ASSERT_EQ(t->eixoGrupos->count(), 1);
    EXPECT_EQ(t->GrupoVendas->at(0), 1100.0);
    EXPECT_EQ(t->GrupoCompras->at(0), 40.0);
    ASSERT_EQ(t->eixoFormas->count(), 1);
    EXPECT_EQ(t->eixoFormas->at(0), QStringLiteral("Prazo"));
    EXPECT_EQ(t->FormaVendas->at(0), 600.0);
    EXPECT_EQ(t->FormaCompras->at(0), 40.0);
    zv::teste::foto(t, QStringLiteral("financeiro-comparativo.png"));

    t->RgDtEntrada->button(0)->click();
    EXPECT_EQ(t->SerieCompras->name(), QStringLiteral("Compras (Emissão)"));
    zv::teste::clica(t->SpdBtnPesquisar);
    EXPECT_EQ(pontos(t->SerieCompras).at(10), 40.0);

    // The legend's entries show and hide their series.
    const auto marcas = t->Chart1->chart()->legend()->markers(t->SerieDevVendas);
    ASSERT_EQ(marcas.size(), 1);
    Q_EMIT marcas[0]->clicked();
    EXPECT_TRUE(t->SerieDevVendas->isVisible());

    t->DateTimePicker1->setDate(QDate(2025, 5, 15));
    EXPECT_TRUE(t->SerieVendas->points().isEmpty());
    EXPECT_EQ(t->lblvlVendas->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->GrupoVendas->count(), 0);

    t->close();
    zv::teste::processa();
    EXPECT_TRUE(TestePrincipal::item(QStringLiteral("ConparativoCompraeVenda1"))->isEnabled());
}

// At the opening size, with amounts in the millions: every month of the axis reads whole and the
// value marks are in the Portuguese format.
TEST_F(GrafEntradasSaidasTela, MesesEValoresLegiveis)
{
    venda("V9", "E", QDate(2025, 1, 10), 1234567.89);
    t->DateTimePicker1->setDate(QDate(2025, 3, 15));
    zv::teste::clica(t->SpdBtnPesquisar);
    zv::teste::processa();
    zv::teste::foto(t, QStringLiteral("financeiro-comparativo-milhoes.png"));
    for (QChartView* g : {t->Chart1, t->Chart2, t->Chart3}) {
        const QStringList textos = zv::teste::textosCena(g);
        EXPECT_EQ(zv::teste::numerosNaoPortugueses(textos), QStringList()) << g->objectName().toStdString();
        EXPECT_EQ(zv::teste::textosCortados(textos), QStringList()) << g->objectName().toStdString();
    }
    const QStringList textos = zv::teste::textosCena(t->Chart1);
    for (const char* mes : {"04/2024", "10/2024", "03/2025"})
        EXPECT_TRUE(textos.contains(QString::fromLatin1(mes))) << mes;
    EXPECT_TRUE(textos.contains(QStringLiteral("1.234.567,89")));
}

// Amounts in the millions on the group and payment-kind bars, at the opening size: each bar's
// amount is written whole in cents past its bar (not cut to the bar's width), inside its chart and
// over no other mark.
TEST_F(GrafEntradasSaidasTela, MarcasDasBarrasInteiras)
{
    venda("V9", "E", QDate(2025, 1, 10), 1234567.89);
    venda("C9", "C", QDate(2025, 2, 12), 2345678.91, QDate(2025, 2, 12));
    caixa({.ds = "V9", .valor = 1234567.89, .efetiva = QDateTime(QDate(2025, 1, 10), QTime(9, 0))});
    t->DateTimePicker1->setDate(QDate(2025, 3, 15));
    zv::teste::clica(t->SpdBtnPesquisar);
    zv::teste::processa();
    zv::teste::foto(t, QStringLiteral("financeiro-comparativo-barras-milhoes.png"));
    const struct {
        QChartView* grafico;
        QStringList marcas;
    } casos[] = {
        {t->Chart2, {QStringLiteral("1.235.667,89"), QStringLiteral("2.345.718,91")}},
        {t->Chart3, {QStringLiteral("1.234.567,89"), QStringLiteral("40,00"), QStringLiteral("600,00")}},
    };
    for (const auto& c : casos) {
        QStringList esperadas = c.marcas;
        esperadas.sort();
        EXPECT_EQ(marcasInteiras(c.grafico, esperadas), esperadas) << c.grafico->objectName().toStdString();
        for (const QAbstractSeries* s : c.grafico->chart()->series())
            if (auto* b = qobject_cast<const QAbstractBarSeries*>(s)) {
                EXPECT_FALSE(b->isLabelsVisible()) << "the bars' own labels are cut to the bar";
            }
    }
}

// Totals in the hundreds of millions with their change, on the narrowest window the screen takes:
// each of the four totals shows its whole text, none runs into the next.
TEST_F(GrafEntradasSaidasTela, TotaisInteirosNaJanelaEstreita)
{
    venda("V9", "E", QDate(2025, 1, 10), 987654321.09);
    venda("G9", "G", QDate(2025, 1, 11), 876543210.98, QDate(2025, 1, 11));
    venda("M9", "M", QDate(2025, 1, 13), 654321098.76, QDate(2025, 1, 13));
    venda("C9", "C", QDate(2025, 2, 12), 765432109.87, QDate(2025, 2, 12));
    t->DateTimePicker1->setDate(QDate(2025, 3, 15));
    zv::teste::clica(t->SpdBtnPesquisar);
    t->showNormal();
    t->resize(1, 1);
    zv::teste::processa();
    zv::teste::foto(t, QStringLiteral("financeiro-comparativo-estreito.png"));
    const QList<QLabel*> totais{t->lblvlVendas, t->lblvlDevVendas, t->lblvlCompras, t->lblvlDevCompras};
    for (int i = 0; i < totais.size(); ++i) {
        QLabel* l = totais[i];
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
        for (int j = i + 1; j < totais.size(); ++j)
            EXPECT_FALSE(l->geometry().intersects(totais[j]->geometry())) << l->text().toStdString();
    }
    EXPECT_TRUE(t->lblvlVendas->text().startsWith(QStringLiteral("987.655.421,09"))) << t->lblvlVendas->text().toStdString();
}

// No launches in the window: every point 0, every total "0,00", and the message.
TEST_F(GrafEntradasSaidasTela, SemDados)
{
    t->DateTimePicker1->setDate(QDate(2020, 1, 1));
    mensagens().limpa();
    zv::teste::clica(t->SpdBtnPesquisar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem dados para este exercício"));
    EXPECT_EQ(pontos(t->SerieVendas), QList<double>(12, 0.0));
    for (QLabel* l : {t->lblvlVendas, t->lblvlCompras, t->lblvlDevVendas, t->lblvlDevCompras})
        EXPECT_EQ(l->text(), QStringLiteral("0,00"));
}

} // namespace
