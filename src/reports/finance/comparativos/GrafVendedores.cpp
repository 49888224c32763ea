/*
 * Draws a ranking of sales as a chart of twenty bar sets that are made once in the constructor and
 * then only emptied and refilled. The radio buttons, the two dates and the returns box are read
 * when BitBtn2 runs AtualizaQryComparativo, which fetches the rows, gives the first twenty a value
 * and a legend label, and rescales the vertical axis. Picking another grouping runs no query: it
 * empties the chart and disables printing until a build returns rows. FormCreate sets the first
 * dates and the empty state. The print button passes the chart view as it stands to
 * imprimeGrafico.
 */
#include "reports/finance/comparativos/GrafVendedores.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "frame/shell/Principal.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "reports/finance/comparativos/ComparativoMaisVendidos.h"
#include "reports/finance/graficos/ImprimeGrafico.h"
#include "platform/graficos/EixoValores.h"
#include "platform/graficos/MarcasBarras.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLegend>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QValueAxis>
#include <QVBoxLayout>

using namespace zv::relfinanceiro;

namespace {

// Matched by index to the twenty bar sets, so the table and the constructor's loop must keep the
// same length.
const QColor CoresBarras[20] = {
    {255, 0, 0},     {255, 255, 0},   {0, 128, 0},     {255, 128, 255}, {0, 0, 255},     {128, 0, 0},    {0, 255, 0},
    {128, 128, 128}, {255, 0, 255},   {0, 128, 128},   {0, 0, 128},     {128, 128, 0},   {192, 192, 192}, {0, 255, 255},
    {0, 0, 0},       {255, 0, 0},     {255, 128, 0},   {128, 128, 64},  {128, 128, 64},  {64, 0, 128}};

// Sets the application's Enter-to-Tab hook back when the build ends, however it ends.
struct RestauraGancho {
    // Being a destructor, this also runs while an exception unwinds the build. Nothing may be
    // thrown out of it, since destructors are noexcept by default and the program would end.
    ~RestauraGancho() { TFormPrincipal::ProcessaMsg(); }
};

} // namespace

TFrmGrafVended::TFrmGrafVended(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmGrafVended"));
    setWindowTitle(QStringLiteral("Gráfico de projeção de vendas (os 20 mais)"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;

    auto* caixaGrupos = new QGroupBox(QStringLiteral("Agrupar por:"), this);
    caixaGrupos->setObjectName(QStringLiteral("RadioGroup1"));
    caixaGrupos->setToolTip(QStringLiteral("Opções de agrupamento dos dados do gráfico"));
    auto* grade = new QGridLayout(caixaGrupos);
    RadioGroup1 = new QButtonGroup(caixaGrupos);
    const QStringList opcoes = {QStringLiteral("Vendedor"), QStringLiteral("Fabricante"), QStringLiteral("Grupo"),
                                QStringLiteral("Produto"),  QStringLiteral("Clientes"),   QStringLiteral("Tipo de Cliente")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], caixaGrupos);
        b->setObjectName(QStringLiteral("RadioGroup1%1").arg(i));
        // The button's id is its position in the list, and AtualizaQryComparativo casts that id
        // straight to AgrupaVendas. Reordering or inserting an option here therefore changes which
        // grouping is queried unless the enum follows.
        RadioGroup1->addButton(b, i);
        // Fills downwards: i = 3 ("Produto") goes to row 0, column 1, and i = 5 to row 2, column
        // 1.
        grade->addWidget(b, i % 3, i / 3); // two columns
    }
    // With one button checked from the start in an exclusive group, checkedId() does not return
    // -1, which would be cast to a grouping.
    RadioGroup1->button(0)->setChecked(true);
    topo->addWidget(caixaGrupos);

    auto* caixaPeriodo = new QGroupBox(QStringLiteral("Período das Vendas:"), this);
    caixaPeriodo->setObjectName(QStringLiteral("GroupBox1"));
    auto* lp = new QHBoxLayout(caixaPeriodo);
    DtData1 = CampoDataTela(caixaPeriodo, "DtData1");
    DtData1->setToolTip(QStringLiteral("Data Inicial"));
    DtData2 = CampoDataTela(caixaPeriodo, "DtData2");
    DtData2->setToolTip(QStringLiteral("Data Final"));
    lp->addWidget(DtData1);
    lp->addWidget(RotuloCampo(caixaPeriodo, "Label1", QStringLiteral("à"), DtData2));
    lp->addWidget(DtData2);
    auto* opcoesCaixa = new QVBoxLayout;
    opcoesCaixa->addWidget(caixaPeriodo);
    CBxDevolucao = new QCheckBox(QStringLiteral("Descontar os valores das devoluções "), this);
    CBxDevolucao->setObjectName(QStringLiteral("CBxDevolucao"));
    opcoesCaixa->addWidget(CBxDevolucao);
    topo->addLayout(opcoesCaixa);

    auto* botoes = new QVBoxLayout;
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("&Montar"));
    BitBtn2->setToolTip(QStringLiteral("Monta o gráfico no período ao lado"));
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn1->setToolTip(QStringLiteral("Imprime o gráfico"));
    // Stays disabled until a build returns at least one row.
    BitBtn1->setEnabled(false);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    topo->addLayout(botoes);
    topo->addStretch();
    raiz->addLayout(topo);

    series = new QBarSeries;
    for (int i = 0; i < 20; ++i) {
        auto* s = new QBarSet(QStringLiteral("-"));
        s->setObjectName(QStringLiteral("Series%1").arg(i + 1));
        s->setColor(CoresBarras[i]);
        // The chart series takes ownership of the set. The Series list holds the same pointers
        // without owning them, for access by rank.
        series->append(s);
        Series.append(s);
    }
    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Gráfico de vendas"));
    grafico->addSeries(series);
    auto* eixoX = new QBarCategoryAxis;
    // A single blank category: the twenty sets hold at most one value each and so stand side by
    // side, named by the legend instead of the axis.
    eixoX->append(QStringLiteral(" "));
    auto* eixoY = new QValueAxis;
    zv::graficos::eixoValores(grafico, eixoY, 2);
    grafico->addAxis(eixoX, Qt::AlignBottom);
    grafico->addAxis(eixoY, Qt::AlignLeft);
    // Axes can be attached only once the chart holds both the series and the axes, hence this
    // order.
    series->attachAxis(eixoX);
    series->attachAxis(eixoY);
    // Each salesman's amount above his bar, whole and in cents.
    zv::graficos::marcasBarras(grafico, series, 2);
    grafico->legend()->setAlignment(Qt::AlignLeft);
    Chart1 = new QChartView(grafico, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumSize(900, 480);
    raiz->addWidget(Chart1, 1);

    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    BtnSair->setToolTip(QStringLiteral("Fecha este Formulário"));
    raiz->addLayout(LinhaBotoes({BtnSair}));
    ajudaRelatorio(this, 79, "Help1");

    connect(RadioGroup1, &QButtonGroup::idClicked, this, zv::guardado(this, [this] { RadioGroup1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] {
        if (QMdiSubWindow* j = janelaMdi())
            j->showMaximized();
        AtualizaQryComparativo();
    }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
}

// Starts the period with today at both ends. RadioGroup1Click is called by hand because checking a
// button from code does not emit idClicked.
void TFrmGrafVended::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtData1->setDate(hoje);
    DtData2->setDate(hoje);
    RadioGroup1Click();
    if (QMdiSubWindow* j = janelaMdi())
        j->showMaximized();
}

void TFrmGrafVended::FormClose() { TFormPrincipal::ProcessaMsg(); }

// Removes the values but keeps the sets in the chart, so the next append lands at index 0, the
// only category. The given text becomes the legend label of every set.
void TFrmGrafVended::esvazia(const QString& titulo)
{
    for (QBarSet* s : Series) {
        s->remove(0, s->count());
        s->setLabel(titulo);
    }
}

// The bars on show belong to the former grouping, so they are cleared and cannot be printed under
// the new one. The query waits for BitBtn2.
void TFrmGrafVended::RadioGroup1Click()
{
    BitBtn1->setEnabled(false);
    esvazia(QStringLiteral("-"));
}

void TFrmGrafVended::AtualizaQryComparativo()
{
    // A failure reaches the application-wide handler with the chart emptied, never half drawn as
    // if it were a result; the hook is set back either way.
    RestauraGancho restaura;
    esvazia(QString());
    const QList<LinhaMaisVendidos> linhas =
        maisVendidos(db(), static_cast<AgrupaVendas>(RadioGroup1->checkedId()), DtData1->date(), DtData2->date());
    if (!linhas.isEmpty())
        BitBtn1->setEnabled(true);
    const bool liquido = CBxDevolucao->isChecked();
    double maior = 0, menor = 0;
    // Rows past the twentieth are ignored, and a shorter list ends the loop early, so Series[i]
    // stays in range.
    for (int i = 0; i < std::min<int>(20, int(linhas.size())); ++i) {
        // With the box ticked the returns come off: sales of 1000 with 150 returned give a bar of
        // 850. Returns above the sales give a negative bar, which the axis range below allows for.
        const zv::Currency v = liquido ? linhas[i].valor - linhas[i].devolucao : linhas[i].valor;
        Series[i]->setLabel(v.formata(2, true) + QLatin1Char('-') + linhas[i].descricao.left(30));
        // The bar gets the amount rounded to two decimals, the same precision as its legend label.
        const double ponto = v.arredondaFormatado(2).paraDouble();
        Series[i]->append(ponto);
        maior = std::max(maior, ponto);
        menor = std::min(menor, ponto);
    }
    if (linhas.size() == 1)
        Series[1]->append(0);
    // Ranks without a row get the "-" label in place of the empty one set at the start. With
    // twenty rows or more the loop does not run.
    for (int i = int(linhas.size()); i < 20; ++i)
        Series[i]->setLabel(QStringLiteral("-"));
    // Leaves a tenth of headroom beyond the extremes: a top of 1000 gives 1100, a lowest value of
    // -200 gives -220. As both extremes start at zero, the zero line stays in view, and when no
    // bar is above or below zero the range is 0 to 1 instead of having no height.
    if (auto* eixoY = qobject_cast<QValueAxis*>(Chart1->chart()->axes(Qt::Vertical).value(0)))
        eixoY->setRange(menor < 0 ? menor * 1.1 : 0, maior > 0 ? maior * 1.1 : 1);
}

void TFrmGrafVended::BitBtn1Click() { imprimeGrafico(Chart1, true); }

#include "moc_GrafVendedores.cpp"
