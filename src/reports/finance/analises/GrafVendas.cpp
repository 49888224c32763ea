/*
 * Charts three monthly lines for a chosen customer, salesman, supplier or manufacturer, or for
 * everybody, by value or by quantity. Choosing a kind of person reloads the name list, and the
 * code field next to it holds the person the query will use, or nothing for everybody. A change of
 * kind, person, measure or date clears the lines, and only the build button draws them again,
 * after confirmaPessoa has settled which person the typed text means. Printing takes the chart as
 * it stands on the screen.
 */
#include "reports/finance/analises/GrafVendas.h"

#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/finance/analises/MesesAnalise.h"
#include "reports/finance/graficos/ImprimeGrafico.h"
#include "reports/finance/graficos/LegendaMarcavel.h"
#include "platform/graficos/MarcasPontos.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPen>
#include <QPrinter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

using namespace zv::relfinanceiro;

namespace {

// Goes with the twelve positions of LinhaMensal, whose ponto answers 0 past the end.
constexpr int MesesGrafVendas = 12;

// The order has to follow PessoaDaAnalise, because tipo() casts the chosen index straight to that
// enum. The blank after the first text is trimmed when it becomes a caption.
const QStringList TiposPessoa = {QStringLiteral("Cliente "), QStringLiteral("Vendedor"), QStringLiteral("Fornecedor"),
                                 QStringLiteral("Fabricante")};

} // namespace

TFrmGrafVendas::TFrmGrafVendas(QWidget* parent)
    : TTelaMdi(parent)
    , PrinterSetupDialog1(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("FrmGrafVendas"));
    setWindowTitle(QStringLiteral("Análise de (Vendas x Devoluções) ou (Compras x Garantias)"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;

    RgTipo = new TGrupoOpcoes(QStringLiteral("RgTipo"), QStringLiteral("Selecionar"), TiposPessoa, this, Qt::Horizontal, 2);
    RgTipo->setToolTip(QStringLiteral("Selecione aqui qual pessoa você gostaria de selecionar"));
    topo->addWidget(RgTipo);

    auto* pessoa = new QGridLayout;
    cbGrupo = new QComboBox(this);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    cbGrupo->setEditable(true);
    // Keeps text confirmed with Enter from becoming a new entry, which would have no person code.
    cbGrupo->setInsertPolicy(QComboBox::NoInsert);
    cbGrupo->setMinimumWidth(320);
    Label25 = RotuloCampo(this, "Label25", QStringLiteral("Grupo"), cbGrupo);
    EdtcdGrupo = new QLineEdit(this);
    EdtcdGrupo->setObjectName(QStringLiteral("EdtcdGrupo"));
    // The code is written only by the handlers below, so it cannot name a person that the list
    // does not hold.
    EdtcdGrupo->setReadOnly(true);
    EdtcdGrupo->setFocusPolicy(Qt::ClickFocus);
    EdtcdGrupo->setMaximumWidth(90);
    pessoa->addWidget(Label25, 0, 0);
    pessoa->addWidget(cbGrupo, 1, 0);
    pessoa->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Código"), EdtcdGrupo), 0, 1);
    pessoa->addWidget(EdtcdGrupo, 1, 1);
    pessoa->setRowStretch(2, 1);
    topo->addLayout(pessoa);

    RgGrupo = new TGrupoOpcoes(QStringLiteral("RgGrupo"), QStringLiteral("Visualiar por"),
                               {QStringLiteral("&Valor"), QStringLiteral("&Quantidade")}, this, Qt::Vertical);
    RgGrupo->setToolTip(QStringLiteral("Define a forma de agrupamento para o gráfico"));
    RgGrupo->setItemIndex(0);
    topo->addWidget(RgGrupo);

    auto* data = new QVBoxLayout;
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("MM/yyyy"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setToolTip(
        QStringLiteral("Basta selecionar o mês e o ano como referência para a seleção, porque este gráfico é mensal"));
    data->addWidget(RotuloCampo(this, "Label2", QStringLiteral("Data de Referência"), DateTimePicker1));
    data->addWidget(DateTimePicker1);
    data->addStretch();
    topo->addLayout(data);

    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("&Montar"));
    BitBtn2->setToolTip(QStringLiteral("Monta o gráfico no período ao lado"));
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn1->setToolTip(QStringLiteral("Imprime o gráfico"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {BitBtn2, BitBtn1, BtnSair})
        botoes->addWidget(b);
    botoes->addStretch();
    topo->addLayout(botoes);
    topo->addStretch();
    raiz->addLayout(topo);

    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Análise de (Vendas x Devoluções) ou (Compras x Devoluções)"));
    eixoMeses = new QBarCategoryAxis;
    auto* eixoValores = new QValueAxis;
    // Hidden, but its range still scales the three lines.
    eixoValores->setVisible(false);
    grafico->addAxis(eixoMeses, Qt::AlignBottom);
    grafico->addAxis(eixoValores, Qt::AlignLeft);
    const struct { const char* titulo; QColor cor; int largura; } series[] = {
        {"Vendas", QColor(0, 128, 0), 2}, {"Garantias", QColor(255, 0, 0), 3}, {"Devoluções", QColor(0, 64, 128), 3}};
    // The position in Series is also the line number passed to linhaAnaliseVendas, so reordering
    // the titles alone would put wrong names on the lines.
    for (int s = 0; s < 3; ++s) {
        Series[s] = new QLineSeries;
        Series[s]->setName(QString::fromUtf8(series[s].titulo));
        QPen caneta(series[s].cor);
        caneta.setWidth(series[s].largura);
        Series[s]->setPen(caneta);
        Series[s]->setPointsVisible(true);
        // The series has to be on the chart before it can be attached to the chart's axes.
        grafico->addSeries(Series[s]);
        Series[s]->attachAxis(eixoMeses);
        Series[s]->attachAxis(eixoValores);
        zv::graficos::marcasPontos(grafico, Series[s], 0);
    }
    legendaMarcavel(grafico);
    Chart1 = new QChartView(grafico, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    raiz->addWidget(Chart1, 1);
    setFixedSize(1000, 620);

    connect(RgTipo, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RgTipoClick(); }));
    // Choosing an entry and typing a name raise different signals, so both are connected. One
    // choice may run the handler twice, which gives the same result.
    connect(cbGrupo, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { cbGrupoChange(); }));
    connect(cbGrupo, &QComboBox::editTextChanged, this, zv::guardado(this, [this] { cbGrupoChange(); }));
    // The points already drawn hold the other measure, so they are cleared until the chart is
    // built again.
    connect(RgGrupo, &TGrupoOpcoes::clicado, this, [this] { limpaSeries(); });
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this] { limpaSeries(); });
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
}

// Defined here, where QPrinter is a complete type, which the unique_ptr needs to delete it.
TFrmGrafVendas::~TFrmGrafVendas() = default;

// The first kind is selected and RgTipoClick called directly, so that the name list is filled
// before the user touches anything.
void TFrmGrafVendas::FormCreate()
{
    RgTipo->setItemIndex(0);
    RgTipoClick();
    DateTimePicker1->setDate(QDate::currentDate());
}

PessoaDaAnalise TFrmGrafVendas::tipo() const
{
    // With no option selected the index is -1, which counts as the first kind, the customer.
    return static_cast<PessoaDaAnalise>(std::max(0, RgTipo->ItemIndex()));
}

void TFrmGrafVendas::limpaSeries()
{
    for (QLineSeries* s : Series)
        s->clear();
}

// Prepares the screen for another kind of person. The old names, code and lines go before the
// query runs, so none of the previous kind's persons remain if it fails.
void TFrmGrafVendas::RgTipoClick()
{
    {
        const QSignalBlocker bloqueio(cbGrupo);
        cbGrupo->clear();
    }
    EdtcdGrupo->clear();
    limpaSeries();
    const bool fornecedor = tipo() == PessoaDaAnalise::Fornecedor;
    // The supplier's warranty line sums launch totals and has no quantities, so this view is held
    // to the value option.
    if (fornecedor)
        RgGrupo->setItemIndex(0);
    RgGrupo->setEnabled(!fornecedor);
    {
        // An empty combo box makes its first added entry current. The signals stay blocked until
        // the index is back at -1 and the text empty, so the view starts with nobody chosen.
        const QSignalBlocker bloqueio(cbGrupo);
        for (const auto& [nome, codigo] : pessoasDaAnalise(db(), tipo()))
            cbGrupo->addItem(nome, codigo);
        cbGrupo->setCurrentIndex(-1);
        cbGrupo->setEditText(QString());
    }
    Label25->setText(TiposPessoa.value(RgTipo->ItemIndex()).trimmed());
}

void TFrmGrafVendas::cbGrupoChange()
{
    limpaSeries();
    // The code of the chosen entry itself: two persons of one name keep their own codes. A name
    // typed but not chosen from the list chooses nobody.
    const int i = cbGrupo->currentIndex();
    // Typing changes the text while the current index may stay on the earlier entry, so the index
    // alone does not prove a choice.
    if (i < 0 || cbGrupo->currentText() != cbGrupo->itemText(i))
        EdtcdGrupo->clear();
    else
        EdtcdGrupo->setText(QString::number(cbGrupo->itemData(i).toInt()));
}

// Settles the person before a query. True with an empty code means everybody, true with a code
// means that person, and false means the text matched no entry and nothing may be drawn.
bool TFrmGrafVendas::confirmaPessoa()
{
    // A name typed over the list finds its entry or is refused: it never charts everybody.
    if (cbGrupo->currentText().trimmed().isEmpty()) {
        EdtcdGrupo->clear();
        return true;
    }
    const int i = entradaDoTexto(cbGrupo);
    if (i < 0) {
        zv::mensagens().avisa(QStringLiteral("Selecione um %1 da lista!").arg(Label25->text().toLower()));
        cbGrupo->setFocus();
        return false;
    }
    {
        // Selecting the entry would otherwise run cbGrupoChange and clear the lines; the code is
        // written directly below instead.
        const QSignalBlocker bloqueio(cbGrupo);
        cbGrupo->setCurrentIndex(i);
    }
    EdtcdGrupo->setText(QString::number(cbGrupo->itemData(i).toInt()));
    return true;
}

// Reads the choices into the options, then queries and draws the three lines one after the other.
// A refused name returns before anything is cleared, so the earlier chart stays.
void TFrmGrafVendas::BitBtn2Click()
{
    if (!confirmaPessoa())
        return;
    OpcoesAnaliseVendas o;
    o.tipo = tipo();
    if (!EdtcdGrupo->text().isEmpty())
        o.pessoa = EdtcdGrupo->text().toInt();
    o.referencia = DateTimePicker1->date();
    // Only the customer view uses this list; definicao does not pass it on for the other kinds.
    if (o.tipo == PessoaDaAnalise::Cliente)
        o.vendedoresFora = vendedoresForaDasDevolucoes();
    const bool quantidade = RgGrupo->ItemIndex() == 1;

    QStringList rotulos;
    for (const QDate& m : mesesAte(o.referencia, MesesGrafVendas))
        rotulos << rotuloMes(m);
    eixoMeses->setCategories(rotulos);
    limpaSeries();
    int registros = 0;
    // Both start at 0, so the zero line stays inside the range whatever the values are.
    double menor = 0, maior = 0;
    auto* eixoValores = qobject_cast<QValueAxis*>(Chart1->chart()->axes(Qt::Vertical).value(0));
    // Line by line: a failing query leaves the lines drawn before it.
    for (int s = 0; s < 3; ++s) {
        const LinhaMensal linha = linhaAnaliseVendas(db(), o, s);
        registros += linha.linhas;
        for (int i = 0; i < MesesGrafVendas; ++i) {
            const double v = linha.ponto(i, quantidade);
            // The x value is the position of the month on the category axis: 0 is the oldest
            // month, 11 the reference month.
            Series[s]->append(i, v);
            menor = std::min(menor, v);
            maior = std::max(maior, v);
        }
        // Set again after each line, so the lines already drawn fit even if the next query fails.
        // A highest value of 200 ends the axis at 230, and with nothing above zero it ends at 1.
        if (eixoValores)
            eixoValores->setRange(menor, maior > 0 ? maior * 1.15 : 1);
    }
    // Adds up the rows of all three lines, so one line without data raises no message.
    if (registros == 0)
        zv::mensagens().informa(o.tipo == PessoaDaAnalise::Fornecedor
                                           ? QStringLiteral("Não existem dados para este exercício!")
                                           : QStringLiteral("Não existem dados para este exercício"));
}

bool TFrmGrafVendas::BitBtn1Click()
{
    // The printer object belongs to the screen and is the same one for each print while the screen
    // exists.
    return imprimeGraficoComDialogo(Chart1, *PrinterSetupDialog1, this);
}

#include "moc_GrafVendas.cpp"
