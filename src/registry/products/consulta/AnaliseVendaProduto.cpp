/*
 * Shows how one product sold in one calendar year, as a line chart by month and a grid of the
 * products sold with it. The product comes from a typed code, whose name is read when the edit
 * loses focus, or from the look-up opened with "*", which answers through recebeProduto or
 * cancelaConsulta. Montar then takes the code and the year, runs the two reads of the analysis and
 * refills the chart, the grid and the total label. The description edit doubles as the mark of a
 * valid product: while it is empty, Montar refuses to run.
 */
#include "products/consulta/AnaliseVendaProduto.h"

#include "products/consulta/ConsultaEstoque.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/graficos/EixoValores.h"
#include "platform/graficos/MarcasPontos.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>

namespace zv::cadprodutos {

// --- Screen ---

TfrmAnaliseVendaProduto::TfrmAnaliseVendaProduto(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmAnaliseVendaProduto"));
    setWindowTitle(QStringLiteral("Análise de venda de produtos"));

    edtcdProduto = new QLineEdit(this);
    edtcdProduto->setObjectName(QStringLiteral("edtcdProduto"));
    edtcdProduto->setToolTip(QStringLiteral("Pressione * para selecionar o produto"));
    edtcdProduto->setMaximumWidth(110);
    edtDescricao = new QLineEdit(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setEnabled(false);
    // The edit holds a whole date but shows the year alone, and Montar reads nothing else from it,
    // so the starting day and month have no effect.
    dtAnoBase = new QDateEdit(QDate(2015, 4, 20), this);
    dtAnoBase->setObjectName(QStringLiteral("dtAnoBase"));
    dtAnoBase->setDisplayFormat(QStringLiteral("yyyy"));
    dtAnoBase->setToolTip(QStringLiteral("Ano de referência para a consulta."));
    dtAnoBase->setCalendarPopup(true);
    // A small edit out of the tab order that also answers "*" and takes the focus after "&Montar".
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFocusPolicy(Qt::ClickFocus);
    Edit1->setFixedSize(1, 1);

    BtnMontar = new QPushButton(QStringLiteral("&Montar"), this);
    BtnMontar->setObjectName(QStringLiteral("BtnMontar"));
    BtnMontar->setToolTip(QStringLiteral("Monta o gráfico no período ao lado"));
    BtnMontar->setFocusPolicy(Qt::ClickFocus);
    BtnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    BtnSair->setToolTip(QStringLiteral("Fecha este formulário"));
    BtnSair->setFocusPolicy(Qt::ClickFocus);

    lblTotal = new QLabel(QStringLiteral("Nenhuma busca realizada"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    QFont negrito = lblTotal->font();
    negrito.setBold(true);
    lblTotal->setFont(negrito);

    // The series gets no parent here because addSeries hands it to the chart; the chart in turn
    // passes to the chart view built on it, so neither is deleted by hand.
    serie = new QLineSeries;
    serie->setName(QStringLiteral("Vezes vendido"));
    serie->setPointsVisible(true);
    grafico = new QChart;
    grafico->setTitle(QStringLiteral("Gráfico Anual de Vendas"));
    grafico->addSeries(serie);
    auto* eixoX = new QValueAxis;
    eixoX->setTitleText(QStringLiteral("Mês"));
    // Twelve ticks over the range 1 to 12 give a step of exactly one, so each tick falls on a
    // month number.
    eixoX->setRange(1, 12);
    eixoX->setTickCount(12);
    zv::graficos::eixoValores(grafico, eixoX, 0);
    auto* eixoY = new QValueAxis;
    eixoY->setTitleText(QStringLiteral("Quantidade vendida"));
    zv::graficos::eixoValores(grafico, eixoY, 0);
    // The scale before the first search: 0 to 1 with two ticks, the same that Montar sets when the
    // year has no sale.
    eixoY->setRange(0, 1);
    eixoY->setTickCount(2);
    // An axis has to belong to the chart before a series can be attached to it, so both addAxis
    // calls come ahead of attachAxis. Unattached, the points would not follow the axis ranges.
    grafico->addAxis(eixoX, Qt::AlignBottom);
    grafico->addAxis(eixoY, Qt::AlignLeft);
    serie->attachAxis(eixoX);
    serie->attachAxis(eixoY);
    // Each month marked with its count as every number prints ("1.234", never "1.23457e+06").
    zv::graficos::marcasPontos(grafico, serie, 0);
    grafico->legend()->setAlignment(Qt::AlignBottom);
    AnaliseVenda = new QChartView(grafico, this);
    AnaliseVenda->setObjectName(QStringLiteral("AnaliseVenda"));
    AnaliseVenda->setRenderHint(QPainter::Antialiasing);
    AnaliseVenda->setMinimumHeight(330);

    dados = new QStandardItemModel(0, 4, this);
    dados->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Nr Vezes"),
                                      QStringLiteral("Frequência(%)")});
    dbgDados = new QTableView(this);
    dbgDados->setObjectName(QStringLiteral("dbgDados"));
    dbgDados->setModel(dados);
    dbgDados->setToolTip(QStringLiteral("Produtos que foram vendidos juntos. (na mesma venda)"));
    dbgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDados->verticalHeader()->hide();
    // The row height follows the font in use, with 6 pixels to spare, so larger fonts are not cut
    // off.
    dbgDados->verticalHeader()->setDefaultSectionSize(dbgDados->fontMetrics().height() + 6);
    const int larguras[] = {53, 324, 58, 74};
    for (int c = 0; c < 4; ++c)
        dbgDados->setColumnWidth(c, larguras[c] + 30);

    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Código Produto"), this), 0, 0);
    topo->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 1);
    topo->addWidget(new QLabel(QStringLiteral("Ano base"), this), 0, 2);
    topo->addWidget(edtcdProduto, 1, 0);
    topo->addWidget(edtDescricao, 1, 1);
    topo->addWidget(dtAnoBase, 1, 2);
    topo->addWidget(BtnMontar, 1, 3);
    topo->addWidget(BtnSair, 1, 4);
    topo->addWidget(Edit1, 2, 0);
    topo->setColumnStretch(1, 1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addWidget(lblTotal);
    raiz->addWidget(AnaliseVenda, 3);
    raiz->addWidget(dbgDados, 2);
    setMinimumSize(760, 640);
    resize(820, 640);

    setTabOrder(edtcdProduto, dtAnoBase);
    // Both edits pass their keys through eventFilter for the "*", but the loss of focus matters
    // there for the code edit alone.
    edtcdProduto->installEventFilter(this);
    Edit1->installEventFilter(this);
    connect(BtnMontar, &QPushButton::clicked, this, zv::guardado(this, [this] { Montar(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
}

void TfrmAnaliseVendaProduto::showEvent(QShowEvent* e)
{
    TTelaMdi::showEvent(e);
    // Only the first showing puts the focus in the code edit; when the window is hidden and shown
    // again, the focus is not forced back there.
    if (!m_mostrada) {
        m_mostrada = true;
        edtcdProduto->setFocus();
    }
}

void TfrmAnaliseVendaProduto::edtcdProdutoExit()
{
    const QString texto = edtcdProduto->text().trimmed();
    // An erased code names no product: its description goes with it.
    if (texto.isEmpty()) {
        edtDescricao->clear();
        return;
    }
    // toInt refuses letters as well as numbers beyond the int range, and both end like an unknown
    // code, with an empty description.
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    if (!ok) {
        edtDescricao->clear();
        return;
    }
    edtDescricao->setText(NomeProduto(db(), codigo));
}

void TfrmAnaliseVendaProduto::Montar()
{
    // The code must be a number and its description must be filled. A mouse click on the button
    // takes the focus from the code edit first, so edtcdProdutoExit has already looked up a code
    // just typed when this test runs.
    bool codigo = false;
    const int produto = edtcdProduto->text().trimmed().toInt(&codigo);
    if (!codigo || edtDescricao->text().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Selecione um produto válido."));
        edtcdProduto->setFocus();
        return;
    }
    const int ano = dtAnoBase->date().year();

    serie->clear();
    int maior = 0;
    // Months without a sale bring no row and so get no point: with sales in March and June alone,
    // the line runs straight from 3 to 6. The highest count is kept for the vertical scale.
    for (const VendasMes& m : VendasPorMes(db(), produto, ano)) {
        serie->append(m.mes, m.vezes);
        maior = qMax(maior, m.vezes);
    }
    // The scale leaves one unit above the highest month. A highest count of 4 gives the range 0 to
    // 5 with 6 ticks, one per unit. With 23 the range is 0 to 24, but the ticks stop at 11, which
    // would make steps of 2.4, so applyNiceNumbers rounds the range and step.
    if (auto eixos = grafico->axes(Qt::Vertical); !eixos.isEmpty())
        if (auto* y = qobject_cast<QValueAxis*>(eixos.first())) {
            // Whole numbers on the axis: one tick per unit.
            const int topo = qMax(1, maior + 1);
            y->setRange(0, topo);
            y->setTickCount(qMin(topo, 10) + 1);
            if (topo > 10)
                y->applyNiceNumbers();
        }

    // Removing the rows keeps the header titles set in the constructor, which clear() would drop
    // as well.
    dados->removeRows(0, dados->rowCount());
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QList<VendidoJunto> juntos = VendidosJuntos(db(), produto, ano);
    for (const VendidoJunto& v : juntos) {
        // The model takes ownership of these items at appendRow. The frequency is written the
        // Brazilian way, with a decimal comma: 12.5 becomes "12,50".
        QList<QStandardItem*> linha{new QStandardItem(QString::number(v.cdProduto)), new QStandardItem(v.nmProduto),
                                    new QStandardItem(QString::number(v.juntos)),
                                    new QStandardItem(br.toString(v.frequencia, 'f', 2))};
        for (int c : {0, 2, 3})
            linha[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dados->appendRow(linha);
    }
    // Each row carries the same number of sales of the chosen product, so the first one supplies
    // it; first() needs a list that is not empty, hence the test.
    lblTotal->setText(edtDescricao->text() + QStringLiteral(" - Comprado x")
                      + (juntos.isEmpty() ? QString() : QString::number(juntos.first().primario)) + QStringLiteral(" vezes"));
    Edit1->setFocus();
}

void TfrmAnaliseVendaProduto::recebeProduto(const ProdutoConsultado& produto)
{
    // The look-up brings code and description together, so Montar can run at once without a read
    // of the name.
    edtcdProduto->setText(QString::number(produto.codigo));
    edtDescricao->setText(produto.descricao);
}

// Esc in the look-up: the code is emptied and focused.
void TfrmAnaliseVendaProduto::cancelaConsulta()
{
    // The old description stays until the focus leaves the edit; edtcdProdutoExit then finds the
    // code empty and clears it.
    edtcdProduto->clear();
    edtcdProduto->setFocus();
}

bool TfrmAnaliseVendaProduto::eventFilter(QObject* alvo, QEvent* e)
{
    // The typed text is compared, not the key code, so the asterisk of the main keyboard and that
    // of the numeric pad both open the look-up. Swallowing it keeps the character out of the code.
    if ((alvo == edtcdProduto || alvo == Edit1) && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->text() == QLatin1String("*")) {
        zv::protege(this, [this] { AbreConsultaProduto(this, this, 14); });
        return true; // the "*" is swallowed
    }
    // The exit is only observed: the event still goes on to the base class and the edit, which
    // needs it to finish its own loss of focus.
    if (alvo == edtcdProduto && e->type() == QEvent::FocusOut)
        zv::protege(this, [this] { edtcdProdutoExit(); });
    return TTelaMdi::eventFilter(alvo, e);
}

} // namespace zv::cadprodutos

#include "moc_AnaliseVendaProduto.cpp"
