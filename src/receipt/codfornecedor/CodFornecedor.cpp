/*
 * Shows the items of an imported invoice in a grid and ties the supplier's product codes to the
 * store's own. abre fills the form with preenche and disables the receipt screen until FormClose.
 * The grid cells hold the working state: itens and nota read them back, and the count and the
 * check for all items linked are taken from them. The member linha, a row number counted from 1,
 * joins grid selection to the link box. A link goes from the selected row to EdtCodigo, through
 * the checks of btnVincularClick, into TCodigoFornecedor::salvar, and then back into the cells.
 */
#include "receipt/codfornecedor/CodFornecedor.h"
#include "frame/forms/CampoNumero.h"
#include "platform/db/CopiaRegistro.h"
#include "receipt/codfornecedor/CadastroProdutoFornecedor.h"
#include "receipt/codfornecedor/CodigoFornecedor.h"
#include "receipt/codfornecedor/ConsultasCodFornecedor.h"
#include "receipt/tela/MoEntrada.h"

#include "frame/data/DModulo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "frame/store/DAOLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "products/consulta/ConsultaEstoque.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::recebimento {

using namespace codfornecedor;

namespace {

const QString Titulo = QStringLiteral("Atenção");

// The order of the titles must follow the column numbers in colnf, because montaTela pairs them by
// position. There are 11 titles, and a column past the eleventh gets an empty heading.
QStringList titulosColunas()
{
    return {QStringLiteral("EAN/Cód"), QStringLiteral("Cód. Fornecedor"), QStringLiteral("Descrição no Fornecedor"),
            QStringLiteral("Cód. Vorn"), QStringLiteral("Descrição no Vorn"), QStringLiteral("Quantidade"),
            QStringLiteral("ICMS: Cód|Aliq|Red"), QStringLiteral(" "), QStringLiteral("Qtd Nota"), QStringLiteral("Und Conv"),
            QStringLiteral("Qtd Conv")};
}

// Hidden edits serve as storage for invoice header values: preenche writes their text and nota
// reads it back. The parent widget owns them, so nothing here deletes them.
QLineEdit* campoOculto(QWidget* dono, const char* nome, const QString& texto = {})
{
    auto* e = new QLineEdit(texto, dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->hide();
    return e;
}

// A null nome leaves the label without an object name, which is how the fixed captions are made.
QLabel* rotulo(QWidget* dono, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, dono);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QPushButton* botao(QWidget* dono, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    return b;
}

// A warning or question of the form runs with Enter kept as Enter.
class SemEnterComoTab {
public:
    // The two calls are tied to the object's lifetime, so each early return in a handler, and an
    // exception too, still restores the Enter handling. Declare the object before the first
    // message of the handler.
    SemEnterComoTab() { TFormPrincipal::NaoProcessaMsg(); }
    ~SemEnterComoTab() { TFormPrincipal::ProcessaMsg(); }
};

} // namespace

// The order in the body matters: montaTela creates the widgets, and what follows, GroupBox2 for
// one, works on them. The db() call in the initializer list works because the base class is
// already constructed by then.
TfrmCodFornecedor::TfrmCodFornecedor(TFrmEntradas& entrada, QWidget* parent)
    : TTelaMdi(parent)
    , m_entrada(&entrada)
    , m_codigo(new TCodigoFornecedor(db()))
{
    setObjectName(QStringLiteral("frmCodFornecedor"));
    setWindowTitle(QStringLiteral("Código do fornecedor"));
    montaTela();
    // The form fills its receipt screen: it goes with it.
    connect(&entrada, &QObject::destroyed, this, [this] { fecha(); });
    PreencherTributacaoSaida();
    // Only the exact setting "S" shows the registration options. Showing the box does not bring up
    // the markup label and field, since montaTela hides those two explicitly.
    GroupBox2->setVisible(EstadoLogin().cadastraProdutosXML == QLatin1String("S"));
}

// m_codigo is a plain owned pointer, created in the constructor without a Qt parent, so it has to
// be released here.
TfrmCodFornecedor::~TfrmCodFornecedor() { delete m_codigo; }

// Runs once, from the constructor, and both builds the controls and connects their handlers. The
// form holds no invoice yet, so handlers must cope with an empty grid until preenche has run.
void TfrmCodFornecedor::montaTela()
{
    EdtLancto = campoOculto(this, "EdtLancto");
    EdtDtEmissao = campoOculto(this, "EdtDtEmissao");
    EdtChave = campoOculto(this, "EdtChave");
    EdtFrete = campoOculto(this, "EdtFrete");
    EdtcdFornecedor = campoOculto(this, "EdtcdFornecedor");
    // The totals start with the same text that preenche writes for an empty total, so nota gives
    // "0,00" in both cases.
    const QString zero = QStringLiteral("0,00");
    EdtvBC = campoOculto(this, "EdtvBC", zero);
    EdtvICMS = campoOculto(this, "EdtvICMS", zero);
    EdtvBCST = campoOculto(this, "EdtvBCST", zero);
    EdtvDesc = campoOculto(this, "EdtvDesc", zero);
    EdtvST = campoOculto(this, "EdtvST", zero);
    EdtvProd = campoOculto(this, "EdtvProd", zero);
    EdtvFrete = campoOculto(this, "EdtvFrete", zero);
    EdtvOutro = campoOculto(this, "EdtvOutro", zero);
    EdtvIPI = campoOculto(this, "EdtvIPI", zero);
    EdtvNF = campoOculto(this, "EdtvNF", zero);
    edtvSeg = campoOculto(this, "edtvSeg", zero);

    auto* raiz = new QVBoxLayout(this);

    // Supplier.
    LblFornecedor = rotulo(this, "LblFornecedor", QStringLiteral("Atenção cadastre esta empresa como seu fornecedor antes de realizar a vinculação!"));
    QFont negrito = LblFornecedor->font();
    negrito.setBold(true);
    LblFornecedor->setFont(negrito);
    raiz->addWidget(LblFornecedor);
    auto* dados = new QGridLayout;
    const QString vazio = QStringLiteral("Vazio");
    lblRazao = rotulo(this, "lblRazao", vazio);
    lblIE = rotulo(this, "lblIE", vazio);
    lblRua = rotulo(this, "lblRua", vazio);
    lblNumero = rotulo(this, "lblNumero", vazio);
    lblBairro = rotulo(this, "lblBairro", vazio);
    lblCidade = rotulo(this, "lblCidade", vazio);
    lblUF = rotulo(this, "lblUF", vazio);
    const QList<QPair<QString, QLabel*>> pares = {
        {QStringLiteral("RAZÃO SOCIAL:"), lblRazao}, {QStringLiteral("IE:"), lblIE},
        {QStringLiteral("LOGRADOURO:"), lblRua},     {QStringLiteral("NÚMERO:"), lblNumero},
        {QStringLiteral("BAIRRO:"), lblBairro},      {QStringLiteral("CIDADE:"), lblCidade},
        {QStringLiteral("ESTADO:"), lblUF}};
    // Two caption and value pairs share a layout row. Pair 3 ("NÚMERO:") goes to row 3 / 2 = 1,
    // with its caption in column (3 % 2) * 2 = 2 and its value in column 3. The seventh pair
    // stands alone in row 3.
    for (int i = 0; i < pares.size(); ++i) {
        dados->addWidget(rotulo(this, nullptr, pares[i].first), i / 2, (i % 2) * 2);
        dados->addWidget(pares[i].second, i / 2, (i % 2) * 2 + 1);
    }
    // The value columns take the spare width, so the captions stay as narrow as their text.
    dados->setColumnStretch(1, 1);
    dados->setColumnStretch(3, 1);
    raiz->addLayout(dados);

    // Link box, buttons, purchase order, registration options.
    auto* meio = new QHBoxLayout;
    auto* vinculo = new QGroupBox(this);
    vinculo->setObjectName(QStringLiteral("GroupBox1"));
    auto* lv = new QGridLayout(vinculo);
    lv->addWidget(rotulo(vinculo, nullptr, QStringLiteral("Código do produto no fornecedor")), 0, 0);
    edtCodProdFornecedor = new QLineEdit(vinculo);
    edtCodProdFornecedor->setObjectName(QStringLiteral("edtCodProdFornecedor"));
    // The supplier's code comes from the selected grid row through SgProdutosEnter. Typing is
    // barred because btnVincularClick looks this code up again among the rows to learn which link
    // the user was shown.
    edtCodProdFornecedor->setReadOnly(true);
    lv->addWidget(edtCodProdFornecedor, 1, 0);
    lv->addWidget(rotulo(vinculo, nullptr, QStringLiteral("Código do produto no VORN")), 0, 1);
    EdtCodigo = new QLineEdit(vinculo);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    lv->addWidget(EdtCodigo, 1, 1);
    lv->addWidget(rotulo(vinculo, nullptr, QStringLiteral("Pressione * para selecionar o produto")), 2, 1);
    btnVincular = botao(vinculo, "btnVincular", QStringLiteral("Vincular produto"),
                        QStringLiteral("Vincular esse produto a um produto já cadastrado."));
    lv->addWidget(btnVincular, 1, 2);
    btnDesvincular = botao(vinculo, "btnDesvincular", QStringLiteral("Desvincular"));
    btnDesvincular->hide();
    meio->addWidget(vinculo, 2);

    auto* direita = new QVBoxLayout;
    auto* pedido = new QHBoxLayout;
    pedido->addWidget(rotulo(this, nullptr, QStringLiteral("Nº do pedido de compra")));
    EdtPedidoCompra = new QLineEdit(this);
    EdtPedidoCompra->setObjectName(QStringLiteral("EdtPedidoCompra"));
    EdtPedidoCompra->setToolTip(QStringLiteral("Preencher caso esta entrada esteja vinculada a um do pedido de compra"));
    AplicaFiltro(EdtPedidoCompra, Filtro::SoDigito);
    pedido->addWidget(EdtPedidoCompra);
    direita->addLayout(pedido);
    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* lg = new QHBoxLayout(GroupBox2);
    lg->addWidget(rotulo(GroupBox2, nullptr, QStringLiteral("Tipo")));
    CBxTpItem = new QComboBox(GroupBox2);
    CBxTpItem->setObjectName(QStringLiteral("CBxTpItem"));
    CBxTpItem->setToolTip(QStringLiteral("Opção exclusiva para produtos cadastrados através desta tela"));
    CBxTpItem->addItems({QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"),
                         QStringLiteral("02 - Embalagem"), QStringLiteral("03 - Produto em Processo"),
                         QStringLiteral("04 - Produto Acabado"), QStringLiteral("05 - Subproduto"),
                         QStringLiteral("06 - Produto Intermediário"), QStringLiteral("07 - Material de Uso e Consumo"),
                         QStringLiteral("08 - Ativo Imobilizado"), QStringLiteral("09 - Serviços"),
                         QStringLiteral("10 - Outros insumos"), QStringLiteral("99 - Outras")});
    lg->addWidget(CBxTpItem, 1);
    auto* lblMarkup = rotulo(GroupBox2, "lblMarkup", QStringLiteral("Markup"));
    // The starting text equals the default markup of 10 in OpcoesCadastroItem.
    edtMarkup = new QLineEdit(QStringLiteral("10,00"), GroupBox2);
    edtMarkup->setObjectName(QStringLiteral("edtMarkup"));
    edtMarkup->setToolTip(QStringLiteral("Margem exclusiva para produtos cadastrados através desta tela."));
    // The margin put on the supplier's price of the products registered here.
    ligaNumeroAColuna(edtMarkup, TipoNumero::Taxa, QStringLiteral("Produto"), QStringLiteral("nrMargem"));
    lblMarkup->setBuddy(edtMarkup);
    lg->addWidget(lblMarkup);
    lg->addWidget(edtMarkup);
    // Both are hidden after they join the layout, so they stay out of sight even while GroupBox2
    // is visible. The field still holds its "10,00".
    lblMarkup->hide();
    edtMarkup->hide();
    direita->addWidget(GroupBox2);
    auto* contagem = new QHBoxLayout;
    contagem->addWidget(rotulo(this, nullptr, QStringLiteral("Itens cadastrados ou vinculados:")));
    LblItens = rotulo(this, "LblItens", QStringLiteral("0/0"));
    LblItens->setFont(negrito);
    LblItens->setStyleSheet(QStringLiteral("color: red;"));
    contagem->addWidget(LblItens);
    contagem->addStretch();
    direita->addLayout(contagem);
    meio->addLayout(direita, 1);
    raiz->addLayout(meio);

    // Item grid, with the output taxation combo and the "Cadastrar" button floating over it.
    SgProdutos = new QTableWidget(this);
    SgProdutos->setObjectName(QStringLiteral("SgProdutos"));
    SgProdutos->setToolTip(QStringLiteral("Duplo clique no produto para vincular"));
    // The grid has a column for each cell of an item, also for those the user does not see.
    // preenche hides the surplus ones, and itens still reads their values.
    SgProdutos->setColumnCount(colnf::NumColunas);
    SgProdutos->verticalHeader()->hide();
    SgProdutos->verticalHeader()->setDefaultSectionSize(22);
    // Cell texts change through defineCelula, not by typing, so a link shown in the grid comes
    // from the invoice data or from a handler of this form.
    SgProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    const QStringList titulos = titulosColunas();
    // The grid helpers count the heading as row 0 and the items from 1, while the Qt calls count
    // items from 0. This is why handlers add or subtract 1 when they pass a row between the two.
    for (int c = 0; c < colnf::NumColunas; ++c)
        DefineCelulaGrid(SgProdutos, c, 0, c < titulos.size() ? titulos[c] : QString());
    SgProdutos->setColumnWidth(colnf::Chave, 115);
    SgProdutos->setColumnWidth(colnf::CodFornecedor, 100);
    SgProdutos->setColumnWidth(colnf::DescricaoFornecedor, 230);
    SgProdutos->setColumnWidth(colnf::CodProprio, 95);
    SgProdutos->setColumnWidth(colnf::DescricaoPropria, 200);
    SgProdutos->setColumnWidth(colnf::Quantidade, 75);
    SgProdutos->setColumnWidth(colnf::TributacaoSaida, 125);
    SgProdutos->setColumnWidth(colnf::Botao, 80);
    raiz->addWidget(SgProdutos, 1);
    // The viewport is the parent because visualItemRect gives cell positions in viewport
    // coordinates, so posicionaFlutuantes can use them without conversion.
    cbxTributacaoSaida = new QComboBox(SgProdutos->viewport());
    cbxTributacaoSaida->setObjectName(QStringLiteral("cbxTributacaoSaida"));
    cbxTributacaoSaida->setToolTip(
        QStringLiteral("Selecione a tributação do ICMS de venda desse produto.(Código Aliquota | Aliquota | Redução)"));
    cbxTributacaoSaida->hide();
    btnConsumo = botao(SgProdutos->viewport(), "btnConsumo", QStringLiteral("Cadastrar"), QStringLiteral("Cadastrar esse produto."));
    btnConsumo->hide();
    // The floating controls belong to a cell: scrolling the grid hides them until a cell is chosen.
    for (QScrollBar* barra : {SgProdutos->horizontalScrollBar(), SgProdutos->verticalScrollBar()})
        connect(barra, &QScrollBar::valueChanged, this, [this] {
            cbxTributacaoSaida->hide();
            btnConsumo->hide();
        });

    auto* rodape = new QHBoxLayout;
    btnCadastrarTodos = botao(this, "btnCadastrarTodos", QStringLiteral("Cadastrar todos os produtos"),
                              QStringLiteral("Cadastrar todos os produtos da grade abaixo, que estejam com a tributação do ICMS de venda preenchida."));
    btbtnImportar = botao(this, "btbtnImportar", QStringLiteral("Importar produtos vinculados / Sair"),
                          QStringLiteral("Importa todos estes os produtos que já estão vinculados ao VORN, e retorna para o formulário anterior"));
    btnFechar = botao(this, "btnFechar", QStringLiteral("Fechar"));
    // The button takes up a single pixel. Its click closes the form just as the Esc shortcut does.
    btnFechar->setFixedSize(1, 1);
    rodape->addWidget(btnCadastrarTodos);
    rodape->addStretch();
    rodape->addWidget(btbtnImportar);
    rodape->addWidget(btnFechar);
    raiz->addLayout(rodape);
    resize(1060, 600);

    // Handlers.
    connect(SgProdutos, &QTableWidget::currentCellChanged, this,
            guardado(this, [this](int l, int c, int, int) { if (l >= 0) SgProdutosSelectCell(l + 1, c); }));
    // A click on the cell that is already current raises no currentCellChanged. Without this
    // second connection, the floating controls would not come back on that cell after scrolling
    // had hidden them.
    connect(SgProdutos, &QTableWidget::cellClicked, this, guardado(this, [this](int l, int c) { SgProdutosSelectCell(l + 1, c); }));
    connect(SgProdutos, &QTableWidget::cellDoubleClicked, this, guardado(this, [this] { SgProdutosDblClick(); }));
    // The activated signal fires for a choice by the user and not for setCurrentIndex. That lets
    // posicionaFlutuantes preset the combo from the cell without running the change handler.
    connect(cbxTributacaoSaida, qOverload<int>(&QComboBox::activated), this, guardado(this, [this] { cbxTributacaoSaidaChange(); }));
    connect(btnConsumo, &QPushButton::clicked, this, guardado(this, [this] { btnConsumoClick(); }));
    connect(btnCadastrarTodos, &QPushButton::clicked, this, guardado(this, [this] { btnCadastrarTodosClick(); }));
    connect(btnVincular, &QPushButton::clicked, this, guardado(this, [this] { btnVincularClick(); }));
    connect(btnDesvincular, &QPushButton::clicked, this, guardado(this, [this] { btnDesvincularClick(); }));
    connect(btbtnImportar, &QPushButton::clicked, this, guardado(this, [this] { btbtnImportarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, guardado(this, [this] { fecha(); }));
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With this context, Esc acts only while the focus is in this form or one of its children, so
    // it does not close the form from another MDI window.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, guardado(this, [this] { fecha(); }));
    zv::aoSairDoCampo(EdtCodigo, [this] { zv::protege(this, [this] { EdtCodigoExit(); }); });
    zv::aoSairDoCampo(EdtPedidoCompra, [this] { zv::protege(this, [this] { EdtPedidoCompraExit(); }); });
    zv::aoSairDoCampo(edtMarkup, [this] { zv::protege(this, [this] { edtMarkupExit(); }); });
    // Both filters lead to eventFilter: the code field for "*" and the digit limits, the grid for
    // Enter.
    EdtCodigo->installEventFilter(this);
    SgProdutos->installEventFilter(this);
}

// Returning true consumes the key, so the widget does not see it. Events that are not dealt with
// here go on to the base class.
bool TfrmCodFornecedor::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (alvo == EdtCodigo) {
            const QString t = k->text();
            // The asterisk opens the product search and is consumed, so it does not end up as text
            // in the code field.
            if (t == QLatin1String("*")) {
                zv::protege(this, [this] { buscar_produto(); });
                return true;
            }
            // Editing and movement keys are listed by name because some of them, such as
            // Backspace, carry a control character as text and would fail the digit test. Keys
            // with no text at all, such as Shift or the function keys, pass through the last
            // condition.
            const bool controle = zv::ehEnter(k) || k->key() == Qt::Key_Backspace
                || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right
                || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Home || k->key() == Qt::Key_End || t.isEmpty();
            if (!controle && !(t.size() == 1 && t[0].isDigit()))
                return true; // only digits
            // At most 6 typed characters (the grid's "Não vinculado" may stand there until replaced).
            if (!controle && EdtCodigo->text().size() >= 6 && !EdtCodigo->hasSelectedText())
                return true;
        } else if (alvo == SgProdutos && zv::ehEnter(k)) {
            // Enter on the grid copies the current row into the link box. The key is consumed so
            // that the table does not handle it as well.
            zv::protege(this, [this] { zv::porTecla([this] { SgProdutosEnter(); }); });
            return true;
        }
    }
    return TTelaMdi::eventFilter(alvo, e);
}

// Creates, fills and shows the form. While it is open the receipt screen is disabled, and
// FormClose enables it again. An exception on the way undoes both steps and reaches the caller.
TfrmCodFornecedor* TfrmCodFornecedor::abre(const NotaImportada& nota, TFrmEntradas& entrada)
{
    auto* form = new TfrmCodFornecedor(entrada);
    try {
        form->preenche(nota);
        // Done after preenche, so the receipt screen is blocked only once the form has its data.
        // The catch block enables it again in case showing the form fails.
        entrada.setEnabled(false);
        form->mostra();
    } catch (...) {
        entrada.setEnabled(true);
        // The MDI window has to be asked for while the form still exists. The form is deleted
        // first, which detaches it from its parent window, and then the window itself; deleting a
        // null window has no effect.
        QWidget* janela = form->janelaMdi();
        delete form;
        delete janela;
        throw;
    }
    return form;
}

// The counterpart of the setEnabled(false) in abre. The check covers a receipt screen that is
// already gone.
void TfrmCodFornecedor::FormClose()
{
    if (m_entrada)
        m_entrada->setEnabled(true);
}

void TfrmCodFornecedor::FormCreate() {}

void TfrmCodFornecedor::preenche(const NotaImportada& nota)
{
    const CabecalhoNotaImportada& c = nota.cabecalho;
    m_cabecalho = c;
    for_CNPJ = c.for_CNPJ;
    EdtLancto->setText(c.nrNota);
    // An invalid date is shown as empty text, which nota parses back into an invalid date.
    EdtDtEmissao->setText(c.dtEmissao.isValid() ? c.dtEmissao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    EdtChave->setText(c.chave);
    EdtFrete->setText(c.modFrete);
    EdtcdFornecedor->setText(c.cdFornecedor);
    const QList<QPair<QLineEdit*, QString>> totais = {{EdtvBC, c.vBC},     {EdtvICMS, c.vICMS},   {EdtvBCST, c.vBCST},
                                                      {EdtvDesc, c.vDesc}, {EdtvST, c.vST},       {EdtvProd, c.vProd},
                                                      {EdtvFrete, c.vFrete}, {EdtvOutro, c.vOutro}, {EdtvIPI, c.vIPI},
                                                      {EdtvNF, c.vNF},     {edtvSeg, c.vSeg}};
    // An empty total becomes "0,00", so what nota returns can differ from the input in this one
    // respect.
    for (const auto& [campo, valor] : totais)
        campo->setText(valor.isEmpty() ? QStringLiteral("0,00") : valor);
    // Without a name, the label keeps the request set in montaTela to register the company as a
    // supplier first.
    if (!c.nmEmitente.isEmpty())
        LblFornecedor->setText(c.nmEmitente);
    // The supplier's registry data: what the registry lacks keeps its text and stands out in red.
    const bool cadastrado = !c.cdFornecedor.trimmed().isEmpty();
    // Red needs two conditions: a supplier code is present and the value is empty. With no
    // supplier code every empty value reads "Vazio" in the normal colour, since there is no
    // registry entry to complete.
    const auto mostra = [cadastrado](QLabel* l, const QString& v) {
        l->setText(v.isEmpty() ? QStringLiteral("Vazio") : v);
        l->setStyleSheet(cadastrado && v.isEmpty() ? QStringLiteral("color: red;") : QString());
    };
    mostra(lblRazao, c.razao);
    mostra(lblIE, c.ie);
    mostra(lblRua, c.rua);
    mostra(lblNumero, c.numero);
    mostra(lblBairro, c.bairro);
    mostra(lblCidade, c.cidade);
    mostra(lblUF, c.uf);

    // Keeps the items whole, including whatever they hold besides the cells. itens starts from
    // these copies and matches them to grid rows by position.
    m_extras = nota.itens;
    SgProdutos->setRowCount(static_cast<int>(nota.itens.size()));
    for (int l = 0; l < nota.itens.size(); ++l)
        for (int col = 0; col < colnf::NumColunas; ++col)
            defineCelula(l + 1, col, nota.itens[l][col]);
    // Hidden columns keep their texts. With colunasVisiveis at 8, columns 0 to 7 are shown and the
    // rest only carry data.
    for (int col = 0; col < colnf::NumColunas; ++col)
        SgProdutos->setColumnHidden(col, col >= c.colunasVisiveis);
    // Item rows count from 1 here, so this is the first item.
    linha = 1;

    // A link is stored under the supplier's code, so without one the code entry, linking,
    // registration and import are all disabled. With one, import needs every item linked, and
    // registering all needs at least one that is not.
    const bool semFornecedor = c.cdFornecedor.trimmed().isEmpty();
    btnVincular->setEnabled(!semFornecedor);
    btnCadastrarTodos->setEnabled(!semFornecedor && !TodosVinculados());
    EdtCodigo->setEnabled(!semFornecedor);
    btnConsumo->setEnabled(!semFornecedor);
    btbtnImportar->setEnabled(!semFornecedor && TodosVinculados());
    Atualizar_Tot_Vinculado();
    // Selecting the cell raises currentCellChanged, which sets linha and places the floating
    // controls. An invoice without items leaves no cell selected.
    if (!nota.itens.isEmpty())
        SgProdutos->setCurrentCell(0, 0);
}

// Takes row before column, while CelulaGrid takes column before row. Both are plain integers, so
// the compiler will not notice a swap.
QString TfrmCodFornecedor::celula(int linhaGrade, int coluna) const { return CelulaGrid(SgProdutos, coluna, linhaGrade); }

// Row 0 would write to the heading; items start at row 1. The argument order is again the reverse
// of the grid helper's.
void TfrmCodFornecedor::defineCelula(int linhaGrade, int coluna, const QString& texto)
{
    DefineCelulaGrid(SgProdutos, coluna, linhaGrade, texto);
}

// Rebuilds the items as the user left them: the cells come from the grid, anything else from the
// copies kept by preenche.
QList<ItemNotaImportada> TfrmCodFornecedor::itens() const
{
    QList<ItemNotaImportada> lista;
    for (int l = 1; l <= SgProdutos->rowCount(); ++l) {
        // Grid row 1 pairs with m_extras[0], and so on. Sorting or removing grid rows without
        // doing the same to m_extras would join one item's cells to another item's data. A row
        // past the end of the list starts from a blank item.
        ItemNotaImportada i = l - 1 < m_extras.size() ? m_extras[l - 1] : ItemNotaImportada();
        for (int c = 0; c < colnf::NumColunas; ++c)
            i[c] = celula(l, c);
        lista << i;
    }
    return lista;
}

// Starts from the stored header so that values without an edit field, such as the supplier's name
// and address, are kept. The fields that have one are then overwritten with their current text.
NotaImportada TfrmCodFornecedor::nota() const
{
    NotaImportada n;
    n.cabecalho = m_cabecalho;
    CabecalhoNotaImportada& c = n.cabecalho;
    c.for_CNPJ = for_CNPJ;
    c.nrNota = EdtLancto->text();
    // The format must stay the same as the one preenche writes, or a valid date would come back
    // invalid.
    c.dtEmissao = QDate::fromString(EdtDtEmissao->text(), QStringLiteral("dd/MM/yyyy"));
    c.chave = EdtChave->text();
    c.modFrete = EdtFrete->text();
    c.cdFornecedor = EdtcdFornecedor->text();
    c.vBC = EdtvBC->text();
    c.vICMS = EdtvICMS->text();
    c.vBCST = EdtvBCST->text();
    c.vDesc = EdtvDesc->text();
    c.vST = EdtvST->text();
    c.vProd = EdtvProd->text();
    c.vFrete = EdtvFrete->text();
    c.vOutro = EdtvOutro->text();
    c.vIPI = EdtvIPI->text();
    c.vNF = EdtvNF->text();
    c.vSeg = edtvSeg->text();
    n.itens = itens();
    return n;
}

// --- Count and state -------------------------------------------------------------------------

void TfrmCodFornecedor::Atualizar_Tot_Vinculado()
{
    // Counts from the current cells, so call this after they are updated. With 3 of 5 items linked
    // the label reads "3/5".
    const QList<ItemNotaImportada> lista = itens();
    tot = static_cast<int>(lista.size());
    LblItens->setText(QString::number(itensVinculados(lista)) + QLatin1Char('/') + QString::number(tot));
}

// Calls the codfornecedor function whose name differs only in its first letter. The answer is
// worked out from the grid at each call, with no flag to keep up to date.
bool TfrmCodFornecedor::TodosVinculados() const { return todosVinculados(itens()); }

// Call after the cells are updated. It acts only when the last open item has been linked;
// otherwise it leaves both buttons as they are.
void TfrmCodFornecedor::aposVincularTodos()
{
    if (!TodosVinculados())
        return;
    btbtnImportar->setEnabled(true);
    btnCadastrarTodos->setEnabled(false);
    // Comes after setEnabled because a disabled button does not take the focus.
    btbtnImportar->setFocus();
}

// Changes only visibility and stacking. The position is the one posicionaFlutuantes gave the
// button last.
void TfrmCodFornecedor::mostraBotaoCadastrar(bool mostra)
{
    btnConsumo->setVisible(mostra);
    if (mostra)
        btnConsumo->raise();
}

// --- Grid ------------------------------------------------------------------------------------

void TfrmCodFornecedor::SgProdutosSelectCell(int linhaGrade, int coluna)
{
    // linha is the row that SgProdutosEnter, EdtCodigoExit and btnVincularClick work on
    // afterwards. The lower bound of 1 keeps them away from the heading row.
    linha = std::max(1, linhaGrade);
    posicionaFlutuantes(linha, coluna);
}

// The combo and the register button belong to items without a link. A linked row, the heading or a
// row past the end hides both.
void TfrmCodFornecedor::posicionaFlutuantes(int linhaGrade, int coluna)
{
    const bool itemLivre = linhaGrade >= 1 && linhaGrade <= SgProdutos->rowCount()
        && celula(linhaGrade, colnf::CodProprio).compare(NaoVinculado, Qt::CaseInsensitive) == 0;
    if (!itemLivre) {
        cbxTributacaoSaida->hide();
        cbxTributacaoSaida->lower();
        btnConsumo->hide();
        return;
    }
    // The minus 1 turns the form's row number into Qt's. The cell item must exist, which holds
    // because preenche writes every column of every row.
    const auto sobre = [this, linhaGrade](QWidget* w, int col) {
        const QRect r = SgProdutos->visualItemRect(SgProdutos->item(linhaGrade - 1, col));
        w->setGeometry(r.left() + 1, r.top() + 1, r.width() + 1, r.height() + 1);
    };
    if (coluna == colnf::TributacaoSaida) {
        sobre(cbxTributacaoSaida, colnf::TributacaoSaida);
        // A cell text that is not in the list makes findText return -1, which leaves the combo
        // with nothing selected.
        cbxTributacaoSaida->setCurrentIndex(cbxTributacaoSaida->findText(celula(linhaGrade, colnf::TributacaoSaida)));
        cbxTributacaoSaida->show();
        cbxTributacaoSaida->raise();
    } else {
        cbxTributacaoSaida->hide();
    }
    // Choosing either column places the button on the same row, so the user can pick the taxation
    // and then register the product without moving to another cell.
    if (coluna == colnf::TributacaoSaida || coluna == colnf::Botao) {
        sobre(btnConsumo, colnf::Botao);
        mostraBotaoCadastrar(true);
    }
}

// Copies the codes of row linha into the link box. An empty key in the first row is taken as an
// empty grid. For an unlinked item the placeholder text lands in EdtCodigo, and EdtCodigoExit and
// btnVincularClick treat it as no entry.
void TfrmCodFornecedor::SgProdutosEnter()
{
    if (celula(1, colnf::Chave).isEmpty())
        return;
    edtCodProdFornecedor->setText(celula(linha, colnf::Chave));
    EdtCodigo->setText(celula(linha, colnf::CodProprio));
}

void TfrmCodFornecedor::SgProdutosDblClick()
{
    if (celula(1, colnf::Chave).isEmpty())
        return;
    SgProdutosEnter();
    EdtCodigo->setFocus();
    // Selecting the text is what lets the user type over "Não vinculado": the text is longer than
    // 6 characters, and eventFilter accepts another digit at that length only while something is
    // selected.
    EdtCodigo->selectAll();
}

// --- Linking ---------------------------------------------------------------------------------

void TfrmCodFornecedor::EdtCodigoExit()
{
    const QString codigo = EdtCodigo->text().trimmed();
    // A blank or a lone "*" counts as no entry, so the field is emptied without a message.
    if (codigo.isEmpty() || codigo == QLatin1String("*")) {
        EdtCodigo->clear();
        return;
    }
    if (codigo == NaoVinculado)
        return;
    SemEnterComoTab semEnter;
    // An unknown code is cleared and the focus returns to the field, so the user cannot go on with
    // it unnoticed.
    if (!isProdutoCadastrado(db(), codigo)) {
        zv::mensagens().erro(QStringLiteral("Produto não cadastrado."));
        EdtCodigo->clear();
        EdtCodigo->setFocus();
        return;
    }
    // Warns when this supplier already has a link to the product, unless it is the link of the
    // current row. With 123 in the row, entering 123 again gives no message, while 456 does if it
    // is linked already. It is only a warning: the code stays in the field.
    if (!TCodigoFornecedor::existe_codigo(db(), EdtcdFornecedor->text(), codigo).isEmpty()
        && codigo != celula(linha, colnf::CodProprio).trimmed())
        zv::mensagens().avisa(QStringLiteral("Este produto já foi vinculado se continuar o vínculo anterior será perdido"));
}

// Asks, checks, saves, and only then changes the grid. Each check that fails returns before
// salvar, so neither the database nor the cells are touched.
void TfrmCodFornecedor::btnVincularClick()
{
    const QString produto = EdtCodigo->text().trimmed();
    if (produto.isEmpty() || produto == NaoVinculado)
        return;
    SemEnterComoTab semEnter;
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja realmente salvar este vínculo?")))
        return;
    // The texts are trimmed before they enter the link, and the row searches below trim the cell
    // as well, so outer spaces cannot prevent a match.
    m_codigo->setcodigo_produto(produto);
    m_codigo->setcodigo_fornecedor(EdtcdFornecedor->text().trimmed());
    m_codigo->setcodigo_produto_fornecedor(edtCodProdFornecedor->text().trimmed());
    if (m_codigo->codigo_fornecedor.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Informe o fonecedor"));
        return;
    }
    if (m_codigo->codigo_produto.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Informe o código do produto"));
        EdtCodigo->setFocus();
        EdtCodigo->selectAll();
        return;
    }
    // A link never points to a product that does not exist.
    if (!isProdutoCadastrado(db(), produto)) {
        zv::mensagens().erro(QStringLiteral("Produto não cadastrado."));
        EdtCodigo->setFocus();
        EdtCodigo->selectAll();
        return;
    }
    if (m_codigo->codigo_produto_fornecedor.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Informe o código do produto no fornecedor"));
        return;
    }
    // One row per supplier and code: an existing link moves to the product, otherwise it is added;
    // refused when another station linked, moved or removed the code since the grid showed it.
    std::optional<QString> carregado;
    // Finds what the grid showed for this code, stopping at the first matching row. "Não
    // vinculado" gives an empty string and a row showing 123 gives "123". If no row has the code,
    // the value stays unset, which is different from empty.
    for (int l = 1; l <= SgProdutos->rowCount() && !carregado; ++l)
        if (celula(l, colnf::Chave).trimmed() == m_codigo->codigo_produto_fornecedor) {
            const QString proprio = celula(l, colnf::CodProprio).trimmed();
            carregado = proprio == NaoVinculado ? QString() : proprio;
        }
    bool salvo = false;
    try {
        salvo = m_codigo->salvar(carregado);
    } catch (const zv::db::CopiaVencida& e) {
        // The grid shows the link as stored now; nothing was written.
        zv::mensagens().avisa(e.mensagem());
        // Reads the link again and puts it in every row with this code. An empty result means no
        // link is stored now, so these rows return to "Não vinculado" with no description. The
        // selection does not advance, and the user decides again with the current data in view.
        const QString guardado = TCodigoFornecedor::existe(db(), m_codigo->codigo_fornecedor, m_codigo->codigo_produto_fornecedor);
        for (int l = 1; l <= SgProdutos->rowCount(); ++l) {
            if (celula(l, colnf::Chave).trimmed() != m_codigo->codigo_produto_fornecedor)
                continue;
            defineCelula(l, colnf::CodProprio, guardado.isEmpty() ? NaoVinculado : guardado);
            defineCelula(l, colnf::DescricaoPropria, guardado.isEmpty() ? QString() : descricaoProduto(db(), guardado));
        }
        EdtCodigo->setText(guardado.isEmpty() ? NaoVinculado : guardado);
        Atualizar_Tot_Vinculado();
        return;
    }
    // A failed save leaves the cells as they were and offers registration again before showing the
    // reason.
    if (!salvo) {
        mostraBotaoCadastrar(true);
        zv::mensagens().erro(QStringLiteral("Não foi possível vincular este produto.\rMotivo: ") + TCodigoFornecedor::ultimoErro());
        return;
    }
    // The grid shows what is stored: every row of the supplier's code just linked, and no other
    // (a row selected after the prefill keeps its own code, unlinked until it is linked itself).
    for (int l = 1; l <= SgProdutos->rowCount(); ++l) {
        if (celula(l, colnf::Chave).trimmed() != m_codigo->codigo_produto_fornecedor)
            continue;
        defineCelula(l, colnf::CodProprio, produto);
        defineCelula(l, colnf::DescricaoPropria, descricaoProduto(db(), produto));
    }
    // The row now has a product, so neither registration nor a choice of taxation applies to it
    // any more.
    mostraBotaoCadastrar(false);
    cbxTributacaoSaida->hide();
    // Needs the cells written by the loop above; called any earlier, it would still count this
    // item as open.
    aposVincularTodos();
    Atualizar_Tot_Vinculado();
    // Moves on to the next item so that links can be entered in sequence. From row 2 of 5, linha
    // becomes 3 and Qt's row 2 is selected, then its codes are loaded and the code field gets the
    // focus. On the last row the selection stays.
    if (linha < SgProdutos->rowCount()) {
        ++linha;
        SgProdutos->setCurrentCell(linha - 1, 0);
        SgProdutosDblClick();
    }
}

void TfrmCodFornecedor::btnDesvincularClick()
{
    const QString fornecedor = EdtcdFornecedor->text().trimmed();
    const QString produto = EdtCodigo->text().trimmed();
    SemEnterComoTab semEnter;
    if (fornecedor.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Informe o fonecedor"));
        return;
    }
    if (produto.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Informe o código do produto"));
        EdtCodigo->setFocus();
        EdtCodigo->selectAll();
        return;
    }
    // The look-up goes by supplier and own product code, and an empty answer means there is no
    // link. It comes before the question, so the user is not asked to confirm the removal of
    // something that does not exist.
    if (TCodigoFornecedor::existe_codigo(db(), fornecedor, produto).isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existe vínculo entre o fornecedor \"%1\" e o produto \"%2\"").arg(fornecedor, produto));
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja desvincular o produto do fornecedor?")))
        return;
    m_codigo->setcodigo_fornecedor(fornecedor);
    m_codigo->setcodigo_produto(produto);
    if (m_codigo->excluir())
        zv::mensagens().informa(QStringLiteral("Produto desvinculado com sucesso!"));
    else
        zv::mensagens().erro(QStringLiteral("Tente novamente"));
}

// Only opens the search. The chosen product arrives later through recebeProduto, so nothing after
// this call may count on a code being present.
void TfrmCodFornecedor::buscar_produto()
{
    zv::cadprodutos::TFrmCdEstoque* consulta = zv::cadprodutos::AbreConsultaProduto(this, this, 11);
    if (!consulta)
        return;
    // Inside the MDI area the surrounding window has to be moved, since moving the form would only
    // shift it within its frame.
    if (auto* janela = consulta->janelaMdi())
        janela->move(10, 20);
    else
        consulta->move(10, 20);
    // The search field is found by its object name. If no widget has that name, the focus is
    // simply left alone.
    if (QWidget* busca = consulta->findChild<QWidget*>(QStringLiteral("edtConsulta")))
        busca->setFocus();
}

// Puts the found code in the field with the focus on it, so that leaving the field runs the same
// checks in EdtCodigoExit as a typed code.
void TfrmCodFornecedor::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    EdtCodigo->setText(QString::number(produto.codigo));
    EdtCodigo->setFocus();
    EdtCodigo->selectAll();
}

// An empty code means no entry to EdtCodigoExit and btnVincularClick, so a cancelled search cannot
// lead to a link.
void TfrmCodFornecedor::cancelaConsulta() { EdtCodigo->clear(); }

void TfrmCodFornecedor::saiConsulta() { EdtCodigo->clear(); }

// --- Purchase order --------------------------------------------------------------------------

void TfrmCodFornecedor::EdtPedidoCompraExit()
{
    const QString numero = EdtPedidoCompra->text().trimmed();
    // An empty field returns before the receipt screen is touched.
    if (numero.isEmpty())
        return;
    SemEnterComoTab semEnter;
    // The supplier's code is part of the search, so the number is looked up together with the
    // supplier of this invoice.
    if (localicarPedidoDeCompra(db(), numero, EdtcdFornecedor->text())) {
        if (m_entrada) {
            // The receipt keeps at most the first 10 characters of the number.
            m_entrada->vNrPedidoCompra = numero.left(10);
            m_entrada->LblPedCompra->setText(QStringLiteral("Pedido de Compra: ") + numero);
        }
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Pedido de Compra vinculado com sucesso!"), Titulo);
        return;
    }
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                           QStringLiteral("O Pedido de Compra número ") + numero + QStringLiteral(" não foi encontrado ou não está em aberto!"),
                           Titulo);
    // Clearing the field also means that leaving it again returns at once instead of repeating the
    // message.
    EdtPedidoCompra->clear();
    if (m_entrada) {
        // A refused order never stays attached to the receipt.
        m_entrada->vNrPedidoCompra.clear();
        m_entrada->LblPedCompra->clear();
    }
}

} // namespace zv::recebimento

#include "moc_CodFornecedor.cpp"
