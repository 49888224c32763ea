#include "reports/sales/horario/GrafVendasHora.h"

#include "frame/forms/PecasTela.h"
#include "platform/report/ImagemPaisagem.h"
#include "platform/ui/Guarda.h"
#include "platform/graficos/EixoValores.h"
#include "platform/graficos/MarcasBarras.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>

TfrmGrafVendasHora::TfrmGrafVendasHora(QWidget* parent)
    : QDialog(parent)
    , PrinterSetupDialog1(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmGrafVendasHora"));
    setWindowTitle(QStringLiteral("Número de vendas por hora"));
    auto* raiz = new QVBoxLayout(this);
    grafico = new QChart;
    grafico->setTitle(QStringLiteral("Número de vendas por hora"));
    grafico->legend()->hide();
    Chart1 = new QChartView(grafico, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    raiz->addWidget(Chart1);
    btnimprimir = BotaoTela(this, "btnimprimir", QStringLiteral("Imprimir"));
    raiz->addLayout(LinhaBotoes({btnimprimir}));
    connect(btnimprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { btnimprimirClick(); }));
    resize(1000, 600);
}

TfrmGrafVendasHora::~TfrmGrafVendasHora() = default;

void TfrmGrafVendasHora::GerarGraficoVendasHora(const zv::rel::Dados& linhas, bool porValor)
{
    m_vendas = zv::relvendas::vendasPorHora(linhas, porValor);
    grafico->removeAllSeries();
    // A removed axis is the caller's: deleted, so a chart drawn again shows only its new axes.
    for (QAbstractAxis* a : grafico->axes()) {
        grafico->removeAxis(a);
        delete a;
    }
    grafico->setTitle(QStringLiteral("Número de vendas por hora"));

    // One set per hour, each with its own colour, holding only its own bar.
    auto* serie = new QStackedBarSeries;
    serie->setObjectName(QStringLiteral("Series1"));
    for (int h = 0; h < 24; ++h) {
        auto* conjunto = new QBarSet(QString::number(h));
        for (int i = 0; i < 24; ++i)
            *conjunto << (i == h ? m_vendas.valores[h] : 0.0);
        conjunto->setColor(QColor::fromHsv(h * 15, 200, 230));
        conjunto->setLabelColor(Qt::black);
        serie->append(conjunto);
    }
    grafico->addSeries(serie);

    auto* horas = new QBarCategoryAxis;
    horas->append(m_vendas.rotulos);
    horas->setTitleText(QStringLiteral("Horários"));
    horas->setLabelsAngle(-90); // the hour and its share, whole
    grafico->addAxis(horas, Qt::AlignBottom);
    serie->attachAxis(horas);
    // Amounts in reais and cents, counts whole: the axis and each hour's mark as every figure prints.
    const int casas = porValor ? 2 : 0;
    auto* valores = new QValueAxis;
    zv::graficos::eixoValores(grafico, valores, casas);
    valores->setTitleText(m_vendas.tituloEixo);
    valores->setMin(0);
    double maior = 0;
    for (double v : m_vendas.valores)
        maior = std::max(maior, v);
    valores->setMax(maior > 0 ? maior * 1.1 : 1);
    grafico->addAxis(valores, Qt::AlignLeft);
    serie->attachAxis(valores);
    zv::graficos::marcasBarras(grafico, serie, casas);
}

void TfrmGrafVendasHora::defineTitulo(const QString& titulo)
{
    // The chart's title is rich text: each line escaped, the lines broken.
    QStringList linhas = titulo.split(QLatin1Char('\n'));
    for (QString& l : linhas)
        l = l.toHtmlEscaped();
    grafico->setTitle(linhas.join(QStringLiteral("<br>")));
}

bool TfrmGrafVendasHora::btnimprimirClick()
{
    // Margins of the printed chart in percent of the page: left, top, right, bottom.
    return zv::rel::imprimeImagemPaisagem(Chart1->grab().toImage(), *PrinterSetupDialog1, this, QMarginsF(15, 30, 15, 30));
}

#include "moc_GrafVendasHora.cpp"
