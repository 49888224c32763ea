/*
 * Builds a window that queries profit figures by year, month, group or product and draws them as
 * four charts beside three totals. The search button turns the fields into a filter, keeps the
 * answer in m_resultado, writes the totals and redraws the charts from that stored answer. Wheel
 * and key events arrive through one event filter: the wheel shifts m_inicio, the start of each bar
 * chart's window, without a new query, and the keys fill or empty the code fields. Printing grabs
 * the charts as they stand on screen, so it shows the last search and the current windows.
 */
#include "reports/sales/vendedores/GraficoLucratividade.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/report/ImagemPaisagem.h"
#include "platform/ui/Guarda.h"
#include "platform/graficos/EixoValores.h"
#include "platform/graficos/MarcasPontos.h"
#include "platform/ui/FiltroTeclado.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPrinter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

using namespace zv::relvendas;

namespace {

// "Janeiro" … "Dezembro".
QString mesCapitalizado(int mes)
{
    QString nome = NomeMes(mes);
    if (!nome.isEmpty())
        nome[0] = nome[0].toUpper();
    return nome;
}

// The starting position after a search, the range set on the axis and the wheel's limit all derive
// from this value, so they change together.
constexpr int Janela = 20; // bars shown at once by the group and product charts

QChartView* grafico(QWidget* pai, const char* nome, const QString& titulo)
{
    auto* c = new QChart;
    c->setTitle(titulo);
    // Axes and value marks in the Portuguese number format.
    c->setLocalizeNumbers(true);
    c->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The view takes ownership of the chart, and pai owns the view, so neither is deleted by hand.
    auto* v = new QChartView(c, pai);
    v->setObjectName(QString::fromLatin1(nome));
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumSize(380, 260);
    return v;
}

// Empties a chart before it is redrawn. removeAllSeries deletes the series itself, but removeAxis
// hands the axis back to the caller, so without the delete each search would leave its old axes in
// memory. The loop walks the list returned by axes(), not the chart's own, so removing inside it
// is allowed.
void limpa(QChart* c)
{
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
}

QLineEdit* campo(QWidget* pai, const char* nome, bool leitura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    if (!leitura)
        e->setMaximumWidth(80);
    return e;
}

} // namespace

TfrmGraficoLucratividade::TfrmGraficoLucratividade(QWidget* parent)
    : TTelaMdi(parent)
    , PrinterSetupDialog1(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmGraficoLucratividade"));
    setWindowTitle(QStringLiteral("Gráfico de Lucratividade (Mensal)"));
    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QGridLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    // Only the year is shown and only the year is read by filtro(); the day and month stay in the
    // field without effect.
    DtInicial->setDisplayFormat(QStringLiteral("yyyy"));
    cbxMes = new QComboBox(this);
    cbxMes->setObjectName(QStringLiteral("cbxMes"));
    // The order matters: filtro() takes the month from the position, so index 0 is month 1, index
    // 11 is month 12 and index 12, the last, means the whole year.
    cbxMes->addItems({QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"), QStringLiteral("ABRIL"),
                      QStringLiteral("MAIO"), QStringLiteral("JUNHO"), QStringLiteral("JULHO"), QStringLiteral("AGOSTO"),
                      QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO"),
                      QStringLiteral("<<TODOS>>")});
    edtCdGrupo = campo(this, "edtCdGrupo", false);
    edtnmGrupo = campo(this, "edtnmGrupo", true);
    edtCdProduto = campo(this, "edtCdProduto", false);
    edtnmProduto = campo(this, "edtnmProduto", true);
    SpdBtnPesquisar = BotaoTela(this, "SpdBtnPesquisar", QStringLiteral("Pesquisar"));
    SpdBtnPesquisar->setToolTip(QStringLiteral("Montar os gráficos"));
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("Imprimir"));
    filtros->addWidget(RotuloCampo(this, "lblDataBase", QStringLiteral("Data Base"), DtInicial), 0, 0);
    filtros->addWidget(DtInicial, 0, 1);
    filtros->addWidget(RotuloCampo(this, "lblMesBase", QStringLiteral("Mês Base"), cbxMes), 0, 2);
    filtros->addWidget(cbxMes, 0, 3);
    filtros->addWidget(RotuloCampo(this, "lblGrupo", QStringLiteral("Grupo"), edtCdGrupo), 1, 0);
    filtros->addWidget(edtCdGrupo, 1, 1);
    filtros->addWidget(edtnmGrupo, 1, 2, 1, 2);
    filtros->addWidget(RotuloCampo(this, "lblProduto", QStringLiteral("Produto"), edtCdProduto), 2, 0);
    filtros->addWidget(edtCdProduto, 2, 1);
    filtros->addWidget(edtnmProduto, 2, 2, 1, 2);
    filtros->addWidget(SpdBtnPesquisar, 2, 4);
    filtros->addWidget(btnImprimir, 2, 5);
    // The totals under "Análise de Lucratividade".
    auto* totais = new QGridLayout;
    totais->addWidget(RotuloTela(QStringLiteral("Análise de Lucratividade"), this, true), 0, 0, 1, 2);
    // Adds one row, caption on the left and amount on the right, and returns the amount's label so
    // that Pesquisar() can rewrite it.
    const auto total = [&](int linha, const char* nome, const QString& texto) {
        auto* l = new QLabel(QStringLiteral("0,00"), this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totais->addWidget(new QLabel(texto, this), linha, 0);
        totais->addWidget(l, linha, 1);
        return l;
    };
    lblvlVendas = total(1, "lblvlVendas", QStringLiteral("Vendas"));
    lblvlCusto = total(2, "lblvlCusto", QStringLiteral("Custo"));
    lblvlLucro = total(3, "lblvlLucro", QStringLiteral("Lucro Bruto"));
    auto* topo = new QHBoxLayout;
    topo->addLayout(filtros);
    topo->addStretch();
    topo->addLayout(totais);
    raiz->addLayout(topo);

    auto* graficos = new QGridLayout;
    Chart1 = grafico(this, "Chart1", QStringLiteral("Histórico de custos e vendas no ano"));
    Chart2 = grafico(this, "Chart2", QStringLiteral("Lucro por mês"));
    Chart3 = grafico(this, "Chart3", QStringLiteral("Lucro por grupo"));
    Chart4 = grafico(this, "Chart4", QStringLiteral("Lucro por produto"));
    for (QChartView* v : {Chart3, Chart4}) {
        v->setToolTip(QStringLiteral("Este gráfico é interativo através da rolagem do mouse"));
        // Wheel events are delivered to the viewport of a scroll area, not to the view itself, so
        // the filter has to sit there; eventFilter() compares against the same viewports.
        v->viewport()->installEventFilter(this);
    }
    // The month charts one above the other; the group and product bars at full height beside them,
    // so that a window of 20 bars names each bar whole.
    Chart1->setMinimumSize(320, 250);
    Chart2->setMinimumSize(320, 250);
    Chart3->setMinimumSize(370, 510);
    Chart4->setMinimumSize(600, 510);
    for (QChartView* v : {Chart3, Chart4}) {
        // The names take at most 40 % of a chart's width: little margin leaves them the most.
        v->chart()->setMargins(QMargins(2, 2, 2, 2));
        v->chart()->layout()->setContentsMargins(0, 0, 0, 0);
    }
    graficos->addWidget(Chart1, 0, 0);
    graficos->addWidget(Chart2, 1, 0);
    graficos->addWidget(Chart3, 0, 1, 2, 1);
    graficos->addWidget(Chart4, 0, 2, 2, 1);
    graficos->setColumnStretch(1, 3);
    graficos->setColumnStretch(2, 4);
    graficos->setColumnStretch(0, 3);
    raiz->addLayout(graficos, 1);

    // Default searches, turning the chosen object into a code and name pair. They are members so
    // that a caller can put another function in their place after construction.
    buscaGrupo = [] {
        auto g = TBuscaObjeto::BuscaGrupo();
        return g ? std::optional(std::pair{g->codigo(), g->nome()}) : std::nullopt;
    };
    buscaProduto = [] {
        auto p = TBuscaObjeto::BuscaProduto(EstadoLogin().cdUsuario);
        return p ? std::optional(std::pair{p->cdProduto(), p->descricao()}) : std::nullopt;
    };
    for (QLineEdit* e : {edtCdGrupo, edtCdProduto})
        e->installEventFilter(this);
    // An empty text is not a number either, so clearing the code by any route also clears the name
    // beside it.
    connect(edtCdGrupo, &QLineEdit::textChanged, this, [this](const QString& t) {
        bool ok = false;
        t.toInt(&ok);
        if (!ok)
            edtnmGrupo->clear();
    });
    // A product narrows the search alone: its code empties the group.
    connect(edtCdProduto, &QLineEdit::textChanged, this, [this](const QString& t) {
        bool ok = false;
        t.toInt(&ok);
        if (!ok) {
            edtnmProduto->clear();
        } else {
            edtCdGrupo->clear();
            edtnmGrupo->clear();
        }
    });
    connect(SpdBtnPesquisar, &QPushButton::clicked, this, zv::guardado(this, [this] { SpdBtnPesquisarClick(); }));
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImprimirClick(); }));
    setAttribute(Qt::WA_DeleteOnClose);
    DtInicial->setDate(QDate::currentDate());
    cbxMes->setCurrentIndex(12);
    cria();
}

// Defined here, where QPrinter is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
TfrmGraficoLucratividade::~TfrmGraficoLucratividade() = default;

FiltroLucratividade TfrmGraficoLucratividade::filtro() const
{
    FiltroLucratividade f;
    f.ano = DtInicial->date().year();
    f.mes = cbxMes->currentIndex() + 1 == 13 ? -1 : cbxMes->currentIndex() + 1;
    bool ok = false;
    const int g = edtCdGrupo->text().toInt(&ok);
    f.grupo = ok ? g : -1;
    const int p = edtCdProduto->text().toInt(&ok);
    f.produto = ok ? p : -1;
    return f;
}

void TfrmGraficoLucratividade::SpdBtnPesquisarClick()
{
    // Disabled while the search runs, enabled again whatever happens.
    SpdBtnPesquisar->setEnabled(false);
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{SpdBtnPesquisar};
    // An exception leaving this call still unwinds through the local above, whose destructor gives
    // the button back.
    Pesquisar();
}

void TfrmGraficoLucratividade::Pesquisar()
{
    // If the query throws, the assignment does not happen and the previous result, totals and
    // charts stay as they were, in agreement with each other.
    m_resultado = lucratividade(filtro());
    lblvlVendas->setText(m_resultado.vendas.formata(2));
    lblvlCusto->setText(m_resultado.custo.formata(2));
    lblvlLucro->setText(m_resultado.lucro.formata(2));
    // The group and product windows show the last 20 bars (the largest profits).
    m_inicio[0] = int(m_resultado.lucroPorGrupo.size()) - Janela;
    // With 35 products the start is 15 and bars 15 to 34 show. With 8 it is -12, which
    // primeiraBarra() and the wheel code read as 0.
    m_inicio[1] = int(m_resultado.lucroPorProduto.size()) - Janela;
    desenha();
}

// Redraws everything from m_resultado, keeping no series or axis from the previous search. It
// reads m_inicio at the end, so the window starts must be set before the call.
void TfrmGraficoLucratividade::desenha()
{
    // 1: sales and costs per month, as areas.
    QChart* c1 = Chart1->chart();
    limpa(c1);
    auto* vendas = new QLineSeries;
    auto* custos = new QLineSeries;
    // The x value is the month's number, the same scale the category axis below uses for its
    // labels.
    for (const auto& m : m_resultado.meses) {
        vendas->append(m.mes, m.vendas.paraDouble());
        custos->append(m.mes, m.custo.paraDouble());
    }
    const auto area = [&](QLineSeries* linha, const QString& nome, const QColor& cor) {
        auto* a = new QAreaSeries(linha);
        // The area does not own its line: without a parent the line outlives every redraw.
        linha->setParent(a);
        a->setName(nome);
        a->setColor(cor);
        c1->addSeries(a);
        return a;
    };
    QAreaSeries* aVendas = area(vendas, QStringLiteral("Vendas"), QColor(0, 160, 0, 160));
    QAreaSeries* aCustos = area(custos, QStringLiteral("Custos"), QColor(200, 0, 0, 160));
    // One point per month with sales, named by the month.
    auto* meses = new QCategoryAxis;
    // Puts each name at its own value, so that "Março" stands at x = 3 under its point; by default
    // a label is centred in the interval that ends there.
    meses->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    double maior = 0;
    for (const auto& m : m_resultado.meses) {
        meses->append(mesCapitalizado(m.mes), m.mes);
        maior = std::max({maior, m.vendas.paraDouble(), m.custo.paraDouble()});
    }
    // Half a month of room on each side: months 1 to 12 give 0.5 to 12.5, and a single month 3
    // gives 2.5 to 3.5 instead of a range with no width. The first and last entries serve as the
    // limits, so the list must be in ascending month order.
    if (!m_resultado.meses.isEmpty())
        meses->setRange(m_resultado.meses.first().mes - 0.5, m_resultado.meses.last().mes + 0.5);
    auto* valores = new QValueAxis;
    zv::graficos::eixoValores(c1, valores, 2);
    // Leaves a tenth of headroom above the highest value, so 1000 gives an axis up to 1100. With
    // nothing above zero the axis runs from 0 to 1, since a range of 0 to 0 could not be drawn.
    valores->setRange(0, maior > 0 ? maior * 1.1 : 1);
    // The axes join the chart, which then owns them, before any series is attached: attachAxis
    // works only with an axis already in the same chart.
    c1->addAxis(meses, Qt::AlignBottom);
    c1->addAxis(valores, Qt::AlignLeft);
    for (QAreaSeries* a : {aVendas, aCustos}) {
        a->attachAxis(meses);
        a->attachAxis(valores);
        // The values marked "#,##0.00": the chart's own marks would print "13.5" or "1.23457e+06".
        zv::graficos::marcasPontos(c1, a, 2);
    }

    // 2: profit per month.
    QChart* c2 = Chart2->chart();
    limpa(c2);
    auto* pizza = new QPieSeries;
    for (const auto& m : m_resultado.meses) {
        QPieSlice* fatia = pizza->append(mesCapitalizado(m.mes), m.lucro.paraDouble());
        // Replaces the plain month name with the name and its profit, formatted from the Currency
        // value rather than from the double that sizes the slice.
        fatia->setLabel(QStringLiteral("%1 %2").arg(mesCapitalizado(m.mes), m.lucro.formata(2)));
        fatia->setLabelVisible(true);
    }
    pizza->setPieSize(0.55); // room for the month labels around it
    c2->addSeries(pizza);
    c2->legend()->hide();

    // 3 and 4: profit per group and per product, ascending, green bars.
    const auto barras = [](QChart* c, const QList<QPair<QString, zv::Currency>>& valores) {
        limpa(c);
        auto* conjunto = new QBarSet(QStringLiteral("Lucro"));
        conjunto->setColor(QColor(0, 160, 0));
        QStringList categorias;
        for (const auto& [nome, lucro] : valores) {
            *conjunto << lucro.paraDouble();
            categorias << nome;
        }
        auto* serie = new QHorizontalBarSeries;
        serie->append(conjunto);
        c->addSeries(serie);
        auto* eixo = new QBarCategoryAxis;
        eixo->append(categorias);
        QFont fonte = eixo->labelsFont();
        // Small type, so that a full window of names fits in the height of the chart.
        fonte.setPointSizeF(7);
        eixo->setLabelsFont(fonte);
        c->addAxis(eixo, Qt::AlignLeft);
        serie->attachAxis(eixo);
        auto* valoresEixo = new QValueAxis;
        // Whole reais on round ticks, few enough that the millions read whole.
        zv::graficos::eixoValores(c, valoresEixo, 0);
        valoresEixo->setTickCount(4);
        c->addAxis(valoresEixo, Qt::AlignBottom);
        serie->attachAxis(valoresEixo);
        // Comes after attachAxis, which fits the axis to the bars' values; this then rounds that
        // range outward to even steps and may change the tick count set above.
        valoresEixo->applyNiceNumbers();
        c->legend()->hide();
    };
    barras(Chart3->chart(), m_resultado.lucroPorGrupo);
    barras(Chart4->chart(), m_resultado.lucroPorProduto);
    // The new category axes span every bar, so the windows are applied only once both charts are
    // rebuilt.
    mostraJanela(3);
    mostraJanela(4);
}

int TfrmGraficoLucratividade::primeiraBarra(int grafico) const
{
    // Group chart 3 uses slot 0 and product chart 4 slot 1. The stored start is negative when the
    // list has fewer than 20 bars, hence the floor at 0.
    return std::max(0, m_inicio[grafico == 3 ? 0 : 1]);
}

// The category axis shows 20 bars from the window's start (all of them when fewer).
void TfrmGraficoLucratividade::mostraJanela(int grafico)
{
    QChart* c = (grafico == 3 ? Chart3 : Chart4)->chart();
    const auto eixos = c->axes(Qt::Vertical);
    auto* eixo = eixos.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(eixos.first());
    // Before the first search the chart has no axes, and after a search with no results the axis
    // has no categories; either way there is nothing to window.
    if (!eixo || eixo->count() == 0)
        return;
    const int inicio = primeiraBarra(grafico);
    // The range is given by category names, not positions. From start 10 of 35 bars it covers 10
    // to 29; with 8 bars the end is cut from 19 to 7, the last one.
    eixo->setRange(eixo->at(inicio), eixo->at(std::min(eixo->count() - 1, inicio + Janela - 1)));
}

// Returning true consumes the event, so neither the chart nor the field sees it; whatever is not
// handled here goes on to the base class.
bool TfrmGraficoLucratividade::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Wheel && (objeto == Chart3->viewport() || objeto == Chart4->viewport())) {
        // The wheel moves the 20-bar window one bar per notch, inside the list.
        const int grafico = objeto == Chart3->viewport() ? 3 : 4;
        const int total = int(grafico == 3 ? m_resultado.lucroPorGrupo.size() : m_resultado.lucroPorProduto.size());
        int& inicio = m_inicio[grafico == 3 ? 0 : 1];
        // Turning the wheel up moves towards the end of the list, which is the upper end of the
        // axis and holds the larger profits.
        const int passo = static_cast<QWheelEvent*>(evento)->angleDelta().y() > 0 ? 1 : -1;
        // With 35 bars the start stays within 0 to 15: one notch up from 15 gives 16 and is held
        // at 15, one down gives 14. With 20 bars or fewer the upper limit is 0 and the window does
        // not move. The inner max lifts a negative start to 0 before the step is added.
        inicio = std::clamp(std::max(0, inicio) + passo, 0, std::max(0, total - Janela));
        mostraJanela(grafico);
        return true;
    }
    if (evento->type() == QEvent::KeyPress && (objeto == edtCdGrupo || objeto == edtCdProduto)) {
        // Codes come only from the searches: "*" opens it, Enter and Backspace pass.
        auto* k = static_cast<QKeyEvent*>(evento);
        // Compares the character typed, not the key, so the asterisk of the main keyboard and of
        // the numeric keypad both open the search. The event is consumed, so no "*" lands in the
        // field.
        if (k->text() == QLatin1String("*")) {
            if (objeto == edtCdGrupo)
                escolhe(edtCdGrupo, edtnmGrupo, buscaGrupo);
            else
                escolhe(edtCdProduto, edtnmProduto, buscaProduto);
            return true;
        }
        // Backspace takes the whole code away with its name: a code is only ever the one searched,
        // never a digit less of it beside the name found for the whole.
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
            auto* codigo = static_cast<QLineEdit*>(objeto);
            codigo->clear();
            (objeto == edtCdGrupo ? edtnmGrupo : edtnmProduto)->clear();
            return true;
        }
        // Only Enter and the two Tab keys reach the field, to move on from it; digits and all
        // other keys are swallowed.
        const bool passa = zv::ehEnter(k) || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        return !passa;
    }
    return TTelaMdi::eventFilter(objeto, evento);
}

// Runs a search and fills the pair of fields. A cancelled search, or an empty function, leaves
// both as they were. Setting the code fires its textChanged handler at once, so a chosen product
// has already emptied the group when its name is written.
void TfrmGraficoLucratividade::escolhe(QLineEdit* codigo, QLineEdit* nome, const Busca& busca)
{
    const auto escolha = busca ? busca() : std::nullopt;
    if (!escolha)
        return;
    codigo->setText(QString::number(escolha->first));
    nome->setText(escolha->second);
    codigo->selectAll();
    codigo->setFocus();
}

QImage TfrmGraficoLucratividade::imagemGraficos()
{
    // The union of the four rectangles, starting from an empty one. The charts are direct children
    // of the window, so their geometry is already in the coordinates grab() expects, and the
    // filters and totals above stay out of the picture.
    QRect area;
    for (QChartView* v : {Chart1, Chart2, Chart3, Chart4})
        area = area.united(v->geometry());
    return grab(area).toImage();
}

bool TfrmGraficoLucratividade::btnImprimirClick()
{
    // The printer is a member, so the same object serves every print made while the window is
    // open.
    return zv::rel::imprimeImagemPaisagem(imagemGraficos(), *PrinterSetupDialog1, this);
}
