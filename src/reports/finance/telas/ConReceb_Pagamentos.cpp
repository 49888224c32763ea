/*
 * Shows one month of a chosen cash-flow source as up to 31 dated amounts, in three small grids and
 * a line chart, with their total below. The place index n ties the views together: it picks the
 * grid and column, is the point's x value and stands in the date label. Changing the month or
 * clicking a source clears the amounts, BitBtn2Click builds them again and BitBtn1Click prints
 * what the widgets hold at that moment. FormCreate fills in the current month and needs the
 * widgets made by the constructor.
 */
#include "reports/finance/telas/ConReceb_Pagamentos.h"

#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/finance/graficos/ImprimeGrafico.h"
#include "reports/finance/mensal/ResumoMensal.h"
#include "reports/finance/mensal/ValoresDoMes.h"
#include "reports/finance/telas/RelFluxoCaixa.h"
#include "platform/graficos/EixoValores.h"
#include "platform/graficos/MarcasPontos.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

using namespace zv::relfinanceiro;

namespace {

QTableWidget* gradeFluxo(QWidget* pai, const char* nome, int colunas)
{
    // Row 0 holds the date labels and row 1 the amounts; poe, limpa and the printing rely on this.
    auto* g = new QTableWidget(2, colunas, pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setDefaultSectionSize(20);
    // A day's place holds its largest amount whole (tens of millions, negative) and its date.
    const QFontMetrics m(g->font());
    // Measured with the grid's own font, so a larger font widens the columns; 92 pixels is the
    // least.
    const int largura = std::max({92, m.horizontalAdvance(QStringLiteral("-99.999.999,99")) + 16,
                                  m.horizontalAdvance(QStringLiteral("00/00/00 - 30")) + 16});
    g->horizontalHeader()->setDefaultSectionSize(largura);
    // Eleven columns wide for every grid, also those with ten, so the three line up. With the
    // scroll bars off, whatever does not fit could not be reached.
    g->setMinimumWidth(11 * largura + 4);
    g->setFixedHeight(2 * 20 + 4);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

// The table owns the new item and deletes the one it replaces, so repeated builds do not pile
// items up.
void poe(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    auto* it = new QTableWidgetItem(texto);
    if (linha == 1)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(linha, coluna, it);
}

} // namespace

TFrmRecebPagam::TFrmRecebPagam(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmRecebPagam"));
    setWindowTitle(QStringLiteral("Consulta Fluxo de Caixa"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* gb = new QGroupBox(QStringLiteral("Selecionar"), this);
    gb->setObjectName(QStringLiteral("RadioGroup1"));
    auto* gl = new QHBoxLayout(gb);
    RadioGroup1 = new QButtonGroup(gb);
    const QStringList fontes = {QStringLiteral("&Pagamentos"), QStringLiteral("Re&cebimentos"), QStringLiteral("C a &Pagar"),
                                QStringLiteral("C a &Receber"), QStringLiteral("Ch &Emitidos"), QStringLiteral("Ch Rece&bidos")};
    // The button id is the position in the list, and BitBtn2Click casts it to FonteFluxo; the
    // captions must therefore keep the order of that enum's values.
    for (int i = 0; i < fontes.size(); ++i) {
        auto* b = new QRadioButton(fontes[i], gb);
        b->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        RadioGroup1->addButton(b, i);
        gl->addWidget(b);
    }
    // One button is checked from the start, so checkedId() has a source to give. idClicked answers
    // user clicks, not setChecked, which is why the check box and the cheque label are hidden by
    // hand below.
    RadioGroup1->button(0)->setChecked(true);
    topo->addWidget(gb);
    auto* lm = new QVBoxLayout;
    MskMes_Ano = new QLineEdit(this);
    MskMes_Ano->setObjectName(QStringLiteral("MskMes_Ano"));
    MskMes_Ano->setInputMask(QStringLiteral("09/9999;_"));
    MskMes_Ano->setMaximumWidth(90);
    lm->addWidget(RotuloCampo(this, "lblMes_Ano", QStringLiteral("Mês / Ano"), MskMes_Ano));
    lm->addWidget(MskMes_Ano);
    topo->addLayout(lm);
    auto* lo = new QVBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("Somar Cart Crédito"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Soma ao contas a receber do gráfico o q tem a receber dos cartões de crédito"));
    CheckBox1->hide();
    LblCheques = RotuloCampo(this, "LblCheques", QStringLiteral("Cheques a compensar"));
    LblCheques->hide();
    lo->addWidget(CheckBox1);
    lo->addWidget(LblCheques);
    topo->addLayout(lo);
    topo->addStretch();
    raiz->addLayout(topo);

    // Ten, ten and eleven columns make the 31 places that gradeDe and colunaDe share out.
    StringGrid1 = gradeFluxo(this, "StringGrid1", 10);
    StringGrid2 = gradeFluxo(this, "StringGrid2", 10);
    StringGrid3 = gradeFluxo(this, "StringGrid3", 11);
    for (QTableWidget* g : {StringGrid1, StringGrid2, StringGrid3})
        raiz->addWidget(g);

    Series1 = new QLineSeries;
    Series1->setName(QStringLiteral("Valor"));
    QPen caneta(QColor(252, 16, 16));
    caneta.setWidth(2);
    Series1->setPen(caneta);
    Series1->setPointsVisible(true);
    auto* grafico = new QChart;
    grafico->addSeries(Series1);
    grafico->legend()->hide();
    QLinearGradient fundo(0, 0, 0, 1);
    // In this mode the gradient's coordinates run from 0 to 1 over the painted object, so it
    // follows the chart's size.
    fundo.setCoordinateMode(QGradient::ObjectBoundingMode);
    fundo.setColorAt(0, QColor(192, 192, 192));
    fundo.setColorAt(1, Qt::white);
    grafico->setBackgroundBrush(fundo);
    auto* eixoX = new QValueAxis;
    zv::graficos::eixoValores(grafico, eixoX, 0);
    // One tick for each place 0 to 30. The axis counts places, not days of the month: if the first
    // amount falls on the 5th, it sits at 0.
    eixoX->setRange(0, 30);
    eixoX->setTickCount(31);
    QFont pequena = eixoX->labelsFont();
    pequena.setPointSize(7);
    eixoX->setLabelsFont(pequena);
    auto* eixoY = new QValueAxis;
    eixoY->setVisible(false);
    // The axes have to belong to the chart before the series can be attached to them.
    grafico->addAxis(eixoX, Qt::AlignBottom);
    grafico->addAxis(eixoY, Qt::AlignLeft);
    Series1->attachAxis(eixoX);
    Series1->attachAxis(eixoY);
    // Each point marked with its amount as "#,##0": 1.235 for R$ 1.234,50, 12.345.679 for
    // R$ 12.345.678,91 (the chart's own labels read 1234.5 and 1.23457e+07).
    zv::graficos::marcasPontos(grafico, Series1, 0);
    Chart1 = new QChartView(grafico, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumHeight(280);
    raiz->addWidget(Chart1, 1);

    LabeledEdit1 = new QLineEdit(QStringLiteral("0,00"), this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setReadOnly(true);
    LabeledEdit1->setAlignment(Qt::AlignRight);
    LabeledEdit1->setMaximumWidth(140);
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("&Montar"));
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(RotuloCampo(this, "lblTotal", QStringLiteral("Total"), LabeledEdit1));
    rodape->addWidget(LabeledEdit1);
    rodape->addStretch();
    for (QPushButton* b : {BitBtn2, BitBtn1, BtnSair})
        rodape->addWidget(b);
    raiz->addLayout(rodape);

    // Any edit of the month wipes the amounts, so those on show do not outlive the month they were
    // built for.
    connect(MskMes_Ano, &QLineEdit::textChanged, this, [this] { limpa(); });
    connect(RadioGroup1, &QButtonGroup::idClicked, this, zv::guardado(this, [this](int id) { RadioGroup1Click(id); }));
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // The window deletes itself when closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFrmRecebPagam::FormCreate()
{
    // The text has seven characters, such as 03/2024, as BitBtn2Click requires. Setting it fires
    // textChanged and with it limpa, so the grids and the series must exist by now.
    MskMes_Ano->setText(zv::db::Relogio::agoraEstacao().date().toString(QStringLiteral("MM/yyyy")));
}

QTableWidget* TFrmRecebPagam::gradeDe(int n) const
{
    // Place 9 is the last column of the first grid, 10 the first of the second and 30 the last of
    // the third. Callers keep n within 0 to 30, as a larger one has no column.
    return n < 10 ? StringGrid1 : n < 20 ? StringGrid2 : StringGrid3;
}

int TFrmRecebPagam::colunaDe(int n)
{
    return n < 10 ? n : n < 20 ? n - 10 : n - 20;
}

// Setting a null item makes the table delete the old one, so a cleared cell has no item and
// readers must test for that.
void TFrmRecebPagam::limpa()
{
    // The amounts go; the date labels stay until a later build overwrites them.
    for (QTableWidget* g : {StringGrid1, StringGrid2, StringGrid3})
        for (int c = 0; c < g->columnCount(); ++c)
            g->setItem(1, c, nullptr);
    Series1->clear();
    LabeledEdit1->setText(QStringLiteral("0,00"));
}

void TFrmRecebPagam::RadioGroup1Click(int fonte)
{
    // Comes before the message, so the former source's amounts are gone while the notice is shown.
    limpa();
    CheckBox1->setVisible(fonte == int(FonteFluxo::AReceber));
    const bool cheques = fonte == int(FonteFluxo::ChequesEmitidos) || fonte == int(FonteFluxo::ChequesRecebidos);
    LblCheques->setVisible(cheques);
    if (cheques)
        zv::mensagens().informa(QStringLiteral("Atenção, serão filtrados somente os cheques a compensar!"));
}

void TFrmRecebPagam::BitBtn2Click()
{
    // Clearing first means that an invalid month or an empty result leaves no old amounts behind.
    limpa();
    const QString texto = MskMes_Ano->text();
    // text() leaves out the mask's unfilled positions: a month typed with one digit gives 3/2024,
    // six characters, and is turned down before parsing.
    const auto mesAno = texto.size() == 7 ? mesAnoDoTexto(texto) : std::nullopt;
    if (!mesAno) {
        zv::mensagens().informa(QStringLiteral("Selecione um período!"));
        return;
    }
    const auto fonte = FonteFluxo(RadioGroup1->checkedId());
    // A hidden box keeps its tick: ticked under "C a Receber" and then left for another source, it
    // must not count, hence the test for visibility.
    const bool cartao = CheckBox1->isVisible() && CheckBox1->isChecked();
    const QList<ValorDoDia> valores = fluxoDoMes(db(), fonte, mesAno->first, mesAno->second, cartao);
    if (valores.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para este período!"));
        return;
    }
    zv::Currency total;
    // Starting both at zero keeps the zero line inside the chart when all amounts have the same
    // sign.
    double maior = 0, menor = 0;
    // One place per date: a month has at most 31.
    for (int n = 0; n < valores.size() && n < 31; ++n) {
        const ValorDoDia& v = valores[n];
        QTableWidget* g = gradeDe(n);
        poe(g, 1, colunaDe(n), v.valor.formata(2));
        // The third date of the list reads like "05/03/24 - 2"; the number leads to the point at x
        // = 2 in the chart.
        poe(g, 0, colunaDe(n), v.data.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" - ") + QString::number(n));
        Series1->append(n, v.valor.paraDouble());
        maior = std::max(maior, v.valor.paraDouble());
        menor = std::min(menor, v.valor.paraDouble());
        total += v.valor;
    }
    // The top gets 15% of headroom over the highest point, and the added 1 keeps the range from
    // collapsing when no amount is above zero: amounts of 100 and 200 give 0 to 231.
    if (auto* eixoY = qobject_cast<QValueAxis*>(Chart1->chart()->axes(Qt::Vertical).value(0)))
        eixoY->setRange(menor, maior * 1.15 + 1);
    LabeledEdit1->setText(total.formata(2));
}

void TFrmRecebPagam::BitBtn1Click()
{
    imprimeGrafico(Chart1, true);
    QList<QStringList> linhas;
    // Yields six lines, dates then amounts for each grid, of 10, 10 and 11 texts. A cell without
    // an item becomes an empty text, so the columns keep their positions.
    for (QTableWidget* g : {StringGrid1, StringGrid2, StringGrid3}) {
        for (int linha = 0; linha < 2; ++linha) {
            QStringList textos;
            for (int c = 0; c < g->columnCount(); ++c)
                textos.append(g->item(linha, c) ? g->item(linha, c)->text() : QString());
            linhas.append(textos);
        }
    }
    // The report lives on the stack although it has a parent; it is destroyed when this method
    // ends and takes itself off the parent's children, so it is not deleted twice.
    TFrmRelFluxoCaixa rel(linhas, this);
    rel.Preview();
}

#include "moc_ConReceb_Pagamentos.cpp"
