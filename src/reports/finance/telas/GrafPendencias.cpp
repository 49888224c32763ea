/*
 * Asks projecaoFinanceira for the open accounts and shows the answer twice: as five amount boxes
 * that read like a sum, and as a seven-bar chart. The constructor creates the widgets and a seven
 * by seven grid of zero chart values; CarregaProjecao later overwrites the diagonal of that grid
 * and relies on its being there. FormCreate makes the first load, and a click on an option or
 * check box runs the same load again with the filter read from the widgets. BitBtn1Click prints
 * the chart as it stands, without a new query.
 */
#include "reports/finance/telas/GrafPendencias.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/data/LogEventos.h"
#include "frame/forms/PecasTela.h"
#include "platform/core/Currency.h"
#include "platform/ui/Guarda.h"
#include "reports/finance/graficos/ImprimeGrafico.h"
#include "platform/graficos/EixoValores.h"
#include "platform/graficos/MarcasBarras.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValueAxis>
#include <QVBoxLayout>

using namespace zv::relfinanceiro;

namespace {

// Indexed by bucket number in the constructor, so it needs at least seven entries; the order
// decides which bucket gets which colour.
const QColor Cores[] = {{0, 255, 0}, {255, 128, 0}, {255, 0, 0}, {128, 0, 255}, {0, 0, 255}, {64, 128, 128}, {0, 128, 0}};

// Makes a read-only amount box that starts at 0,00. The limit of 140 pixels is a starting width:
// mostraQuantiaInteira raises it when an amount needs more.
QLineEdit* valor(QWidget* pai, const char* nome, const QString& dica)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setToolTip(dica);
    e->setMaximumWidth(140);
    return e;
}

// Shows the amount in its box, widening the box when the amount is wider than it: a sum of
// hundreds of millions reads whole, also in the total's large font.
void mostraQuantiaInteira(QLineEdit* e, const zv::Currency& v)
{
    // The width is measured from this same formatted text in the box's present font, so a font set
    // after this call counts only from the next load on.
    const QString texto = v.formata(2, true);
    e->setText(texto);
    QStyleOptionFrame opcao;
    opcao.initFrom(e);
    // initFrom copies the widget's state and font metrics but not the frame width, which the style
    // needs to work out the outer size.
    opcao.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, e);
    const QSize conteudo(e->fontMetrics().horizontalAdvance(texto) + 2 * 2 /* the edit's own side margins */ + 1,
                         e->fontMetrics().height());
    const int largura = e->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, conteudo, e).width();
    // Both limits move: the maximum so that the box may grow past the 140 set in valor, the
    // minimum so that the layout cannot squeeze it below the text. Neither is lowered again, so a
    // box keeps its width when a smaller amount follows.
    if (e->maximumWidth() < largura)
        e->setMaximumWidth(largura);
    if (e->minimumWidth() < largura)
        e->setMinimumWidth(largura);
}

} // namespace

// Builds and connects the widgets; no query runs here, that waits for FormCreate.
TFrmGrafPendencias::TFrmGrafPendencias(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmGrafPendencias"));
    setWindowTitle(QStringLiteral("Como estou financeiramente"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* gb = new QGroupBox(QStringLiteral("Filtrar Contas"), this);
    gb->setObjectName(QStringLiteral("RgOpcoes"));
    auto* gl = new QVBoxLayout(gb);
    RgOpcoes = new QButtonGroup(gb);
    const QStringList opcoes = {QStringLiteral("A Receber"), QStringLiteral("A Pagar")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], gb);
        b->setObjectName(QStringLiteral("RgOpcoes%1").arg(i));
        // The button's id is its position in opcoes. CarregaProjecao takes id 1 for payables, so
        // reordering the captions would swap the two meanings.
        RgOpcoes->addButton(b, i);
        gl->addWidget(b);
    }
    RgOpcoes->button(0)->setChecked(true);
    topo->addWidget(gb);
    auto* marcas = new QVBoxLayout;
    CkbCheques = new QCheckBox(QStringLiteral("Somar c\\ cheques"), this);
    CkbCheques->setObjectName(QStringLiteral("CkbCheques"));
    CkbCartoes = new QCheckBox(QStringLiteral("Somar a receber dos cartões de crédito"), this);
    CkbCartoes->setObjectName(QStringLiteral("CkbCartoes"));
    CkbCartoes->setToolTip(QStringLiteral("Mostrar nos totais e no gráfico o montante a receber das vendas com cartões de créditos"));
    // Cards start ticked and cheques do not, which sets what the first load adds up.
    CkbCartoes->setChecked(true);
    marcas->addWidget(CkbCheques);
    marcas->addWidget(CkbCartoes);
    topo->addLayout(marcas);

    EdtChequeD = valor(this, "EdtChequeD", QStringLiteral("Cheques devolvidos"));
    EdtChequeC = valor(this, "EdtChequeC", QStringLiteral("Cheques a compensar"));
    EdtAVencer = valor(this, "EdtAVencer", QStringLiteral("Duplicatas a vencer"));
    EdtVencidas = valor(this, "EdtVencidas", QStringLiteral("Duplicatas vencidas"));
    EdtTotal = valor(this, "EdtTotal", QStringLiteral("Total"));
    QFont grande = EdtTotal->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    EdtTotal->setFont(grande);
    // The order here is the order on screen, and the signs between the boxes turn it into a sum:
    // four amounts, then the total.
    const std::pair<const char*, QLineEdit*> caixas[] = {
        {"Cheq Devolvidos", EdtChequeD}, {"Ch a Compensar", EdtChequeC}, {"A Vencer R$:", EdtAVencer}, {"Vencidas R$:", EdtVencidas},
        {"Total R$", EdtTotal}};
    const char* const sinais[] = {"+", "+", "+", "="};
    for (int i = 0; i < 5; ++i) {
        auto* v = new QVBoxLayout;
        v->addWidget(new QLabel(QString::fromUtf8(caixas[i].first), this));
        v->addWidget(caixas[i].second);
        if (caixas[i].second == EdtChequeC) {
            // The cheques good for the run date or later are already inside "A Vencer": this box
            // holds the others, so that the row adds up to the total.
            lblChequeCFora = new QLabel(QStringLiteral("(fora de A Vencer)"), this);
            lblChequeCFora->setObjectName(QStringLiteral("lblChequeCFora"));
            QFont pequena = lblChequeCFora->font();
            // Six points is the floor, so that a small base font still leaves the note readable.
            pequena.setPointSize(std::max(6, pequena.pointSize() - 1));
            lblChequeCFora->setFont(pequena);
            v->addWidget(lblChequeCFora);
        } else {
            // The stretch takes up the height that the note fills in the other column, which keeps
            // caption and box together.
            v->addStretch();
        }
        topo->addLayout(v);
        // There are four signs for five boxes: nothing follows the last box, and sinais[4] does
        // not exist.
        if (i < 4)
            topo->addWidget(RotuloTela(QString::fromLatin1(sinais[i]), this, true));
    }
    topo->addStretch();
    raiz->addLayout(topo);

    // One bar per bucket, each in its own set so that it keeps its colour and names it in the
    // legend; the percentage of the whole stands under each bar.
    Series1 = new QStackedBarSeries;
    // Set b will hold an amount at category b and zeros elsewhere. Stacked, the zeros take no
    // height, so a category shows one bar in one colour. The zeros must be appended now because
    // CarregaProjecao uses replace, which changes existing entries and adds none.
    for (int b = 0; b < 7; ++b) {
        auto* conjunto = new QBarSet(tituloBalde(b));
        conjunto->setColor(Cores[b]);
        for (int i = 0; i < 7; ++i)
            conjunto->append(0);
        Series1->append(conjunto);
    }
    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Projeção Contas a Receber / Pagar"));
    grafico->addSeries(Series1);
    eixoPercentuais = new QBarCategoryAxis;
    auto* eixoY = new QValueAxis;
    zv::graficos::eixoValores(grafico, eixoY, 2);
    grafico->addAxis(eixoPercentuais, Qt::AlignBottom);
    grafico->addAxis(eixoY, Qt::AlignLeft);
    // Qt attaches a series only to an axis of the same chart, so this has to follow addSeries and
    // addAxis.
    Series1->attachAxis(eixoPercentuais);
    Series1->attachAxis(eixoY);
    // Each bucket's amount above its bar, whole and in cents.
    zv::graficos::marcasBarras(grafico, Series1, 2);
    grafico->legend()->setAlignment(Qt::AlignRight);
    Chart1 = new QChartView(grafico, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumSize(900, 420);
    raiz->addWidget(Chart1, 1);

    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    BtnSair->setToolTip(QStringLiteral("Fecha este Formulário"));
    raiz->addLayout(LinhaBotoes({BitBtn1, BtnSair}));

    ajudaRelatorio(this, 77, "Help1");

    // Shared by the three filter controls. The connected signals fire on user clicks and not on
    // setChecked, so code that changes a control must call CarregaProjecao itself.
    const auto recarrega = zv::guardado(this, [this] {
        CarregaProjecao();
        showMaximized();
    });
    connect(RgOpcoes, &QButtonGroup::idClicked, this, recarrega);
    connect(CkbCheques, &QCheckBox::clicked, this, recarrega);
    connect(CkbCartoes, &QCheckBox::clicked, this, recarrega);
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // The form deletes itself once closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
}

// First load, with the choices the constructor left: receivables, with cards and without cheques.
void TFrmGrafPendencias::FormCreate()
{
    CarregaProjecao();
    showMaximized();
}

// Runs the query for the present choices, then refreshes the boxes, the bars, the percentage
// labels and the range of the value axis. Nothing from the previous load is added to.
void TFrmGrafPendencias::CarregaProjecao()
{
    OpcoesProjecao o;
    o.pagar = RgOpcoes->checkedId() == 1;
    o.cheques = CkbCheques->isChecked();
    o.cartoes = CkbCartoes->isChecked();
    // The base is a day: the time of the execution date is dropped.
    o.base = LogEventos::DataExecucao().date();
    const ProjecaoFinanceira p = projecaoFinanceira(db(), o);

    mostraQuantiaInteira(EdtChequeD, p.chequesDevolvidos);
    mostraQuantiaInteira(EdtChequeC, p.chequesForaDosBaldes);
    mostraQuantiaInteira(EdtAVencer, p.aVencer);
    mostraQuantiaInteira(EdtVencidas, p.vencidas);
    mostraQuantiaInteira(EdtTotal, p.total());

    // Each mark is a share of the bars' sizes: a negative bucket (an over-settled instalment) stays
    // between -100 % and 100 % instead of dividing by a sum it nearly cancels.
    zv::Currency soma;
    // Amounts are rounded to cents first, as they are for the bars below. With buckets of 300 and
    // -100 and the rest zero, soma is 400 and the marks read 75 and -25; a plain sum of 200 would
    // give 150 and -50.
    for (const zv::Currency& v : p.baldes) {
        const zv::Currency barra = v.arredondaFormatado(2);
        soma += barra < zv::Currency() ? -barra : barra;
    }
    QStringList percentuais;
    // Both start at zero, so the zero line stays inside the range even when the amounts all have
    // the same sign.
    double maior = 0, menor = 0;
    const auto conjuntos = Series1->barSets();
    for (int b = 0; b < 7; ++b) {
        const double v = p.baldes[b].arredondaFormatado(2).paraDouble();
        // Writes the diagonal entry alone; the other six of the set stay zero from the
        // constructor.
        conjuntos[b]->replace(b, v);
        maior = std::max(maior, v);
        menor = std::min(menor, v);
        // When all buckets are zero the mark is 0 instead of a division by zero.
        const double pct = soma.ehZero() ? 0 : v / soma.paraDouble() * 100;
        // Numbered, so equal percentages stay separate categories.
        percentuais.append(QStringLiteral("%1: ").arg(b) + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pct, 'f', 1)
                           + QStringLiteral(" %"));
    }
    // Appending alone would leave the last load's labels in front, and bars are matched to labels
    // by position.
    eixoPercentuais->clear();
    eixoPercentuais->append(percentuais);
    // Leaves a tenth above the highest bar, where its amount stands: 300 gives a top of 330. With
    // no positive bucket the top is 1, so the range is not empty when everything is zero.
    if (auto* eixoY = qobject_cast<QValueAxis*>(Chart1->chart()->axes(Qt::Vertical).value(0)))
        eixoY->setRange(menor, maior > 0 ? maior * 1.1 : 1);
}

void TFrmGrafPendencias::BitBtn1Click()
{
    imprimeGrafico(Chart1, true);
}

#include "moc_GrafPendencias.cpp"
