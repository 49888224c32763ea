// The figures a chart writes, as every amount prints: the sales-per-hour chart's marks and axis,
// and the shared axis and bar marks over a table of amounts of tens of millions.
#include "platform/report/Dados.h"
#include "platform/graficos/EixoValores.h"
#include "platform/graficos/MarcasBarras.h"
#include "reports/sales/horario/GrafVendasHora.h"
#include "Tela.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace {

// Every text drawn on a chart's scene: its axis labels and the value marks.
QStringList textosGrafico(QGraphicsView* v)
{
    zv::teste::processa();
    v->grab();
    QStringList r;
    for (QGraphicsItem* i : v->scene()->items()) {
        if (!i->isVisible())
            continue;
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(i))
            r << t->toPlainText();
        else if (auto* s = dynamic_cast<QGraphicsSimpleTextItem*>(i))
            r << s->text();
    }
    return r;
}

// The texts that are numbers: none in exponent form or with a decimal point, each grouped by
// points every three digits with its decimals after a comma.
void confereNumeros(const QStringList& textos, int casas)
{
    const QRegularExpression numero(QStringLiteral("^-?[0-9][0-9.,e+E]*$"));
    const QRegularExpression brasileiro(casas > 0 ? QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})*,[0-9]{%1}$").arg(casas)
                                                  : QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})*$"));
    for (const QString& t : textos)
        if (numero.match(t).hasMatch())
            EXPECT_TRUE(brasileiro.match(t).hasMatch()) << t.toStdString() << " of " << textos.join(QLatin1Char('|')).toStdString();
}

} // namespace

// R$ 12.345.678,91 sold at ten o'clock: the hour's bar reads it whole with its cents (not
// "1.23457e+07") and the axis up to 13.580.246,80 has its thousands points (not "13580246.8").
TEST(GraficosNumeros, VendasPorHoraEmReais)
{
    zv::rel::Dados linhas({QStringLiteral("dtDataHora"), QStringLiteral("vlValor")},
                          {{QDateTime(QDate(2026, 3, 2), QTime(10, 15)), QStringLiteral("12345678.9100")},
                           {QDateTime(QDate(2026, 3, 2), QTime(15, 0)), QStringLiteral("123456.5000")}});
    TfrmGrafVendasHora g;
    g.GerarGraficoVendasHora(linhas, true);
    g.show();
    const QStringList textos = textosGrafico(g.Chart1);
    zv::teste::foto(&g, QStringLiteral("grafico_vendas_hora_milhoes.png"));
    EXPECT_TRUE(textos.contains(QStringLiteral("12.345.678,91"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("123.456,50"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("13.580.246,80"))) << textos.join(QLatin1Char('|')).toStdString();
    confereNumeros(textos, 2);

    // Drawn again counted, the figures are whole.
    g.GerarGraficoVendasHora(linhas, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList contagem = textosGrafico(g.Chart1);
    EXPECT_TRUE(contagem.contains(QStringLiteral("1"))) << contagem.join(QLatin1Char('|')).toStdString();
    confereNumeros(contagem, 0);
}

// The shared axis and bar marks over amounts of tens of millions, whole and in cents.
TEST(GraficosNumeros, EixoEMarcasDeMilhoes)
{
    const struct {
        int casas;
        double valor;
        const char* marca;
    } casos[] = {{2, 12345678.91, "12.345.678,91"}, {2, 98765432.1, "98.765.432,10"}, {0, 12345678, "12.345.678"}, {2, 10.5, "10,50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.marca);
        auto* grafico = new QChart;
        auto* serie = new QBarSeries;
        auto* conjunto = new QBarSet(QStringLiteral("Vendas"));
        *conjunto << c.valor;
        serie->append(conjunto);
        grafico->addSeries(serie);
        auto* categorias = new QBarCategoryAxis;
        categorias->append(QStringLiteral("Março"));
        auto* valores = new QValueAxis;
        zv::graficos::eixoValores(grafico, valores, c.casas);
        valores->setRange(0, c.valor * 1.1);
        grafico->addAxis(categorias, Qt::AlignBottom);
        grafico->addAxis(valores, Qt::AlignLeft);
        serie->attachAxis(categorias);
        serie->attachAxis(valores);
        zv::graficos::marcasBarras(grafico, serie, c.casas);
        QChartView vista(grafico);
        vista.resize(900, 500);
        vista.show();
        const QStringList textos = textosGrafico(&vista);
        EXPECT_TRUE(textos.contains(QString::fromLatin1(c.marca))) << textos.join(QLatin1Char('|')).toStdString();
        confereNumeros(textos, c.casas);
    }
}
