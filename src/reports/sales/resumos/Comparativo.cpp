/*
 * Builds a window that compares revenue with expense over a period and shows the same six amounts
 * as text and as bars. The constructor lays out the fields and an empty chart and connects the
 * inputs. FormCreate then sets both dates to today and opens the gate m_pronto, after which each
 * change of option or date runs Calcula. Calcula fetches the amounts from calculaComparativo and
 * writes them to the read-outs and the bars. Printing takes a picture of the chart as it stands.
 */
#include "reports/sales/resumos/Comparativo.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "platform/report/ImagemPaisagem.h"
#include "platform/graficos/EixoValores.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

using namespace zv::relvendas;

namespace {

// Legend text and colour of one bar; the text is read as UTF-8 when the series are built.
struct Barra {
    const char* titulo;
    QColor cor;
};
// The order is a contract: Calcula fills the bars by position from an array in this same order,
// and barras() returns them so. Moving an entry here without moving it there would put an amount
// under another bar's name.
const Barra Barras[] = {
    {"Receitas", QColor(0, 255, 0)}, {"Despesas", QColor(255, 128, 0)}, {"A receber", QColor(255, 0, 0)},
    {"A pagar", QColor(128, 0, 255)}, {"Recebido", QColor(0, 0, 255)}, {"Pago", QColor(64, 128, 128)},
};

// Makes a read-only amount box that starts at "0,00", the text Calcula also uses to clear it. The
// caller places it in a layout.
QLineEdit* leitura(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(140);
    return e;
}

} // namespace

TFrmComparativo::TFrmComparativo(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmComparativo"));
    setWindowTitle(QStringLiteral("Comparativo Financeiro"));
    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    raiz->addLayout(esquerda);
    RgOpcoes = new TGrupoOpcoes(QStringLiteral("RgOpcoes"), QStringLiteral("Opções"),
                                {QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Pagamento")}, this);
    RgOpcoes->setItemIndex(0);
    esquerda->addWidget(RgOpcoes);
    auto* periodo = new QHBoxLayout;
    DtData1 = CampoDataTela(this, "DtData1");
    DtData2 = CampoDataTela(this, "DtData2");
    periodo->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Período"), DtData1));
    periodo->addWidget(DtData1);
    periodo->addWidget(RotuloCampo(this, "Label2", QStringLiteral("a"), DtData2));
    periodo->addWidget(DtData2);
    esquerda->addLayout(periodo);
    auto* g = new QGridLayout;
    EdtReceitas = leitura(this, "EdtReceitas");
    EdtReceber = leitura(this, "EdtReceber");
    EdtRecebido = leitura(this, "EdtRecebido");
    EdtDespesas = leitura(this, "EdtDespesas");
    EdtPagar = leitura(this, "EdtPagar");
    EdtPago = leitura(this, "EdtPago");
    const std::pair<const char*, QLineEdit*> campos[] = {
        {"Valor Receitas", EdtReceitas}, {"Vallor a Receber", EdtReceber}, {"Valor Recebido", EdtRecebido},
        {"Valor Despesas", EdtDespesas}, {"Valor a Pagar", EdtPagar},      {"Valor Pago", EdtPago},
    };
    // The row number advances only in the second addWidget, so a label and its box share a row.
    int linha = 0;
    for (const auto& [rotulo, campo] : campos) {
        g->addWidget(RotuloTela(QString::fromUtf8(rotulo), this), linha, 0);
        g->addWidget(campo, linha++, 1);
    }
    esquerda->addLayout(g);
    esquerda->addStretch();
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    esquerda->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));

    // Six one-bar series in their colours: the legend comes with them.
    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Gráfico Comparativo"));
    // The chart owns the series, the series its sets and the view the chart, so nothing here is
    // deleted by hand.
    Series1 = new QBarSeries(grafico);
    for (const Barra& b : Barras) {
        auto* s = new QBarSet(QString::fromUtf8(b.titulo), Series1);
        s->setColor(b.cor);
        *s << 0.0;
        // Each set already holds one value, 0.0, because Calcula replaces the value at index 0 and
        // does not append.
        Series1->append(s);
    }
    grafico->addSeries(Series1);
    // Default axes are made from the series already in the chart, so this has to follow addSeries;
    // the loop below needs the axes to exist.
    grafico->createDefaultAxes();
    // The value axis written as every amount prints ("13.580.246,80", not "13580246.8").
    for (QAbstractAxis* eixo : grafico->axes(Qt::Vertical))
        if (auto* valores = qobject_cast<QValueAxis*>(eixo))
            zv::graficos::eixoValores(grafico, valores, 2);
    grafico->legend()->setAlignment(Qt::AlignRight);
    Chart1 = new QChartView(grafico, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setMinimumSize(480, 320);
    raiz->addWidget(Chart1, 1);

    PopupMenu1 = ajudaRelatorio(this, 78);

    connect(RgOpcoes, &TGrupoOpcoes::clicado, this, [this] { Calcula(); });
    connect(DtData1, &QDateEdit::dateChanged, this, [this] { Calcula(); });
    connect(DtData2, &QDateEdit::dateChanged, this, [this] { Calcula(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    // Comes last because FormCreate uses the date fields and, through Calcula, the read-outs and
    // the chart.
    cria();
}

// While the two dates are being set m_pronto is still false, so their dateChanged signals reach
// Calcula and return at once. The single calculation is the explicit one at the end, with both
// dates in place.
void TFrmComparativo::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtData1->setDate(hoje);
    DtData2->setDate(hoje);
    m_pronto = true;
    Calcula();
}

void TFrmComparativo::Calcula()
{
    if (!m_pronto)
        return;
    // Cleared before the query, so amounts of the earlier choice do not stay in the boxes if the
    // calculation ends in an exception.
    for (QLineEdit* e : {EdtReceitas, EdtReceber, EdtRecebido, EdtDespesas, EdtPagar, EdtPago})
        e->setText(QStringLiteral("0,00"));
    // Index 1 is the due date and 2 the payment date, following the captions given to RgOpcoes;
    // any other index, also that of no choice, counts as the issue date.
    const auto data = RgOpcoes->ItemIndex() == 1 ? DataComparativo::Vencimento
                    : RgOpcoes->ItemIndex() == 2 ? DataComparativo::Pagamento
                                                 : DataComparativo::Emissao;
    const ValoresComparativo v = calculaComparativo(db(), data, DtData1->date(), DtData2->date());
    EdtReceitas->setText(v.receitas.formata());
    EdtReceber->setText(v.aReceber.formata());
    EdtRecebido->setText(v.recebido.formata());
    EdtDespesas->setText(v.despesas.formata());
    EdtPagar->setText(v.aPagar.formata());
    EdtPago->setText(v.pago.formata());
    // The bars are the read-outs' very values.
    const zv::Currency valores[] = {v.receitas, v.despesas, v.aReceber, v.aPagar, v.recebido, v.pago};
    double maior = 0;
    const auto sets = Series1->barSets();
    for (int i = 0; i < sets.size(); ++i) {
        sets[i]->replace(0, valores[i].paraDouble());
        maior = std::max(maior, valores[i].paraDouble());
    }
    // Leaves a tenth of headroom above the tallest bar: a largest value of 1000 gives an axis from
    // 0 to 1100. With nothing above zero the axis runs from 0 to 1, since a range from 0 to 0 has
    // no height.
    for (QAbstractAxis* eixo : Chart1->chart()->axes(Qt::Vertical))
        eixo->setRange(0, maior > 0 ? maior * 1.1 : 1);
    // Runs after every recalculation, not just the first; without an MDI window around the form it
    // is skipped.
    if (QMdiSubWindow* j = janelaMdi())
        j->showMaximized();
}

QList<double> TFrmComparativo::barras() const
{
    QList<double> r;
    for (QBarSet* s : Series1->barSets())
        r << s->at(0);
    return r;
}

// Grabs the chart widget as drawn on the screen, so the picture has its current size and the
// read-outs are not part of it.
void TFrmComparativo::ImprimirClick()
{
    zv::rel::relatorioImagemPaisagem(Chart1->grab().toImage(), {}, QStringLiteral("Comparativo Financeiro"))->visualiza(this);
}

#include "moc_Comparativo.cpp"
