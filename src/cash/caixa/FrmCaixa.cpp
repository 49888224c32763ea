/*
 * Runs the cash register screen: it builds the list page, reads the entries for the chosen
 * operator, period and filters, and shows them with their totals. The widgets become a filter
 * structure in filtrosTela, the rows read go into m_modelo, and DBGrid1 shows them through
 * m_filtro, which applies the searches and the order. Changing a filter reads the database again,
 * while a search or an order works on the rows already loaded and leaves the totals as they are.
 * The other pages are reached through the functions in ganchos, each tested before it is called.
 * Lists and dates raise signals that start queries, so code that sets several of them blocks the
 * signals and queries once at the end.
 */
#include "cash/caixa/FrmCaixa.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"

#include "cash/caixa/LancamentosCaixa.h"
#include "dialogs/busca/BuscaObjeto.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using zv::caixa::Caixinha;
using zv::caixa::TFiltroLancamentosCaixa;
using zv::caixa::TModeloLancamentosCaixa;

namespace {

// Set at the end of montaTelaCaixa and cleared on closing or destruction; being a QPointer, it
// also turns null if the screen is destroyed in another way.
QPointer<TFrmCaixa> g_caixaAberta;

const QString zeroCaixa() { return QStringLiteral("0,00"); }

// A read-only amount box of the totals.
QLineEdit* caixinha(QWidget* pai, const char* nome, const QString& dica = {})
{
    auto* e = new QLineEdit(zeroCaixa(), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(100);
    e->setToolTip(dica);
    return e;
}

QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    return c;
}

QLineEdit* busca(QWidget* pai, const char* nome, int largura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

// A panel of captioned boxes, two rows of captions over boxes.
QFrame* painelCaixinhas(QWidget* pai, const char* nome, const QString& titulo,
                        const std::vector<std::pair<QString, QLineEdit*>>& caixas, int porLinha)
{
    auto* p = new QFrame(pai);
    p->setObjectName(QString::fromLatin1(nome));
    p->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(p);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(1);
    g->addWidget(RotuloTela(titulo, p, true), 0, 0, 1, porLinha);
    for (size_t i = 0; i < caixas.size(); ++i) {
        // Row 0 holds the title and each line of boxes takes two rows. With four per line, box 5
        // falls in column 1 with its caption in row 3 and itself in row 4.
        const int linha = 1 + int(i) / porLinha * 2;
        const int coluna = int(i) % porLinha;
        // The boxes were created as children of the page; from here on the panel owns them and
        // shows or hides them with itself.
        caixas[i].second->setParent(p);
        g->addWidget(new QLabel(caixas[i].first, p), linha, coluna);
        g->addWidget(caixas[i].second, linha + 1, coluna);
    }
    return p;
}

// "Resumo &1" and "Resumo &2" work only while the list page is shown.
void habilitaResumos(TFrmCaixa& tela, bool habilita)
{
    for (QPushButton* b : {tela.BtnMdResumo, tela.BtnResumo2})
        b->setEnabled(habilita);
}

} // namespace

// Returns a reference to one function shared by the whole program, so assigning to it replaces the
// dialog. The default searches customers and suppliers, and an empty optional means that nobody
// was chosen.
TFrmCaixa::BuscaNomePessoa& TFrmCaixa::buscaNomePessoa()
{
    static BuscaNomePessoa f = []() -> std::optional<QString> {
        if (const auto p = TBuscaObjeto::BuscaPessoa({tpCliente, tpFornecedor}))
            return p->nome();
        return std::nullopt;
    };
    return f;
}

// Replaceable in the same way as buscaNomePessoa; ProcuraLancamentosClick asks for the entry's
// number through it.
TFrmCaixa::PedeTexto& TFrmCaixa::pedeTexto()
{
    static PedeTexto f = zv::pedeTextoNaTela;
    return f;
}

TFrmCaixa* TFrmCaixa::aberta() { return g_caixaAberta; }

// The order is fixed: view over model, login settings, pages, widgets of the list page and last
// their connections, which need those widgets to exist.
void TFrmCaixa::montaTelaCaixa()
{
    setObjectName(QStringLiteral("FrmCaixa"));
    setWindowTitle(QStringLiteral("Consulta de caixa - Lançamentos"));
    m_filtro->setSourceModel(m_modelo);

    // Read once, when the screen is built. LiberaCaixaOperadores decides whether other operators
    // and periods may be chosen, and FiltroHora whether the time window is shown and used.
    const TEstadoLogin& login = EstadoLogin();
    cdUsuarioLogado = login.cdUsuario;
    CnpjEmpresa = login.dsCGC;
    ControleBancario = login.ControleBancario;
    LiberaCaixaOperadores = login.LiberaCaixaOperadores == QLatin1String("S");
    FiltroHora = InstalacaoListada(QStringLiteral("CAIXA"), QStringLiteral("FiltroHora"), login.flagEmpresa);

    {
        // The five pages in their order and captions.
        const QSignalBlocker bloqueio(PgCtrolMdCadastro);
        TbsCaixa = new QWidget;
        TbsCaixa->setObjectName(QStringLiteral("TbsCaixa"));
        TbsImprota = new QWidget;
        TbsImprota->setObjectName(QStringLiteral("TbsImprota"));
        // Signals are blocked meanwhile, as inserting a tab before the current one changes the
        // current index and would start the page handling on a half-built screen.
        PgCtrolMdCadastro->insertTab(1, TbsCaixa, QStringLiteral("Saldos do Cofre"));
        PgCtrolMdCadastro->addTab(TbsImprota, QStringLiteral("&Fechamento Diário"));
        PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(TBSheetMdCadastroConsulta),
                                      QStringLiteral("Consulta &Lançamentos"));
        PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(TBSheetMdCadastroDados),
                                      QStringLiteral("Realizar Suprimentos ou Sangrias"));
        PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio),
                                      QStringLiteral("Lançamentos no Cofre"));
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    }
    // Matches the tab just chosen; the page handling uses it to know which page is being left.
    m_ultimaPagina = TBSheetMdCadastroConsulta;

    montaListagem();
    ligaListagem();
    g_caixaAberta = this;
}

TFrmCaixa::~TFrmCaixa()
{
    // Compared first, so that destroying an older screen does not unregister a newer one.
    if (g_caixaAberta == this)
        g_caixaAberta = nullptr;
}

// Creates the widgets of the list page, then places three rows of filters above the base's grid
// and the count and totals below it.
void TFrmCaixa::montaListagem()
{
    QWidget* pg = TBSheetMdCadastroConsulta;

    // The base's filter row is not used: its list becomes the operator list, its text box (hidden)
    // the mirror of the cash credits.
    PnlMdConsulta->hide();
    CmbConsulta->setToolTip(QStringLiteral("Operador de caixa"));
    CmbConsulta->setMinimumWidth(200);
    CmbCodigo = new QComboBox(pg);
    CmbCodigo->setObjectName(QStringLiteral("CmbCodigo"));
    // Reached with a click but not with Tab: it repeats the choice of the list of names beside it.
    CmbCodigo->setFocusPolicy(Qt::ClickFocus);
    CmbCodigo->setMinimumWidth(70);
    CmbCodigo->setMaximumWidth(90);
    {
        QPalette p = CmbCodigo->palette();
        p.setColor(QPalette::Base, Qt::yellow);
        p.setColor(QPalette::Button, Qt::yellow);
        CmbCodigo->setPalette(p);
    }
    DtInicial = CampoDataTela(pg, "DtInicial");
    DtFinal = CampoDataTela(pg, "DtFinal");

    pnlFiltroHora = new QFrame(pg);
    pnlFiltroHora->setObjectName(QStringLiteral("pnlFiltroHora"));
    MskEdtHora1 = new QLineEdit(pnlFiltroHora);
    MskEdtHora1->setObjectName(QStringLiteral("MskEdtHora1"));
    MskEdtHora2 = new QLineEdit(pnlFiltroHora);
    MskEdtHora2->setObjectName(QStringLiteral("MskEdtHora2"));
    for (QLineEdit* h : {MskEdtHora1, MskEdtHora2}) {
        // In a Qt mask "9" asks for a digit and the colon is fixed, so the text read back has the
        // form "18:00".
        h->setInputMask(QStringLiteral("99:99"));
        h->setMaximumWidth(60);
    }
    // The default window runs past midnight, in step with the period FormCreate sets when the time
    // filter is on: from yesterday to today.
    MskEdtHora1->setText(QStringLiteral("18:00"));
    MskEdtHora2->setText(QStringLiteral("06:00"));
    {
        auto* l = new QHBoxLayout(pnlFiltroHora);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(RotuloCampo(pnlFiltroHora, "LblFiltrarHora", QStringLiteral("Filtrar Hora"), MskEdtHora1));
        l->addWidget(MskEdtHora1);
        l->addWidget(new QLabel(QStringLiteral("às"), pnlFiltroHora));
        l->addWidget(MskEdtHora2);
    }

    QStringList turnos{zv::caixa::todos()};
    for (int i = 1; i <= 4; ++i)
        turnos << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    QStringList ecfs{zv::caixa::todos()};
    for (int i = 0; i <= 50; ++i)
        ecfs << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    cbxFormaPag = lista(pg, "cbxFormaPag", QStringList{zv::caixa::todos()} + zv::caixa::formasPagamento());
    cbxTurno = lista(pg, "cbxTurno", turnos);
    cbxECF = lista(pg, "cbxECF", ecfs);
    cbxTipo = lista(pg, "cbxTipo", {zv::caixa::todos(), QStringLiteral("Crédito"), QStringLiteral("Débito")});
    cbxCategoria = lista(pg, "cbxCategoria", QStringList{zv::caixa::todos()} + zv::caixa::categoriasCaixa());
    cbxOrdem = lista(pg, "cbxOrdem", zv::caixa::ordensLista());

    edtbuscaRecibo = busca(pg, "edtbuscaRecibo", 90);
    edtBuscaLancto = busca(pg, "edtBuscaLancto", 90);
    edtBuscaDestinatario = busca(pg, "edtBuscaDestinatario", 240);
    edtbuscaValor = busca(pg, "edtbuscaValor", 90);
    AplicaFiltro(edtbuscaRecibo, Filtro::SoDigito);
    ligaNumeroAColuna(edtbuscaValor, TipoNumero::Valor, QStringLiteral("Caixa"), QStringLiteral("vlValor"));
    BtnFornecedor = new QToolButton(pg);
    BtnFornecedor->setObjectName(QStringLiteral("BtnFornecedor"));
    BtnFornecedor->setText(QStringLiteral("..."));
    BtnFornecedor->setToolTip(QStringLiteral("Pesquisar o Fornecedor"));

    // Filters: operator and period, then the lists, then the searches.
    auto* filtros = new QGridLayout;
    filtros->setHorizontalSpacing(8);
    filtros->setVerticalSpacing(2);
    filtros->addWidget(RotuloCampo(pg, "LblOperador", QStringLiteral("Operador de caixa"), CmbConsulta), 0, 0, 1, 2);
    filtros->addWidget(RotuloCampo(pg, "LblPeriodo", QStringLiteral("Período"), DtInicial), 0, 2, 1, 3);
    filtros->addWidget(CmbConsulta, 1, 0);
    filtros->addWidget(CmbCodigo, 1, 1);
    filtros->addWidget(DtInicial, 1, 2);
    filtros->addWidget(new QLabel(QStringLiteral("até"), pg), 1, 3);
    filtros->addWidget(DtFinal, 1, 4);
    filtros->addWidget(pnlFiltroHora, 1, 5, 1, 2);
    filtros->setColumnStretch(7, 1);

    auto* listas = new QGridLayout;
    listas->setHorizontalSpacing(8);
    listas->setVerticalSpacing(2);
    const std::vector<std::pair<QString, QComboBox*>> combos{
        {QStringLiteral("Forma de pagamento"), cbxFormaPag}, {QStringLiteral("Turno"), cbxTurno},
        {QStringLiteral("Caixa"), cbxECF},                   {QStringLiteral("Tipo de operação"), cbxTipo},
        {QStringLiteral("Categoria"), cbxCategoria},         {QStringLiteral("Ordem da lista"), cbxOrdem}};
    // Each list takes one column, with its caption in row 0 and the box in row 1.
    for (size_t i = 0; i < combos.size(); ++i) {
        auto* rotulo = new QLabel(combos[i].first, pg);
        rotulo->setBuddy(combos[i].second);
        listas->addWidget(rotulo, 0, int(i));
        listas->addWidget(combos[i].second, 1, int(i));
    }
    // The empty column after the last list takes the spare width and keeps the lists to the left.
    listas->setColumnStretch(int(combos.size()), 1);

    auto* buscas = new QHBoxLayout;
    buscas->addWidget(RotuloTela(QStringLiteral("Filtrar ->"), pg, true));
    buscas->addWidget(RotuloCampo(pg, "LblBuscaRecibo", QStringLiteral("Recibo:"), edtbuscaRecibo));
    buscas->addWidget(edtbuscaRecibo);
    buscas->addWidget(RotuloCampo(pg, "LblBuscaLancto", QStringLiteral("Lançamento:"), edtBuscaLancto));
    buscas->addWidget(edtBuscaLancto);
    buscas->addWidget(RotuloCampo(pg, "LblBuscaDestinatario", QStringLiteral("Destinatário:"), edtBuscaDestinatario));
    buscas->addWidget(edtBuscaDestinatario);
    buscas->addWidget(BtnFornecedor);
    buscas->addWidget(RotuloCampo(pg, "LblBuscaValor", QStringLiteral("Valor:"), edtbuscaValor));
    buscas->addWidget(edtbuscaValor);
    buscas->addStretch(1);

    // The grid over the searched and sorted view; the hidden fields stay out of sight.
    DBGrid1->setModel(m_filtro);
    // Hides the columns from Codigo to the end, so a new visible column has to stand before Codigo
    // in the enumeration. This follows setModel because the header takes its sections from the
    // model.
    for (int c = TModeloLancamentosCaixa::Codigo; c < TModeloLancamentosCaixa::QtdColunas; ++c)
        DBGrid1->setColumnHidden(c, true);
    DBGrid1->setMinimumSize(700, 240);
    LblListados = new QLabel(QStringLiteral("Listados --> 0"), pg);
    LblListados->setObjectName(QStringLiteral("LblListados"));

    // Totals.
    edtCredDinheiro = caixinha(pg, "edtCredDinheiro");
    EdtChVista = caixinha(pg, "EdtChVista");
    EdtChPrazo = caixinha(pg, "EdtChPrazo");
    EdtCartao = caixinha(pg, "EdtCartao");
    EdtVPrazo = caixinha(pg, "EdtVPrazo");
    EdtDeposito = caixinha(pg, "EdtDeposito", QStringLiteral("Depósito, PIX ou transferência bancária"));
    EdtDupbanco = caixinha(pg, "EdtDupbanco");
    EdtTicket = caixinha(pg, "EdtTicket");
    // Captioned "Dinheiro" in the debits panel: the cash that went out. Edit19 below is that
    // panel's "Pgto Crédito".
    Edit18 = caixinha(pg, "Edit18");
    EdtSangDin = caixinha(pg, "EdtSangDin");
    EdtPgtoCheque = caixinha(pg, "EdtPgtoCheque");
    EdtSangChe = caixinha(pg, "EdtSangChe");
    EdtCompAPrazo = caixinha(pg, "EdtCompAPrazo");
    EdtCompDep = caixinha(pg, "EdtCompDep");
    EdtDuplBancoDeb = caixinha(pg, "EdtDuplBancoDeb");
    EdtCartaoDebito = caixinha(pg, "EdtCartaoDebito");
    Edit19 = caixinha(pg, "Edit19");
    // Eight boxes at four per line give two full lines; the nine debits below, at five per line,
    // give lines of five and four.
    pnlCredito = painelCaixinhas(pg, "pnlCredito", QStringLiteral("Créditos"),
                                 {{QStringLiteral("Dinheiro"), edtCredDinheiro},
                                  {QStringLiteral("Cheq à Vista"), EdtChVista},
                                  {QStringLiteral("Cheq à Prazo"), EdtChPrazo},
                                  {QStringLiteral("Recb Cartão"), EdtCartao},
                                  {QStringLiteral("Vend a Prazo"), EdtVPrazo},
                                  {QStringLiteral("Dep Bancário"), EdtDeposito},
                                  {QStringLiteral("Dup Banco"), EdtDupbanco},
                                  {QStringLiteral("Credito/Ticket"), EdtTicket}},
                                 4);
    pnlDebito = painelCaixinhas(pg, "pnlDebito", QStringLiteral("Débitos"),
                                {{QStringLiteral("Dinheiro"), Edit18},
                                 {QStringLiteral("Sang Dinheiro"), EdtSangDin},
                                 {QStringLiteral("Pgto Cheque"), EdtPgtoCheque},
                                 {QStringLiteral("Sang Cheque"), EdtSangChe},
                                 {QStringLiteral("Comp a Prazo"), EdtCompAPrazo},
                                 {QStringLiteral("Dep Bancário"), EdtCompDep},
                                 {QStringLiteral("Dup Banco"), EdtDuplBancoDeb},
                                 {QStringLiteral("Pgto Cartão"), EdtCartaoDebito},
                                 {QStringLiteral("Pgto Crédito"), Edit19}},
                                5);
    EdtSaldo = caixinha(pg, "EdtSaldo");
    EdtSaldoCheque = caixinha(pg, "EdtSaldoCheque");
    lblTotalCredito = new QLabel(zeroCaixa(), pg);
    lblTotalCredito->setObjectName(QStringLiteral("lblTotalCredito"));
    lblTotalDebito = new QLabel(zeroCaixa(), pg);
    lblTotalDebito->setObjectName(QStringLiteral("lblTotalDebito"));
    // The casts give both kinds of widget one common type, which the braced list needs.
    for (QWidget* w : {static_cast<QWidget*>(EdtSaldo), static_cast<QWidget*>(EdtSaldoCheque),
                       static_cast<QWidget*>(lblTotalCredito), static_cast<QWidget*>(lblTotalDebito)}) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }
    pnlTotais = new QFrame(pg);
    pnlTotais->setObjectName(QStringLiteral("pnlTotais"));
    pnlTotais->setFrameShape(QFrame::StyledPanel);
    {
        auto* g = new QGridLayout(pnlTotais);
        g->setContentsMargins(6, 4, 6, 4);
        g->setVerticalSpacing(1);
        g->addWidget(RotuloCampo(pnlTotais, "LblSaldo", QStringLiteral("Saldo Dinheiro")), 0, 0);
        g->addWidget(EdtSaldo, 1, 0);
        g->addWidget(RotuloCampo(pnlTotais, "LblSaldoCheque", QStringLiteral("Saldo Cheque")), 0, 1);
        g->addWidget(EdtSaldoCheque, 1, 1);
        g->addWidget(RotuloCampo(pnlTotais, "LblTotalCreditos", QStringLiteral("Total de Créditos")), 2, 0);
        g->addWidget(lblTotalCredito, 3, 0);
        g->addWidget(RotuloCampo(pnlTotais, "LblTotalDebitos", QStringLiteral("Total de Débitos")), 2, 1);
        g->addWidget(lblTotalDebito, 3, 1);
        EdtSaldo->setParent(pnlTotais);
        EdtSaldoCheque->setParent(pnlTotais);
        lblTotalCredito->setParent(pnlTotais);
        lblTotalDebito->setParent(pnlTotais);
    }
    auto* totais = new QHBoxLayout;
    totais->addWidget(pnlCredito);
    totais->addWidget(pnlDebito);
    totais->addWidget(pnlTotais);
    totais->addStretch(1);

    auto* layout = qobject_cast<QVBoxLayout*>(pg->layout());
    // Inserted at positions 0, 1 and 2 they stand above the grid the base already placed; the
    // count and the totals are appended below it.
    layout->insertLayout(0, filtros);
    layout->insertLayout(1, listas);
    layout->insertLayout(2, buscas);
    layout->addWidget(LblListados);
    layout->addLayout(totais);

    // The summary buttons of the column, after Imprimir.
    BtnMdResumo = new QPushButton(QStringLiteral("Resumo &1"), PnlMoBotoes);
    BtnMdResumo->setObjectName(QStringLiteral("BtnMdResumo"));
    BtnResumo2 = new QPushButton(QStringLiteral("Resumo &2"), PnlMoBotoes);
    BtnResumo2->setObjectName(QStringLiteral("BtnResumo2"));
    if (auto* coluna = qobject_cast<QVBoxLayout*>(PnlMoBotoes->layout())) {
        const int depois = coluna->indexOf(BtnMdImprimir) + 1;
        // Both go in at the same position, the second pushing the first down, so the column reads
        // Imprimir, Resumo 1, Resumo 2.
        coluna->insertWidget(depois, BtnResumo2);
        coluna->insertWidget(depois, BtnMdResumo);
    }
    for (QPushButton* b : {BtnMdResumo, BtnResumo2})
        b->setMinimumHeight(30);
    BtnMdImprimir->setToolTip(QStringLiteral("Impressão detalhada dos lançamentos"));
    BtnMdResumo->setToolTip(QStringLiteral("Impressão do resumo dos lançamentos por funcionário"));
    BtnResumo2->setToolTip(QStringLiteral("Impressão do resumo dos lançamentos"));
    // The hook is looked up at the click, not here, so the pages may set it after this connection
    // is made.
    connect(BtnMdResumo, &QPushButton::clicked, this, [this] { executaImpressao(ganchos.resumo1, BtnMdResumo); });
    connect(BtnResumo2, &QPushButton::clicked, this, [this] { executaImpressao(ganchos.resumo2, BtnResumo2); });

    ProcuraLancamentos = new QAction(QStringLiteral("Procura Lançamentos..."), this);
    ProcuraLancamentos->setObjectName(QStringLiteral("ProcuraLancamentos"));
    ProcuraLancamentos->setShortcut(QKeySequence(Qt::Key_F3));
    // F3 works only while the focus is within this screen, so other open windows can use the key
    // for themselves.
    ProcuraLancamentos->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    PopupMenu1->insertAction(Help1, ProcuraLancamentos);
    // Adding the action to the screen itself is what makes the shortcut work here; the line above
    // only puts it in the menu.
    addAction(ProcuraLancamentos);

    // eventFilter needs the page's Resize and Show events to place the highlight frames again.
    pg->installEventFilter(this);
}

void TFrmCaixa::ligaListagem()
{
    // Connects with this screen as the context, so a connection ends with it, and wraps the body
    // in zv::guardado, as database calls may throw inside a slot.
    const auto liga = [this](auto* origem, auto sinal, auto corpo) { connect(origem, sinal, this, zv::guardado(this, corpo)); };

    // The navigation buttons move in this screen's own list (or the cash book's).
    using N = GanchosPaginasCaixa::Navegacao;
    const std::vector<std::pair<QPushButton*, N>> navegacao{
        {BtnMdPrimeiro, N::Primeiro}, {BtnMdAnterior, N::Anterior}, {BtnMdProximo, N::Proximo}, {BtnMdUltimo, N::Ultimo}};
    for (const auto& [botao, passo] : navegacao) {
        // The base's own click handling is removed first, or one click would also move in the
        // base's list.
        disconnect(botao, &QPushButton::clicked, this, nullptr);
        // A structured binding cannot be captured by a lambda before C++20, hence the copy.
        const N p = passo;
        liga(botao, &QPushButton::clicked, [this, p] { navega(p); });
    }

    // The lists of codes and names run in parallel, so the same position is chosen in the other
    // one with its signals blocked, and escolheOperador then makes a single query.
    liga(CmbCodigo, &QComboBox::activated, [this](int i) {
        const QSignalBlocker b(CmbConsulta);
        CmbConsulta->setCurrentIndex(i);
        escolheOperador();
    });
    liga(DtInicial, &QDateEdit::dateChanged, [this] {
        ListaOperadores(false);
        ConsultaLancamentos();
    });
    liga(DtFinal, &QDateEdit::dateChanged, [this] {
        ListaOperadores(false);
        ConsultaLancamentos();
    });
    for (QLineEdit* h : {MskEdtHora1, MskEdtHora2})
        liga(h, &QLineEdit::textChanged, [this] { ConsultaLancamentos(); });
    // currentIndexChanged also fires when code changes the list, which is why FormCreate blocks
    // the signals while it sets the first values.
    for (QComboBox* c : {cbxFormaPag, cbxTipo, cbxTurno, cbxECF, cbxCategoria})
        liga(c, &QComboBox::currentIndexChanged, [this] {
            atualizaDestaques();
            ConsultaLancamentos();
        });
    liga(cbxOrdem, &QComboBox::currentIndexChanged, [this] {
        atualizaDestaques();
        cbxOrdemChange();
    });
    // The searches only narrow the rows already loaded; the database is not read again at each
    // key.
    for (QLineEdit* e : {edtbuscaRecibo, edtBuscaLancto, edtBuscaDestinatario, edtbuscaValor})
        liga(e, &QLineEdit::textChanged, [this] {
            atualizaDestaques();
            FiltraLancamentos();
        });
    liga(BtnFornecedor, &QToolButton::clicked, [this] { BtnFornecedorClick(); });
    // The cash sheet reads the cash credits from the base's search box.
    liga(edtCredDinheiro, &QLineEdit::textChanged, [this](const QString& t) { edtConsulta->setText(t); });
    // Bound to the text, so the colour follows whoever writes the balance: ZeraValores as well as
    // mostraTotais.
    liga(EdtSaldo, &QLineEdit::textChanged, [this] { pintaSaldo(EdtSaldo); });
    liga(EdtSaldoCheque, &QLineEdit::textChanged, [this] { pintaSaldo(EdtSaldoCheque); });
    liga(ProcuraLancamentos, &QAction::triggered, [this] { ProcuraLancamentosClick(); });
}

// Sets the starting filters, lists the operators, locks the choice for a restricted user and only
// then makes one query with the final state. The buttons come last, over what the earlier steps
// left.
void TFrmCaixa::FormCreate()
{
    m_criando = true;
    TFrmMdCadastro::FormCreate();
    {
        // Unblocked, each date set here would list the operators and read the entries by itself,
        // the first time with a half-set period.
        const QSignalBlocker b1(cbxTurno), b2(cbxECF), b3(DtInicial), b4(DtFinal);
        cbxTurno->setCurrentIndex(0);
        cbxECF->setCurrentIndex(0);
        const QDate hoje = zv::db::Relogio::agoraEstacao().date();
        // With the time filter on, opening on the 10th gives the period 9 to 10; without it, 10 to
        // 10.
        DtInicial->setDate(FiltroHora ? hoje.addDays(-1) : hoje);
        DtFinal->setDate(hoje);
    }
    pnlFiltroHora->setVisible(FiltroHora);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    ListaOperadores(true);
    if (!LiberaCaixaOperadores) {
        // Only his own entries of the day: no other operator, no other period.
        const int i = CmbCodigo->findText(QString::number(cdUsuarioLogado.toLongLong()));
        // A user whose code is not among the period's operators gives -1, no operator at all, and
        // leLancamentosTela then reads nothing.
        const QSignalBlocker b1(CmbConsulta), b2(CmbCodigo);
        CmbConsulta->setCurrentIndex(i);
        CmbCodigo->setCurrentIndex(i);
        for (QWidget* w : {static_cast<QWidget*>(CmbConsulta), static_cast<QWidget*>(CmbCodigo),
                           static_cast<QWidget*>(DtInicial), static_cast<QWidget*>(DtFinal)})
            w->setEnabled(false);
    }
    ConsultaLancamentos();
    // The list page's buttons: browsing, nothing to add on this page.
    for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdCancelar})
        b->setEnabled(false);
    BtnMdImprimir->setEnabled(true);
    habilitaResumos(*this, true);
    m_criando = false;
}

void TFrmCaixa::FormClose()
{
    TFrmMdCadastro::FormClose();
    // aberta() stops returning the screen as soon as it is closed, even if the object lives on for
    // a while.
    if (g_caixaAberta == this)
        g_caixaAberta = nullptr;
}

// --- Operators ---

void TFrmCaixa::ListaOperadores(bool criacao)
{
    // The period's codes come first, as the names are then looked up for these codes alone.
    Lista_Codigos = zv::caixa::codigosOperadoresPeriodo(db(), DtInicial->date(), DtFinal->date());
    // The joined text is never empty: two operators give "3,7" and none gives "0".
    Codigos_Selecionados = Lista_Codigos.isEmpty() ? QStringLiteral("0") : Lista_Codigos.join(QLatin1Char(','));
    const QList<zv::caixa::Operador> operadores = zv::caixa::operadoresAtivos(db(), Lista_Codigos);
    QStringList nomes, codigos;
    for (const zv::caixa::Operador& o : operadores) {
        nomes << o.nome;
        codigos << o.codigo;
    }
    {
        const QSignalBlocker b1(CmbConsulta), b2(CmbCodigo);
        CmbConsulta->clear();
        CmbConsulta->addItems(nomes);
        CmbConsulta->addItem(zv::caixa::todos());
        CmbCodigo->clear();
        CmbCodigo->addItems(codigos);
        CmbConsulta->setCurrentIndex(CmbConsulta->count() - 1);
        CmbCodigo->setCurrentIndex(-1);
    }
    DestacaControle(CmbConsulta, true);
    if (ganchos.operadoresListados)
        ganchos.operadoresListados(nomes, codigos, criacao);
}

void TFrmCaixa::CmbConsultaClick() { escolheOperador(); }

// Brings the code in line with the chosen name, reads the entries and updates the highlight. Both
// ways of choosing an operator, by name and by code, end here.
void TFrmCaixa::escolheOperador()
{
    const int i = CmbConsulta->currentIndex();
    {
        const QSignalBlocker b(CmbCodigo);
        CmbCodigo->setCurrentIndex(i >= 0 && i < CmbCodigo->count() ? i : -1);
    }
    ConsultaLancamentos();
    if (CmbConsulta->currentText() == zv::caixa::todos()) {
        const QSignalBlocker b(CmbCodigo);
        CmbCodigo->setCurrentIndex(-1);
        DestacaControle(CmbConsulta, true);
    } else {
        DestacaControle(CmbConsulta);
    }
}

// The base's search box mirrors the cash credits here: it filters nothing.
void TFrmCaixa::EdtConsultaChange() {}

// --- The entries ---

void TFrmCaixa::ZeraValores()
{
    // Writing the balances also runs pintaSaldo through their signals, and zero is painted green.
    for (QLineEdit* e : {edtCredDinheiro, EdtChVista, EdtChPrazo, EdtCartao, EdtVPrazo, EdtDeposito, EdtDupbanco,
                         EdtTicket, Edit18, EdtSangDin, EdtPgtoCheque, EdtSangChe, EdtCompAPrazo, EdtCompDep,
                         EdtDuplBancoDeb, EdtCartaoDebito, Edit19, EdtSaldo, EdtSaldoCheque})
        e->setText(zeroCaixa());
    for (QLineEdit* e : {edtbuscaRecibo, edtBuscaLancto, edtBuscaDestinatario})
        e->clear();
    if (ganchos.zeraValores)
        ganchos.zeraValores();
}

// Turns the widgets into the filter of the query. What stands at its neutral choice is left at the
// structure's default, so only real restrictions are filled in.
zv::caixa::FiltrosLancamentos TFrmCaixa::filtrosTela() const
{
    zv::caixa::FiltrosLancamentos f;
    if (CmbConsulta->currentText() != zv::caixa::todos() && !CmbCodigo->currentText().isEmpty())
        f.cdOperador = CmbCodigo->currentText();
    f.inicio = DtInicial->date();
    f.fim = DtFinal->date();
    // The two hours are always passed on; this flag says whether they apply.
    f.janelaHora = FiltroHora;
    f.hora1 = MskEdtHora1->text();
    f.hora2 = MskEdtHora2->text();
    if (cbxTipo->currentIndex() > 0)
        f.tipo = cbxTipo->currentText();
    if (cbxECF->currentIndex() > 0)
        f.ecf = cbxECF->currentText();
    f.turno = std::max(0, cbxTurno->currentIndex());
    if (cbxFormaPag->currentText() != zv::caixa::todos())
        f.formaPag = cbxFormaPag->currentText();
    if (cbxCategoria->currentIndex() > 0)
        f.categoria = cbxCategoria->currentText();
    return f;
}

void TFrmCaixa::ConsultaLancamentos()
{
    // Cleared before reading, so a read that fails or is not allowed does not leave the earlier
    // totals on the screen.
    ZeraValores();
    if (const auto linhas = leLancamentosTela())
        mostraLancamentos(*linhas);
}

// Reads without touching the screen; an empty optional means there is nothing this user may read,
// which is not the same as an empty list.
std::optional<QList<zv::caixa::LinhaLancamento>> TFrmCaixa::leLancamentosTela() const
{
    // Without this test a restricted user with no operator chosen would get everybody's entries:
    // both texts would be empty and filtrosTela would set no operator.
    if (CmbConsulta->currentIndex() < 0 && !LiberaCaixaOperadores)
        return std::nullopt;
    return zv::caixa::leLancamentos(db(), filtrosTela());
}

void TFrmCaixa::mostraLancamentos(const QList<zv::caixa::LinhaLancamento>& linhas)
{
    m_modelo->defineLinhas(linhas);
    // Summed over the model, that is over all rows read, and the count below uses it too. A search
    // hides rows in the grid without changing either.
    mostraTotais(zv::caixa::somaLancamentos(m_modelo->linhas()));
    LblListados->setText(QStringLiteral("Listados --> ") + QString::number(m_modelo->rowCount()));
    if (CmbConsulta->currentText() == zv::caixa::todos())
        DestacaControle(CmbConsulta, true);
    // The searches and the order are applied again to the new rows before the widths are measured
    // and the first row is selected.
    FiltraLancamentos();
    cbxOrdemChange();
    DBGrid1->resizeColumnsToContents();
    // Room for the bold current row; the last column stretches.
    for (int c = 0; c < TModeloLancamentosCaixa::Nome; ++c)
        DBGrid1->setColumnWidth(c, DBGrid1->columnWidth(c) + 16);
    // Row 0 of the view, not of the model: the first entry as searched and sorted.
    if (m_filtro->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_filtro->index(0, 0));
}

void TFrmCaixa::mostraTotais(const zv::caixa::TotaisCaixa& t)
{
    // The order must follow that of TotaisCaixa::caixinhas, as only the position ties a total to
    // its box: eight credits, then nine debits. A box added in the middle of one needs the same
    // place in the other.
    const std::array<QLineEdit*, zv::caixa::QtdCaixinhas> caixas{
        edtCredDinheiro, EdtChVista,    EdtChPrazo, EdtCartao,     EdtVPrazo,  EdtDeposito,     EdtDupbanco,
        EdtTicket,       Edit18,        EdtSangDin, EdtPgtoCheque, EdtSangChe, EdtCompAPrazo,   EdtCompDep,
        EdtDuplBancoDeb, EdtCartaoDebito, Edit19};
    for (int i = 0; i < zv::caixa::QtdCaixinhas; ++i)
        caixas[i]->setText(t.caixinhas[i].formata(2));
    EdtSaldo->setText(t.saldoDinheiro.formata(2));
    EdtSaldoCheque->setText(t.saldoCheque.formata(2));
    lblTotalCredito->setText(t.totalCreditos.formata(2));
    lblTotalDebito->setText(t.totalDebitos.formata(2));
}

// A negative balance such as "-12,50" turns red; zero and above turn green.
void TFrmCaixa::pintaSaldo(QLineEdit* saldo)
{
    // The balance as the screen wrote it; a text that is no number keeps the box's colour.
    double valor = 0;
    try {
        valor = zv::numeroDigitado(saldo->text(), {});
    } catch (const zv::Erro&) {
        return;
    }
    QPalette p = saldo->palette();
    p.setColor(QPalette::Text, valor < 0 ? QColor(Qt::red) : QColor(0, 128, 0));
    saldo->setPalette(p);
}

void TFrmCaixa::FiltraLancamentos()
{
    m_filtro->defineBuscas(edtbuscaRecibo->text(), edtBuscaLancto->text(), edtBuscaDestinatario->text(),
                           edtbuscaValor->text());
}

void TFrmCaixa::cbxOrdemChange() { m_filtro->defineOrdem(std::max(0, cbxOrdem->currentIndex())); }

void TFrmCaixa::atualizaDestaques()
{
    if (CmbConsulta->currentIndex() >= 0 && CmbConsulta->currentText() != zv::caixa::todos())
        DestacaControle(CmbConsulta);
    else
        DestacaControle(CmbConsulta, true);
    for (QComboBox* c : {cbxFormaPag, cbxTipo, cbxTurno, cbxCategoria, cbxOrdem})
        DestacaControle(c, c->currentIndex() <= 0);
    for (QLineEdit* e : {edtbuscaRecibo, edtBuscaLancto, edtBuscaDestinatario, edtbuscaValor})
        DestacaControle(e, e->text().isEmpty());
}

void TFrmCaixa::BtnFornecedorClick()
{
    // The first pair of brackets fetches the replaceable function and the second runs it. Writing
    // the name raises textChanged, which applies the search; with nobody chosen the field keeps
    // its text.
    if (const auto nome = buscaNomePessoa()())
        edtBuscaDestinatario->setText(*nome);
}

void TFrmCaixa::ProcuraLancamentosClick()
{
    const auto numero = pedeTexto()(this, QStringLiteral("Pesquisar número de lançamento"),
                                    QStringLiteral("Entre com o número do lançamento para pesquisa!"));
    if (!numero || numero->isEmpty())
        return;
    // Looks only through the rows now shown, in their order, and stops at the first whose number
    // is exactly the typed text: "15" does not stop at "150". Without a match the selection stays
    // where it was.
    for (int linha = 0; linha < m_filtro->rowCount(); ++linha) {
        const QModelIndex i = m_filtro->index(linha, TModeloLancamentosCaixa::Lancamento);
        if (i.data().toString() == *numero) {
            // Keeps the current column; with no current cell that is -1, raised to 0.
            DBGrid1->setCurrentIndex(m_filtro->index(linha, std::max(0, DBGrid1->currentIndex().column())));
            DBGrid1->scrollTo(i);
            return;
        }
    }
}

void TFrmCaixa::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    TFrmMdCadastro::DBGrid1DrawColumnCell(opcao, indice);
    // Read from the row's type column whichever cell is being drawn, so the whole line gets one
    // colour. This follows the base's call, whose settings would otherwise replace it.
    const QString tipo = indice.siblingAtColumn(TModeloLancamentosCaixa::Tipo).data().toString();
    if (tipo == QLatin1String("C"))
        opcao.palette.setColor(QPalette::Text, QColor(0, 128, 0));
    else if (tipo == QLatin1String("D"))
        opcao.palette.setColor(QPalette::Text, Qt::red);
}

// --- Pages and buttons ---

QWidget* TFrmCaixa::paginaAtual() const { return PgCtrolMdCadastro->currentWidget(); }

// Gives the permission code of a page. The list page has none, and an empty result means that no
// right is checked for it; BtnMdNovoClick also uses the code to recognise the two entry pages.
QString TFrmCaixa::tagPagina(QWidget* pagina) const
{
    if (pagina == TbsCaixa)
        return QStringLiteral("833");
    if (pagina == TBSheetMdCadastroDados)
        return QStringLiteral("834");
    if (pagina == TBSheetMdCdRelatorio)
        return QStringLiteral("835");
    if (pagina == TbsImprota)
        return QStringLiteral("836");
    return {};
}

// Checks the right to see the page, drops an edit left open on the previous one, lets the base act
// and then sets the buttons for the new page. The hook comes last and finds them settled.
void TFrmCaixa::PgCtrolMdCadastroChange()
{
    // Sending the user back below changes the tab again and calls this method from within itself;
    // the flag makes that inner call return at once.
    if (m_mudandoPagina)
        return;
    QWidget* pagina = paginaAtual();
    const QString tag = tagPagina(pagina);
    // Without the right to view, the list page is shown again and the rest is skipped.
    if (!tag.isEmpty() && VerificaPermissao(tag, QStringLiteral("V")) != QLatin1String("S")) {
        m_mudandoPagina = true;
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
        m_mudandoPagina = false;
        m_ultimaPagina = TBSheetMdCadastroConsulta;
        return;
    }
    // What was being typed on the page left is dropped with its fields.
    if (editando() && (m_ultimaPagina == TBSheetMdCadastroDados || m_ultimaPagina == TBSheetMdCdRelatorio)
        && ganchos.habilitaCampos)
        ganchos.habilitaCampos(m_ultimaPagina, false);
    // Must come after the test above, which asks whether an edit was still open, and before the
    // base and the hook run for the new page.
    Status = Padrao;
    m_ultimaPagina = pagina;
    TFrmMdCadastro::PgCtrolMdCadastroChange();

    // Off for every page and on again only for the list page, after its entries have been read
    // afresh.
    habilitaResumos(*this, false);
    if (pagina == TBSheetMdCadastroConsulta) {
        ConsultaLancamentos();
        habilitaResumos(*this, true);
    }

    // The list page and "Saldos do Cofre" can be browsed; the two entry pages offer Novo.
    // "Fechamento Diário" is neither, so it gets no navigation and no Novo.
    const bool lista = pagina == TBSheetMdCadastroConsulta || pagina == TbsCaixa;
    const bool entrada = pagina == TBSheetMdCadastroDados || pagina == TBSheetMdCdRelatorio;
    BtnMdNovo->setEnabled(entrada);
    for (QPushButton* b : {BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdCancelar})
        b->setEnabled(false);
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior, BtnMdUltimo})
        b->setEnabled(lista);
    if (entrada)
        BtnMdImprimir->setEnabled(false);
    if (entrada)
        DesabilitaCampos();
    if (ganchos.paginaAtivada)
        ganchos.paginaAtivada(pagina);
}

void TFrmCaixa::TBSheetMdCadastroConsultaEnter()
{
    TFrmMdCadastro::TBSheetMdCadastroConsultaEnter();
    BtnMdImprimir->setEnabled(true);
    // Skipped when the date is locked for a restricted operator, and when the focus is already in
    // the field or one of its parts, so typing there is not disturbed.
    if (DtInicial->isEnabled() && !DtInicial->hasFocus() && !DtInicial->isAncestorOf(focusWidget()))
        DtInicial->setFocus();
}

void TFrmCaixa::TBSheetMdCadastroDadosEnter()
{
    TFrmMdCadastro::TBSheetMdCadastroDadosEnter();
    BtnMdImprimir->setEnabled(true);
}

// The safe-entries page keeps the buttons its page change set.
void TFrmCaixa::TBSheetMdCdRelatorioEnter() {}

void TFrmCaixa::FormActivate()
{
    if (paginaAtual() == TBSheetMdCadastroConsulta && DtInicial->isEnabled())
        DtInicial->setFocus();
}

// "Saldos do Cofre" moves through its own hook; on the list page the step is taken in the searched
// and sorted view. Other pages and an empty list ignore it.
void TFrmCaixa::navega(GanchosPaginasCaixa::Navegacao passo)
{
    QWidget* pagina = paginaAtual();
    if (pagina == TbsCaixa) {
        if (ganchos.navega)
            ganchos.navega(passo);
        return;
    }
    if (pagina != TBSheetMdCadastroConsulta || m_filtro->rowCount() == 0)
        return;
    using N = GanchosPaginasCaixa::Navegacao;
    // With no current row the step counts from row 0.
    const int atual = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    int linha = 0;
    switch (passo) {
    case N::Primeiro:
        linha = 0;
        break;
    case N::Anterior:
        linha = atual - 1;
        break;
    case N::Proximo:
        linha = atual + 1;
        break;
    case N::Ultimo:
        linha = m_filtro->rowCount() - 1;
        break;
    }
    // Stops at both ends: Anterior on row 0 gives -1 and stays at 0, and Proximo on the last of
    // ten rows gives 10 and stays at 9. The empty list was turned away above, so the upper limit
    // is at least 0.
    linha = std::clamp(linha, 0, m_filtro->rowCount() - 1);
    const QModelIndex i = m_filtro->index(linha, std::max(0, DBGrid1->currentIndex().column()));
    DBGrid1->setCurrentIndex(i);
    DBGrid1->scrollTo(i);
}

// Does nothing on purpose of the base's call: the entry pages' fields are switched by the versions
// without an argument, through the hook.
void TFrmCaixa::HabilitaCampos(bool habilita) { Q_UNUSED(habilita); }

// The red frames follow their controls when the list page is laid out again.
bool TFrmCaixa::eventFilter(QObject* alvo, QEvent* e)
{
    // Put off until the event loop runs again, when the layout has given the controls their final
    // places; the event itself still goes on to the base.
    if (alvo == TBSheetMdCadastroConsulta && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        QTimer::singleShot(0, this, zv::guardado(this, [this] { atualizaDestaques(); }));
    return TFrmMdCadastro::eventFilter(alvo, e);
}

// Acts on the current page and only on the two entry pages, whose fields belong to the code behind
// the hook.
void TFrmCaixa::HabilitaCampos()
{
    QWidget* pagina = paginaAtual();
    if ((pagina == TBSheetMdCadastroDados || pagina == TBSheetMdCdRelatorio) && ganchos.habilitaCampos)
        ganchos.habilitaCampos(pagina, true);
}

void TFrmCaixa::DesabilitaCampos()
{
    QWidget* pagina = paginaAtual();
    if ((pagina == TBSheetMdCadastroDados || pagina == TBSheetMdCdRelatorio) && ganchos.habilitaCampos)
        ganchos.habilitaCampos(pagina, false);
}

// Opens an entry on one of the two entry pages, if the user has the right "N" for that page. While
// it is open only Salvar and Cancelar, among the buttons handled here, can be used.
void TFrmCaixa::BtnMdNovoClick()
{
    const QString tag = tagPagina(paginaAtual());
    if (tag != QLatin1String("834") && tag != QLatin1String("835"))
        return;
    if (VerificaPermissao(tag, QStringLiteral("N")) != QLatin1String("S"))
        return;
    // Makes editando() hold, which BtnMdSalvarClick requires before it passes the page on for
    // saving.
    Status = Novo;
    HabilitaCampos();
    for (QPushButton* b : {BtnMdImprimir, BtnMdNovo, BtnMdAlterar, BtnMdExcluir, BtnMdPrimeiro, BtnMdProximo,
                           BtnMdAnterior, BtnMdUltimo})
        b->setEnabled(false);
    BtnMdSalvar->setEnabled(true);
    BtnMdCancelar->setEnabled(true);
}

// Returns an entry page to rest, with its fields locked and Novo available. BtnMdSalvarClick,
// BtnMdAlterarClick and BtnMdExcluirClick also end here when there is nothing for them to do.
void TFrmCaixa::BtnMdCancelarClick()
{
    DesabilitaCampos();
    Status = Padrao;
    for (QPushButton* b : {BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdCancelar, BtnMdPrimeiro, BtnMdProximo,
                           BtnMdAnterior, BtnMdUltimo})
        b->setEnabled(false);
    BtnMdNovo->setEnabled(true);
    // Of all the pages, only "Lançamentos no Cofre" can print after a cancel.
    BtnMdImprimir->setEnabled(paginaAtual() == TBSheetMdCdRelatorio);
}

void TFrmCaixa::BtnMdSalvarClick()
{
    BtnMdImprimir->setEnabled(false);
    QWidget* pagina = paginaAtual();
    // Saving belongs to the page: once its hook has run, the method leaves the buttons and status
    // to it. With no open entry or no hook the screen just returns to rest.
    if (editando() && (pagina == TBSheetMdCadastroDados || pagina == TBSheetMdCdRelatorio) && ganchos.salva) {
        ganchos.salva(pagina);
        return;
    }
    BtnMdCancelarClick();
}

// The screen changes and deletes no cash row: both stay off; a call only checks the right.
void TFrmCaixa::BtnMdAlterarClick()
{
    VerificaPermissao(QStringLiteral("32"), QStringLiteral("A"));
    BtnMdCancelarClick();
}

void TFrmCaixa::BtnMdExcluirClick()
{
    VerificaPermissao(QStringLiteral("32"), QStringLiteral("E"));
    BtnMdCancelarClick();
}

void TFrmCaixa::BtnMdImprimirClick() { executaImpressao(ganchos.imprime, BtnMdImprimir); }

// Shared by Imprimir and the two summaries. Without a hook nothing happens and the button keeps
// its state.
void TFrmCaixa::executaImpressao(const std::function<void()>& acao, QPushButton* botao)
{
    if (!acao)
        return;
    // The button stays off while its print runs, and comes back whatever happens.
    botao->setEnabled(false);
    try {
        acao();
    } catch (...) {
        // The exception is passed on after the button is restored, so the caller still learns of
        // the failure.
        botao->setEnabled(true);
        throw;
    }
    botao->setEnabled(true);
}

void TFrmCaixa::Help1Click() { AbreAjuda(52); }

#include "moc_FrmCaixa.cpp"
