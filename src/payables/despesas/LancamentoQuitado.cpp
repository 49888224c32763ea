/*
 * Builds and drives the screen that enters an expense or revenue already settled, with m_receita
 * choosing between the two. The constructor creates and connects the widgets, and FormCreate later
 * fills the lists, the date and the bank box. The person and cost lists are held in vectors whose
 * order matches the rows of their combo boxes, so an index read from a box is used directly on its
 * vector. Confirming gathers the fields into one request, passes it through a chain of refusals,
 * saves it, then handles the card and the receipt. Those last steps read the copy kept in m_ultimo
 * and m_nrRecibo, because the fields are cleared for the next entry.
 */
#include "payables/despesas/LancamentoQuitado.h"

#include "domain/loja/FuncoesLoja.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace zv::pagar {

namespace {

QLineEdit* campoTextoLancamento(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
}

// An editable box uses NoInsert because Enter would otherwise add the typed text as a new row, and
// the rows would no longer match the vector that filled them.
QComboBox* listaLancamento(QWidget* pai, const char* nome, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    if (editavel)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(20);
    return c;
}

} // namespace

// montaTela must run before liga, which connects the widgets it creates. No list is loaded here;
// that waits for FormCreate.
TFrmLancamentoQuitado::TFrmLancamentoQuitado(bool receita, QWidget* parent)
    : TTelaMdi(parent)
    , m_receita(receita)
{
    montaTela();
    liga();
}

TFrmLancamentoQuitado::~TFrmLancamentoQuitado() = default;

void TFrmLancamentoQuitado::montaTela()
{
    auto* raiz = new QVBoxLayout(this);

    LblAviso = RotuloCampo(this, "LblAviso", QString());
    LblAviso->setWordWrap(true);
    LblAviso->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    raiz->addWidget(LblAviso);

    m_gradeDados = new QGridLayout;
    EdtLancamento = campoTextoLancamento(this, "EdtLancamento", 10);
    MarcaObrigatorio(EdtLancamento);
    CbImprime = new QCheckBox(QStringLiteral("&Imprimir Recibo"), this);
    CbImprime->setObjectName(QStringLiteral("CbImprime"));
    RgExibirNomeRazao = new TGrupoOpcoes(QStringLiteral("RgExibirNomeRazao"), QStringLiteral("Exibir na impressão"),
                                         {QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social")}, this);
    // Index 0 is the trade name and index 1 the company name, which dadosRecibo tests for. The
    // group stays disabled until CbImprime is ticked.
    RgExibirNomeRazao->setItemIndex(0);
    RgExibirNomeRazao->setEnabled(false);
    m_gradeDados->addWidget(RotuloCampo(this, "LblLancamento", QStringLiteral("Lançamento"), EdtLancamento), 0, 0);
    m_gradeDados->addWidget(EdtLancamento, 1, 0);
    m_gradeDados->addWidget(CbImprime, 1, 1);
    m_gradeDados->addWidget(RgExibirNomeRazao, 0, 2, 2, 2);

    m_linhaOpcoes = new QHBoxLayout;
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    m_linhaOpcoes->addWidget(CheckBox1);
    m_linhaOpcoes->addStretch();
    m_gradeDados->addLayout(m_linhaOpcoes, 2, 0, 1, 4);

    CbxCredDevC = listaLancamento(this, "CbxCredDevC", true);
    CbxCredDevC->setStyleSheet(QStringLiteral("QComboBox { color: red; }"));
    CbxCredDevC->setCompleter(nullptr); // each typed text is compared whole, never completed
    CbxCredDev = listaLancamento(this, "CbxCredDev", false);
    MarcaObrigatorio(CbxCredDev);
    Label8 = RotuloCampo(this, "Label8", QString(), CbxCredDev);
    m_gradeDados->addWidget(RotuloCampo(this, "LblCodigoPessoa", QStringLiteral("Código"), CbxCredDevC), 3, 0);
    m_gradeDados->addWidget(Label8, 3, 1, 1, 3);
    m_gradeDados->addWidget(CbxCredDevC, 4, 0);
    m_gradeDados->addWidget(CbxCredDev, 4, 1, 1, 3);

    // A plain text field, not a list: the code typed here is matched against m_tipos when the
    // field is left.
    CbxCustC = campoTextoLancamento(this, "CbxCustC", 10);
    AplicaFiltro(CbxCustC, Filtro::SoDigito);
    MarcaObrigatorio(CbxCustC);
    CbxCust = listaLancamento(this, "CbxCust", false);
    MarcaObrigatorio(CbxCust);
    m_gradeDados->addWidget(RotuloCampo(this, "LblCodigoCusto", QStringLiteral("Código"), CbxCustC), 5, 0);
    m_gradeDados->addWidget(RotuloCampo(this, "LblCusto", QStringLiteral("Centro de Custo"), CbxCust), 5, 1, 1, 3);
    m_gradeDados->addWidget(CbxCustC, 6, 0);
    m_gradeDados->addWidget(CbxCust, 6, 1, 1, 3);

    DtEmissao = CampoDataTela(this, "DtEmissao");
    EdtDoc = campoTextoLancamento(this, "EdtDoc", 10);
    limitaAColuna(EdtDoc, QStringLiteral("Parcela"), QStringLiteral("dsDocumento"), 10);
    MarcaObrigatorio(EdtDoc);
    EdtObs = campoTextoLancamento(this, "EdtObs", 52);
    limitaAColuna(EdtObs, QStringLiteral("Parcela"), QStringLiteral("dsObservacao"), 52);
    LblData = RotuloCampo(this, "LblData", QString(), DtEmissao);
    m_gradeDados->addWidget(LblData, 8, 0);
    m_gradeDados->addWidget(RotuloCampo(this, "LblDocumento", QStringLiteral("Documento"), EdtDoc), 8, 1);
    m_gradeDados->addWidget(RotuloCampo(this, "LblObs", QStringLiteral("Observação"), EdtObs), 8, 2, 1, 2);
    m_gradeDados->addWidget(DtEmissao, 9, 0);
    m_gradeDados->addWidget(EdtDoc, 9, 1);
    m_gradeDados->addWidget(EdtObs, 9, 2, 1, 2);
    m_gradeDados->setColumnStretch(3, 1);
    m_gradeDados->setColumnMinimumWidth(0, 110);
    m_gradeDados->setColumnMinimumWidth(1, 140);
    raiz->addLayout(m_gradeDados);

    // The group and its grid must exist before the first criaCampoValor call, which uses both. The
    // order of the calls decides each field's place in the grid. The two flags say whether the
    // field is required and whether its amount goes through the bank.
    GbPagoCom = new QGroupBox(this);
    GbPagoCom->setObjectName(QStringLiteral("GbPagoCom"));
    m_gradeValores = new QGridLayout(GbPagoCom);
    EdtValor = criaCampoValor("EdtValor", QStringLiteral("Dinheiro"), true, false);
    EdtChAvista = criaCampoValor("EdtChAvista", QStringLiteral("Ch a vista"), true, false);
    EdtChAprazo = criaCampoValor("EdtChAprazo", QStringLiteral("Ch a prazo"), true, false);
    EdtDep = criaCampoValor("EdtDep", QStringLiteral("Dep. Bancário"), true, true);
    EdtDep->setToolTip(QStringLiteral("Valor pago em depósito em conta bancária ou PIX."));
    edtCartao = criaCampoValor("edtCartao", QStringLiteral("Cartão"), true, false);
    EdtBoleto = criaCampoValor("EdtBoleto", QStringLiteral("Duplicata ou Boleto"), false, true);
    raiz->addWidget(GbPagoCom);

    GBBanco = new QGroupBox(this);
    GBBanco->setObjectName(QStringLiteral("GBBanco"));
    auto* banco = new QGridLayout(GBBanco);
    CbnmBanco = listaLancamento(this, "CbnmBanco", false);
    CbConta = listaLancamento(this, "CbConta", false);
    // Both boxes start disabled; HabilitaBanco opens them once a deposit or slip amount is
    // entered.
    CbnmBanco->setEnabled(false);
    CbConta->setEnabled(false);
    LblBanco = RotuloCampo(GBBanco, "LblBanco", QStringLiteral("Banco"), CbnmBanco);
    LblConta = RotuloCampo(GBBanco, "LblConta", QStringLiteral("Conta"), CbConta);
    banco->addWidget(LblBanco, 0, 0);
    banco->addWidget(LblConta, 0, 1);
    banco->addWidget(CbnmBanco, 1, 0);
    banco->addWidget(CbConta, 1, 1);
    banco->setColumnStretch(0, 1);
    banco->setColumnStretch(1, 1);
    raiz->addWidget(GBBanco);

    raiz->addStretch();
    BtnMdSalvar = BotaoTela(this, "BtnMdSalvar", QStringLiteral("Con&firmar"));
    BtnMdCancelar = BotaoTela(this, "BtnMdCancelar", QStringLiteral("&Cancelar"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnMdSalvar, BtnMdCancelar, BtnMdSair}));
}

// Creates one amount field with its caption, places it in the next free grid cell and records it
// in m_camposValor, which BtnMdCancelarClick walks to reset the amounts. `bancario` is handed to
// saidaValor each time the field is left.
QLineEdit* TFrmLancamentoQuitado::criaCampoValor(const char* nome, const QString& rotulo, bool obrigatorio, bool bancario)
{
    // Each means is written as its own cash row.
    QLineEdit* e = campoNumeroDaColuna(GbPagoCom, nome, TipoNumero::Valor, QStringLiteral("Caixa"), QStringLiteral("vlValor"));
    if (obrigatorio)
        MarcaObrigatorio(e);
    // The count of fields made so far gives the cell, four to a line, with the caption on one grid
    // row and the field on the row below. The sixth field has n = 5, so linha = (5 / 4) * 2 = 2
    // and coluna = 1: caption in row 2, field in row 3. The field is appended only after this, or
    // it would count itself.
    const int n = int(m_camposValor.size());
    const int linha = (n / 4) * 2;
    const int coluna = n % 4;
    m_gradeValores->addWidget(RotuloCampo(GbPagoCom, (QByteArray("Lbl") + nome).constData(), rotulo, e), linha, coluna);
    m_gradeValores->addWidget(e, linha + 1, coluna);
    m_camposValor.append(e);
    zv::aoSairDoCampo(e, [this, e, bancario] { zv::protege(this, [&] { saidaValor(e, bancario); }); });
    return e;
}

void TFrmLancamentoQuitado::liga()
{
    // clicked answers the user's click but not setChecked, so code that sets the box does not
    // reload the lists.
    connect(CheckBox1, &QCheckBox::clicked, this, zv::guardado(this, [this] { CheckBox1Click(); }));
    connect(CbxCredDev, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxCredDevChange(); }));
    // editTextChanged also fires when code changes the text, which is why the methods that fill or
    // clear this box block its signals.
    connect(CbxCredDevC, &QComboBox::editTextChanged, this, zv::guardado(this, [this] { CbxCredDevCChange(); }));
    connect(CbxCust, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxCustChange(); }));
    zv::aoSairDoCampo(CbxCustC, [this] { zv::protege(this, [this] { CbxCustCExit(); }); });
    zv::aoSairDoCampo(EdtLancamento, [this] { zv::protege(this, [this] { EdtLancamentoExit(); }); });
    connect(CbnmBanco, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbnmBancoChange(); }));
    connect(CbImprime, &QCheckBox::toggled, this, zv::guardado(this, [this] { CbImprimeClick(); }));
    connect(BtnMdSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdSalvarClick(); }));
    connect(BtnMdCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdCancelarClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdSairClick(); }));
    // "Ajuda..." on the screen's pop-up menu and on F1.
    auto* ajuda = new QAction(QStringLiteral("Ajuda..."), this);
    ajuda->setObjectName(QStringLiteral("Help1"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    // The shortcut works only while the focus is inside this screen, so F1 does not reach it from
    // another window.
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ajuda);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ajuda, &QAction::triggered, this, zv::guardado(this, [this] { TFrmMdCadastro::ajudas().executa(topicoAjuda()); }));
    // Escape does the same as the cancel button: it clears the entry and leaves the screen open.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, zv::guardado(this, [this] { BtnMdCancelarClick(); }));
}

void TFrmLancamentoQuitado::FormCreate()
{
    TTelaMdi::FormCreate();
    // The screens mark their own required fields in their constructors: the captions follow now.
    MarcaRotulosObrigatorios(this);
    Label8->setText(rotuloPessoa());
    {
        // Today's date is set with the signal blocked, so it does not pass for a change made by
        // the user.
        const QSignalBlocker b(DtEmissao);
        DtEmissao->setDate(zv::db::Relogio::agoraEstacao().date());
    }
    CarregaListas();
    // Without bank control the whole group is hidden and no bank is loaded, so contaEscolhida
    // stays false.
    if (EstadoLogin().ControleBancario) {
        // Adding items to an empty combo box selects the first one. The blocker keeps that from
        // reaching CbnmBancoChange and loading accounts for a bank nobody chose; index -1 then
        // leaves the box without a choice.
        const QSignalBlocker b(CbnmBanco);
        CbnmBanco->addItems(bancosLancamento(ConexaoAtual()));
        CbnmBanco->setCurrentIndex(-1);
    } else {
        GBBanco->hide();
    }
    HabilitaBanco();
}

QSize TFrmLancamentoQuitado::sizeHint() const
{
    QSize s = TTelaMdi::sizeHint();
    s.setWidth(qMax(s.width(), 800));
    return s;
}

// Reloads people and cost types and leaves all three boxes without a selection. Vectors and boxes
// must be refilled together and in the same order, since other methods use a box's index on
// m_pessoas or m_tipos. Pointers into the old vectors must not be kept across this call.
void TFrmLancamentoQuitado::CarregaListas()
{
    const QSqlDatabase db = ConexaoAtual();
    m_pessoas = listaPessoas(CheckBox1->isChecked());
    // Cost types are asked for by kind: "C" for a revenue, "D" for an expense.
    m_tipos = tiposCustoLancamento(db, m_receita ? QStringLiteral("C") : QStringLiteral("D"));
    m_sincronizando = true;
    {
        const QSignalBlocker b1(CbxCredDev);
        const QSignalBlocker b2(CbxCredDevC);
        CbxCredDev->clear();
        CbxCredDevC->clear();
        // One list feeds both boxes: the n-th code is the n-th name's.
        for (const PessoaLancamento& p : m_pessoas) {
            CbxCredDev->addItem(p.nome);
            CbxCredDevC->addItem(QString::number(p.codigo));
        }
        // The first item added became the current one, so the selection is removed again;
        // otherwise the first person would look chosen.
        CbxCredDev->setCurrentIndex(-1);
        CbxCredDevC->setCurrentIndex(-1);
        CbxCredDevC->setEditText(QString());
    }
    {
        const QSignalBlocker b(CbxCust);
        CbxCust->clear();
        for (const TipoCustoLancamento& t : m_tipos)
            CbxCust->addItem(t.descricao);
        CbxCust->setCurrentIndex(-1);
    }
    m_sincronizando = false;
}

void TFrmLancamentoQuitado::CheckBox1Click()
{
    CarregaListas();
    Label8->setText(rotuloPessoa());
}

// Carries a picked name over to the code box. The two boxes share their row numbers, so the same
// index is enough, and the flag with the blocker keeps the change from coming back through
// CbxCredDevCChange. The code matters most, because the save finds the person by it.
void TFrmLancamentoQuitado::CbxCredDevChange()
{
    if (m_sincronizando)
        return;
    const int i = CbxCredDev->currentIndex();
    if (i < 0)
        return;
    m_sincronizando = true;
    {
        const QSignalBlocker b(CbxCredDevC);
        CbxCredDevC->setCurrentIndex(i);
    }
    m_sincronizando = false;
    MostraTipoPessoa();
}

// The reverse of CbxCredDevChange: a code that equals an entry selects the same row in the name
// box. Empty text is ignored, so erasing the code brings no message.
void TFrmLancamentoQuitado::CbxCredDevCChange()
{
    if (m_sincronizando)
        return;
    const QString digitado = CbxCredDevC->currentText().trimmed();
    if (digitado.isEmpty())
        return;
    int achado = -1;
    // The loop runs to the end, so with a repeated code the last row wins. pessoaDoCodigo follows
    // the same rule, which keeps the name shown and the person saved the same.
    for (int i = 0; i < CbxCredDevC->count(); ++i)
        if (CbxCredDevC->itemText(i) == digitado)
            achado = i;
    if (achado < 0) {
        zv::mensagens().informa(QStringLiteral("Código não Cadastrado!"));
        CbxCredDevC->setFocus();
        return;
    }
    m_sincronizando = true;
    {
        const QSignalBlocker b1(CbxCredDevC);
        const QSignalBlocker b2(CbxCredDev);
        // Selecting the row rewrites the edit text and moves the cursor to its end. Putting the
        // position back lets the user go on typing in the middle of the code.
        const int pos = CbxCredDevC->lineEdit()->cursorPosition();
        CbxCredDevC->setCurrentIndex(achado);
        CbxCredDevC->lineEdit()->setCursorPosition(pos);
        CbxCredDev->setCurrentIndex(achado);
    }
    m_sincronizando = false;
}

// Replaces the caption over the name with the kind of the chosen person. When tipoPessoa gives no
// text, the caption already there stays.
void TFrmLancamentoQuitado::MostraTipoPessoa()
{
    const int i = CbxCredDev->currentIndex();
    if (i < 0 || i >= m_pessoas.size())
        return;
    const QString rotulo = tipoPessoa(m_pessoas[i].ser);
    if (!rotulo.isEmpty())
        Label8->setText(rotulo);
}

void TFrmLancamentoQuitado::CbxCustChange()
{
    const int i = CbxCust->currentIndex();
    if (i < 0 || i >= m_tipos.size())
        return;
    CbxCustC->setText(QString::number(m_tipos[i].codigo));
    mostraTipoCusto(&m_tipos[i]);
}

// Does nothing here. It is called with the matched cost type, or with null when the cost choice is
// emptied.
void TFrmLancamentoQuitado::mostraTipoCusto(const TipoCustoLancamento*) {}

// Finds the cost type for the typed code. The box's signals are blocked, so CbxCustChange does not
// run and mostraTipoCusto has to be called on each path. The comparison is between texts: for code
// 7, "7" matches, while "007" does not and ends like an unknown code, with both fields emptied.
void TFrmLancamentoQuitado::CbxCustCExit()
{
    const QString codigo = CbxCustC->text().trimmed();
    const QSignalBlocker b(CbxCust);
    if (codigo.isEmpty()) {
        CbxCust->setCurrentIndex(-1);
        mostraTipoCusto(nullptr);
        return;
    }
    for (int i = 0; i < m_tipos.size(); ++i) {
        if (QString::number(m_tipos[i].codigo) == codigo) {
            CbxCust->setCurrentIndex(i);
            mostraTipoCusto(&m_tipos[i]);
            return;
        }
    }
    CbxCustC->clear();
    CbxCust->setCurrentIndex(-1);
    mostraTipoCusto(nullptr);
}

// The document is rebuilt from the launch number each time that field is left, replacing whatever
// EdtDoc held.
void TFrmLancamentoQuitado::EdtLancamentoExit()
{
    EdtDoc->setText(MontaDocumento(EdtLancamento->text().trimmed()));
}

// The accounts are cleared first, so none from the previous bank remains. Index -1 undoes the
// automatic choice of the first account, and the user has to pick one.
void TFrmLancamentoQuitado::CbnmBancoChange()
{
    CbConta->clear();
    if (CbnmBanco->currentIndex() < 0)
        return;
    CbConta->addItems(listaContas(CbnmBanco->currentText()));
    CbConta->setCurrentIndex(-1);
}

void TFrmLancamentoQuitado::CbImprimeClick()
{
    RgExibirNomeRazao->setEnabled(CbImprime->isChecked());
}

// The bank boxes open when deposit plus slip is above zero: 0,00 and 150,00 enable them, 0,00 and
// 0,00 disable them.
void TFrmLancamentoQuitado::HabilitaBanco()
{
    const bool habilita = valorBancarioDigitado() > zv::Currency();
    CbnmBanco->setEnabled(habilita);
    CbConta->setEnabled(habilita);
}

// Strict reading lets the zv::Erro of an unreadable amount reach the caller, which is how the save
// stops. Tolerant reading takes such an amount as zero, for uses that must not fail while the user
// is still filling in the fields.
zv::Currency TFrmLancamentoQuitado::leValorCampo(const QLineEdit* campo, bool tolerante)
{
    if (!tolerante)
        return valorDoCampo(campo);
    try {
        return valorDoCampo(campo);
    } catch (const zv::Erro&) {
        return {};
    }
}

// `bancario` has two effects: unreadable text counts as zero instead of raising an error, and the
// bank boxes are enabled or disabled by the new sum.
void TFrmLancamentoQuitado::saidaValor(QLineEdit* campo, bool bancario)
{
    const zv::Currency v = leValorCampo(campo, bancario);
    // The cash field takes "0,00" and keeps the focus when empty or negative; another means shows
    // a negative as typed, and the save refuses it naming the means.
    if (campo == EdtValor && (v < zv::Currency() || campo->text().trimmed().isEmpty())) {
        campo->setText(QStringLiteral("0,00"));
        // The focus is still moving to the next widget at this point. Asking for it back on the
        // next turn of the event loop lets that move finish first; with `campo` as context, the
        // call is dropped if the field is destroyed.
        QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
    } else {
        mostraValor(campo, v);
    }
    if (bancario)
        HabilitaBanco();
}

// All fields are read strictly, so one unreadable amount raises an error and no partial set is
// returned. pix and transferencia are not filled here.
ValoresLancamentoQuitado TFrmLancamentoQuitado::valores() const
{
    ValoresLancamentoQuitado v;
    v.dinheiro = leValorCampo(EdtValor, false);
    v.chAvista = leValorCampo(EdtChAvista, false);
    v.chAprazo = leValorCampo(EdtChAprazo, false);
    v.deposito = leValorCampo(EdtDep, false);
    v.boleto = leValorCampo(EdtBoleto, false);
    v.cartao = leValorCampo(edtCartao, false);
    return v;
}

zv::Currency TFrmLancamentoQuitado::valorBancarioDigitado() const
{
    return leValorCampo(EdtDep, true) + leValorCampo(EdtBoleto, true);
}

bool TFrmLancamentoQuitado::contaEscolhida() const
{
    return CbnmBanco->currentIndex() >= 0 && CbConta->currentIndex() >= 0 && !CbConta->currentText().isEmpty();
}

// Answers the person whose code is typed, or null when none matches. The pointer goes into
// m_pessoas and is good only until CarregaListas replaces that vector.
const PessoaLancamento* TFrmLancamentoQuitado::pessoaDoCodigo() const
{
    const QString digitado = CbxCredDevC->currentText().trimmed();
    const PessoaLancamento* achada = nullptr;
    for (const PessoaLancamento& p : m_pessoas)
        if (QString::number(p.codigo) == digitado)
            achada = &p;
    return achada;
}

// Runs the checks from cheapest to dearest: amounts and required fields, the refusal of the
// values, person and cost type, the full check, then the duplicate query. Up to there each refusal
// returns, or raises an error, with the entry still on the screen. Once the write is tried, the
// screen is cleared whether it succeeds or fails.
void TFrmLancamentoQuitado::BtnMdSalvarClick()
{
    TEstadoLogin& login = EstadoLogin();
    const QDate inicio = zv::db::Relogio::dataExecucao();
    // The cash turn is read again at every save, so a turn changed since the screen was opened is
    // taken into account. Only its first character is kept.
    login.TurnoAtual = TurnoAtualOperador(login.cdUsuario, inicio).left(1);

    PedidoLancamentoQuitado p;
    p.receita = m_receita;
    p.valores = valores(); // an unreadable amount ends here, before anything is written
    if (!CamposObrigatorios(this) || !CamposObrigatorios(GbPagoCom))
        return;
    p.controleBancario = login.ControleBancario;
    // Only receita, valores and controleBancario are filled in the request so far, so the refusal
    // can rest on nothing else but these and the account flag.
    const QString recusa = recusaValoresLancamentoQuitado(p, contaEscolhida());
    if (!recusa.isEmpty()) {
        // A total of zero or less is shown as an error and sends the user to the cash field. Other
        // refusals are warnings and leave the focus alone.
        if (p.valores.total() <= zv::Currency()) {
            zv::mensagens().erro(recusa);
            EdtValor->setFocus();
        } else {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, recusa, m_receita ? QStringLiteral("Atenção") : QString());
        }
        return;
    }
    const PessoaLancamento* pessoa = pessoaDoCodigo();
    if (!pessoa) {
        zv::mensagens().informa(QStringLiteral("Código não Cadastrado!"));
        CbxCredDevC->setFocus();
        return;
    }
    // Matches the code once more, so that the index used for cdTipo agrees with the text now in
    // the field. An unknown code leaves the box at -1 and the save stops just below.
    CbxCustCExit();
    if (CbxCust->currentIndex() < 0 || CbxCust->currentIndex() >= m_tipos.size()) {
        CamposObrigatorios(this);
        return;
    }
    p.dsLancamento = EdtLancamento->text().trimmed();
    p.dsDocumento = EdtDoc->text().trimmed();
    p.dsObservacao = EdtObs->text();
    p.cdPessoa = pessoa->codigo;
    p.nmPessoa = pessoa->nome;
    p.dsUf = pessoa->uf;
    p.cdTipo = m_tipos[CbxCust->currentIndex()].codigo;
    p.dtPagamento = DtEmissao->date();
    // linhaConta stays empty unless bank control is on and both a bank and an account are chosen.
    if (p.controleBancario && contaEscolhida())
        p.linhaConta = CbConta->currentText();
    p.operador = login.codigoUsuario();
    bool turnoOk = false;
    // A turn that is not a number leaves p.turno null, meaning no turn: "2" gives 2, an empty text
    // gives null.
    const int turno = login.TurnoAtual.trimmed().toInt(&turnoOk);
    if (turnoOk)
        p.turno = turno;
    p.dtData = inicio;
    // Comes after the common fields are set and before the check, so whatever it changes in the
    // request is still verified.
    completaPedido(p);
    // A refused amount or text is told before anything else, and the entry stays on the screen.
    verificaLancamentoQuitado(p);

    const QSqlDatabase db = ConexaoAtual();
    // Asking first lets a duplicate be reported with the entry kept for correction. Left to the
    // write, it would end in the failure path, which clears the screen.
    if (lancamentoQuitadoExiste(db, p)) {
        zv::mensagens().informa(mensagemLancamentoDuplicado());
        return;
    }

    try {
        m_nrRecibo = gravaLancamentoQuitado(db, p);
    } catch (const std::exception& e) {
        zv::mensagens().erro(mensagemFalha(e));
        BtnMdCancelarClick();
        return;
    }
    // Kept only after a successful write, so the receipt data describes the entry that m_nrRecibo
    // belongs to.
    m_ultimo = p;

    // The card step comes after the entry is written. An error from it is shown, but the entry
    // stays saved and the receipt step still runs.
    if (p.valores.cartao > zv::Currency()) {
        zv::receber::PedidoCartaoBaixa c;
        c.dono = this;
        c.dsLancamento = p.dsLancamento.left(10);
        c.cdCliente = p.cdPessoa;
        c.valor = p.valores.cartao;
        c.contasPagar = !m_receita;
        const zv::receber::ResultadoCartaoBaixa r = geraCartao(c);
        if (!r.erro.isEmpty())
            zv::mensagens().erro(r.erro);
    }
    try {
        imprimeAposGravar();
    } catch (const std::exception& e) {
        // The entry stays saved; the print's failure is only reported.
        zv::mensagens().erro(zv::mensagemDe(e));
    }
    BtnMdCancelarClick();
}

// Empties the entry for a new one; it also ends each save that reached the write. The person
// filter and the print options keep their state, so a run of similar entries needs no new setup.
void TFrmLancamentoQuitado::BtnMdCancelarClick()
{
    m_sincronizando = true;
    EdtLancamento->clear();
    EdtDoc->clear();
    EdtObs->clear();
    CbxCustC->clear();
    {
        const QSignalBlocker b1(CbxCredDev);
        const QSignalBlocker b2(CbxCredDevC);
        const QSignalBlocker b3(CbxCust);
        const QSignalBlocker b4(CbnmBanco);
        CbxCredDev->setCurrentIndex(-1);
        CbxCredDevC->setCurrentIndex(-1);
        CbxCredDevC->setEditText(QString());
        CbxCust->setCurrentIndex(-1);
        CbnmBanco->setCurrentIndex(-1);
        // The bank box is blocked, so CbnmBancoChange does not run and the accounts have to be
        // cleared here.
        CbConta->clear();
    }
    m_sincronizando = false;
    mostraTipoCusto(nullptr);
    {
        const QSignalBlocker b(DtEmissao);
        DtEmissao->setDate(zv::db::Relogio::agoraEstacao().date());
    }
    for (QLineEdit* e : m_camposValor)
        e->setText(QStringLiteral("0,00"));
    Label8->setText(rotuloPessoa());
    // Setting the amounts by code does not run their exit handlers, so the bank boxes are updated
    // by hand. This must follow the loop that writes the zeros, or the old amounts would decide.
    HabilitaBanco();
    EdtLancamento->setFocus();
}

void TFrmLancamentoQuitado::BtnMdSairClick()
{
    fecha();
}

// Amounts and texts come from the saved request, not from the fields, which may already hold
// something else. Only the choice of name is read from the screen at the moment of the call.
DadosReciboLancamento TFrmLancamentoQuitado::dadosRecibo() const
{
    DadosReciboLancamento d;
    d.receita = m_receita;
    d.dsLancamento = m_ultimo.dsLancamento;
    d.cdPessoa = m_ultimo.cdPessoa;
    d.nrRecibo = m_nrRecibo;
    const ValoresLancamentoQuitado& v = m_ultimo.valores;
    d.dinheiro = v.dinheiro;
    d.chAvista = v.chAvista;
    d.chAprazo = v.chAprazo;
    d.deposito = v.deposito;
    d.boleto = v.boleto;
    d.cartao = v.cartao;
    d.pix = v.pix;
    d.transferencia = v.transferencia;
    d.observacao = m_ultimo.dsObservacao;
    d.razaoSocial = RgExibirNomeRazao->ItemIndex() == 1;
    return d;
}

void TFrmLancamentoQuitado::ImprimeRecibo()
{
    // The qualified name is needed: inside the class, plain ImprimeRecibo would find this method
    // and not the function of the namespace.
    zv::pagar::ImprimeRecibo(this, dadosRecibo());
}

} // namespace zv::pagar

#include "moc_LancamentoQuitado.cpp"
