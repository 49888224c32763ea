/*
 * Runs the screen that filters outgoing documents and shows them as a printed report or as an
 * hourly sales chart. The constructor builds the widgets, ligaRegras ties the options that depend
 * on each other, and FormCreate sets the defaults that depend on the login and the database. The
 * filter grid is shared state: btnAdicionarClick claims a row, sgFiltrosClick searches for its
 * value or removes it, and filtro reads it back. On printing, btn2Click takes the snapshot from
 * filtro, adds the user's answers, has the query built from it and then branches to the chart or
 * the report.
 */
#include "frame/session/CasasDecimais.h"
#include "reports/sales/PecasFiltro.h"
#include "reports/sales/analitico/RelSaidasAnalitico.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/loja/FuncoesLoja.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/TipoMovRelatorio.h"
#include "platform/report/Dados.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/horario/GrafVendasHora.h"
#include "reports/sales/sintetico/SinteticoSaidas.h"
#include "sales/relatorios/RelEntSai.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::relvendas;

namespace {

// Membership test that lets cbbTipoChange write its rules as lists of type indexes.
bool em(int v, std::initializer_list<int> lista) { return std::find(lista.begin(), lista.end(), v) != lista.end(); }

using Escolha = std::optional<std::pair<QString, QString>>;

// Turns the optional record of a search dialog into a code and description pair, using the two
// accessors passed in. An empty optional stays empty, so callers can tell "nothing chosen" from a
// record.
template <class T, class C, class D>
Escolha escolha(const std::optional<T>& o, C codigo, D descricao)
{
    if (!o)
        return std::nullopt;
    return std::pair{QString::number(codigo(*o)), descricao(*o)};
}

// The search dialog of each kind of filter row.
Escolha busca(int tipo)
{
    // Shared by the five cases that look for a person; they differ only in the set of person types
    // offered.
    const auto pessoa = [](const TTiposPessoas& t) {
        return escolha(TBuscaObjeto::BuscaPessoa(t, {}, false, {}, -1), [](const TPessoa& p) { return p.codigo(); },
                       [](const TPessoa& p) { return p.nome(); });
    };
    // tipo is the position of the entry in cbbFiltro, as btnAdicionarClick stored it in the row.
    // The cases must therefore follow the order of filtrosSaidaAnalitica: a row added from
    // position 3 opens the subgroup search. Any other number, such as the -1 of an empty combo,
    // yields no choice.
    switch (tipo) {
    case 0: return pessoa({tpCliente, tpFuncionario, tpFornecedor, tpFabricante, tpCartao, tpFilial, tpTransportador});
    case 1:
        return escolha(TBuscaObjeto::BuscaProduto(EstadoLogin().cdUsuario, {}, false),
                       [](const TDOMProduto& p) { return p.cdProduto(); }, [](const TDOMProduto& p) { return p.descricao(); });
    case 2:
        return escolha(TBuscaObjeto::BuscaGrupo(), [](const TGrupo& g) { return g.codigo(); }, [](const TGrupo& g) { return g.nome(); });
    case 3:
        return escolha(TBuscaObjeto::BuscaSubGrupo(), [](const TSubgrupo& g) { return g.codigo(); },
                       [](const TSubgrupo& g) { return g.nome(); });
    case 4: return pessoa({tpFuncionario});
    case 5: return pessoa({tpFabricante});
    case 6: return pessoa({tpFornecedor});
    case 7:
        return escolha(TBuscaObjeto::BuscaTipoCliente(), [](const TDOMTipoCliente& t) { return t.codigo(); },
                       [](const TDOMTipoCliente& t) { return t.tipo(); });
    case 8:
        return escolha(TBuscaObjeto::BuscaRegiao(), [](const TRegiao& r) { return r.cdRegiao(); },
                       [](const TRegiao& r) { return r.dsRegiao(); });
    case 9:
        return escolha(TBuscaObjeto::BuscaCentroCusto(QStringLiteral("C")), [](const TCentroCusto& c) { return c.cdCentroCusto(); },
                       [](const TCentroCusto& c) { return c.dsCentroCusto(); });
    case 10:
        return escolha(TBuscaObjeto::BuscaMedico(), [](const TMedico& m) { return m.Codigo(); }, [](const TMedico& m) { return m.Nome(); });
    case 11:
        return escolha(TBuscaObjeto::BuscaConvenio(), [](const TConvenio& c) { return c.Codigo(); },
                       [](const TConvenio& c) { return c.Nome(); });
    case 12: return pessoa({tpPaciente});
    default: return std::nullopt;
    }
}

// Number of filter rows. CelulaGrid and DefineCelulaGrid are called with rows 1 to 9, while the
// table's own calls count from 0, hence the r - 1 and r + 1 conversions below.
constexpr int LinhasFiltro = 9;

} // namespace

// Builds the widgets in their state before login and database are consulted; FormCreate adjusts
// them later. The search function is held in buscaFiltro, and sgFiltrosClick calls it through that
// member.
TFrmRelSaidaAnalitica::TFrmRelSaidaAnalitica(QWidget* parent)
    : TTelaMdi(parent)
    , buscaFiltro(busca)
{
    setObjectName(QStringLiteral("FrmRelSaidaAnalitica"));
    setWindowTitle(QStringLiteral("Relatório de documentos de saída"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório de documentos de saída"), this, true));

    // Filter grid.
    auto* linhaFiltro = new QHBoxLayout;
    cbbFiltro = new QComboBox(this);
    cbbFiltro->setObjectName(QStringLiteral("cbbFiltro"));
    cbbFiltro->addItems(filtrosSaidaAnalitica());
    // No filter is preselected, so btnAdicionar adds nothing usable until the user picks an entry.
    cbbFiltro->setCurrentIndex(-1);
    btnAdicionar = BotaoTela(this, "btnAdicionar", QStringLiteral("Adicionar"));
    linhaFiltro->addWidget(RotuloCampo(this, "LblFiltro", QStringLiteral("Filtrar por"), cbbFiltro));
    linhaFiltro->addWidget(cbbFiltro, 1);
    linhaFiltro->addWidget(btnAdicionar);
    raiz->addLayout(linhaFiltro);
    // Column 0 holds the filter name and decides whether a row is taken. Columns 2 and 3 hold the
    // chosen code and description, 1 and 4 the search and delete icons, and 5 the search number
    // that busca expects.
    sgFiltros = new QTableWidget(LinhasFiltro, 6, this);
    sgFiltros->setObjectName(QStringLiteral("sgFiltros"));
    sgFiltros->setHorizontalHeaderLabels({QStringLiteral("Filtro"), QString(), QStringLiteral("Código"),
                                          QStringLiteral("Descrição"), QString(), QString()});
    sgFiltros->setToolTip(QStringLiteral("Clique na lupa para adicionar um filtro, ou no X para excluir uma linha."));
    sgFiltros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgFiltros->verticalHeader()->hide();
    sgFiltros->setColumnWidth(0, 120);
    sgFiltros->setColumnWidth(1, 24);
    sgFiltros->setColumnWidth(2, 70);
    sgFiltros->setColumnWidth(3, 300);
    sgFiltros->setColumnWidth(4, 24);
    sgFiltros->setColumnWidth(5, 10);
    sgFiltros->horizontalHeader()->setStretchLastSection(true);
    sgFiltros->verticalHeader()->setDefaultSectionSize(20);
    // Reduced height. Label3Click tells the two states apart by comparing the height with 199, so
    // both numbers must change together with that method.
    sgFiltros->setFixedHeight(99);
    raiz->addWidget(sgFiltros);
    Label3 = RotuloTela(QStringLiteral("++ Aumentar quantidade de filtros"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal, so its mouse release is caught in eventFilter.
    Label3->installEventFilter(this);
    raiz->addWidget(Label3);

    auto* g = new QGridLayout;
    raiz->addLayout(g);
    cbbTipo = new QComboBox(this);
    cbbTipo->setObjectName(QStringLiteral("cbbTipo"));
    cbbTipo->addItems(tiposSaidaAnalitica());
    g->addWidget(RotuloCampo(this, "LblTipo", QStringLiteral("Tipo de Saída"), cbbTipo), 0, 0);
    g->addWidget(cbbTipo, 0, 1, 1, 3);
    CbxTipoPessoa = new QComboBox(this);
    CbxTipoPessoa->setObjectName(QStringLiteral("CbxTipoPessoa"));
    CbxTipoPessoa->addItems({QStringLiteral("<<Todos>>"), QStringLiteral("Pessoa Física"), QStringLiteral("Pessoa Jurídica"),
                             QStringLiteral("Pessoa Jurídica Não Contribuinte de ICMS")});
    CbxTipoPessoa->setCurrentIndex(-1);
    g->addWidget(RotuloCampo(this, "LblTipoPessoa", QStringLiteral("Tipo de Pessoa"), CbxTipoPessoa), 0, 4);
    g->addWidget(CbxTipoPessoa, 0, 5);

    edtEdtLancamento = campoFiltro(this, "edtEdtLancamento", 0, QStringLiteral("Digite o número do lançamento"));
    edtEdtSerie = campoFiltro(this, "edtEdtSerie", 2, QStringLiteral("Selecione uma série da nota fiscal para filtrar no relatório"));
    edtEdtCFOP = campoFiltro(this, "edtEdtCFOP", 4, QStringLiteral("Selecione um determinado CFOP para filtrar no relatório."));
    g->addWidget(RotuloCampo(this, "LblLancamento", QStringLiteral("Lançamento"), edtEdtLancamento), 1, 0);
    g->addWidget(edtEdtLancamento, 1, 1);
    g->addWidget(RotuloCampo(this, "LblSerie", QStringLiteral("Série"), edtEdtSerie), 1, 2);
    g->addWidget(edtEdtSerie, 1, 3);
    g->addWidget(RotuloCampo(this, "LblCFOP", QStringLiteral("CFOP"), edtEdtCFOP), 1, 4);
    g->addWidget(edtEdtCFOP, 1, 5);
    cbbTributacao = new QComboBox(this);
    cbbTributacao->setObjectName(QStringLiteral("cbbTributacao"));
    cbbTributacao->setToolTip(QStringLiteral("Código da alíquota de ICMS ou ISS cadastrada na Impressora Fiscal (PAF-ECF)"));
    (new TListaCodigos(cbbTributacao))->defineTodos(QStringLiteral("<<Todos>>"));
    g->addWidget(RotuloCampo(this, "LblTributacao", QStringLiteral("Alíq/ICMS"), cbbTributacao), 2, 0);
    g->addWidget(cbbTributacao, 2, 1);
    edtLote = campoFiltro(this, "edtLote", 0, QStringLiteral("Digite o lote para filtrar no relatório"));
    LblLote = RotuloCampo(this, "LblLote", QStringLiteral("Lote"), edtLote);
    // The lot field and its label stay hidden unless FormCreate finds lot control enabled for the
    // login.
    LblLote->setVisible(false);
    edtLote->setVisible(false);
    g->addWidget(LblLote, 2, 2);
    g->addWidget(edtLote, 2, 3);

    auto* periodo = new QHBoxLayout;
    DTinicial = CampoDataTela(this, "DTinicial");
    DTfinal = CampoDataTela(this, "DTfinal");
    MskEdtHora1 = campoHoraFiltro(this, "MskEdtHora1");
    MskEdtHora2 = campoHoraFiltro(this, "MskEdtHora2");
    periodo->addWidget(RotuloCampo(this, "LblPeriodo", QStringLiteral("Período"), DTinicial));
    periodo->addWidget(DTinicial);
    periodo->addWidget(MskEdtHora1);
    periodo->addWidget(RotuloTela(QStringLiteral("a"), this));
    periodo->addWidget(DTfinal);
    periodo->addWidget(MskEdtHora2);
    periodo->addStretch();
    g->addLayout(periodo, 3, 0, 1, 6);

    chk2 = marcaFiltro(this, "chk2", QStringLiteral("Imprimir os itens"),
                 QStringLiteral("Quando marcado imprime as saídas e os ítnes corrspondentes"));
    chk2->setChecked(true);
    chkCkbCFOPs = marcaFiltro(this, "chkCkbCFOPs", QStringLiteral("Imprimir CFOP dos itens"), QStringLiteral("Imprimi os CFOPs dos itens."));
    chkhora = marcaFiltro(this, "chkhora", QStringLiteral("Considerar o horário"),
                    QStringLiteral("Permite filtrar os lançamento no período de tempo específico"));
    chkCkbServicos = marcaFiltro(this, "chkCkbServicos", QStringLiteral("Imprimir os serviços"));
    chkCkbServicos->setChecked(true);
    CheckBox1 = marcaFiltro(this, "CheckBox1", QStringLiteral("Imprimir vendedor / OBS"),
                      QStringLiteral("Imprime o vendedor para as vendas e a observação para doação/conserto/demonstração"));
    CbxSomentePreVenda = marcaFiltro(this, "CbxSomentePreVenda", QStringLiteral("Somente Pré Venda"),
                               QStringLiteral("Imprime vendas proveniente de Pré-Venda"));
    const QString dicaCancelados = QStringLiteral("Quando desmarcado não imprimirá os lançamentos cancelados");
    chkCkbCancelados = marcaFiltro(this, "chkCkbCancelados", QStringLiteral("Imprimir cancelados"), dicaCancelados);
    // Only a starting state: cbbTipoChange decides from the chosen type and the chart option
    // whether the box can be used.
    chkCkbCancelados->setEnabled(false);
    CbxSomenteCancelados = marcaFiltro(this, "CbxSomenteCancelados", QStringLiteral("Imprimir somente cancelados"), dicaCancelados);
    CbxSomenteOs = marcaFiltro(this, "CbxSomenteOs", QStringLiteral("Somente OS"), QStringLiteral("Imprime vendas apartir da Ordem de Serviço"));
    CbxSomenteOs->setVisible(false);
    CkBxNFeSemFinanceiro = marcaFiltro(this, "CkBxNFeSemFinanceiro", QStringLiteral("Exibir NFe Sem Financeiro"));
    CkBxNFeSemFinanceiro->setChecked(true);
    CkBxNFeSemFinanceiro->setEnabled(false);
    cbxObservacao = marcaFiltro(this, "cbxObservacao", QStringLiteral("Imprimir Observação"));
    ChkSomenteServicos = marcaFiltro(this, "ChkSomenteServicos", QStringLiteral("Somente Serviços"),
                               QStringLiteral("Imprime vendas apartir de Ordem de serviço somente os serviços"));
    ChkSomenteServicos->setVisible(false);
    CkBxSomenteNFeSemFinac = marcaFiltro(this, "CkBxSomenteNFeSemFinac", QStringLiteral("Somente NFe Sem Financeiro"));
    CkBxSomenteNFeSemFinac->setEnabled(false);
    chkbxGraficoVendas = marcaFiltro(this, "chkbxGraficoVendas", QStringLiteral("Gráfico de vendas por hora"),
                               QStringLiteral("Gera um gráfico agrupando as vendas por horários (cobre todas as 24h) "));
    chkExibirDadosHospitalares = marcaFiltro(this, "chkExibirDadosHospitalares", QStringLiteral("Dados hospitalares"));
    chkExibirDadosHospitalares->setVisible(false);
    int n = 0;
    // The order of this list is the order on screen.
    for (QCheckBox* c : {chk2, chkCkbCFOPs, chkhora, chkCkbServicos, CheckBox1, CbxSomentePreVenda, chkCkbCancelados,
                         CbxSomenteCancelados, CbxSomenteOs, CkBxNFeSemFinanceiro, cbxObservacao, ChkSomenteServicos,
                         CkBxSomenteNFeSemFinac, chkbxGraficoVendas, chkExibirDadosHospitalares}) {
        // Three boxes to a row, each spanning two of the six grid columns, starting below the
        // period in row 4. CheckBox1 has n = 4, which gives row 4 + 4 / 3 = 5 and column (4 % 3) *
        // 2 = 2.
        g->addWidget(c, 4 + n / 3, (n % 3) * 2, 1, 2);
        ++n;
    }

    btn2 = BotaoTela(this, "btn2", QStringLiteral("&Imprimir"));
    btn1 = BotaoTela(this, "btn1", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({btn2, btn1}));
    // Must come after the widgets exist, since the connections use their pointers. Coming after
    // the initial ticks and selections also keeps those from setting off the rules.
    ligaRegras();
    // Closing the window deletes the object, so it has to be created on the heap and no pointer to
    // it may be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

// Connects the screen's rules. The handlers react to toggled, which also fires when code changes a
// box, so one rule can set off another; most act on one direction only, which stops the chain.
void TFrmRelSaidaAnalitica::ligaRegras()
{
    connect(cbbTipo, &QComboBox::currentIndexChanged, this, [this] { cbbTipoChange(); });
    connect(CbxTipoPessoa, &QComboBox::currentIndexChanged, this, [this] { cbbTipoChange(); });
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    // The signal counts rows from 0 and sgFiltrosClick from 1.
    connect(sgFiltros, &QTableWidget::cellClicked, this,
            zv::guardado(this, [this](int r, int c) { sgFiltrosClick(r + 1, c); }));
    connect(chkbxGraficoVendas, &QCheckBox::toggled, this, [this] { chkbxGraficoVendasClick(); });
    connect(chkhora, &QCheckBox::toggled, this, [this] { chkhoraClick(); });
    // This and the next connection make the two cancellation boxes exclude each other. Each acts
    // only when ticked, so the untick it causes in the other box has no further effect, and both
    // may be off at once.
    connect(CbxSomenteCancelados, &QCheckBox::toggled, this, [this](bool b) { if (b) chkCkbCancelados->setChecked(false); });
    connect(chkCkbCancelados, &QCheckBox::toggled, this, [this](bool b) { if (b) CbxSomenteCancelados->setChecked(false); });
    connect(CbxSomenteOs, &QCheckBox::toggled, this, [this](bool b) { if (b) CbxSomentePreVenda->setChecked(false); });
    // Pre-sales exclude both the service order option and the services-only option. The reverse
    // link exists for CbxSomenteOs alone; ticking ChkSomenteServicos does not clear this box.
    connect(CbxSomentePreVenda, &QCheckBox::toggled, this, [this](bool b) {
        if (b) {
            CbxSomenteOs->setChecked(false);
            ChkSomenteServicos->setChecked(false);
        }
    });
    // Services only makes no sense with services off, so unticking this box clears and disables
    // the narrower one.
    connect(chkCkbServicos, &QCheckBox::toggled, this, [this](bool b) {
        ChkSomenteServicos->setEnabled(b);
        if (!b)
            ChkSomenteServicos->setChecked(false);
    });
    // The tick set here fires the rule above with true, which only enables ChkSomenteServicos
    // again and leaves its tick alone.
    connect(ChkSomenteServicos, &QCheckBox::toggled, this, [this](bool b) { if (b) chkCkbServicos->setChecked(true); });
    new TImpressaoGuardada(btn2, [this] { btn2Click(); });
    connect(btn1, &QPushButton::clicked, this, [this] { fecha(); });
}

// Applies what depends on the current date, the login and the database. The base class goes first,
// and the type rules run last, once the options have their defaults.
void TFrmRelSaidaAnalitica::FormCreate()
{
    TTelaMdi::FormCreate();
    // The signals are already connected, so moving to index 10 runs cbbTipoChange at once.
    cbbTipo->setCurrentIndex(10);
    const QDate hoje = QDate::currentDate();
    // From 30 days back up to today: 31 calendar days counting both ends.
    DTinicial->setDate(hoje.addDays(-30));
    DTfinal->setDate(hoje);
    TListaCodigos::de(cbbTributacao)->preenche(itensTributacao(db()), TListaCodigos::OfereceTodos::Escolhido);
    const TEstadoLogin& login = EstadoLogin();
    // Business lines other than "H" lose the last three filters, which busca maps to doctor,
    // health plan and patient. Removing from the end keeps the positions of the remaining entries,
    // on which busca depends; count() is read anew in each pass, so each one drops the entry that
    // is then last.
    if (login.ramoAtividade != QLatin1String("H"))
        for (int i = 0; i < 3; ++i)
            cbbFiltro->removeItem(cbbFiltro->count() - 1);
    // With lot control the hospital data box gets a second role: it is shown, ticked and
    // relabelled for lot and expiry. Without it the box stays hidden and unticked, and btn2Click
    // tests both conditions.
    if (login.habilitaLoteValidade) {
        LblLote->setVisible(true);
        edtLote->setVisible(true);
        chkExibirDadosHospitalares->setVisible(true);
        chkExibirDadosHospitalares->setChecked(true);
        chkExibirDadosHospitalares->setText(QStringLiteral("Exibir Lote/Validade"));
    }
    CbxSomentePreVenda->setVisible(true);
    // Asked once and kept, because filtro passes the same answer to the query each time the user
    // prints.
    m_existeOrcamentoObjeto = ExisteOrcamentoComObjeto();
    if (m_existeOrcamentoObjeto) {
        CbxSomenteOs->setVisible(true);
        ChkSomenteServicos->setVisible(true);
    }
    // Brings the dependent boxes in line with the selected type even if setting the index above
    // caused no change signal.
    cbbTipoChange();
}

bool TFrmRelSaidaAnalitica::eventFilter(QObject* o, QEvent* e)
{
    // The event still goes on to the base class, so the label keeps its normal handling.
    if (o == Label3 && e->type() == QEvent::MouseButtonRelease)
        Label3Click();
    return TTelaMdi::eventFilter(o, e);
}

// Sets which cancellation and NFe options the chosen type allows. The two blocks on cancelled
// documents overlap and their order matters: the second can enable a box that the first has just
// disabled. With type 10 the first block disables and unticks chkCkbCancelados, then the second
// enables it again, still unticked, as long as the chart is off.
void TFrmRelSaidaAnalitica::cbbTipoChange()
{
    const int t = cbbTipo->currentIndex();
    const bool grafico = chkbxGraficoVendas->isChecked();
    if (em(t, {0, 1, 2, 13, 14, 21, 28})) {
        chkCkbCancelados->setVisible(true);
        chkCkbCancelados->setEnabled(!grafico);
        // For these types the box stays usable but starts unticked each time the rules run.
        if (em(t, {2, 13, 14, 21}))
            chkCkbCancelados->setChecked(false);
    } else {
        chkCkbCancelados->setEnabled(false);
        chkCkbCancelados->setChecked(false);
    }
    // Only the enabled state changes here, not the ticks. filtro passes the enabled state of
    // CkBxNFeSemFinanceiro next to its tick, so the query can tell an option that does not apply
    // from one switched off.
    const bool semFinanceiro = em(t, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 17, 22, 28});
    CkBxNFeSemFinanceiro->setEnabled(semFinanceiro);
    CkBxSomenteNFeSemFinac->setEnabled(semFinanceiro);
    // Type 0 is in the first list but not in this one: it may include cancelled documents but is
    // not offered the option to print them alone.
    if ((t >= 1 && t <= 10) || em(t, {13, 14, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28})) {
        chkCkbCancelados->setEnabled(!grafico);
        CbxSomenteCancelados->setVisible(true);
    } else {
        // Unticked before hiding, otherwise filtro would still read a tick the user can no longer
        // see.
        CbxSomenteCancelados->setChecked(false);
        CbxSomenteCancelados->setVisible(false);
    }
}

// Puts the selected filter in the first row whose name is empty and stops there. When all nine
// rows are taken, the loop ends and nothing changes.
void TFrmRelSaidaAnalitica::btnAdicionarClick()
{
    for (int r = 1; r <= LinhasFiltro; ++r) {
        if (!CelulaGrid(sgFiltros, 0, r).isEmpty())
            continue;
        DefineCelulaGrid(sgFiltros, 0, r, cbbFiltro->currentText());
        // The position is stored with the row because the combo may point to another entry by the
        // time the user clicks the search icon.
        DefineCelulaGrid(sgFiltros, 5, r, QString::number(cbbFiltro->currentIndex()));
        // With no entry picked the name just written is empty, so the row gets no icons, still
        // counts as free and is reused by the next add.
        if (!cbbFiltro->currentText().isEmpty()) {
            auto* lupa = new QTableWidgetItem(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString());
            auto* exclui = new QTableWidgetItem(style()->standardIcon(QStyle::SP_DialogCloseButton), QString());
            // setItem hands the items to the table, which deletes them when they are replaced or
            // the row goes.
            sgFiltros->setItem(r - 1, 1, lupa);
            sgFiltros->setItem(r - 1, 4, exclui);
        }
        return;
    }
}

// Handles the two icon columns; clicks on other columns, or on a row without a filter name, do
// nothing. linha counts from 1.
void TFrmRelSaidaAnalitica::sgFiltrosClick(int linha, int coluna)
{
    if (linha < 1 || linha > LinhasFiltro)
        return;
    // The confirmation comes last in the condition, so the question appears only for a click on
    // the delete column of a row in use.
    if (!CelulaGrid(sgFiltros, 0, linha).isEmpty() && coluna == 4
        && zv::mensagens().pergunta(QStringLiteral("Deseja remover esse Filtro?"))) {
        ExcluiLinhaGrid(sgFiltros, linha, false);
        // Brings the table back to nine rows after the removal, since the other methods address
        // rows 1 to 9.
        sgFiltros->setRowCount(LinhasFiltro);
    }
    if (!CelulaGrid(sgFiltros, 0, linha).isEmpty() && coluna == 1) {
        // A search that ends without a choice returns an empty optional, and the row keeps the
        // code and description it had.
        if (const auto e = buscaFiltro(CelulaGrid(sgFiltros, 5, linha).toInt())) {
            DefineCelulaGrid(sgFiltros, 2, linha, e->first);
            DefineCelulaGrid(sgFiltros, 3, linha, e->second);
        }
    }
}

// Toggles the grid between its two heights, using the current height as the only record of the
// state.
void TFrmRelSaidaAnalitica::Label3Click()
{
    if (sgFiltros->height() < 199) {
        sgFiltros->setFixedHeight(199);
        Label3->setText(QStringLiteral("-- Reduzir quantidade de filtros"));
        return;
    }
    sgFiltros->setFixedHeight(99);
    Label3->setText(QStringLiteral("++ Aumentar quantidade de filtros"));
    // Reducing the grid drops the values of rows 5 to 9 so that they do not filter from outside
    // the usual view. Names and search numbers stay, so these rows remain taken.
    for (int r = 5; r <= LinhasFiltro; ++r) {
        DefineCelulaGrid(sgFiltros, 2, r, QString());
        DefineCelulaGrid(sgFiltros, 3, r, QString());
    }
    // Returns the current cell to the first row, which is in view at the reduced height.
    sgFiltros->setCurrentCell(0, 0);
}

void TFrmRelSaidaAnalitica::chkbxGraficoVendasClick()
{
    const bool grafico = chkbxGraficoVendas->isChecked();
    // In chart mode these boxes are unticked and disabled. ChkSomenteServicos is not listed
    // because unticking chkCkbServicos clears and disables it through ligaRegras; in the same way,
    // unticking chkhora hides the time fields.
    for (QCheckBox* c : {chk2, chkCkbServicos, chkCkbCancelados, chkExibirDadosHospitalares, chkCkbCFOPs, CheckBox1,
                         CbxSomenteCancelados, chkhora, CbxSomentePreVenda, CbxSomenteOs}) {
        if (grafico)
            c->setChecked(false);
        c->setEnabled(!grafico);
    }
    // Leaving chart mode restores the two ticks set in the constructor. The other boxes become
    // available again but stay unticked, whatever they held before.
    if (!grafico) {
        chk2->setChecked(true);
        chkCkbServicos->setChecked(true);
    }
}

void TFrmRelSaidaAnalitica::chkhoraClick()
{
    MskEdtHora1->setVisible(chkhora->isChecked());
    MskEdtHora2->setVisible(chkhora->isChecked());
}

// Takes a snapshot of the screen without changing it. The answers on material date, cancellation
// date and last movement are not on the screen; btn2Click adds them to the copy it receives.
FiltroSaidasAnaliticas TFrmRelSaidaAnalitica::filtro() const
{
    FiltroSaidasAnaliticas f;
    f.tipo = cbbTipo->currentIndex();
    f.inicio = DTinicial->date();
    f.fim = DTfinal->date();
    // The two times are copied even while their fields are hidden, so comHora has to be checked
    // before they are used.
    f.comHora = chkhora->isChecked();
    f.hora1 = MskEdtHora1->text();
    f.hora2 = MskEdtHora2->text();
    f.lancamento = edtEdtLancamento->text();
    f.cfop = edtEdtCFOP->text();
    f.serie = edtEdtSerie->text();
    f.lote = edtLote->text();
    // Relies on the TListaCodigos attached in the constructor. When no specific code is selected,
    // tributacao keeps its default; otherwise its value is derived from the entry's name, not from
    // its code.
    if (const TListaCodigos* aliquota = TListaCodigos::de(cbbTributacao); aliquota->codigo())
        f.tributacao = codigoTributacao(aliquota->nome());
    f.tipoPessoa = CbxTipoPessoa->currentIndex();
    f.tipoPessoaTexto = CbxTipoPessoa->currentText();
    // A row counts as soon as it has a filter name, even if no value was searched for; it then
    // goes out with an empty code and description. The search number in column 5 is not passed on.
    for (int r = 1; r <= LinhasFiltro; ++r)
        if (!CelulaGrid(sgFiltros, 0, r).isEmpty())
            f.linhas.append({CelulaGrid(sgFiltros, 0, r), CelulaGrid(sgFiltros, 2, r), CelulaGrid(sgFiltros, 3, r)});
    f.filtroPaciente = cbbFiltro->currentIndex() == 12;
    f.cancelados = chkCkbCancelados->isChecked();
    f.somenteCancelados = CbxSomenteCancelados->isChecked();
    f.nfeSemFinanceiroHabilitado = CkBxNFeSemFinanceiro->isEnabled();
    f.nfeSemFinanceiro = CkBxNFeSemFinanceiro->isChecked();
    f.somenteNfeSemFinanceiro = CkBxSomenteNFeSemFinac->isChecked();
    f.servicos = chkCkbServicos->isChecked();
    f.somenteServicos = ChkSomenteServicos->isChecked();
    // Comes from the value cached in FormCreate, not from a new lookup.
    f.existeOrcamentoComObjeto = m_existeOrcamentoObjeto;
    f.somentePreVenda = CbxSomentePreVenda->isChecked();
    f.somenteOs = CbxSomenteOs->isChecked();
    f.grafico = chkbxGraficoVendas->isChecked();
    f.tipoNota = EstadoLogin().tipoNota;
    return f;
}

// Prints or charts with the current filter. f is not const because the answers below are written
// into it, and the query is built from it only once they are complete.
void TFrmRelSaidaAnalitica::btn2Click()
{
    FiltroSaidasAnaliticas f = filtro();
    bool porValor = false;
    // Asked for the chart alone; the printed report never reads porValor.
    if (f.grafico)
        porValor = zv::mensagens().escolhe(QStringLiteral("Gerar o gráfico de vendas por:"), QStringLiteral("&Valor"),
                                           QStringLiteral("&Quantidade"), QStringLiteral("Confirmação"));
    // Every question is asked before the query is built.
    if (perguntaMaterial(f))
        f.porMaterial = zv::mensagens().pergunta(
            QStringLiteral("SIM para filtrar por data do uso do material, e NÃO por data de emissão."));
    // This test receives f with the material answer already in it, so the order of the two
    // questions can matter.
    if (perguntaCancelamento(f))
        f.porCancelamento = zv::mensagens().pergunta(
            QStringLiteral("SIM para filtrar por data efetiva do Cancelamento, e NÃO por data de emissão."));
    // Linked documents, such as an invoice made from a receipt, raise this question for type 0
    // only.
    if (f.tipo == 0)
        f.ultimaMovimentacao = zv::mensagens().pergunta(
            QStringLiteral("Em lançamentos vinculados (Ex.: nota fiscal a partir de um cupom),\n"
                           "considerar apenas a última movimentação?"),
            QStringLiteral("Confirmação"));
    // From here on a change to f no longer reaches the query. The result also carries the filter
    // text and servicoNoItem, both used below.
    const ConsultaSaidasAnaliticas consulta = consultaSaidasAnaliticas(f);
    const QString titulo = tituloSaidaAnalitica(f.tipo);
    // Gives "01/03/2024 08:00 a 31/03/2024 18:00" with times and "01/03/2024 a 31/03/2024"
    // without. Passing the four values in a single arg call keeps one value's text from being
    // taken for a placeholder by the next. In these formats MM is the month, while mm would be
    // minutes.
    const QString periodo = f.comHora ? QStringLiteral("%1 %2 a %3 %4")
                                            .arg(f.inicio.toString(QStringLiteral("dd/MM/yyyy")), f.hora1,
                                                 f.fim.toString(QStringLiteral("dd/MM/yyyy")), f.hora2)
                                      : f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                                            + f.fim.toString(QStringLiteral("dd/MM/yyyy"));

    if (f.grafico) {
        // The chart gets the query's rows, one per moment of sale.
        const auto q = consulta.consulta.abre();
        // Declared after q, so it is destroyed first and the open query outlives the chart.
        TfrmGrafVendasHora grafico(this);
        grafico.GerarGraficoVendasHora(zv::rel::Dados::deConsulta(*q), porValor);
        grafico.defineTitulo(QStringLiteral("Título: ") + titulo + QStringLiteral("\nFiltros: ") + consulta.filtros
                             + QStringLiteral("\nPeríodo: ") + periodo);
        grafico.exec();
        // The chart path ends here, so none of the report setup below applies to it.
        return;
    }

    // The pointer destroys the report at the end of the method, ahead of its parent; as a child it
    // then leaves the parent's list and is not deleted twice.
    auto rel = std::make_unique<TFrmRelEntSai>(this);
    rel->QRLabel13->texto = QStringLiteral("Dt Saída");
    TipoMovRelatorio = QStringLiteral("1");
    const TEstadoLogin& login = EstadoLogin();
    // Business lines other than "H" print without the patient, doctor and health plan labels and
    // values.
    if (login.ramoAtividade != QLatin1String("H"))
        for (auto* e : {rel->QRLabel22, rel->QrlPaciente, rel->QRLabel25, rel->QRExpr23, rel->QRLabel23, rel->QrlMedico,
                        rel->QRLabel24, rel->QrlConvenio})
            e->visivel = false;
    // Three outcomes: a dealership reuses QRLabel29 for the chassis and keeps the band's full
    // height; with lot control and the box ticked, the layout stays as the report defines it;
    // otherwise the band shrinks to 4.5 and both labels are hidden.
    if (login.concessionaria == QLatin1String("S")) {
        // Unticks the box on the screen itself, which is why the options are read only after this
        // block.
        chkExibirDadosHospitalares->setChecked(false);
        rel->QRLabel29->texto = QStringLiteral("Chassi:");
    } else if (!(login.habilitaLoteValidade && chkExibirDadosHospitalares->isChecked())) {
        rel->QRBand1->altura = 4.5;
        rel->QRLabel29->visivel = false;
        rel->QRLabel26->visivel = false;
    }
    // The options as the screen shows them after the dealership's rule.
    rel->opcoesSaida = {CheckBox1->isChecked(), chkExibirDadosHospitalares->isChecked(), cbxObservacao->isChecked()};
    // Only switches the fields on; when the box is off, they keep the visibility the report gave
    // them.
    if (chkCkbCFOPs->isChecked())
        rel->QRExpr25->visivel = rel->QRLabel27->visivel = true;
    // Depends on the query that was built, not directly on a box on this screen.
    if (consulta.servicoNoItem)
        rel->QRExpr26->visivel = true;

    // The statement is loaded into the report's own query and executed before Preview, which needs
    // the rows in place.
    consulta.consulta.preparaEm(rel->ADOQryRelDados);
    rel->ADOQryRelDados.executa();
    rel->QRLblTitulo->texto = titulo;
    rel->QRLblPeriodo->texto = periodo;
    // Both selection texts are emptied because the filter description goes to QrlFiltros instead.
    rel->QRLblSelecao->texto.clear();
    rel->QRLblSelec->texto.clear();
    rel->QRLabel2->texto = QStringLiteral("Pessoa");
    // Without "Imprimir os itens" the whole item band is hidden, whatever height it was given
    // above.
    rel->QRBand1->visivel = chk2->isChecked();
    rel->QrlFiltros->texto = consulta.filtros;
    // With more than two decimals configured for prices, QRExpr8 gets a mask of exactly two;
    // otherwise its own mask stays.
    if (zv::casas::preco() > 2)
        rel->QRExpr8->mascara = QStringLiteral("#,##0.00");
    rel->Preview();
}

#include "moc_RelSaidasAnalitico.cpp"
