/*
 * Runs the screen that records goods leaving the store, from the choice of kind to the call that
 * saves. The lines and totals live in `itens`; mostraItens writes them to the widgets and leTotais
 * reads back what the clerk typed, so the second must run before typed totals are used. FormCreate
 * copies the settings and calls reiniciaTipo, the common reset behind every change of kind and
 * every cancel. Keys and focus changes reach their handlers through eventFilter. BtnConfirmarClick
 * checks the fields, takes kinds 0 and 1 through a payment and sends the others straight to
 * saving; both payment and saving are functions registered from outside.
 */
#include "sales/saida/FrmSaidas.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/CodigoOperador.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaDados.h"
#include "sales/saida/RegrasSaida.h"
#include "sales/liberacao/PermissaoVenda.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/shell/Principal.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFocusEvent>
#include <tuple>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>

namespace zv::vendas {

namespace {

// The holder is created on the first call, so a registration made during static initialisation of
// another unit still finds it built. It starts with nothing registered, which is why callers test
// it before use.
FabricaPagamento& fabricaPagamentoRegistrada()
{
    static FabricaPagamento f;
    return f;
}
GravacaoSaida& gravacaoRegistrada()
{
    static GravacaoSaida g;
    return g;
}

QLineEdit* campoNumero(const char* nome, const QString& texto, QWidget* pai, int largura = 90)
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(largura);
    AplicaFiltro(e, Filtro::SoNumero);
    return e;
}

} // namespace

// A later registration replaces the earlier one, for all instances of the screen. It has to be
// made before a sale of kind 0 or 1 is confirmed: with no factory, BtnConfirmarClick warns and
// stops before any payment is shown.
void defineFabricaPagamento(FabricaPagamento fabrica) { fabricaPagamentoRegistrada() = std::move(fabrica); }
const FabricaPagamento& fabricaPagamento() { return fabricaPagamentoRegistrada(); }
void defineGravacaoSaida(GravacaoSaida gravacao) { gravacaoRegistrada() = std::move(gravacao); }
const GravacaoSaida& gravacaoSaida() { return gravacaoRegistrada(); }

// Returns the function by reference, so a caller can put another one in its place, and the
// replacement serves all instances. An empty result means that nobody was chosen; otherwise the
// pair is code first, name second.
TFrmSaidas::ConsultaPessoa& TFrmSaidas::consultaPessoa()
{
    static ConsultaPessoa f = [](const QString& tipo, QWidget* dono) -> std::optional<QPair<QString, QString>> {
        // Has to stay a named local: it lives until the lambda returns and so covers the whole
        // time the dialog is open.
        zv::SemEnterParaTab semTab;
        const auto d = zv::cadprodutos::ConsultaDados(tipo, dono);
        if (!d)
            return std::nullopt;
        return qMakePair(d->codigo, d->nome);
    };
    return f;
}

TFrmSaidas::BuscaProduto& TFrmSaidas::buscaProduto()
{
    static BuscaProduto f = [](const QString& cdOperador) {
        zv::SemEnterParaTab semTab;
        return TBuscaObjeto::BuscaProduto(cdOperador);
    };
    return f;
}

TFrmSaidas::PedeTexto& TFrmSaidas::pedeTexto()
{
    static PedeTexto f = zv::pedeTextoNaTela;
    return f;
}

TFrmSaidas::ExecutaDialogo& TFrmSaidas::executaDialogo()
{
    static ExecutaDialogo f = [](QDialog* d) { return d->exec(); };
    return f;
}

// montaComponentes must come first, because ligaComponentes installs filters and connects signals
// on widgets that are created there.
TFrmSaidas::TFrmSaidas(QWidget* parent)
    : TFrmMdMovimento(parent)
{
    setObjectName(QStringLiteral("FrmSaidas"));
    setWindowTitle(QStringLiteral("Saída de Produtos"));
    montaComponentes();
    ligaComponentes();
}

TFrmSaidas::~TFrmSaidas() = default;

// Reshapes the panels the base form has already built. PnlCabecalho, PnlProduto and PnlTotais must
// exist with grid layouts, as their pointers are used directly; the captions looked up by name may
// be missing and are then left alone.
void TFrmSaidas::montaComponentes()
{
    auto* cabecalho = findChild<QFrame*>(QStringLiteral("PnlCabecalho"));
    auto* gc = qobject_cast<QGridLayout*>(cabecalho->layout());
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblCliente")))
        l->setText(QStringLiteral("Vendedor"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblLancto")))
        l->setText(QStringLiteral("Lançamento"));
    EdtLancto->setToolTip(QStringLiteral("Numero do lançamento ou orçamento"));
    AplicaFiltro(EdtLancto, Filtro::SoDigito);
    Label8 = RotuloCampo(cabecalho, "Label8", QStringLiteral("Remetente / Destinatário"));
    EdtCdCliente = new QLineEdit(cabecalho);
    EdtCdCliente->setObjectName(QStringLiteral("EdtCdCliente"));
    EdtCdCliente->setMaximumWidth(90);
    EdtCdCliente->setToolTip(QStringLiteral("Pressione * para pesquisar um Remetente / Destinatário"));
    AplicaFiltro(EdtCdCliente, Filtro::SoDigito);
    EdtCliente = new QLineEdit(cabecalho);
    EdtCliente->setObjectName(QStringLiteral("EdtCliente"));
    fixaCampo(EdtCliente, Qt::NoFocus);
    gc->addWidget(Label8, 4, 0, 1, 3);
    gc->addWidget(EdtCdCliente, 5, 0);
    gc->addWidget(EdtCliente, 5, 1, 1, 3);
    StaticText10 = RotuloCampo(cabecalho, "StaticText10", QStringLiteral("Centro de Custo"));
    cbxCentroCusto = new QComboBox(cabecalho);
    cbxCentroCusto->setObjectName(QStringLiteral("cbxCentroCusto"));
    gc->addWidget(StaticText10, 6, 0);
    gc->addWidget(cbxCentroCusto, 6, 1, 1, 2);
    // BtnConfirmarClick demands a cost centre only while this combo is visible, so hiding it also
    // switches that demand off. reiniciaTipo fills the list and hides the pair again at each
    // reset.
    StaticText10->hide();
    cbxCentroCusto->hide();
    ckbDevolucao = new QCheckBox(QStringLiteral("O próprio fornecedor emitiu a nota fiscal."), cabecalho);
    ckbDevolucao->setObjectName(QStringLiteral("ckbDevolucao"));
    ckbDevolucao->setToolTip(QStringLiteral("Quando o próprio fornecedor emitir a nota de devolução, marcar essa opção "
                                            "para alterar o pedido e o estoque."));
    // reiniciaTipo shows it for kind 7 only.
    ckbDevolucao->hide();
    gc->addWidget(ckbDevolucao, 4, 4);
    BtnLocalizar = new QPushButton(QStringLiteral("Localizar pelo apelido"), cabecalho);
    BtnLocalizar->setObjectName(QStringLiteral("BtnLocalizar"));
    BtnLocalizar->hide();
    gc->addWidget(BtnLocalizar, 5, 4);
    EdtChave = new QLineEdit(cabecalho);
    EdtChave->setObjectName(QStringLiteral("EdtChave"));
    EdtChave->hide();
    RgTipo->setTitle(QStringLiteral("Opções"));
    QStringList tipos;
    // The position in TiposSaida gives each option its number. The kind tests in this class (0, 1,
    // up to 5, up to 6, 7) depend on that order, so an entry inserted in the middle would shift
    // their meaning.
    for (const TipoSaida& t : TiposSaida)
        tipos << QString::fromUtf8(t.caption);
    defineItensTipo(tipos);
    // Two columns of four.
    {
        QList<QAbstractButton*> botoes;
        for (int i = 0; i < tipos.size(); ++i)
            botoes << RgTipo->findChild<QAbstractButton*>(QStringLiteral("RgTipoItem%1").arg(i));
        // A widget accepts a new layout only once the old one is gone. Deleting the layout does
        // not delete the buttons, which belong to RgTipo and were collected beforehand. The grid
        // fills downwards: button 5 goes to row 1, column 1.
        delete RgTipo->layout();
        auto* g = new QGridLayout(RgTipo);
        for (int i = 0; i < botoes.size(); ++i)
            g->addWidget(botoes[i], i % 4, i / 4);
    }

    auto* produto = findChild<QFrame*>(QStringLiteral("PnlProduto"));
    auto* gp = qobject_cast<QGridLayout*>(produto->layout());
    // The base form's code combo gives up its place in column 0 to EdtCodigo, which accepts typed
    // and scanned codes.
    CbxCdDescricao->hide();
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblCodigo")))
        l->hide();
    EdtCodigo = new QLineEdit(produto);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setMaxLength(20);
    EdtCodigo->setMaximumWidth(150);
    EdtCodigo->setToolTip(QStringLiteral("Código, código de barras ou etiqueta de balança (* pesquisa)"));
    auto* lblCod = RotuloCampo(produto, "LblEdtCodigo", QStringLiteral("Código"));
    lblCod->setBuddy(EdtCodigo);
    gp->addWidget(lblCod, 0, 0);
    gp->addWidget(EdtCodigo, 1, 0);
    CbxDescricao->setEditable(false);
    DBLookupComboBox1 = new QComboBox(produto);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->hide();
    EdtPreco = campoNumero("EdtPreco", QStringLiteral("0,00"), produto);
    EdtDescUnit = campoNumero("EdtDescUnit", QStringLiteral("0,00"), produto, 70);
    EdtComissao = campoNumero("EdtComissao", QStringLiteral("0,00"), produto, 70);
    // The item's price, the discount typed on it (a rate worked into the price) and the seller's
    // commission rate.
    ligaNumeroAColuna(EdtPreco, TipoNumero::Preco, QStringLiteral("IteLcto"), QStringLiteral("vlUnitario"));
    ligaNumeroAColuna(EdtDescUnit, TipoNumero::Taxa, QStringLiteral("Orcamento"), QStringLiteral("nrDesconto"), 3);
    ligaNumeroAColuna(EdtComissao, TipoNumero::Taxa, QStringLiteral("Pessoa"), QStringLiteral("vlComissao"), 2, 5);
    // Locked from the start; FormCreate unlocks all three when dsMudaPreco is "S".
    for (QLineEdit* e : {EdtPreco, EdtDescUnit, EdtComissao})
        travaTexto(e, true);
    CbLote = new QComboBox(produto);
    CbLote->setObjectName(QStringLiteral("CbLote"));
    CbLote->setMinimumWidth(200);
    Label12 = RotuloCampo(produto, "Label12", QStringLiteral("Lote     |     Validade     |     Qtd"));
    // Label and field share a column, and the counter moves on only after the field is placed:
    // price takes 3, discount 4, commission 5, which leaves 6 for the lot.
    int coluna = 3;
    // The casts to QWidget* give the three tuples one type; without them the braced list could not
    // be deduced.
    for (auto [nome, texto, campo] : {std::tuple{"LblPreco", QStringLiteral("Preço"), static_cast<QWidget*>(EdtPreco)},
                                      std::tuple{"LblDescUnit", QStringLiteral("Desc. %"), static_cast<QWidget*>(EdtDescUnit)},
                                      std::tuple{"LblComissao", QStringLiteral("Comissão %"), static_cast<QWidget*>(EdtComissao)}}) {
        auto* l = RotuloCampo(produto, nome, texto);
        l->setBuddy(campo);
        gp->addWidget(l, 0, coluna);
        gp->addWidget(campo, 1, coluna++);
    }
    gp->addWidget(Label12, 0, coluna);
    gp->addWidget(CbLote, 1, coluna);
    // FormCreate decides whether the lot is shown, from habilitaLoteValidade.
    Label12->hide();
    CbLote->hide();
    LblUnd = RotuloCampo(produto, "LblUnd", QStringLiteral("___"));
    LblFabricante = RotuloCampo(produto, "LblFabricante", QStringLiteral("___"));
    LblFlagQtd = RotuloCampo(produto, "LblFlagQtd", {});
    LblFlagQtd->hide();
    gp->addWidget(RotuloCampo(produto, "LblUnidade", QStringLiteral("Unidade:")), 2, 0);
    gp->addWidget(LblUnd, 2, 1);
    gp->addWidget(LblFabricante, 2, 2, 1, 3);

    auto* totais = findChild<QFrame*>(QStringLiteral("PnlTotais"));
    auto* gt = qobject_cast<QGridLayout*>(totais->layout());
    EdtSubTotal = campoNumero("EdtSubTotal", QStringLiteral("0,00"), totais, 140);
    fixaCampo(EdtSubTotal, Qt::NoFocus);
    auto* lblSub = RotuloCampo(totais, "LblSubTotal", QStringLiteral("Sub Total"));
    gt->addWidget(lblSub, 0, 8);
    gt->addWidget(EdtSubTotal, 1, 8);
    LblRecebimento = RotuloCampo(totais, "LblRecebimento", QStringLiteral("0,00"));
    gt->addWidget(RotuloCampo(totais, "LblRecebimentoTitulo", QStringLiteral("Recebido")), 0, 9);
    gt->addWidget(LblRecebimento, 1, 9);
    // The sale's discount percentage (five decimals, as the total's exit works it out) and the total
    // the clerk may type in its place: read by the one reader of typed numbers when left.
    ligaNumeroAColuna(EdtDesconto, TipoNumero::Taxa, QStringLiteral("Orcamento"), QStringLiteral("nrDesconto"), 5, 12);
    ligaNumeroAColuna(EdtTotal, TipoNumero::Valor, QStringLiteral("Lancto"), QStringLiteral("vlValor"));
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(BtnAvista), static_cast<QAbstractButton*>(BtnCartao),
                               static_cast<QAbstractButton*>(BtnCheque), static_cast<QAbstractButton*>(BtnAprazo)})
        b->hide();
    SBF5 = new QToolButton(totais);
    SBF5->setObjectName(QStringLiteral("SBF5"));
    SBF5->setText(QStringLiteral("F5"));
    SBF5->setToolTip(QStringLiteral("Atualiza"));
    gt->addWidget(SBF5, 1, 0);

    // The titles must stay in the order of the Col constants, because mostraItens copies field c
    // of a line into column c. There are seventeen, the last one blank, and three are hidden
    // below.
    defineColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantd"), QStringLiteral("P.Venda"),
                   QStringLiteral("Total"), QStringLiteral("Comissão"), QStringLiteral("Composto"), QStringLiteral("Lote"),
                   QStringLiteral("Validade"), QStringLiteral("PrecoBruto"), QStringLiteral("CFOP"),
                   QStringLiteral("A_P.Venda"), QStringLiteral("A_PrecoBruto"), QStringLiteral("Compra"),
                   QStringLiteral("Aquisicao"), QStringLiteral("Custo Venda"), QString()});
    // Fourteen columns shown.
    for (int c : {ColAPVenda, ColAPrecoBruto, ColTipo})
        SgDados->setColumnHidden(c, true);
    SgDados->setColumnWidth(ColDescricao, 260);
    setTabOrder(EdtCodigo, CbxDescricao);
    setTabOrder(CbxDescricao, EdtQtd);
    setTabOrder(EdtQtd, EdtPreco);
    setTabOrder(EdtPreco, EdtDescUnit);
    setTabOrder(EdtDescUnit, EdtComissao);
}

// Fields whose exit or special keys matter get this form as event filter; a new field with such a
// handler must be added to the list as well as to eventFilter.
void TFrmSaidas::ligaComponentes()
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdtLancto, EdtCdCliente, EdtCodigo, EdtPreco, EdtDescUnit, EdtComissao,
                                                      EdtDesconto, EdtTotal, CbxDescricao})
        w->installEventFilter(this);
    // clicked is emitted for a user's click but not for setChecked, so code that selects a kind
    // has to run the reset itself, as FormCreate does.
    for (int i = 0; i < int(std::size(TiposSaida)); ++i)
        if (auto* b = RgTipo->findChild<QAbstractButton*>(QStringLiteral("RgTipoItem%1").arg(i)))
            connect(b, &QAbstractButton::clicked, this, zv::guardado(this, [this] { RgTipoClick(); }));
    connect(BtnLocalizar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnLocalizarClick(); }));
    connect(SBF5, &QToolButton::clicked, this, zv::guardado(this, [this] { SBF5Click(); }));
    // The screen's pop-up menu: F5 reloads the product list, F1 opens the help.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto* f5 = PopupMenu1->addAction(QStringLiteral("Atualiza"));
    f5->setObjectName(QStringLiteral("F51"));
    f5->setShortcut(QKeySequence(Qt::Key_F5));
    auto* ajuda = PopupMenu1->addAction(QStringLiteral("Ajuda..."));
    ajuda->setObjectName(QStringLiteral("Help1"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    for (QAction* a : {f5, ajuda}) {
        // The shortcut works only while the focus is in the widget that owns the action or in one
        // of its children. That is why the actions are added to the form as well as to the menu,
        // which is closed most of the time.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    connect(f5, &QAction::triggered, this, zv::guardado(this, [this] { SBF5Click(); }));
    // Calls each registered help function in turn; with none registered, F1 does nothing.
    connect(ajuda, &QAction::triggered, this, zv::guardado(this, [] {
                for (const auto& abre : TFrmMdCadastro::ajudas().funcoes())
                    abre(34);
            }));
    connect(SgDados, &QTableWidget::cellDoubleClicked, this,
            zv::guardado(this, [this](int linha, int) { SgDadosDblClick(linha); }));
    // activated is emitted only for a user's choice. The row number is carried over as it is, so
    // both combos must hold the same products in the same order.
    connect(DBLookupComboBox1, &QComboBox::activated, this, zv::guardado(this, [this](int i) {
                CbxDescricao->setCurrentIndex(i);
                CbxDescricaoChange();
            }));
}

// The settings go into `itens` before reiniciaTipo, which empties the lines and draws the screen.
// They are set here and not in the reset, so itens.limpa must leave them in place.
void TFrmSaidas::FormCreate()
{
    TFrmMdMovimento::FormCreate();
    DtLancto->setEnabled(false);
    const TEstadoLogin& e = EstadoLogin();
    // Text that is not a number becomes 0 here, with no warning.
    custoFixoVariavel = e.Configuracao(QStringLiteral("NrCustoFixo")).toDouble();
    lancamentoDeOS = false;
    // An empty setting counts as "N".
    itens.descontoOs = e.DescontoOs.trimmed().isEmpty() ? QStringLiteral("N") : e.DescontoOs.trimmed();
    itens.base = QStringLiteral("1");
    itens.casasPreco = zv::casas::preco();
    itens.casasQtd = zv::casas::quantidade();
    itens.ocultaDescontoDanfe = e.ocultaDescontoDanfe.trimmed().isEmpty() ? QStringLiteral("0") : e.ocultaDescontoDanfe.trimmed();
    if (e.dsMudaPreco == QLatin1String("S"))
        for (QLineEdit* c : {EdtPreco, EdtDescUnit, EdtComissao})
            travaTexto(c, false);
    // The default is the reverse of the price lock above: only "N" closes the product list, so an
    // empty setting leaves it open, whereas prices stay locked unless the setting is "S".
    CbxDescricao->setEnabled(e.dsEscolheProduto != QLatin1String("N"));
    Label12->setVisible(e.habilitaLoteValidade);
    CbLote->setVisible(e.habilitaLoteValidade);
    EdtOperador->setText(codigoUsuarioVisivel());
    itens.tabela = QStringLiteral("V");
    // Opens the commission even where dsMudaPreco keeps the price and the discount locked.
    if (e.ramoAtividade == QLatin1String("D"))
        travaTexto(EdtComissao, false);
    // The salesman lists are read by the kind's reset below.
    CbxCdNome->setEnabled(false);
    CbxNome->setEnabled(false);
    // The same five fields are tested by camposObrigatorios; the two lists must change together,
    // or a field would be marked without being demanded.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtLancto, EdtCdCliente, EdtCliente, EdtComissao, CbxNome})
        MarcaObrigatorio(w);
    // The kind is selected first because reiniciaTipo reads it to decide which fields to open.
    defineRgTipoIndice(0);
    reiniciaTipo();
    // The product list is there from the opening: a pre-sale loaded first is followed by typed items.
    CarregaProdutos();
}

// Row i of m_vendedores, of the code combo and of the name combo is the same salesman, and
// preencheVendedor relies on it. Sorting or filtering one of them alone would pair a name with
// another person's commission.
void TFrmSaidas::CarregaVendedores()
{
    m_vendedores = loja::vendedores();
    // Emptying and filling a combo moves its current row; the blockers keep those steps from
    // reaching slots as if the clerk had chosen someone.
    const QSignalBlocker b1(CbxCdNome), b2(CbxNome);
    CbxCdNome->clear();
    CbxNome->clear();
    for (const loja::Vendedor& v : m_vendedores) {
        CbxCdNome->addItem(QString::number(v.cdPessoa));
        CbxNome->addItem(v.nmPessoa);
    }
    // The first item added to an empty combo can become the current one. Going back to -1 leaves
    // the salesman unchosen, so camposObrigatorios still asks for one.
    CbxCdNome->setCurrentIndex(-1);
    CbxNome->setCurrentIndex(-1);
    CbxNome->clearEditText();
}

void TFrmSaidas::FormClose()
{
    // Whatever closes the screen (Sair, the close box), the pre-sale it holds is free again.
    if (prevendaMarcada > 0)
        DesbloqueiaAlteracaoPreVenda(prevendaMarcada);
    TFrmMdMovimento::FormClose();
}

void TFrmSaidas::aviso(const QString& texto, const QString& titulo)
{
    zv::SemEnterParaTab semTab;
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, texto, titulo);
}

// Two switches are involved: reiniciaTipo disables the field for kinds above 1, and its text is
// locked at every reset until the confirmation of kind 1 unlocks it. Only with both open does the
// discount count as the clerk's own and go through the authorisation test.
bool TFrmSaidas::descontoEditavel() const { return EdtDesconto->isEnabled() && !EdtDesconto->isReadOnly(); }

// Redraws everything from `itens`, so a total or discount typed but not yet read by leTotais is
// overwritten here.
void TFrmSaidas::mostraItens()
{
    QSignalBlocker bloqueio(SgDados);
    // Row 0 is left alone, the lines start at row 1 and one blank row follows. Three lines make
    // five rows: data in 1 to 3, blank in 4.
    DefineLinhasGrid(SgDados, itens.linhas.size() + 2);
    for (int i = 0; i < itens.linhas.size(); ++i)
        for (int c = 0; c < ColunasDaGrade; ++c)
            DefineCelulaGrid(SgDados, c, i + 1, itens.linhas[i][c]);
    // After a line is removed, the row that is now the blank one may still hold the text of an old
    // line.
    for (int c = 0; c < ColunasDaGrade; ++c)
        DefineCelulaGrid(SgDados, c, itens.linhas.size() + 1, QString());
    EdtSubTotal->setText(itens.subTotal);
    EdtTotal->setText(itens.total);
    EdtDesconto->setText(itens.desconto);
    LblTroco->setText(itens.troco);
}

void TFrmSaidas::leTotais()
{
    itens.total = EdtTotal->text();
    itens.desconto = EdtDesconto->text();
    itens.subTotal = EdtSubTotal->text();
}

// Brings the screen to the empty state of the selected kind. The common clearing, including the
// release of a held pre-sale, comes before the kind is read; only then are fields opened or
// closed. For kinds above 1 it also asks a question, so a caller must expect a modal dialog in the
// middle.
void TFrmSaidas::reiniciaTipo()
{
    logEvento.reset();
    // The payment is told to discard before the pointer is dropped, while the object still exists
    // to do it.
    if (pagamentoAtual)
        pagamentoAtual->descarta();
    pagamentoAtual.reset();
    vLancamento.clear();
    Opcao.clear();
    prevendaCarregada = 0;
    copiaPrevenda.clear();
    EdtCdCodigo->clear();
    EdtCodigo->clear();
    travaTexto(EdtDesconto, true);
    travaTexto(EdtTotal, true);
    LblUnd->setText(QStringLiteral("___"));
    LblFabricante->setText(QStringLiteral("___"));
    lancamentoDeOS = false;
    listaDeProdutosCompostos.clear();
    itens.limpa();
    CbxNome->setCurrentIndex(-1);
    CbxCdNome->setCurrentIndex(-1);
    EdtCliente->clear();
    EdtCdCliente->clear();
    EdtQtd->setText(QStringLiteral("0,00"));
    EdtDescUnit->setText(QStringLiteral("0,00"));
    EdtPreco->setText(QStringLiteral("0,00"));
    EdtComissao->setText(QStringLiteral("0,00"));
    DtLancto->setDate(zv::db::Relogio::dataExecucao());
    EdtChave->clear();
    mostraItens();
    // The pre-sale this screen held is free again, whatever the new kind.
    if (prevendaMarcada > 0)
        DesbloqueiaAlteracaoPreVenda(prevendaMarcada);
    const int t = tipo();
    // Kind 0 starts from an existing pre-sale: the clerk types its number, and the customer field
    // stays closed because the load supplies the customer.
    if (t == 0) {
        EdtCdCliente->setEnabled(false);
        pintaSomenteLeitura(EdtCdCliente, true);
        liberaCampo(EdtLancto, Qt::StrongFocus);
        EdtLancto->setEnabled(true);
        EdtLancto->clear();
        EdtLancto->setFocus();
    } else {
        // The customer comes from the look-up ("*") only: a code typed over it would be saved
        // while the name shown is another person's.
        EdtCdCliente->setEnabled(true);
        // Read-only and not disabled: the field must still take the focus and the "*" key for
        // eventFilter to open the look-up.
        EdtCdCliente->setReadOnly(true);
        pintaSomenteLeitura(EdtCdCliente, false);
        CbxNome->setEnabled(true);
        MostraProximoLancamento();
        fixaCampo(EdtLancto, Qt::NoFocus);
        EdtCdCliente->setFocus();
    }
    // A salesman registered or dismissed meanwhile is offered as the kind changes.
    if (t <= 5)
        CarregaVendedores();
    // The customer chosen is looked up by its code (EdtCdClienteEnter): no whole list is read.
    m_tipoPessoas = t;
    // Kinds 0 and 1 are the ones that go through payment and may carry a discount. The others get
    // discount and change set back to zero.
    if (t <= 1) {
        EdtDesconto->setEnabled(true);
        itens.base = QStringLiteral("1");
    } else {
        EdtDesconto->setEnabled(false);
        itens.desconto = QStringLiteral("0,00000");
        itens.troco = QStringLiteral("0,00");
        zv::SemEnterParaTab semTab;
        // "Yes" gives base "0", the cost price; "no" gives "1", the value kinds 0 and 1 use. The
        // answer lasts until the next reset, which asks again.
        itens.base = zv::mensagens().pergunta(QStringLiteral("Saída pelo preço de custo?")) ? QStringLiteral("0")
                                                                                            : QStringLiteral("1");
        // The lines were drawn before these texts changed, so the screen has to be drawn again.
        mostraItens();
    }
    cbxCentroCusto->hide();
    StaticText10->hide();
    ckbDevolucao->setVisible(t == 7);
    // A tick left on the box would otherwise survive, unseen, into another kind.
    if (t != 7)
        ckbDevolucao->setChecked(false);
    cbxCentroCusto->clear();
    // The code follows the bar: a centre "Loja" with code 3 reads "Loja | 3". No row is selected
    // afterwards, so a centre is never assumed.
    for (const auto& [custo, codigo] : loja::centrosCusto())
        cbxCentroCusto->addItem(custo + QStringLiteral(" | ") + QString::number(codigo));
    cbxCentroCusto->setCurrentIndex(-1);
    for (QPushButton* b : {BtnAvista, BtnCartao, BtnCheque, BtnAprazo})
        b->setEnabled(false);
    BtnConfirmar->setEnabled(true);
}

// The reset goes first, so the kind and its price base are settled before the product list is
// read.
void TFrmSaidas::RgTipoClick()
{
    reiniciaTipo();
    CarregaProdutos();
}

// Kind 0 is skipped, since there the number is typed. The number is padded with zeros to six
// digits: 42 shows as 000042, while one with seven digits is shown whole.
void TFrmSaidas::MostraProximoLancamento()
{
    if (tipo() >= 1)
        EdtLancto->setText(QStringLiteral("%1").arg(loja::proximoLancamento(), 6, 10, QLatin1Char('0')));
}

// The code must equal the combo's text exactly: "7" finds salesman 7, "07" does not. An unknown
// code gives -1, which clears both combos and leaves the commission as it was. With padraoComissao
// "0", the salesman's rate is never copied.
void TFrmSaidas::preencheVendedor(const QString& codigo)
{
    const int i = CbxCdNome->findText(codigo);
    CbxCdNome->setCurrentIndex(i);
    CbxNome->setCurrentIndex(i);
    if (i >= 0 && EstadoLogin().padraoComissao != QLatin1String("0"))
        EdtComissao->setText(textoSaida(m_vendedores.value(i).vlComissao, 2));
}

// The fields are cleared before the look-up opens, so closing it without a choice leaves no
// customer and no salesman. The kind travels in the query name, as in "Saidas|3". The salesman is
// not filled here but by EdtCdClienteEnter.
void TFrmSaidas::EdtCdClienteAsterisco()
{
    EdtCliente->clear();
    EdtCdCliente->clear();
    CbxNome->setCurrentIndex(-1);
    CbxCdNome->setCurrentIndex(-1);
    if (const auto escolha = consultaPessoa()(QStringLiteral("Saidas|%1").arg(tipo()), this)) {
        EdtCdCliente->setText(escolha->first);
        EdtCliente->setText(escolha->second);
    }
}

// Runs on the Enter key, not when the field gains the focus. An empty code clears only the name; a
// code not found for the current kind also clears the code and the salesman, so no stale name
// remains beside it.
void TFrmSaidas::EdtCdClienteEnter()
{
    const QString codigo = EdtCdCliente->text().trimmed();
    if (codigo.isEmpty()) {
        EdtCliente->clear();
        return;
    }
    if (const auto p = m_tipoPessoas ? loja::pessoa(*m_tipoPessoas, codigo.toInt()) : std::nullopt) {
        EdtCliente->setText(p->nmPessoa);
        // Same limit as in reiniciaTipo, which reads the salesmen only for kinds up to 5.
        if (tipo() <= 5 && !p->cdVendedor.isEmpty())
            preencheVendedor(p->cdVendedor);
        return;
    }
    EdtCdCliente->clear();
    EdtCliente->clear();
    CbxNome->setCurrentIndex(-1);
    CbxCdNome->setCurrentIndex(-1);
}

void TFrmSaidas::mostraTabela()
{
    Label8->setText(itens.tabela == QLatin1String("A") ? QStringLiteral("Cliente -> Atacado")
                                                        : QStringLiteral("Cliente -> Varejo"));
}

// More than a test: it also moves `itens` to the customer's price table, even when the customer is
// restricted. Callers that may need the former table must save it first. Returns true when the
// customer is restricted.
bool TFrmSaidas::VerificaRestricaoCliente()
{
    const loja::RestricaoCliente r = loja::restricao(EdtCdCliente->text().trimmed().toInt());
    itens.tabela = r.atacado ? QStringLiteral("A") : QStringLiteral("V");
    mostraTabela();
    if (r.restrito)
        aviso(QStringLiteral("Cliente com restrição para venda. Consulte o gerente. Motivo: ") + r.motivo.toUpper());
    return r.restrito;
}

// Checks the customer when the field is left and deals with a change of price table. cdCliente_Old
// is updated only at the end, so a restricted customer is not remembered as the one to go back to.
void TFrmSaidas::EdtCdClienteExit()
{
    if (EdtCdCliente->text().trimmed().isEmpty())
        return;
    if (EstadoLogin().DescontoCliente)
        CarregaProdutos();
    // Saved before the check, which overwrites itens.tabela.
    vAtacadoVarejo_Old = itens.tabela;
    const bool restrito = VerificaRestricaoCliente();
    if (restrito)
        return;
    // The lines were priced from the old table, so they cannot stay under the new one. Going from
    // "V" to "A" with a total of 150,00 asks first; with 0,00 the table changes without a
    // question.
    if (itens.tabela != vAtacadoVarejo_Old && numeroSaida(EdtTotal->text()) > 0) {
        zv::SemEnterParaTab semTab;
        if (zv::mensagens().pergunta(QStringLiteral("Ao mudar para um cliente de tipo diferente(atacado, varejo), os "
                                                    "produtos lançados serão excluídos da saída. Deseja continuar?"),
                                     QStringLiteral("Confirmação"))) {
            while (!itens.linhas.isEmpty() && !itens.excluiLinha(0, tipo() == 0, descontoEditavel())) {
            }
            listaDeProdutosCompostos.clear();
            mostraItens();
        } else {
            // The previous customer back, with the label of his price table.
            itens.tabela = vAtacadoVarejo_Old;
            mostraTabela();
            EdtCdCliente->setText(cdCliente_Old);
            EdtCdClienteEnter();
        }
    }
    cdCliente_Old = EdtCdCliente->text();
}

// Unlike the "*" look-up, it clears nothing beforehand: cancelling, an empty nickname or one not
// found leaves the present customer in place.
void TFrmSaidas::BtnLocalizarClick()
{
    const auto apelido = pedeTexto()(this, QStringLiteral("Localizar cliente"),
                                     QStringLiteral("Entre com o apelido do cliente para pesquisa!"));
    if (!apelido || apelido->trimmed().isEmpty())
        return;
    if (const auto p = loja::clientePorApelido(apelido->trimmed())) {
        EdtCdCliente->setText(QString::number(p->cdPessoa));
        EdtCliente->setText(p->nmPessoa);
        return;
    }
    zv::SemEnterParaTab semTab;
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                           QStringLiteral("Cliente não encontrado com esse apelido... Tente novamente!"),
                           QStringLiteral("Informação"));
}

// Stops at the first missing field, in the order of the list, and puts the focus there. A text
// field is missing only when blank, so a commission of "0,00" passes; a combo is missing when no
// row is selected.
bool TFrmSaidas::camposObrigatorios()
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdtLancto, EdtCdCliente, EdtCliente, EdtComissao, CbxNome}) {
        const auto* e = qobject_cast<QLineEdit*>(w);
        const bool vazio = e ? e->text().trimmed().isEmpty() : qobject_cast<QComboBox*>(w)->currentIndex() < 0;
        if (vazio) {
            aviso(MensagemCampoObrigatorio(w));
            w->setFocus();
            return false;
        }
    }
    return true;
}

// The order matters: typed totals are read, fields and lines checked, a discount authorised and
// spread over the lines, and only then is the payment shown or the output saved. The early returns
// before the discount test leave the sale as it was, so the clerk can correct it and confirm
// again.
void TFrmSaidas::BtnConfirmarClick()
{
    leTotais();
    if (cbxCentroCusto->isVisible() && cbxCentroCusto->currentIndex() < 0) {
        aviso(QStringLiteral("Selecione um centro de custo antes de confirmar."));
        cbxCentroCusto->setFocus();
        return;
    }
    if (!camposObrigatorios())
        return;
    if (itens.linhas.isEmpty()) {
        aviso(QStringLiteral("Digite os produtos para realizar a venda!"));
        EdtCodigo->setFocus();
        return;
    }
    const int t = tipo();
    if (t <= 1 && descontoEditavel() && numeroSaida(EdtDesconto->text()) > 0) {
        // Both sides are brought to four decimals as Currency, so the limit is not compared in
        // binary fractions. autorizacaoDesconto then weighs the discount, the maximum and the
        // operator's two permissions.
        const zv::Currency d = zv::Currency::paraQuatroCasas(numeroSaida(EdtDesconto->text()));
        const zv::Currency maximo = zv::Currency::paraQuatroCasas(EstadoLogin().dsPorcDesconto);
        const bool tem615 = operadorTem(TagDescontoAcima);
        const bool tem613 = operadorTem(TagDescontoDentro);
        const AutorizacaoDesconto a = autorizacaoDesconto(d, maximo, tem613, tem615);
        if (a != AutorizacaoDesconto::Nenhuma) {
            vFlag = QStringLiteral("0");
            pedeLiberacao(bannerDesconto(a));
            // Read again so that `itens` holds whatever the fields contain after the release,
            // before the discount is spread.
            leTotais();
        }
    }
    // Comes after any release and before the payment takes its amount from EdtTotal.
    DistribuiDesconto();
    if (t <= 1) {
        for (QPushButton* b : {BtnAvista, BtnCartao, BtnCheque, BtnAprazo})
            b->setEnabled(true);
        // Keeps a second press out while the payment is up. Each way out of the try block below
        // turns the button on again.
        BtnConfirmar->setEnabled(false);
        // Kind 1 gets its discount and total unlocked at this point, so a clerk who comes back
        // from the payment can change them. On the next confirmation descontoEditavel is true and
        // the discount goes through authorisation.
        if (t == 1) {
            EdtDesconto->setEnabled(true);
            travaTexto(EdtDesconto, false);
            travaTexto(EdtTotal, false);
            focaDesconto();
        }
        try {
            const zv::Currency total = zv::Currency::paraQuatroCasas(numeroSaida(EdtTotal->text()));
            // The payment left pending is shown again only for the same total and the same customer:
            // a plan entered for another customer passed that customer's checks, not this one's.
            const std::optional<QString> clientePendente = pagamentoAtual ? pagamentoAtual->cliente() : std::nullopt;
            // With 100,00 pending for customer 12, a total of 90,00 or a change to customer 15
            // builds a new payment. One whose cliente() is empty is compared by its amount alone.
            if (!pagamentoAtual || pagamentoAtual->valor() != total
                || (clientePendente && *clientePendente != EdtCdCliente->text().trimmed())) {
                pagamentoAtual.reset();
                if (!fabricaPagamento()) {
                    aviso(QStringLiteral("O pagamento da venda não está disponível nesta instalação."));
                    BtnConfirmar->setEnabled(true);
                    return;
                }
                pagamentoAtual = fabricaPagamento()(*this, total);
            }
            const TPagamentoSaida::Resultado r = pagamentoAtual->mostra();
            // Back from a payment not confirmed: the discount waits, its text selected, so what the
            // clerk types replaces it.
            if (t == 1 && r != TPagamentoSaida::Resultado::Confirmado && EdtDesconto->isEnabled())
                focaDesconto();
            // A result that is neither this nor Confirmado keeps the object, so the next
            // confirmation can show the same payment again.
            if (r == TPagamentoSaida::Resultado::SemPagamento) {
                pagamentoAtual.reset();
            } else if (r == TPagamentoSaida::Resultado::Confirmado) {
                // The stock is read after the payment is confirmed, just before saving, as it may
                // have changed while the payment was open. On a shortage the payment is discarded
                // and the sale stays on screen. "S" skips the test.
                if (EstadoLogin().dsBloqEstqNegativo != QLatin1String("S") && !ConfereEstoque()) {
                    if (pagamentoAtual)
                        pagamentoAtual->descarta();
                    pagamentoAtual.reset();
                    BtnConfirmar->setEnabled(true);
                    return;
                }
                TFormPrincipal::ProcessaMsg();
                if (gravacaoSaida())
                    gravacaoSaida()(*this);
                else
                    aviso(QStringLiteral("A gravação da saída não está disponível nesta instalação."));
            }
        } catch (...) {
            // The button is restored and the payment dropped before the exception goes on, so the
            // next confirmation starts with a new payment.
            BtnConfirmar->setEnabled(true);
            pagamentoAtual.reset();
            throw;
        }
        BtnConfirmar->setEnabled(true);
        return;
    }
    // From here on only kinds above 1 remain: no payment, the output goes directly to saving.
    EdtDesconto->setEnabled(false);
    for (QPushButton* b : {BtnAvista, BtnCartao, BtnCheque, BtnAprazo})
        b->setEnabled(false);
    BtnConfirmar->setEnabled(true);
    if (t <= 6) {
        const auto obs = pedeTexto()(this, QStringLiteral("Observação."),
                                     QStringLiteral("Digite uma observação para este lançamento:"));
        // Cancelling the note does not stop the output: it is saved with an empty one. Longer text
        // is cut to 200 characters.
        motivo = obs.value_or(QString()).left(200);
    }
    if (gravacaoSaida())
        gravacaoSaida()(*this);
    else
        aviso(QStringLiteral("A gravação da saída não está disponível nesta instalação."));
}

// Adds up the quantities of every line with the same code before comparing. Lines of 3 and 4 of
// one product against a stock of 5 would each pass alone, but 7 does not. It goes through all
// lines, so the clerk hears of each shortage and not only the first.
bool TFrmSaidas::ConfereEstoque()
{
    bool ok = true;
    for (const LinhaSaida& l : itens.linhas) {
        const QString codigo = l[ColCodigo];
        zv::Currency soma;
        for (const LinhaSaida& o : itens.linhas)
            if (o[ColCodigo] == codigo)
                soma += zv::Currency::paraQuatroCasas(numeroSaida(o[ColQtd]));
        const auto produto = TNEGProduto::buscarProduto(codigo.toInt());
        // A code with no product found has no stock to compare and does not block the sale.
        if (!produto)
            continue;
        // A quantity equal to the stock passes. Composite products and services are exempt,
        // whatever their quantity.
        if (soma > zv::Currency::paraQuatroCasas(produto->nrQtdReal())
            && produto->tipoComposicao() != TTipoComposicaoProduto::composto
            && !TNEGProduto::produtoIsServico(codigo.toInt())) {
            zv::SemEnterParaTab semTab;
            zv::mensagens().informa(QStringLiteral("O produto código %1 - %2, está com estoque insuficiente.")
                                        .arg(codigo, produto->descricao()));
            ok = false;
        }
    }
    return ok;
}

// Abandons the sale and starts again with the selected kind: after the base form's own cancel and
// the clearing here, RgTipoClick runs the full reset and reads the products again. For kinds above
// 1 this asks about the cost price once more.
void TFrmSaidas::BtnCancelarClick()
{
    TFrmMdMovimento::BtnCancelarClick();
    listaDeProdutosCompostos.clear();
    logEvento.reset();
    if (pagamentoAtual)
        pagamentoAtual->descarta();
    pagamentoAtual.reset();
    vLancamento.clear();
    Opcao.clear();
    limpaItem();
    travaTexto(EdtDesconto, true);
    travaTexto(EdtTotal, true);
    itens.limpa();
    lancamentoDeOS = false;
    EdtChave->clear();
    if (prevendaMarcada > 0)
        DesbloqueiaAlteracaoPreVenda(prevendaMarcada);
    RgTipoClick();
    MostraProximoLancamento();
}

void TFrmSaidas::SBF5Click()
{
    CarregaProdutos();
    EdtCodigo->setFocus();
}

// Returning true swallows the key, which keeps the "*" itself out of the field. Enter is handled
// here too but still passes on to the base form's filter.
bool TFrmSaidas::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = zv::ehEnter(k);
        if (alvo == EdtCdCliente && (k->text() == QLatin1String("*") || enter)) {
            zv::protege(this, [&] { k->text() == QLatin1String("*") ? EdtCdClienteAsterisco() : EdtCdClienteEnter(); });
            if (k->text() == QLatin1String("*"))
                return true;
        } else if (alvo == EdtCodigo && k->text() == QLatin1String("*")) {
            zv::protege(this, [&] { EdtCodigoAsterisco(); });
            return true;
        } else if (alvo == EdtCodigo && enter) {
            zv::protege(this, [&] { EdtCodigoEnter(); });
        }
    } else if (e->type() == QEvent::FocusIn && (alvo == EdtDesconto || alvo == EdtTotal)) {
        zv::protege(this, [&] { EdtDescontoEnter(); });
    } else if (e->type() == QEvent::FocusIn && alvo == CbxDescricao && vFlag == QLatin1String("1")) {
        // After a scale label the focus goes back to the code.
        vFlag = QStringLiteral("0");
        // The flag is already "0" by now, so the clerk's next move into the product list is not
        // turned back.
        EdtCodigo->setFocus();
    } else if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
        // A switch to another window, an opened popup or the menu bar does not count as leaving
        // the field. Without this test, a dialog or a change of window would run the exit
        // handlers, and the customer's could query and ask again.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && razao != Qt::MenuBarFocusReason) {
            zv::protege(this, [&] {
                if (alvo == EdtCdCliente)
                    EdtCdClienteExit();
                else if (alvo == EdtLancto)
                    EdtLanctoExit();
                else if (alvo == EdtCodigo)
                    EdtCodigoExit();
                else if (alvo == EdtPreco)
                    EdtPrecoExit();
                else if (alvo == EdtDescUnit)
                    EdtDescUnitExit();
                else if (alvo == EdtComissao)
                    EdtComissaoExit();
                else if (alvo == CbxDescricao && EstadoLogin().habilitaLoteValidade && !EdtCodigo->text().isEmpty())
                    ProcuraLote();
            });
        }
    }
    // Whatever was not swallowed above must still reach the base form, which has its own handling.
    return TFrmMdMovimento::eventFilter(alvo, e);
}

} // namespace zv::vendas

#include "moc_FrmSaidas.cpp"
