// The customer quote screen: widgets over ModeloOrcamentoCliente.
#include "sales/orcamento/FrmOrcamentoC.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "products/consulta/ConsultaEstoque.h"
#include "sales/relatorios/LojaRelatorios.h"
#include "sales/relatorios/RelOrcamentoC.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using zv::Currency;
using zv::mensagens;
using zv::vendas::orcamento::ModeloOrcamentoCliente;
namespace orc = zv::vendas::orcamento;

namespace {

// Builds and drives the customer quote screen: the widgets collect a customer, items, a discount
// and notes, while m_modelo holds the quote and does its sums, checks and saving. Leaving a field
// or pressing Enter in it passes its value to the model, and the screen is then redrawn from the
// model's answer. An item goes from code look-up to quantity and price and then into the grid. Two
// modes, new and change, share the same fields, and limpaTela puts the screen back to the start of
// whichever is chosen. The lists m_produtos and m_clientes must stay in step with their combo
// boxes, because a box's index is used directly on the list.
QLineEdit* campo(QWidget* pai, const char* nome, const QString& dica = {}, int tamanho = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(dica);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// The model receives the number of price decimals before montaTela runs, which needs it to set up
// EdtSubTotal. Lists and user rights wait for FormCreate.
TFrmOrcamentoC::TFrmOrcamentoC(QWidget* parent) : TFrmMdMovimento(parent), m_modelo(zv::casas::preco())
{
    setObjectName(QStringLiteral("FrmOrcamentoC"));
    setWindowTitle(QStringLiteral("Orçamento de produtos para clientes"));
    montaTela();
}

TFrmOrcamentoC::~TFrmOrcamentoC() = default;

// Reshapes the widgets inherited from the base form and adds the quote's own, then connects them.
// Inherited labels are looked up by object name and skipped when absent, but the panels
// PnlCabecalho, PnlProduto and PnlTotais must exist and have grid layouts, since their layouts are
// used without a check.
void TFrmOrcamentoC::montaTela()
{
    // The order matters: modoAlterar takes index 1 as change mode, and FormCreate starts at index
    // 0, a new quote.
    defineItensTipo({QStringLiteral("Incluir &Novo"), QStringLiteral("&Alterar")});
    RgTipo->setTitle(QStringLiteral("Opções"));
    EdtLancto->setToolTip(QStringLiteral("Número do orçamento"));
    AplicaFiltro(EdtLancto, Filtro::SoDigito);
    CbxNome->setToolTip(QStringLiteral("Nome do funcionário responsável por este orçamento"));
    DtLancto->setToolTip(QStringLiteral("Previsão de entrega dos produtos deste orçamento"));
    const auto renomeia = [this](const char* nome, const QString& texto) {
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(nome)))
            l->setText(texto);
    };
    renomeia("LblLancto", QStringLiteral("Lancto"));
    renomeia("LblData", QStringLiteral("Prev Entrega"));
    renomeia("LblCliente", QStringLiteral("Responsável"));
    renomeia("LblTotal", QStringLiteral("Sub Total"));
    renomeia("LblDesconto", QStringLiteral("Desconto %"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblOperador")))
        l->hide();
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblCdCliente")))
        l->hide();
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblTrocoTitulo")))
        l->hide();
    EdtOperador->hide();
    // Hidden but still in use: CbxCdNome holds the employee codes at the same positions as the
    // names in CbxNome.
    CbxCdNome->hide();
    LblTroco->hide();
    for (QPushButton* b : {BtnAvista, BtnCartao, BtnCheque, BtnConfirmar})
        b->hide();
    // The inherited BtnAprazo serves as the delete button here, so BtnAprazoClick deletes the
    // quote.
    BtnAprazo->setText(QStringLiteral("&Excluir"));
    BtnAprazo->setToolTip(QString());

    // Customer key and customer with the address.
    auto* cab = findChild<QFrame*>(QStringLiteral("PnlCabecalho"));
    auto* gc = qobject_cast<QGridLayout*>(cab->layout());
    EdtChave = campo(cab, "EdtChave",
                     QStringLiteral("Chave que diferencia este dos outros orçamento deste cliente. Essa chave é fornecida "
                                    "pelo cliente e é opcional."));
    limitaAColuna(EdtChave, QStringLiteral("Orcamento"), QStringLiteral("dsChave"), 10);
    gc->addWidget(rotulo(cab, "LblChave", QStringLiteral("Chave")), 0, 2);
    gc->addWidget(EdtChave, 1, 2);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir Fornecedor e Fabricante"), cab);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    gc->addWidget(CheckBox1, 3, 3);

    auto* pc = new QFrame(this);
    pc->setObjectName(QStringLiteral("PnlCliente"));
    pc->setFrameShape(QFrame::StyledPanel);
    auto* gcl = new QGridLayout(pc);
    CbxCliente = new QComboBox(pc);
    CbxCliente->setObjectName(QStringLiteral("CbxCliente"));
    CbxCliente->setEditable(true);
    CbxCliente->setInsertPolicy(QComboBox::NoInsert);
    CbxCliente->setToolTip(QStringLiteral("Nome do cliente ao qual este orçamento se destina"));
    CbxCliente->setMinimumWidth(300);
    EdtCdCliente = campo(pc, "EdtCdCliente");
    EdtCdCliente->hide();
    EdtEndereco = campo(pc, "EdtEndereco", {}, 40);
    EdtBairro = campo(pc, "EdtBairro", {}, 30);
    Edtcidade = campo(pc, "Edtcidade", {}, 40);
    MskCep = campo(pc, "MskCep", {}, 10);
    // In a Qt mask 0 is an optional digit and 9 a required one. text() keeps the separators, so
    // the digits 12345678 read back as 12.345-678.
    MskCep->setInputMask(QStringLiteral("00.000-999;_"));
    EdtTelefone = campo(pc, "EdtTelefone", {}, 15);
    // Each entry puts its label on row linha and its field on the row below: "Bairro" with linha 2
    // has its label on row 2 and its box on row 3.
    const struct { const char* nome; const char* texto; QWidget* w; int linha, coluna, colunas; } campos[] = {
        {"LblNomeCliente", "Cliente", CbxCliente, 0, 0, 2}, {"LblEndereco", "Endereço", EdtEndereco, 0, 2, 2},
        {"LblBairro", "Bairro", EdtBairro, 2, 0, 1},         {"LblCidade", "Cidade", Edtcidade, 2, 1, 1},
        {"LblCep", "CEP", MskCep, 2, 2, 1},                   {"LblTelefone", "Telefone", EdtTelefone, 2, 3, 1}};
    for (const auto& c : campos) {
        gcl->addWidget(rotulo(pc, c.nome, QString::fromUtf8(c.texto)), c.linha, c.coluna, 1, c.colunas);
        gcl->addWidget(c.w, c.linha + 1, c.coluna, 1, c.colunas);
    }
    Memo1 = new QPlainTextEdit(pc);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setToolTip(QStringLiteral("Observações gerais deste orçamento"));
    // Tab leaves the memo instead of being typed into it, which keeps the tab chain unbroken.
    Memo1->setTabChangesFocus(true);
    Memo1->setMaximumHeight(60);
    gcl->addWidget(rotulo(pc, "LblObservacao", QStringLiteral("Observação")), 0, 4);
    gcl->addWidget(Memo1, 1, 4, 3, 1);
    gcl->setColumnStretch(4, 1);

    // Item entry: code, price, unit, maker and stock beside the base's description and quantity.
    auto* pp = findChild<QFrame*>(QStringLiteral("PnlProduto"));
    auto* gp = qobject_cast<QGridLayout*>(pp->layout());
    CbxCdDescricao->hide();
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblCodigo")))
        l->hide();
    CbxDescricao->setToolTip(QStringLiteral("Descrição do produto"));
    EdtCodigo = campo(pp, "EdtCodigo",
                      QStringLiteral("Entre com o código do produto (manual ou com o leitor de código de barras)"), 20);
    EdtCodigo->setMaximumWidth(140);
    gp->addWidget(rotulo(pp, "LblEdtCodigo", QStringLiteral("Código")), 0, 0);
    gp->addWidget(EdtCodigo, 1, 0);
    EdtPreco = campo(pp, "EdtPreco");
    EdtPreco->setText(QStringLiteral("0,00"));
    EdtPreco->setAlignment(Qt::AlignRight);
    EdtPreco->setMaximumWidth(110);
    // Locked until FormCreate has read whether this user may change prices.
    EdtPreco->setReadOnly(true);
    gp->addWidget(rotulo(pp, "LblPreco", QStringLiteral("Preço")), 0, 3);
    gp->addWidget(EdtPreco, 1, 3);
    LblUnidade = rotulo(pp, "LblUnidade", QStringLiteral("___"));
    LblFabricante = rotulo(pp, "LblFabricante", QStringLiteral("___"));
    StaticText9 = rotulo(pp, "StaticText9", QString());
    gp->addWidget(rotulo(pp, "LblUnd", QStringLiteral("Und")), 0, 4);
    gp->addWidget(LblUnidade, 1, 4);
    gp->addWidget(rotulo(pp, "LblFab", QStringLiteral("Fabricante")), 0, 5);
    gp->addWidget(LblFabricante, 1, 5);
    gp->addWidget(rotulo(pp, "LblEstoque", QStringLiteral("Estoque")), 0, 6);
    gp->addWidget(StaticText9, 1, 6);
    SBF5 = new QToolButton(pp);
    SBF5->setObjectName(QStringLiteral("SBF5"));
    SBF5->setText(QStringLiteral("&Atualiza F5"));
    SBF5->setToolTip(QStringLiteral("Atualiza lista de produtos"));
    SBF5->setShortcut(QKeySequence(Qt::Key_F5));
    gp->addWidget(SBF5, 1, 7);
    // The screen's pop-up menu holds the same reload under F5.
    auto* f51 = new QAction(QStringLiteral("&Atualiza F5"), this);
    f51->setObjectName(QStringLiteral("F51"));
    // The action gets no shortcut of its own here. F5 already belongs to SBF5, and Qt treats one
    // key with two active owners as ambiguous and triggers neither.
    connect(f51, &QAction::triggered, this, zv::guardado(this, [this] {
        CarregaListaProdutos();
        EdtCodigo->setFocus();
    }));
    addAction(f51);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    SgDados->setToolTip(QStringLiteral("ìtens deste orçamento"));
    defineColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantd"),
                   QStringLiteral("P.Venda"), QStringLiteral("Total")});
    SgDados->setColumnWidth(1, 380);

    // Totals, payment text and print options.
    auto* pt = findChild<QFrame*>(QStringLiteral("PnlTotais"));
    auto* gt = qobject_cast<QGridLayout*>(pt->layout());
    EdtTotal->setToolTip(QStringLiteral("Valor Total dos Produtos"));
    EdtTotal->setReadOnly(true);
    // The gross total comes from the model, so the field is kept out of keyboard and mouse focus.
    EdtTotal->setFocusPolicy(Qt::NoFocus);
    EdtSubTotal = campo(pt, "EdtSubTotal", QStringLiteral("Valor a Faturar"));
    EdtSubTotal->setText(QStringLiteral("0,00"));
    EdtSubTotal->setAlignment(Qt::AlignRight);
    EdtSubTotal->setMaximumWidth(140);
    // The item's quantity and price, the quote's discount rate and its net total.
    ligaNumeroAColuna(EdtQtd, TipoNumero::Quantidade, QStringLiteral("IteOrcamento"), QStringLiteral("nrQtd"));
    ligaNumeroAColuna(EdtPreco, TipoNumero::Preco, QStringLiteral("IteOrcamento"), QStringLiteral("vlPreco"));
    ligaNumeroAColuna(EdtDesconto, TipoNumero::Taxa, QStringLiteral("Orcamento"), QStringLiteral("nrDesconto"), 3, 10);
    ligaNumeroAColuna(EdtSubTotal, TipoNumero::Valor, QStringLiteral("Orcamento"), QStringLiteral("vlValor"), m_modelo.casasPreco());
    gt->addWidget(rotulo(pt, "LblSubTotal", QStringLiteral("Total")), 0, 7);
    gt->addWidget(EdtSubTotal, 1, 7);
    StaticText6 = rotulo(pt, "StaticText6", QStringLiteral("Forma de Pagamento:"));
    EdtF1 = campo(pt, "EdtF1", {}, 35);
    // textEdited fires for typing but not for setText, so the handler does not call itself.
    // setText moves the cursor to the end, hence the saved position: without it a letter typed in
    // the middle would throw the cursor out of place.
    connect(EdtF1, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int c = EdtF1->cursorPosition();
        EdtF1->setText(t.toUpper());
        EdtF1->setCursorPosition(c);
    });
    gt->addWidget(StaticText6, 0, 0, 1, 2);
    gt->addWidget(EdtF1, 1, 0, 1, 3);
    CBXLogo = new QCheckBox(QStringLiteral("Imprimir LogoTipo "), pt);
    CBXLogo->setObjectName(QStringLiteral("CBXLogo"));
    CBXLogo->setChecked(true);
    gt->addWidget(CBXLogo, 1, 4);
    gt->addWidget(BtnAprazo, 1, 3);

    BitBtn1 = new QPushButton(QStringLiteral("Con&firmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Confirma e salva esse orçamento."));
    BitBtn1->setMinimumHeight(30);
    // The customer panel goes in second place. The action row is then found as the last item,
    // counted after that insertion, and the confirm button becomes its second entry.
    if (auto* v = qobject_cast<QVBoxLayout*>(layout())) {
        v->insertWidget(1, pc);
        if (auto* acoes = qobject_cast<QHBoxLayout*>(v->itemAt(v->count() - 1)->layout()))
            acoes->insertWidget(1, BitBtn1);
    }

    // Exits and keys.
    const auto sai = [this](QWidget* w, void (TFrmOrcamentoC::*h)()) {
        zv::aoSairDoCampo(w, zv::guardado(this, [this, h] { (this->*h)(); }));
    };
    sai(EdtLancto, &TFrmOrcamentoC::EdtLanctoExit);
    sai(EdtChave, &TFrmOrcamentoC::EdtChaveExit);
    sai(CbxCliente, &TFrmOrcamentoC::CbxClienteExit);
    sai(EdtPreco, &TFrmOrcamentoC::EdtPrecoExit);
    sai(EdtSubTotal, &TFrmOrcamentoC::EdtSubTotalExit);
    // activated is emitted when the user picks an entry, not when code calls setCurrentIndex. That
    // is why limpaTela and mostraOrcamento call CbxClienteChange themselves after moving the
    // index.
    connect(CbxCliente, &QComboBox::activated, this, zv::guardado(this, [this] { CbxClienteChange(); }));
    // A name typed over the chosen customer is that name: a listed one in full, or a customer without
    // a registry row (his code and address go). A code typed over the product looked up forgets it
    // until Enter finds the code: no item is taken for a product the code box no longer shows.
    desfazEscolhaAoDigitar(CbxCliente, [this] { CbxClienteChange(); });
    esqueceAoDigitar(EdtCodigo, [this] { esqueceProduto(); });
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConfirmarClick(); }));
    connect(SBF5, &QToolButton::clicked, this, zv::guardado(this, [this] {
        CarregaListaProdutos();
        EdtCodigo->setFocus();
    }));
    connect(SgDados, &QTableWidget::cellDoubleClicked, this,
            zv::guardado(this, [this](int linha, int) { SgDadosDblClick(linha); }));
    // A click on either mode button restarts the screen through limpaTela, so the entries of one
    // mode do not carry over into the other.
    for (auto* b : RgTipo->findChildren<QAbstractButton*>())
        connect(b, &QAbstractButton::clicked, this, zv::guardado(this, [this] { RgTipoClick(); }));
    // eventFilter watches these two: EdtCodigo for "*" and Enter, Memo1 for gaining and losing
    // focus.
    EdtCodigo->installEventFilter(this);
    Memo1->installEventFilter(this);
    // Stays last, because the chain names widgets created throughout this method.
    ordemTabulacao();
}

// Chains the widgets in the order a quote is filled in: header, customer, item, grid, totals,
// confirm. A widget added to the screen needs its place in this list.
void TFrmOrcamentoC::ordemTabulacao()
{
    QList<QWidget*> ordem{EdtLancto, EdtChave, CbxNome, DtLancto, CheckBox1, CbxCliente, EdtEndereco, EdtBairro,
                          Edtcidade, MskCep, EdtTelefone, Memo1, EdtCodigo, CbxDescricao, EdtQtd, EdtPreco, SgDados,
                          BtnAprazo, BtnSair, BtnCancelar, EdtDesconto, EdtSubTotal, EdtF1, CBXLogo, BitBtn1};
    // Prepending puts the mode buttons ahead of EdtLancto.
    for (auto* b : RgTipo->findChildren<QAbstractButton*>())
        ordem.prepend(b);
    // setTabOrder links two widgets at a time, so the loop stops one short of the end.
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
}

// The mode is read from the radio group each time; m_modelo.modo is a copy, refreshed by limpaTela
// and again before saving.
bool TFrmOrcamentoC::modoAlterar() const { return RgTipoIndice() == 1; }

QString TFrmOrcamentoC::formataPreco(double v) const { return zv::formataNumero(v, m_modelo.casasPreco()); }

// Applies the user's rights, loads the pick lists and opens an empty new quote. The base runs
// first, and limpaTela comes last because it selects from the lists filled here.
void TFrmOrcamentoC::FormCreate()
{
    TFrmMdMovimento::FormCreate();
    DtLancto->setDate(zv::db::Relogio::dataExecucao());
    // This right also decides where an item is completed: with "S" on leaving the price, otherwise
    // on leaving the quantity.
    const bool mudaPreco = EstadoLogin().dsMudaPreco == QLatin1String("S");
    EdtPreco->setReadOnly(!mudaPreco);
    EdtPreco->setFocusPolicy(mudaPreco ? Qt::StrongFocus : Qt::NoFocus);
    // Must precede CarregaListaProdutos, which fills the description box only when it is enabled.
    CbxDescricao->setEnabled(EstadoLogin().dsEscolheProduto != QLatin1String("N"));
    // Names go into the box in list order, so index i in CbxCliente is m_clientes[i].
    m_clientes = orc::clientesOrcamento();
    for (const auto& c : m_clientes)
        CbxCliente->addItem(c.nome);
    m_responsaveis = orc::responsaveisOrcamento();
    CbxNome->clear();
    CbxCdNome->clear();
    // Both boxes are filled in the same pass to keep name and code at one index;
    // SelecionaResponsavel relies on it.
    for (const auto& r : m_responsaveis) {
        CbxNome->addItem(r.second);
        CbxCdNome->addItem(QString::number(r.first));
    }
    defineRgTipoIndice(0);
    EdtOperador->setText(EstadoLogin().cdUsuario);
    CarregaListaProdutos();
    limpaTela();
}

// The first showing moves the focus to the responsible employee, after limpaTela had asked for it
// on the key. Later showings, such as the return from the product look-up, leave the focus alone.
void TFrmOrcamentoC::showEvent(QShowEvent* e)
{
    TFrmMdMovimento::showEvent(e);
    if (!m_mostrada) {
        m_mostrada = true;
        CbxNome->setFocus();
    }
}

// The model lets go of its quote before the base form closes.
void TFrmOrcamentoC::FormClose()
{
    m_modelo.libera();
    TFrmMdMovimento::FormClose();
}

// Shows the forecast number for a new quote, padded to six digits: 57 appears as "000057", and a
// longer number is shown whole. In change mode it does nothing, as the field then holds the number
// to load.
void TFrmOrcamentoC::MostraProximoNumero()
{
    if (modoAlterar())
        return;
    const qlonglong n = orc::proximoNumeroPrevisto();
    EdtLancto->setText(QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
    EdtOperador->setText(EstadoLogin().cdUsuario);
}

// Finds the code in CbxCdNome and sets both boxes to that position. A person who is not in the
// list gives -1: both boxes lose their selection and the leftover name is erased, so that no other
// employee seems chosen.
void TFrmOrcamentoC::SelecionaResponsavel(int cdPessoa)
{
    const int i = CbxCdNome->findText(QString::number(cdPessoa));
    CbxCdNome->setCurrentIndex(i);
    CbxNome->setCurrentIndex(i);
    if (i < 0)
        CbxNome->clearEditText();
}

// Reloads products and prices, then clears the item being entered, whose index and price belonged
// to the old list. Lines already in the quote keep their prices.
void TFrmOrcamentoC::CarregaListaProdutos()
{
    m_produtos = orc::produtosOrcamento();
    CbxDescricao->clear();
    // A user who may not choose by description gets an empty box; looking up by code still works,
    // since it searches m_produtos.
    if (CbxDescricao->isEnabled())
        for (const auto& p : m_produtos)
            CbxDescricao->addItem(p.nome);
    limpaItem();
}

// Empties the item entry, including the hidden code that IncluiItem reads. The caller may give the
// text to leave in the quantity.
void TFrmOrcamentoC::limpaItem(const QString& qtd)
{
    EdtCodigo->clear();
    EdtCdCodigo->clear();
    CbxDescricao->setCurrentIndex(-1);
    CbxDescricao->setEditText(QString());
    EdtQtd->setText(qtd);
    EdtPreco->setText(QStringLiteral("0,00"));
    LblUnidade->setText(QStringLiteral("___"));
    LblFabricante->setText(QStringLiteral("___"));
    StaticText9->clear();
}

// Starts the screen over in the mode selected. The model is released and emptied first, so that
// the grid, totals and customer are redrawn from a blank quote.
void TFrmOrcamentoC::limpaTela()
{
    m_modelo.libera();
    m_modelo.limpa();
    m_modelo.modo = modoAlterar() ? ModeloOrcamentoCliente::Modo::Alterar : ModeloOrcamentoCliente::Modo::Novo;
    EdtChave->clear();
    Memo1->clear();
    EdtF1->clear();
    StaticText6->setText(QStringLiteral("Forma de Pg."));
    limpaItem();
    mostraLinhas();
    BtnAprazo->setEnabled(modoAlterar());
    // In change mode the customer cannot be edited, so a stored customer outside the list is not
    // replaced by leaving this field.
    CbxCliente->setEnabled(!modoAlterar());
    // The number can be typed in change mode, where it selects the quote to load; in new mode it
    // is a forecast for display.
    EdtLancto->setEnabled(modoAlterar());
    EdtLancto->setReadOnly(!modoAlterar());
    if (modoAlterar()) {
        EdtLancto->clear();
        CbxCliente->setCurrentIndex(-1);
        CbxCliente->clearEditText();
        // Moving the index by code does not emit activated, so this call is what clears the
        // address fields and the model's customer code.
        CbxClienteChange();
        EdtLancto->setFocus();
    } else {
        MostraProximoNumero();
        // A new quote starts with the first listed customer, or with none when the list is empty.
        CbxCliente->setCurrentIndex(m_clientes.isEmpty() ? -1 : 0);
        CbxClienteChange();
        EdtChave->setFocus();
    }
    // The logged-in user is the default. If he is not among the active salesmen and cashiers,
    // nobody is selected.
    SelecionaResponsavel(EstadoLogin().cdUsuario.toInt());
}

void TFrmOrcamentoC::RgTipoClick() { limpaTela(); }

// The common way back to an empty screen: a successful save, an outdated quote and a deletion all
// end here. The delivery date is reset here because limpaTela does not touch it.
void TFrmOrcamentoC::BtnCancelarClick()
{
    TFrmMdMovimento::BtnCancelarClick();
    DtLancto->setDate(zv::db::Relogio::dataExecucao());
    limpaTela();
}

// Brings the address fields and the model in line with the customer box. A listed customer fills
// the fields and locks them; other text empties and unlocks them so the address can be typed.
void TFrmOrcamentoC::CbxClienteChange()
{
    const int i = entradaDoTexto(CbxCliente);
    const bool listado = i >= 0 && !CbxCliente->currentText().isEmpty();
    for (QLineEdit* e : {EdtEndereco, EdtBairro, Edtcidade, MskCep, EdtTelefone})
        e->setReadOnly(listado);
    if (!listado) {
        for (QLineEdit* e : {EdtCdCliente, EdtEndereco, EdtBairro, Edtcidade, MskCep, EdtTelefone})
            e->clear();
        // Code 0 marks a customer without a registry row; BtnConfirmarClick gives him code 1 if a
        // name was typed in a new quote.
        m_modelo.cdCliente = 0;
        m_atacadoVarejo = QChar();
        return;
    }
    const orc::ClienteOrcamento& c = m_clientes[i];
    EdtCdCliente->setText(QString::number(c.codigo));
    EdtEndereco->setText(c.logradouro);
    EdtBairro->setText(c.bairro);
    Edtcidade->setText(c.cidade);
    MskCep->setText(c.cep);
    // Kept for mostraProduto, which picks between the two prices when a product is shown. Lines
    // already added are not repriced when the customer changes.
    m_atacadoVarejo = c.atacado ? QLatin1Char('A') : QLatin1Char('V');
    m_modelo.cdCliente = c.codigo;
    EdtTelefone->setText(orc::telefoneCliente(c.codigo));
}

void TFrmOrcamentoC::CbxClienteExit()
{
    // A listed name typed by hand selects its entry, so that index and text agree before the
    // details are loaded.
    if (const int i = entradaDoTexto(CbxCliente); i >= 0)
        CbxCliente->setCurrentIndex(i);
    CbxClienteChange();
}

// Shows the product at this position of m_produtos; the caller guarantees that the index is valid.
// The hidden EdtCdCodigo set here is what later ties the line to the product.
void TFrmOrcamentoC::mostraProduto(int indice)
{
    const orc::ProdutoOrcamento& p = m_produtos[indice];
    EdtCdCodigo->setText(QString::number(p.codigo));
    CbxDescricao->setEditText(p.nome);
    CbxDescricao->setCurrentIndex(CbxDescricao->findText(p.nome));
    EdtPreco->setText(formataPreco(m_atacadoVarejo == QLatin1Char('V') ? p.preco : p.atacado));
    LblUnidade->setText(p.unidade);
    LblFabricante->setText(p.fabricante);
    StaticText9->setText(zv::casas::formataQtd(p.estoque, false));
    // Stock of zero or less is shown in red. It is a warning on screen and does not stop the item
    // from being added.
    StaticText9->setStyleSheet(p.estoque <= 0 ? QStringLiteral("color: red") : QStringLiteral("color: navy"));
}

// Forgets the product but leaves EdtCodigo and the quantity as they are, unlike limpaItem, because
// it runs while a new code is being typed. With EdtCdCodigo empty, IncluiItem refuses the item
// until a product is found again.
void TFrmOrcamentoC::esqueceProduto()
{
    EdtCdCodigo->clear();
    esqueceEscolha(CbxDescricao);
    EdtPreco->setText(QStringLiteral("0,00"));
    LblUnidade->setText(QStringLiteral("___"));
    LblFabricante->setText(QStringLiteral("___"));
    StaticText9->clear();
}

void TFrmOrcamentoC::EdtCodigoEnter()
{
    // Enter on an empty code does nothing here, so the user can pass through the field without a
    // message.
    if (EdtCodigo->text().trimmed().isEmpty())
        return;
    const int i = orc::procuraProduto(m_produtos, EdtCodigo->text());
    if (i < 0)
        mensagens().informa(QStringLiteral("Produto não encontrado ou quantidade não disponível..."));
    else
        mostraProduto(i);
    // Runs after a miss as well, leaving the rejected text in place to be corrected.
    EdtCodigo->setFocus();
}

void TFrmOrcamentoC::CbxDescricaoChange()
{
    const int i = CbxDescricao->currentIndex();
    // The current index can lag behind text typed over an entry, so the name must match too.
    // Otherwise the hidden code is emptied, and no line can be added for the product shown before.
    if (i < 0 || i >= m_produtos.size() || m_produtos[i].nome != CbxDescricao->currentText()) {
        EdtCdCodigo->clear();
        EdtCodigo->clear();
        return;
    }
    EdtCodigo->setText(QString::number(m_produtos[i].codigo));
    mostraProduto(i);
}

// Checks the quantity and, for users who may not change prices, completes the item.
void TFrmOrcamentoC::EdtQtdExit()
{
    const double q = numeroDoCampo(EdtQtd);
    // Zero, an empty field or a negative number drops the whole item and goes back to the code.
    if (q <= 0) {
        limpaItem();
        EdtCodigo->setFocus();
        return;
    }
    // Every decimal typed stays: 12,375 is not 12,38 at two configured decimals.
    EdtQtd->setText(zv::casas::formataQtd(q, false));
    // With the right to change prices the item waits for EdtPrecoExit; adding it here too would
    // take it before the price was settled.
    if (EstadoLogin().dsMudaPreco != QLatin1String("S"))
        IncluiItem();
}

// Completes the item for users who may edit the price. A read-only price means that EdtQtdExit has
// already done so.
void TFrmOrcamentoC::EdtPrecoExit()
{
    if (EdtPreco->isReadOnly())
        return;
    mostraNumero(EdtPreco, numeroDoCampo(EdtPreco));
    IncluiItem();
}

// Turns the item entry into a quote line. Whether the line is accepted is the model's decision;
// this method prepares the values and resets the entry for the next product.
void TFrmOrcamentoC::IncluiItem()
{
    const double preco = numeroDoCampo(EdtPreco);
    const double qtd = numeroDoCampo(EdtQtd);
    const int codigo = EdtCdCodigo->text().toInt();
    // Without a product found or a quantity there is nothing to add, and it leaves in silence,
    // since simply tabbing through the fields ends up here too.
    if (codigo <= 0 || qtd <= 0)
        return;
    QString nome = CbxDescricao->currentText();
    // The list's name wins over the box's text, which may have been edited or be empty. The text
    // remains for a product brought by the look-up that m_produtos lacks.
    for (const auto& p : m_produtos)
        if (p.codigo == codigo)
            nome = p.nome;
    // A refused line clears the entry and leaves the totals untouched.
    if (!m_modelo.incluiLinha({codigo, nome, qtd, preco})) {
        limpaItem(QStringLiteral("0,00"));
        EdtCodigo->setFocus();
        return;
    }
    // A new line changes the gross total, so the current rate is passed to the model again, with
    // the user's limit, before the totals are drawn. SgDadosDblClick does the same after a
    // deletion.
    m_modelo.defineDesconto(m_modelo.desconto(), EstadoLogin().dsPorcDesconto, [this] { return autorizaDesconto(); });
    mostraLinhas();
    limpaItem();
    EdtCodigo->setFocus();
}

void TFrmOrcamentoC::mostraLinhas()
{
    // One blank row always follows the lines: two lines make three rows, and an empty quote still
    // shows one. Grid row r is model line r, which SgDadosDblClick depends on.
    SgDados->setRowCount(m_modelo.linhas().size() + 1);
    int r = 0;
    for (const auto& l : m_modelo.linhas()) {
        const QStringList celulas{QString::number(l.cdProduto), l.nome, zv::casas::formataQtd(l.qtd, false),
                                  formataPreco(l.preco),
                                  ModeloOrcamentoCliente::totalLinha(l, m_modelo.casasPreco()).formata(m_modelo.casasPreco(), false)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* it = new QTableWidgetItem(celulas[c]);
            if (c >= 2)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the cell and deletes the one it replaces, so redrawing
            // does not leak.
            SgDados->setItem(r, c, it);
        }
        ++r;
    }
    for (int c = 0; c < SgDados->columnCount(); ++c)
        SgDados->setItem(r, c, new QTableWidgetItem(QString()));
    mostraTotais();
}

// Takes gross, net and rate from the model, so a value the model did not accept disappears from
// the fields.
void TFrmOrcamentoC::mostraTotais()
{
    EdtTotal->setText(m_modelo.totalBruto().formata(m_modelo.casasPreco(), false));
    mostraValor(EdtSubTotal, m_modelo.totalLiquido());
    EdtDesconto->setText(zv::formataNumero(m_modelo.desconto(), 2));
}

// Passed to the model as a callback, so the permission is looked up when the model asks for it and
// not on every change.
bool TFrmOrcamentoC::autorizaDesconto() { return VerificaPermissao(QStringLiteral("615"), QStringLiteral("V")) == QLatin1String("S"); }

// Hands the typed rate to the model with the user's limit. The message needs both a refusal and a
// rate above the limit: with a limit of 5, a refused 8 is reported, while a refused 3 is not.
void TFrmOrcamentoC::EdtDescontoExit()
{
    const double desconto = numeroDoCampo(EdtDesconto);
    if (!m_modelo.defineDesconto(desconto, EstadoLogin().dsPorcDesconto, [this] { return autorizaDesconto(); })
        && desconto > EstadoLogin().dsPorcDesconto)
        mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Desconto maior que o permitido"),
                           QStringLiteral("Atenção"));
    mostraTotais();
}

// Works the other way round from EdtDescontoExit: the clerk types the net total and the model
// settles the discount. The three fields are then rewritten from the model, showing the net it
// actually holds.
void TFrmOrcamentoC::EdtSubTotalExit()
{
    m_modelo.defineLiquido(valorDoCampo(EdtSubTotal), EstadoLogin().dsPorcDesconto,
                           [this] { return autorizaDesconto(); });
    EdtTotal->setText(m_modelo.totalBruto().formata(m_modelo.casasPreco(), false));
    mostraValor(EdtSubTotal, m_modelo.totalLiquido());
    EdtDesconto->setText(zv::formataNumero(m_modelo.desconto(), 3, false));
}

void TFrmOrcamentoC::SgDadosDblClick(int linha)
{
    // Covers the blank last row, which has no line in the model.
    if (linha < 0 || linha >= m_modelo.linhas().size())
        return;
    if (mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?"))) {
        m_modelo.excluiLinha(linha);
        m_modelo.defineDesconto(m_modelo.desconto(), EstadoLogin().dsPorcDesconto, [this] { return autorizaDesconto(); });
        mostraLinhas();
    }
    EdtCodigo->setFocus();
}

// Draws a loaded quote on the screen. The order matters around the customer, because
// CbxClienteChange overwrites the model's customer code.
void TFrmOrcamentoC::mostraOrcamento()
{
    EdtLancto->setText(QString::number(m_modelo.numero));
    // A quote stored without a forecast leaves the date field as it is.
    if (m_modelo.previsao.isValid())
        DtLancto->setDate(m_modelo.previsao);
    SelecionaResponsavel(m_modelo.cdResponsavel);
    int i = -1;
    // A customer with several address rows appears several times in the list; the first one is
    // shown.
    for (int k = 0; k < m_clientes.size(); ++k)
        if (m_clientes[k].codigo == m_modelo.cdCliente) {
            i = k;
            break;
        }
    CbxCliente->setCurrentIndex(i);
    // Saved beforehand because CbxClienteChange sets the model's code to 0 when the index is -1;
    // without the copy, a later save would lose the customer.
    const int cdCliente = m_modelo.cdCliente;
    CbxClienteChange();
    m_modelo.cdCliente = cdCliente; // a customer outside the list keeps its code
    if (i < 0 && cdCliente > 0) {
        // A customer outside the list (the walk-in customer of a quote by typed name) shows as
        // stored, so the print after the rewrite names whom the quote is for.
        const QSignalBlocker b(CbxCliente);
        CbxCliente->setEditText(zv::vendas::relatorios::loja::nomePessoa(db(), cdCliente));
        // CbxClienteChange emptied this field, and the print takes the customer code from it.
        EdtCdCliente->setText(QString::number(cdCliente));
    }
    EdtChave->setText(m_modelo.chave);
    Memo1->setPlainText(m_modelo.observacao);
    mostraLinhas();
    EdtCodigo->setFocus();
}

// Loads the quote whose number was typed. It does nothing in new mode, where the number is a
// forecast.
void TFrmOrcamentoC::EdtLanctoExit()
{
    if (!modoAlterar() || EdtLancto->text().trimmed().isEmpty())
        return;
    const int numero = EdtLancto->text().toInt();
    // Leaving the field again with the same number must not reload the quote, which would throw
    // away changes not yet saved. Padding makes no difference: "000057" and "57" both give 57.
    if (numero == m_modelo.numero && numero > 0)
        return;
    // The model asks back for each product's name. A product that is no longer in the active list
    // gets an empty one.
    const QString erro = m_modelo.carrega(numero, [this](int cd) {
        for (const auto& p : m_produtos)
            if (p.codigo == cd)
                return p.nome;
        return QString();
    });
    // The case is told by the message text, so this literal must stay identical to the one carrega
    // returns.
    if (erro == QLatin1String("Orçamento não encontrado")) {
        mensagens().mostra(zv::Mensagens::Tipo::Informacao, erro, QStringLiteral("Informação"));
        EdtLancto->clear();
        Memo1->clear();
        return;
    }
    if (!erro.isEmpty()) {
        mensagens().mostra(zv::Mensagens::Tipo::Aviso, erro, QStringLiteral("Atenção"));
        // For other errors the number is kept and selected, so the clerk can retry or type over
        // it.
        EdtLancto->selectAll();
        EdtLancto->setFocus();
        return;
    }
    mostraOrcamento();
}

// The key has two uses. In a new quote it must not belong to one still open; in change mode it
// finds the quote to load. An empty key is accepted, as the field is optional.
void TFrmOrcamentoC::EdtChaveExit()
{
    const QString chave = EdtChave->text().trimmed();
    if (chave.isEmpty())
        return;
    if (!modoAlterar()) {
        if (TDAOOrcamentoCliente::chaveEmPrevendaAberta(chave)) {
            mensagens().informa(QStringLiteral("Já existe um orçamento em aberto com a chave --> ") + chave
                                + QStringLiteral(" !"));
            EdtChave->clear();
            EdtChave->setFocus();
        }
        return;
    }
    const auto numero = TDAOOrcamentoCliente::numeroPorChave(chave);
    if (!numero) {
        mensagens().informa(QStringLiteral("Orçamento não encontrado"));
        EdtChave->clear();
        return;
    }
    // Loaded by key the quote shows its own delivery forecast, as loaded by number: a save never
    // writes the date the screen held before over the stored one.
    EdtLancto->setText(QString::number(*numero));
    EdtLanctoExit();
}

// Gathers the screen into the model, has it checked, saves, offers the print and starts over. The
// model must be filled before verifica, which judges what it holds.
void TFrmOrcamentoC::BtnConfirmarClick()
{
    m_modelo.modo = modoAlterar() ? ModeloOrcamentoCliente::Modo::Alterar : ModeloOrcamentoCliente::Modo::Novo;
    // The code is taken from the hidden box; 0 means nobody is selected.
    m_modelo.cdResponsavel = CbxCdNome->currentIndex() >= 0 ? CbxCdNome->currentText().toInt() : 0;
    if (m_modelo.cdCliente <= 0 && !CbxCliente->currentText().trimmed().isEmpty() && !modoAlterar())
        m_modelo.cdCliente = 1; // a customer typed without a registry row
    m_modelo.previsao = DtLancto->date();
    m_modelo.chave = EdtChave->text();
    m_modelo.observacao = Memo1->toPlainText();
    m_modelo.formaPagamento = EdtF1->text();
    // An empty text means that the quote can be saved; otherwise it is the message for the clerk.
    const QString falta = m_modelo.verifica();
    if (!falta.isEmpty()) {
        mensagens().informa(falta);
        // A key already in use clears the whole screen, while other messages leave the entries to
        // be completed. The comparison needs verifica to return exactly this text.
        if (falta == QLatin1String("Já existe um orçamento em aberto com esta chave!"))
            BtnCancelarClick();
        return;
    }
    // What the A4 print shows besides the stored quote, taken before the screen is cleared.
    TFrmRelOrcamentoC::TelaOrcamento tela;
    tela.cdCliente = EdtCdCliente->text();
    tela.nmCliente = CbxCliente->currentText();
    tela.endereco = EdtEndereco->text();
    tela.cep = MskCep->text();
    tela.cidade = Edtcidade->text();
    tela.bairro = EdtBairro->text();
    tela.telefone = EdtTelefone->text();
    tela.previsao = DtLancto->date();
    // The print takes the notes as lines; an empty memo gives one empty line, not an empty list.
    tela.observacao = Memo1->toPlainText().split(QLatin1Char('\n'));
    tela.pagamento = EdtF1->text();
    tela.chave = EdtChave->text();
    tela.logo = CBXLogo->isChecked();
    tela.fornecedorFabricante = CheckBox1->isChecked();

    const auto r = m_modelo.salva(EstadoLogin().cdUsuario.toInt());
    if (r.vencida) {
        // Another station changed or deleted the quote since it was loaded: nothing was saved, and
        // the screen starts over so that the clerk loads what is stored.
        mensagens().avisa(r.mensagem);
        BtnCancelarClick();
        return;
    }
    if (!r.ok) {
        // The screen keeps what was typed so the clerk can try again.
        mensagens().erro(r.mensagem);
        return;
    }
    // The saved number replaces the forecast shown on screen, which another station may have taken
    // meanwhile.
    tela.nrOrcamento = r.numero;
    if (mensagens().pergunta(QStringLiteral("Deseja imprimir o orçamento de nº  %1 ").arg(r.numero))) {
        TFrmRelOrcamentoC rel;
        rel.prepara(tela);
        rel.Preview();
    }
    // Reached whether or not the quote was printed; tela has its own copy of the screen, so
    // clearing comes last.
    BtnCancelarClick();
}

// Deletes the loaded quote after a confirmation whose default answer is no. Without a loaded
// quote, or in new mode, it does nothing.
void TFrmOrcamentoC::BtnAprazoClick()
{
    if (!modoAlterar() || m_modelo.numero <= 0)
        return;
    if (!mensagens().perguntaPadrao(QStringLiteral("Deseja realmente excluir este orçamento?"), zv::Mensagens::Botao::Nao))
        return;
    const auto r = m_modelo.exclui();
    if (!r.ok)
        mensagens().erro(r.mensagem);
    // The screen starts over after a failed deletion too, so the quote must be loaded again before
    // another attempt.
    BtnCancelarClick();
}

// Opens the product look-up and gets this window out of its way. The choice comes back through
// recebeProduto, and consultaFechada restores the window.
void TFrmOrcamentoC::AbreConsultaProdutos()
{
    showMinimized();
    if (auto* c = zv::cadprodutos::AbreConsultaProduto(this, this, 3))
        c->show();
}

// Takes the product chosen in the look-up, with the price the look-up gives and not the one in
// m_produtos.
void TFrmOrcamentoC::recebeProduto(const zv::cadprodutos::ProdutoConsultado& p)
{
    EdtCodigo->setText(QString::number(p.codigo));
    // Written along with the visible code because IncluiItem reads this field to know the product.
    EdtCdCodigo->setText(QString::number(p.codigo));
    CbxDescricao->setEditText(p.descricao);
    mostraNumero(EdtPreco, p.valor.paraDouble());
    LblFabricante->setText(p.fabricante);
    LblUnidade->setText(p.unidade);
    StaticText9->setText(zv::casas::formataQtd(p.estoque, false));
    showNormal();
    // The code stays selected, so typing or scanning another one replaces it.
    EdtCodigo->selectAll();
    EdtCodigo->setFocus();
}

void TFrmOrcamentoC::cancelaConsulta()
{
    EdtCodigo->clear();
    CbxDescricao->setEditText(QString());
    EdtPreco->setText(QStringLiteral("0,00"));
    LblFabricante->setText(QStringLiteral("___"));
    LblUnidade->setText(QStringLiteral("___"));
    StaticText9->clear();
}

// The look-up's "Sair": the product code is emptied.
void TFrmOrcamentoC::saiConsulta() { EdtCodigo->clear(); }

void TFrmOrcamentoC::consultaFechada() { showNormal(); }

bool TFrmOrcamentoC::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtCodigo && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Consuming the key keeps the "*" out of the code field.
        if (k->text() == QLatin1String("*")) {
            zv::protege(this, [this] { AbreConsultaProdutos(); });
            return true;
        }
        // Enter runs the look-up but is not consumed: the event still goes on to the base filter
        // below.
        if (zv::ehEnter(k))
            zv::protege(this, [this] { EdtCodigoEnter(); });
    }
    if (alvo == Memo1) {
        // Enter starts a new line in the observation instead of moving on.
        if (e->type() == QEvent::FocusIn && !m_memoSemEnter) {
            m_memoSemEnter = true;
            zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter);
        } else if (e->type() == QEvent::FocusOut && m_memoSemEnter) {
            m_memoSemEnter = false;
            zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::Completo);
        }
    }
    return TFrmMdMovimento::eventFilter(alvo, e);
}

#include "moc_FrmOrcamentoC.cpp"
