/*
 * Draws a twelve-month line chart of sales, purchases and returns, and two bar charts of the
 * leading product groups and payment kinds. The constructor creates the series, bar sets and axes
 * once and hands them to the charts; the window keeps pointers to them, and a build only refills
 * them. BitBtn2Click is the build: it empties everything through limpa, reads the filter from the
 * screen, asks the comparison functions for the values and fits the value axes. The fill steps
 * append, so limpa has to come first. A change of month empties the charts, which then wait for
 * the next build.
 */
#include "reports/finance/comparativos/GrafEntradasSaidas.h"

#include "reports/finance/graficos/LegendaMarcavel.h"
#include "platform/graficos/EixoValores.h"
#include "platform/graficos/MarcasBarras.h"
#include "platform/graficos/MarcasPontos.h"

#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/finance/analises/MesesAnalise.h"
#include "reports/finance/comparativos/ComparativoCompraVenda.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

using namespace zv::relfinanceiro;

namespace {

// VerdeBarras paints the sales bars, while the sales line has a green of its own. Laranja stands
// for purchases in all three charts, so a change here reaches the line as well as the bars.
const QColor VerdeBarras(0, 128, 64);
const QColor Laranja(255, 128, 0);

// The chart has no owner until it is given to a QChartView, which vistaGrafico does.
QChart* novoGrafico(const QString& titulo)
{
    auto* g = new QChart;
    g->setTitle(titulo);
    return g;
}

// The view takes ownership of the chart and is itself a child of `pai`, so both go with the
// window.
QChartView* vistaGrafico(QWidget* pai, const char* nome, QChart* g)
{
    auto* v = new QChartView(g, pai);
    v->setObjectName(QString::fromLatin1(nome));
    v->setRenderHint(QPainter::Antialiasing);
    return v;
}

// The chart owns the series from addSeries on. Its axes are attached later by the caller, since a
// series can only be attached to axes that its chart already holds.
QLineSeries* serieLinha(QChart* g, const QString& titulo, const QColor& cor)
{
    auto* s = new QLineSeries;
    s->setName(titulo);
    QPen caneta(cor);
    caneta.setWidth(2);
    s->setPen(caneta);
    g->addSeries(s);
    return s;
}

// A horizontal bar chart of sales and purchases per name.
void graficoBarras(QChart* g, QBarSet*& vendas, QBarSet*& compras, QBarCategoryAxis*& eixo)
{
    // The series owns both bar sets and the chart owns the series and the axes; the three
    // reference parameters give the caller pointers for refilling them. Both addAxis calls must
    // come before attachAxis, or the series would not be placed on these axes.
    auto* s = new QHorizontalBarSeries;
    vendas = new QBarSet(QStringLiteral("Vendas"));
    vendas->setColor(VerdeBarras);
    compras = new QBarSet(QStringLiteral("Compras"));
    compras->setColor(Laranja);
    s->append(vendas);
    s->append(compras);
    g->addSeries(s);
    eixo = new QBarCategoryAxis;
    eixo->setReverse(true); // the largest at the top
    auto* valores = new QValueAxis;
    zv::graficos::eixoValores(g, valores, 0);
    g->addAxis(eixo, Qt::AlignLeft);
    g->addAxis(valores, Qt::AlignBottom);
    s->attachAxis(eixo);
    s->attachAxis(valores);
    // Each bar's amount past its end, whole and in cents.
    zv::graficos::marcasBarras(g, s, 2);
}

// A total in bold, two points larger than the normal font. It starts with "0,00", the same text
// that limpa puts back.
QLabel* rotuloMedida(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(QStringLiteral("0,00"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setToolTip(QStringLiteral("A porcentagem é a comparação com o ano anterior."));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    // As wide as its text at least (amounts in the millions with their change): on a narrow window
    // the four totals keep their whole texts side by side instead of being cut into one another.
    l->setMinimumWidth(0);
    l->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    return l;
}

// Bars and names are matched by position: the i-th value of each set belongs to the i-th category.
// Each row therefore adds one value to both sets, 0 included, and the sets and the axis must be
// empty on entry, which limpa sees to.
void preencheBarras(QChart* grafico, const QList<LinhaComparativo>& linhas, QBarSet* vendas, QBarSet* compras, QBarCategoryAxis* eixo)
{
    QStringList nomes;
    for (const LinhaComparativo& l : linhas) {
        // Two names could differ only in blanks the axis would merge: keep each row apart.
        QString nome = l.nome;
        // It takes a loop because the padded name may be taken too: three rows named "A" become
        // "A", "A" with one blank and "A" with two.
        while (nomes.contains(nome))
            nome += QLatin1Char(' ');
        nomes << nome;
        vendas->append(l.vendas.paraDouble());
        compras->append(l.compras.paraDouble());
    }
    eixo->append(nomes);
    double maior = 0;
    for (const LinhaComparativo& l : linhas)
        maior = std::max({maior, l.vendas.paraDouble(), l.compras.paraDouble()});
    if (auto* valores = qobject_cast<QValueAxis*>(grafico->axes(Qt::Horizontal).value(0))) {
        // Three round ticks, so that amounts in the millions read whole.
        valores->setTickCount(3);
        // The 15% above the longest bar leaves room for the amount written past its end: a largest
        // value of 1000 gives a range up to 1150. With no rows, or nothing above zero, the range
        // is 0 to 1 so that it never has zero width. applyNiceNumbers comes last because it rounds
        // the range and ticks already set.
        valores->setRange(0, maior > 0 ? maior * 1.15 : 1);
        valores->applyNiceNumbers();
    }
}

// Re-enables a button when a build ends, however it ends.
struct Reabilita {
    // Not owned; the button must outlive the guard, which holds here because the buttons are
    // members of the window and the guards are locals of its methods.
    QWidget* botao;
    ~Reabilita() { botao->setEnabled(true); }
};

} // namespace

TFrmGrafEntradaSaidas::TFrmGrafEntradaSaidas(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmGrafEntradaSaidas"));
    setWindowTitle(QStringLiteral("Gráfico de Compra e Venda de Produtos"));
    // A top-level window that stays above the others.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    auto* mes = new QVBoxLayout;
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("MM/yyyy"));
    DateTimePicker1->setToolTip(QStringLiteral("Data de refeência para montar o gráfico. (12 meses para trás)"));
    // Set before dateChanged is connected further down, so this first date does not call limpa on
    // charts that do not exist yet.
    DateTimePicker1->setDate(zv::db::Relogio::agoraEstacao().date());
    mes->addWidget(RotuloCampo(this, "StaticText1", QStringLiteral("Mês Base"), DateTimePicker1));
    mes->addWidget(DateTimePicker1);
    topo->addLayout(mes);

    auto* caixaData = new QGroupBox(QStringLiteral("Filtrar Entradas por:"), this);
    caixaData->setObjectName(QStringLiteral("RgDtEntrada"));
    caixaData->setToolTip(QStringLiteral("Filtrar as entradas por data de emissão ou recebimento."));
    auto* ld = new QHBoxLayout(caixaData);
    RgDtEntrada = new QButtonGroup(caixaData);
    const QStringList opcoes = {QStringLiteral("Emissão"), QStringLiteral("Recebimento")};
    // The button ids are the positions in `opcoes`, and the build and RgDtEntradaClick test them
    // as 0 and 1. A new order of the texts would change what those tests mean.
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], caixaData);
        b->setObjectName(QStringLiteral("RgDtEntrada%1").arg(i));
        RgDtEntrada->addButton(b, i);
        ld->addWidget(b);
    }
    // Receipt is the first choice, in step with the first name of SerieCompras and with the
    // default of FiltroComparativo.
    RgDtEntrada->button(1)->setChecked(true);
    topo->addWidget(caixaData);

    SpdBtnPesquisar = new QToolButton(this);
    SpdBtnPesquisar->setObjectName(QStringLiteral("SpdBtnPesquisar"));
    SpdBtnPesquisar->setToolTip(QStringLiteral("Montar os gráficos"));
    SpdBtnPesquisar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SpdBtnPesquisar->setIconSize(QSize(32, 32));
    topo->addWidget(SpdBtnPesquisar);
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("&Montar"));
    // Hidden, so the build is started from SpdBtnPesquisar, whose handler calls BitBtn2Click.
    BitBtn2->hide();
    // Every build computes all four measures.
    CbxExibirVendas = new QCheckBox(QStringLiteral("Exibir Vendas"), this);
    CbxExibirCompras = new QCheckBox(QStringLiteral("Exibir Compras"), this);
    CbxExibirDevVendas = new QCheckBox(QStringLiteral("Exibir Dev. Vendas"), this);
    CbxExibirDevCompras = new QCheckBox(QStringLiteral("Exibir Dev. Compras"), this);
    // Must stay in the order of the loop below, which takes one name per check box.
    const char* nomesCbx[] = {"CbxExibirVendas", "CbxExibirCompras", "CbxExibirDevVendas", "CbxExibirDevCompras"};
    int n = 0;
    for (QCheckBox* c : {CbxExibirVendas, CbxExibirCompras, CbxExibirDevVendas, CbxExibirDevCompras}) {
        c->setObjectName(QString::fromLatin1(nomesCbx[n++]));
        c->setChecked(true);
        c->hide();
    }

    auto* totais = new QGridLayout;
    totais->setHorizontalSpacing(24);
    totais->addWidget(RotuloTela(QStringLiteral("Compras e vendas de produtos (12 meses anteriores)"), this, true), 0, 0, 1, 4);
    lblvlVendas = rotuloMedida(this, "lblvlVendas");
    lblvlDevVendas = rotuloMedida(this, "lblvlDevVendas");
    lblvlCompras = rotuloMedida(this, "lblvlCompras");
    lblvlDevCompras = rotuloMedida(this, "lblvlDevCompras");
    // The order on the screen, from left to right: each return stands beside its own measure. Row
    // 1 of the grid has the captions and row 2 the amounts.
    const std::pair<const char*, QLabel*> caixas[] = {
        {"Vendas", lblvlVendas}, {"Devoluções de vendas", lblvlDevVendas}, {"Compras", lblvlCompras}, {"Devoluções de compras", lblvlDevCompras}};
    for (int i = 0; i < 4; ++i) {
        totais->addWidget(RotuloTela(QString::fromUtf8(caixas[i].first), this), 1, i);
        totais->addWidget(caixas[i].second, 2, i);
    }
    topo->addStretch();
    raiz->addLayout(topo);
    // Column 4 holds nothing; it takes the spare width, so the four totals stay together on the
    // left.
    totais->setColumnStretch(4, 1);
    raiz->addLayout(totais);

    QChart* g1 = novoGrafico(QStringLiteral("Histórico ao longo dos 12 meses"));
    SerieVendas = serieLinha(g1, QStringLiteral("Vendas"), QColor(0, 128, 0));
    SerieCompras = serieLinha(g1, QStringLiteral("Compras (Recebimento)"), Laranja);
    SerieDevVendas = serieLinha(g1, QStringLiteral("Dev. Vendas"), QColor(255, 0, 0));
    SerieDevCompras = serieLinha(g1, QStringLiteral("Dev. Compras"), QColor(255, 255, 0));
    eixoMeses = new QBarCategoryAxis;
    // Twelve "mm/yyyy" read whole also on a narrow screen.
    QFont fonteMeses = eixoMeses->labelsFont();
    fonteMeses.setPointSizeF(7);
    eixoMeses->setLabelsFont(fonteMeses);
    auto* valores = new QValueAxis;
    zv::graficos::eixoValores(g1, valores, 2);
    g1->addAxis(eixoMeses, Qt::AlignBottom);
    g1->addAxis(valores, Qt::AlignLeft);
    // All four series share both axes, so their amounts can be compared by height. This works only
    // now that the series and the axes are in the chart.
    for (QLineSeries* s : {SerieVendas, SerieCompras, SerieDevVendas, SerieDevCompras}) {
        s->attachAxis(eixoMeses);
        s->attachAxis(valores);
    }
    // The values of the first two marked "#,##0.00": the chart's own marks stop at six significant
    // digits (a million in exponent form).
    zv::graficos::marcasPontos(g1, SerieVendas, 2);
    zv::graficos::marcasPontos(g1, SerieCompras, 2);
    // The returns start hidden, yet each build fills them, so showing one needs no new query.
    SerieDevVendas->hide();
    SerieDevCompras->hide();
    g1->legend()->setAlignment(Qt::AlignBottom);
    Chart1 = vistaGrafico(this, "Chart1", g1);
    Chart1->setMinimumSize(760, 300);
    raiz->addWidget(Chart1, 3);

    auto* baixo = new QHBoxLayout;
    QChart* g2 = novoGrafico(QStringLiteral("Desempenho por grupo (Top 10)"));
    graficoBarras(g2, GrupoVendas, GrupoCompras, eixoGrupos);
    g2->legend()->setAlignment(Qt::AlignBottom);
    Chart2 = vistaGrafico(this, "Chart2", g2);
    Chart2->setToolTip(QStringLiteral("Dez grupos mais relevantes."));
    QChart* g3 = novoGrafico(QStringLiteral("Formas de pagamento"));
    graficoBarras(g3, FormaVendas, FormaCompras, eixoFormas);
    g3->legend()->hide();
    Chart3 = vistaGrafico(this, "Chart3", g3);
    for (QChartView* v : {Chart2, Chart3}) {
        v->setMinimumSize(370, 300);
        baixo->addWidget(v);
    }
    raiz->addLayout(baixo, 3);

    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    BtnSair->setToolTip(QStringLiteral("Fecha este Formulário"));
    raiz->addLayout(LinhaBotoes({BtnSair}));

    // Comes once the four series are in the chart and their first visibility is set.
    legendaMarcavel(g1);

    connect(SpdBtnPesquisar, &QToolButton::clicked, this, zv::guardado(this, [this] { SpdBtnPesquisarClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { DateTimePicker1Change(); }));
    connect(RgDtEntrada, &QButtonGroup::idClicked, this, zv::guardado(this, [this] { RgDtEntradaClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
}

// Adds the maximized flag to the present state and leaves the other flags as they are.
void TFrmGrafEntradaSaidas::FormCreate() { setWindowState(windowState() | Qt::WindowMaximized); }

// Empties the data but keeps the series, sets and axes, as the window's pointers must stay valid
// for the next build. The category axes are cleared together with their values, so that no name is
// left without a bar or point. The ranges of the value axes stay until a build sets them.
void TFrmGrafEntradaSaidas::limpa()
{
    for (QLineSeries* s : {SerieVendas, SerieCompras, SerieDevVendas, SerieDevCompras})
        s->clear();
    eixoMeses->clear();
    for (QBarSet* s : {GrupoVendas, GrupoCompras, FormaVendas, FormaCompras})
        s->remove(0, s->count());
    eixoGrupos->clear();
    eixoFormas->clear();
    for (QLabel* l : {lblvlVendas, lblvlDevVendas, lblvlCompras, lblvlDevCompras})
        l->setText(QStringLiteral("0,00"));
}

void TFrmGrafEntradaSaidas::SpdBtnPesquisarClick()
{
    SpdBtnPesquisar->setEnabled(false);
    // It needs a name: an unnamed temporary would be destroyed at the end of the statement and
    // enable the button before the build. As a local it also runs when the build throws.
    Reabilita reabilita{SpdBtnPesquisar};
    BitBtn2Click();
}

// Reads the screen once into the filter, so the lines, the totals and both bar charts speak of the
// same month and the same choice of date.
void TFrmGrafEntradaSaidas::BitBtn2Click()
{
    BitBtn2->setEnabled(false);
    Reabilita reabilita{BitBtn2};
    const zv::CursorEspera espera;
    limpa();
    const FiltroComparativo f{DateTimePicker1->date(), RgDtEntrada->checkedId() == 1};
    QStringList meses;
    for (const QDate& mes : mesesAte(f.base, 12))
        meses << rotuloMes(mes);
    // One category per month. Point k of a line falls on category k, so the labels must run in the
    // order of ValoresMedida::meses, oldest first.
    eixoMeses->append(meses);

    // Ties each measure to its check box, line and total, so that one loop serves the four.
    const struct {
        MedidaComparativo medida;
        QCheckBox* exibe;
        QLineSeries* serie;
        QLabel* total;
    } medidas[] = {
        {MedidaComparativo::Vendas, CbxExibirVendas, SerieVendas, lblvlVendas},
        {MedidaComparativo::Compras, CbxExibirCompras, SerieCompras, lblvlCompras},
        {MedidaComparativo::DevVendas, CbxExibirDevVendas, SerieDevVendas, lblvlDevVendas},
        {MedidaComparativo::DevCompras, CbxExibirDevCompras, SerieDevCompras, lblvlDevCompras},
    };
    bool algumaLinha = false;
    double maior = 0, menor = 0;
    for (const auto& m : medidas) {
        // An unchecked measure is not queried: its line stays empty and its total keeps the "0,00"
        // from limpa.
        if (!m.exibe->isChecked())
            continue;
        const ValoresMedida v = valoresMedida(db(), m.medida, f);
        algumaLinha = algumaLinha || v.temLinhas;
        for (int k = 0; k < 12; ++k) {
            const double ponto = v.meses[k].paraDouble();
            // Months without movement are added as zero, so each line has twelve points. Hidden
            // series count for the range too, so a line shown later from the legend still fits.
            m.serie->append(k, ponto);
            maior = std::max(maior, ponto);
            menor = std::min(menor, ponto);
        }
        m.total->setText(rotuloTotal(v.total, v.anterior));
    }
    // Because `menor` starts at 0, the axis always includes zero and goes below it only for
    // negative months. A highest value of 2000 and a lowest of -300 give -300 to 2300; with
    // nothing above zero the top is 1.
    if (auto* valores = qobject_cast<QValueAxis*>(Chart1->chart()->axes(Qt::Vertical).value(0)))
        valores->setRange(menor, maior > 0 ? maior * 1.15 : 1);

    preencheBarras(Chart2->chart(), gruposComparativo(db(), f), GrupoVendas, GrupoCompras, eixoGrupos);
    preencheBarras(Chart3->chart(), formasComparativo(db(), f), FormaVendas, FormaCompras, eixoFormas);
    // Judged by the rows found for the measures, not by their amounts: months whose rows add up to
    // zero still count as data. The two bar charts play no part in it.
    if (!algumaLinha)
        zv::mensagens().informa(QStringLiteral("Não existem dados para este exercício"));
}

// The month on the screen no longer matches the figures, so they are removed; the query waits for
// the button.
void TFrmGrafEntradaSaidas::DateTimePicker1Change() { limpa(); }

// Names the purchase line after the chosen date: id 0 is issue and id 1 receipt. The rename comes
// first, so remarcaLegenda works on a chart that already has the new name.
void TFrmGrafEntradaSaidas::RgDtEntradaClick()
{
    SerieCompras->setName(RgDtEntrada->checkedId() == 0 ? QStringLiteral("Compras (Emissão)") : QStringLiteral("Compras (Recebimento)"));
    remarcaLegenda(Chart1->chart());
}

#include "moc_GrafEntradasSaidas.cpp"
