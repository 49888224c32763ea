/*
 * Shows a searchable product list beside a bar chart of the sold and purchased quantities of the
 * chosen product. Typing in the search text refills m_produtos and the grid together, and the
 * build button takes the grid's current row as an index into m_produtos, reads the product's
 * figures and draws the bars. Changing the text or the date empties the labels and bars, so that
 * the chart does not show figures of an earlier choice; only the build button fills them again.
 * The constructor lays out and connects the widgets, and FormCreate runs the first search.
 */
#include "reports/finance/analises/GrafEstoque.h"

#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/finance/analises/MesesAnalise.h"
#include "platform/graficos/MarcasBarras.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

using namespace zv::relfinanceiro;

namespace {

// Has to agree with the number of months compraVendaProduto returns: the bars are read with
// value(i), which answers 0 past the end, so a larger number here would draw empty months without
// any error.
constexpr int MesesGrafEstoque = 4;

const QString DicaGrafEstoque = QStringLiteral(
    "Gráfico comparativo de entrada e saída do produto selecionado a dos últimos 4 meses \n"
    "a partir da data selecionada. \n"
    "Mais informações detalhadas do produto para auxiliar no pedido de compra.");

// Creates a label for one product figure, owned by pai. The minimum width holds its place in the
// grid while the label is empty.
QLabel* valorProduto(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(110);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QString quantia(double v) { return zv::formataNumero(v, 2, false); }

} // namespace

TFrmGrafEstoque::TFrmGrafEstoque(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmGrafEstoque"));
    setWindowTitle(QStringLiteral("Gráfico de acompanhamento de quantidade de compra e venda de produtos"));
    setToolTip(DicaGrafEstoque);
    auto* raiz = new QHBoxLayout(this);

    auto* pesquisa = new QVBoxLayout;
    CmbConsulta = new QComboBox(this);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    CmbConsulta->addItems({QStringLiteral("Descrição"), QStringLiteral("Código")});
    CmbConsulta->setToolTip(QStringLiteral("Gostaria de filtrar por"));
    EdtConsulta = new QLineEdit(this);
    EdtConsulta->setObjectName(QStringLiteral("EdtConsulta"));
    EdtConsulta->setMaxLength(35);
    EdtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));
    auto* filtro = new QGridLayout;
    filtro->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Filtrar Por:"), CmbConsulta), 0, 0);
    filtro->addWidget(CmbConsulta, 1, 0);
    filtro->addWidget(RotuloCampo(this, "Label2", QStringLiteral("Texto para Pesquisa"), EdtConsulta), 0, 1);
    filtro->addWidget(EdtConsulta, 1, 1);
    filtro->setColumnStretch(1, 1);
    pesquisa->addLayout(filtro);
    modeloProdutos = new QStandardItemModel(0, 2, this);
    modeloProdutos->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição")});
    DBGrid1 = GradeLeitura(this, "DBGrid1", modeloProdutos, true);
    DBGrid1->setToolTip(DicaGrafEstoque);
    DBGrid1->setMinimumWidth(380);
    pesquisa->addWidget(DBGrid1, 1);
    raiz->addLayout(pesquisa);

    auto* direita = new QVBoxLayout;
    auto* topo = new QHBoxLayout;
    DateTimePicker1 = CampoDataTela(this, "DateTimePicker1");
    DateTimePicker1->setToolTip(QStringLiteral("Data de refeência para montar o gráfico"));
    auto* data = new QVBoxLayout;
    data->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Data de Referência"), DateTimePicker1));
    data->addWidget(DateTimePicker1);
    topo->addLayout(data);
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("&Montar"));
    BitBtn2->setToolTip(QStringLiteral("Monta o gráfico no período ao lado"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    topo->addWidget(BitBtn2, 0, Qt::AlignBottom);
    topo->addStretch();
    topo->addWidget(BtnSair, 0, Qt::AlignBottom);
    direita->addLayout(topo);

    auto* dados = new QGridLayout;
    Lblreceber = valorProduto(this, "Lblreceber");
    Lblreceber->setToolTip(QStringLiteral("Quantidade solicitada pelo pedido de compra"));
    LblEstoque = valorProduto(this, "LblEstoque");
    LblPreco = valorProduto(this, "LblPreco");
    LblPreco->setToolTip(QStringLiteral("Preço de venda"));
    LblFornecedor = valorProduto(this, "LblFornecedor");
    LblCompra = valorProduto(this, "LblCompra");
    LblCompra->setToolTip(QStringLiteral("Preço de compra"));
    const std::pair<const char*, QLabel*> campos[] = {{"R$ Venda:", LblPreco},   {"Estoque:", LblEstoque},
                                                      {"Fornecedor:", LblFornecedor}, {"R$ Compra:", LblCompra},
                                                      {"Qtd a Chegar:", Lblreceber}};
    // Three pairs of title and value go in each row. The fifth field, i = 4, lands in row 1 with
    // its title in column 2 and its value in column 3. The limit of 5 follows the length of
    // campos.
    for (int i = 0; i < 5; ++i) {
        dados->addWidget(new QLabel(QString::fromUtf8(campos[i].first), this), i / 3, (i % 3) * 2, Qt::AlignRight);
        dados->addWidget(campos[i].second, i / 3, (i % 3) * 2 + 1);
    }
    direita->addLayout(dados);

    auto* barras = new QBarSeries;
    const struct { const char* titulo; QColor cor; } series[] = {{"Qtd Vendas", QColor(0, 128, 0)}, {"Qtd Compras", QColor(255, 0, 0)}};
    // The positions are a contract with BitBtn2Click: it appends sales to Series[0] and purchases
    // to Series[1]. The sets belong to the bar series once appended, so the pointers kept here
    // must not be deleted.
    for (int s = 0; s < 2; ++s) {
        Series[s] = new QBarSet(QString::fromLatin1(series[s].titulo));
        Series[s]->setColor(series[s].cor);
        Series[s]->setLabelColor(Qt::black);
        barras->append(Series[s]);
    }
    // Created without a parent: the chart view built further down takes ownership of it, as the
    // chart does of the series and axes added to it.
    auto* grafico = new QChart;
    grafico->setLocalizeNumbers(true);
    grafico->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    grafico->addSeries(barras);
    QLinearGradient fundo(0, 0, 0, 1);
    // Makes the gradient's 0 to 1 span the height of the painted area; in the default mode it
    // would be a single pixel high.
    fundo.setCoordinateMode(QGradient::ObjectBoundingMode);
    fundo.setColorAt(0, QColor(255, 255, 255));
    fundo.setColorAt(1, QColor(200, 215, 235));
    grafico->setBackgroundBrush(fundo);
    eixoMeses = new QBarCategoryAxis;
    auto* eixoValores = new QValueAxis;
    // Hidden but still needed, since its range sets the height of the bars; the quantities are
    // read from the marks.
    eixoValores->setVisible(false);
    grafico->addAxis(eixoMeses, Qt::AlignBottom);
    grafico->addAxis(eixoValores, Qt::AlignLeft);
    // The series and both axes have to be on the chart before they can be attached to each other.
    barras->attachAxis(eixoMeses);
    barras->attachAxis(eixoValores);
    // Each bar marked with its quantity as "#,##0", whole and past the bar's end.
    zv::graficos::marcasBarras(grafico, barras, 0);
    QStringList semMes;
    for (int i = 0; i < MesesGrafEstoque; ++i)
        // Categories must differ: trailing blanks keep the four alike to the eye.
        semMes << QStringLiteral("00/0000") + QString(i, QLatin1Char(' '));
    eixoMeses->setCategories(semMes);
    Chart1 = new QChartView(grafico, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setToolTip(DicaGrafEstoque);
    Chart1->setMinimumSize(560, 380);
    direita->addWidget(Chart1, 1);
    raiz->addLayout(direita, 1);

    // A change of search kind only moves the focus; the new kind takes effect with the next change
    // of the text.
    connect(CmbConsulta, &QComboBox::currentIndexChanged, this, [this] { EdtConsulta->setFocus(); });
    // Each change of the text runs the search again. The product's labels and bars are emptied
    // too, because the current row may now be another product.
    connect(EdtConsulta, &QLineEdit::textChanged, this, zv::guardado(this, [this] {
                Pesquisa();
                limpaProduto();
            }));
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] {
        limpaProduto();
        mostraMeses();
    });
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
}

void TFrmGrafEstoque::FormCreate()
{
    {
        // Today's date does not count as a change: the month captions wait for one.
        const QSignalBlocker bloqueio(DateTimePicker1);
        DateTimePicker1->setDate(QDate::currentDate());
    }
    // The text is still empty and has raised no signal, so the first list has to be asked for
    // here.
    Pesquisa();
    // The screen opens maximised, once its child window exists.
    QTimer::singleShot(0, this, [this] {
        // Without a child window the screen keeps its size.
        if (QMdiSubWindow* j = janelaMdi())
            j->showMaximized();
    });
}

void TFrmGrafEstoque::showEvent(QShowEvent* e)
{
    TTelaMdi::showEvent(e);
    EdtConsulta->setFocus();
}

// Keeps m_produtos and the grid in step: row i of the model is m_produtos[i]. BitBtn2Click depends
// on this, so sorting or filtering the model alone would chart the wrong product.
void TFrmGrafEstoque::Pesquisa()
{
    m_produtos = pesquisaProdutosAnalise(db(), CmbConsulta->currentIndex() == 1, EdtConsulta->text());
    // Removing the rows keeps the column headers, which clear() would drop.
    modeloProdutos->removeRows(0, modeloProdutos->rowCount());
    for (const ProdutoPesquisado& p : m_produtos) {
        auto* codigo = new QStandardItem(QString::number(p.codigo));
        codigo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        modeloProdutos->appendRow({codigo, new QStandardItem(p.descricao)});
    }
    // Makes the first product current, so the chart can be built without a click in the list. An
    // empty result leaves no current row, and BitBtn2Click then asks for a product.
    if (!m_produtos.isEmpty())
        DBGrid1->setCurrentIndex(modeloProdutos->index(0, 0));
}

// Empties the bars and the five labels but leaves the month captions, the axis range and the
// product list as they are.
void TFrmGrafEstoque::limpaProduto()
{
    for (QBarSet* s : Series)
        s->remove(0, s->count());
    for (QLabel* l : {Lblreceber, LblEstoque, LblPreco, LblFornecedor, LblCompra})
        l->clear();
}

// Writes the captions of the months that end with the chosen date's month. BitBtn2Click calls it
// as well, because the date set at opening raises no signal and leaves the placeholder captions in
// place.
void TFrmGrafEstoque::mostraMeses()
{
    QStringList rotulos;
    for (const QDate& m : mesesAte(DateTimePicker1->date(), MesesGrafEstoque))
        rotulos << rotuloMes(m);
    eixoMeses->setCategories(rotulos);
}

// Fills the labels and then the chart for the current product. Price and stock come from the last
// search, while supplier, purchase price, the quantity to arrive and the monthly quantities are
// read at each click.
void TFrmGrafEstoque::BitBtn2Click()
{
    const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    if (linha < 0 || linha >= m_produtos.size()) {
        zv::mensagens().informa(QStringLiteral("Selecione um produto na lista."));
        return;
    }
    // A reference into m_produtos, used down to the monthly query; nothing in between may run
    // Pesquisa, which replaces the list.
    const ProdutoPesquisado& p = m_produtos[linha];
    LblPreco->setText(quantia(p.preco));
    LblEstoque->setText(zv::casas::formataQtd(p.estoque, false));
    const DadosProdutoAnalise d = dadosProdutoAnalise(db(), p.codigo, p.fornecedor);
    LblFornecedor->setText(d.fornecedor);
    LblCompra->setText(quantia(d.vlCompra));
    Lblreceber->setText(zv::casas::formataQtd(d.qtdAChegar, false));

    mostraMeses();
    // The sets are appended to below, so a second click without this would add four more values
    // behind the old ones.
    for (QBarSet* s : Series)
        s->remove(0, s->count());
    const CompraVendaProduto cv = compraVendaProduto(db(), p.codigo, DateTimePicker1->date());
    double maior = 0;
    for (int i = 0; i < MesesGrafEstoque; ++i) {
        Series[0]->append(cv.vendidas.value(i));
        Series[1]->append(cv.compradas.value(i));
        maior = std::max({maior, cv.vendidas.value(i), cv.compradas.value(i)});
    }
    // Leaves a fifth of the highest quantity free above the bars for their marks: with 40 as the
    // highest, the axis ends at 48. With nothing above zero it ends at 1, so that the range is not
    // empty.
    if (auto* eixo = qobject_cast<QValueAxis*>(Chart1->chart()->axes(Qt::Vertical).value(0)))
        eixo->setRange(0, maior > 0 ? maior * 1.2 : 1);
    // The test is on rows and not on quantities: months whose sums are zero draw flat bars without
    // this message.
    if (cv.registros == 0)
        zv::mensagens().informa(QStringLiteral("Não existem dados para este exercício"));
}

#include "moc_GrafEstoque.cpp"
