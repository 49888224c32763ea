/*
 * Shows what was paid per cost centre group in a period, as a pie chart or as a grid that can also
 * go by single cost centre, and prints the one in view. Chart and grid share one place in a
 * stacked layout, and the widget on top decides what the print button does. Each build reads the
 * two dates and queries the database again; the grid build also empties the pie. A change of
 * either date empties both views and the totals, which stay so until the next build.
 */
#include "reports/finance/comparativos/GrafGrupoCusto.h"

#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/finance/comparativos/PagamentosGrupoCusto.h"
#include "reports/finance/comparativos/RelGrafGrid.h"
#include "reports/finance/graficos/ImprimeGrafico.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPalette>
#include <QPieLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::relfinanceiro;

namespace {

// The limit matches corFatia, which has fourteen numbered colours and a default for the fifteenth
// slice.
constexpr int MaxFatias = 15;

// The colour of the k-th slice (from 0).
QColor corFatia(int k)
{
    // Cases 6, 9 and 12 come from the application's palette, so these slices follow the theme in
    // use while the others are fixed.
    const QPalette p = QApplication::palette();
    switch (k) {
    case 0: return QColor(255, 0, 0);
    case 1: return QColor(0, 0, 255);
    case 2: return QColor(0, 128, 0);
    case 3: return QColor(192, 192, 192);
    case 4: return QColor(0, 0, 128);
    case 5: return QColor(0, 0, 0);
    case 6: return p.color(QPalette::ToolTipBase);
    case 7: return QColor(255, 255, 255);
    case 8: return QColor(128, 0, 0);
    case 9: return p.color(QPalette::Window);
    case 10: return QColor(128, 128, 128);
    case 11: return QColor(0, 255, 255);
    case 12: return p.color(QPalette::Light);
    case 13: return QColor(128, 128, 0);
    default: return QColor(128, 0, 128);
    }
}

// A read-only box for one total, right-aligned so that the amounts line up. The "0,00" is the text
// LimpaTudo puts back.
QLineEdit* caixaTotal(QWidget* pai, const char* nome, const QString& dica)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setToolTip(dica);
    return e;
}

} // namespace

TFrmGrafGrupoCusto::TFrmGrafGrupoCusto(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmGrafGrupoCusto"));
    setWindowTitle(QStringLiteral("Gráfico e Demonstrativo de Valores por Grupo de Centro de Custo"));
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    date1 = CampoDataTela(this, "date1");
    Date2 = CampoDataTela(this, "Date2");
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    // The period starts as today and the thirty days before it. The dates are set before
    // dateChanged is connected, so LimpaTudo does not run while the grid and the boxes are still
    // missing.
    date1->setDate(hoje.addDays(-30));
    Date2->setDate(hoje);
    topo->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Período:"), date1));
    topo->addWidget(date1);
    topo->addWidget(RotuloCampo(this, "Label2", QStringLiteral("à"), Date2));
    topo->addWidget(Date2);
    BitBtn3 = BotaoTela(this, "BitBtn3", QStringLiteral("&Montar Grade"));
    BitBtn3->setToolTip(QStringLiteral("Monta Grade no período acima por grupo de centro de custo"));
    BitBtn4 = BotaoTela(this, "BitBtn4", QStringLiteral("M&ontar Grade"));
    BitBtn4->setToolTip(QStringLiteral("Monta Grade no período acima por de centro de custo"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Montar Gr&af."));
    BitBtn2->setToolTip(QStringLiteral("Monta o gráfico no período acima"));
    topo->addWidget(BitBtn3);
    topo->addWidget(BitBtn4);
    topo->addWidget(BitBtn2);
    topo->addStretch();
    raiz->addLayout(topo);
    auto* nota = new QLabel(QStringLiteral("Os valores dos pagamentos é pela data que entrou no caixa independente de ser parcial, ou seja, "
                                           "não é pela data de quitação total da parcela."),
                            this);
    nota->setObjectName(QStringLiteral("Label3"));
    nota->setWordWrap(true);
    raiz->addWidget(nota);

    // The grid lies over the chart: one of the two shows.
    m_pilha = new QStackedLayout;
    // The chart takes ownership of the series and the view of the chart; Series1 remains a plain
    // pointer that the builds refill.
    Series1 = new QPieSeries;
    auto* grafico = new QChart;
    grafico->addSeries(Series1);
    grafico->legend()->setAlignment(Qt::AlignRight);
    grafico->legend()->setShowToolTips(true);
    Chart1 = new QChartView(grafico, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumSize(840, 420);
    sgGrupo = GradeLista(this, "sgGrupo",
                         {QStringLiteral("Código"), QStringLiteral("Grupo de Centro de Custo"), QStringLiteral("R$ Despesas"),
                          QStringLiteral("% S Despesas"), QStringLiteral("% S Vendas"), QStringLiteral("% S Recebimento")});
    sgGrupo->setColumnWidth(0, 70);
    sgGrupo->setColumnWidth(1, 260);
    // The first widget added to a stacked layout becomes the current one, so the window opens on
    // the chart.
    m_pilha->addWidget(Chart1);
    m_pilha->addWidget(sgGrupo);
    raiz->addLayout(m_pilha, 1);

    auto* totais = new QHBoxLayout;
    Label4 = RotuloCampo(this, "Label4", QStringLiteral("Totais -->"));
    EdtValor2 = caixaTotal(this, "EdtValor2", QStringLiteral("Total dos pagamentos"));
    EdtValor3 = caixaTotal(this, "EdtValor3", QStringLiteral("Total em porcentagem"));
    EdtValor4 = caixaTotal(this, "EdtValor4", QStringLiteral("Valor das vendas no período"));
    EdtValor1 = caixaTotal(this, "EdtValor1", QStringLiteral("Valor dos recebimentos no período"));
    totais->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(EdtValor2), static_cast<QWidget*>(EdtValor3),
                       static_cast<QWidget*>(EdtValor4), static_cast<QWidget*>(EdtValor1)})
        totais->addWidget(w);
    raiz->addLayout(totais);
    // The totals belong to the grid, and the window opens on the chart.
    mostraTotais(false);

    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn1->setToolTip(QStringLiteral("Imprime o Gráfico"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    BtnSair->setToolTip(QStringLiteral("Fecha este Formulário"));
    raiz->addLayout(LinhaBotoes({BitBtn1, BtnSair}));

    connect(date1, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { LimpaTudo(); }));
    connect(Date2, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { LimpaTudo(); }));
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, zv::guardado(this, [this] { MontaGrade(true); }));
    connect(BitBtn4, &QPushButton::clicked, this, zv::guardado(this, [this] { MontaGrade(false); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
}

// Label and boxes are shown or hidden together, so the row appears whole or not at all.
void TFrmGrafGrupoCusto::mostraTotais(bool mostra)
{
    for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(EdtValor2), static_cast<QWidget*>(EdtValor3),
                       static_cast<QWidget*>(EdtValor4), static_cast<QWidget*>(EdtValor1)})
        w->setVisible(mostra);
}

// Runs on each change of date. It leaves the view in front as it is, so the user stays on the
// chart or the grid, now empty.
void TFrmGrafGrupoCusto::LimpaTudo()
{
    Series1->clear();
    LimpaGrid(sgGrupo);
    for (QLineEdit* e : {EdtValor1, EdtValor2, EdtValor3, EdtValor4})
        e->setText(QStringLiteral("0,00"));
}

// Builds the pie from the payments per group. The chart is brought to the front and emptied before
// the query, so a period without payments leaves an empty chart behind the message.
void TFrmGrafGrupoCusto::BitBtn2Click()
{
    BitBtn1->setToolTip(QStringLiteral("Imprime o Gráfico"));
    m_pilha->setCurrentWidget(Chart1);
    Series1->clear();
    const QList<SomaCentroCusto> grupos = pagamentosPorGrupo(db(), {date1->date(), Date2->date()});
    if (grupos.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para esta operação!"));
    } else {
        // Room for fifteen groups, in the order of their names; with more, the last place gathers
        // the groups from the fifteenth on, so the shares stay of the whole paid.
        const int fatias = std::min<int>(MaxFatias, int(grupos.size()));
        // With exactly fifteen groups each keeps its own slice. With twenty, slices 0 to 13 are
        // single groups and slice 14 adds up the six groups 14 to 19.
        const bool outros = grupos.size() > MaxFatias;
        for (int k = 0; k < fatias; ++k) {
            // Each group is rounded to cents before it is added, so the last slice is the sum of
            // amounts as they would be shown one by one.
            zv::Currency valor = grupos[k].valor.arredondaFormatado(2);
            QString rotulo = grupos[k].nome.left(15);
            if (outros && k == MaxFatias - 1) {
                for (int r = k + 1; r < grupos.size(); ++r)
                    valor += grupos[r].valor.arredondaFormatado(2);
                rotulo = QStringLiteral("OUTROS");
            }
            // A slice of zero would have no area but would still take a label and a legend entry.
            // The colour goes by k, so skipping a group does not shift the colours of those after
            // it.
            if (valor.ehZero())
                continue;
            auto* fatia = Series1->append(rotulo, valor.paraDouble());
            fatia->setColor(corFatia(k));
            fatia->setLabelVisible(true);
            fatia->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        }
        // The legend: each label with its share of the whole, in the slice's colour.
        const auto marcas = Chart1->chart()->legend()->markers(Series1);
        // A second pass is needed because percentage() depends on the sum of the slices, known
        // only when the last one is in.
        for (QLegendMarker* m : marcas) {
            auto* marca = qobject_cast<QPieLegendMarker*>(m);
            if (!marca)
                continue;
            QPieSlice* fatia = marca->slice();
            // percentage() is a fraction of 1: a slice of 150 in a pie of 600 gives 0.25, written
            // as 25 per cent. The slice's name must be read here, because its label is replaced by
            // the amount just below.
            marca->setLabel(fatia->label() + QStringLiteral("  ") + zv::formataNumero(fatia->percentage() * 100, 2, true)
                            + QStringLiteral(" %"));
            marca->setLabelBrush(fatia->color());
            fatia->setLabel(zv::formataNumero(fatia->value(), 2, true));
        }
    }
    // Reached with or without data, so totals left from an earlier grid never stand under the
    // chart.
    mostraTotais(false);
}

// Fills the grid by group or by single cost centre; the two differ in the query and in the heading
// of column 1. The pie is emptied, so going back to the chart takes a new build.
void TFrmGrafGrupoCusto::MontaGrade(bool porGrupo)
{
    BitBtn1->setToolTip(QStringLiteral("Imprime a Grade"));
    Series1->clear();
    m_pilha->setCurrentWidget(sgGrupo);
    mostraTotais(true);
    LimpaGrid(sgGrupo);
    // The table owns the new heading item and deletes the one it replaces.
    sgGrupo->setHorizontalHeaderItem(1, new QTableWidgetItem(porGrupo ? QStringLiteral("Grupo de Centro de Custo")
                                                                      : QStringLiteral("Centro de Custo")));
    const PeriodoPagamentos periodo{date1->date(), Date2->date()};
    const QList<SomaCentroCusto> linhas = porGrupo ? gradePorGrupo(db(), periodo) : gradePorCentro(db(), periodo);
    // Sales and receipts go back to zero before the queries, so a query that fails leaves no
    // earlier figures in these two boxes.
    EdtValor4->setText(QStringLiteral("0,00"));
    EdtValor1->setText(QStringLiteral("0,00"));
    // Sales and receipts of the same period go in with the lines, as the grid has a percentage
    // column for each. The result is ready text, six cells per line, and is only copied to the
    // screen.
    const GradePagamentos g = montaGrade(linhas, vendasDoPeriodo(db(), periodo), recebimentosDoPeriodo(db(), periodo));
    DefineLinhasGrid(sgGrupo, int(g.linhas.size()) + 2);
    // The flag is true from column 2 on, the amount and the three percentages, and false for the
    // code and the name.
    for (int i = 0; i < g.linhas.size(); ++i)
        for (int j = 0; j < 6; ++j)
            PoeCelulaLista(sgGrupo, i, j, g.linhas[i][j], j >= 2);
    EdtValor1->setText(g.recebimentos);
    EdtValor4->setText(g.vendas);
    EdtValor2->setText(g.totalDespesas);
    EdtValor3->setText(g.totalPercentual);
    // Kept for printing, which must know which of the two groupings fills the grid.
    m_porGrupo = porGrupo;
}

// The print takes what is on the screen and makes no new query, so paper and window agree.
void TFrmGrafGrupoCusto::BitBtn1Click()
{
    if (gradeVisivel()) {
        TFrmGrafGrid::Conteudo c;
        c.porGrupo = m_porGrupo;
        for (int i = 0; i < sgGrupo->rowCount(); ++i) {
            QStringList linha;
            // A cell that was never filled has no item, so it is copied as empty text; each row
            // keeps its six columns.
            for (int j = 0; j < 6; ++j)
                linha << (sgGrupo->item(i, j) ? sgGrupo->item(i, j)->text() : QString());
            c.linhas.append(linha);
        }
        // The order of the boxes on the screen: payments, percentage, sales and receipts.
        // EdtValor1 comes last in spite of its number.
        c.totais = {EdtValor2->text(), EdtValor3->text(), EdtValor4->text(), EdtValor1->text()};
        c.empresa = EstadoLogin().nmEmpresa;
        TFrmGrafGrid(c).imprime();
    } else if (Series1->count() > 0) {
        imprimeGrafico(Chart1, true);
        imprimeGrafico(Chart1, false);
    } else {
        zv::mensagens().informa(QStringLiteral("Não existem dados a serem impressos"));
    }
}

// The stacked layout itself is the record of which view is in front, so there is no separate flag
// to keep in step.
bool TFrmGrafGrupoCusto::gradeVisivel() const { return m_pilha->currentWidget() == sgGrupo; }

#include "moc_GrafGrupoCusto.cpp"
