/*
 * Runs the modal dialog that settles one person's open instalments: the clerk ticks lines, types
 * an amount and its means of payment, and confirms. The constructor builds the widgets, connects
 * them, applies the opener's values and loads the list; a load passes through preencheLista, which
 * clears ticks and amounts. Ticking a line drives the selection value and the amount, while typing
 * an amount drives the ticks through reseleciona, and m_marcando keeps the second path from
 * setting off the first. Confirming checks the fields, packs them with the ticks into a
 * PedidoEfetivacao and calls efetuaBaixa. Cheques, card document and receipt come after that call
 * has returned, so a failure there leaves the settlement in place.
 */
#include "receivables/baixa/ReceberParcial.h"
#include "platform/core/NumeroDigitado.h"

#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "sales/liberacao/FrmCancelamentoVenda.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace zv::receber {

namespace {

QSqlDatabase conexaoBaixa() { return ConexaoAtual(); }

// Besides display, ReselecionaParcelas compares two amounts through this text, so amounts that
// agree to two decimals count as equal there.
QString dinheiroBaixa(zv::Currency v) { return v.formata(2); }

const QString AtencaoBaixa = QStringLiteral("Atenção");

QLineEdit* campoValorBaixa(QWidget* pai, const char* nome, const char* tabela, const char* coluna)
{
    return campoNumeroDaColuna(pai, nome, TipoNumero::Valor, QString::fromLatin1(tabela), QString::fromLatin1(coluna));
}

// Where the text of a checkable line of `lista` starts, from the list's outer left edge: the
// heading above it is indented as much, so each caption stands over its column.
int inicioTextoLista(const QListWidget* lista)
{
    QStyleOptionViewItem o;
    o.initFrom(lista);
    // Without the check indicator feature the style would place the text where the box stands, and
    // the heading would start too far left.
    o.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    o.font = lista->font();
    o.fontMetrics = QFontMetrics(lista->font());
    // The width of 1000 just gives the style room to lay out box and text; what is read from the
    // result is the horizontal start of the text.
    o.rect = QRect(0, 0, 1000, o.fontMetrics.height() + 4);
    o.text = QStringLiteral("0");
    o.checkState = Qt::Unchecked;
    const QStyle* s = lista->style();
    // Qt's common style draws an item's text inset from its rectangle by the focus frame margin
    // plus one pixel, so the same inset is added here.
    const int margem = s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
    return lista->frameWidth() + s->subElementRect(QStyle::SE_ItemViewItemText, &o, lista).x() + margem;
}

QFont fonteFixaBaixa()
{
    // Columns are aligned by padding with characters, which works in a fixed-pitch font alone. The
    // hint makes Qt pick another monospaced font where Courier New is not installed.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

// Installations that settle, among instalments due the same day, the older sale first.
bool baixaPorEmissao()
{
    return InstalacaoListada(QStringLiteral("RECEBER"), QStringLiteral("BaixaPorEmissao"), EstadoLogin().flagEmpresa);
}

} // namespace

// One record for the whole process. BtnConfirmarClick empties it before settling and fills it on
// success, so after a failure it does not still show the previous settlement. geraDocumentoCartao
// takes the launch from it and must therefore run after it is filled.
UltimaBaixa& ultimaBaixa()
{
    static UltimaBaixa u;
    return u;
}

bool descontoNaBaixaHabilitado()
{
    return InstalacaoListada(QStringLiteral("RECEBER"), QStringLiteral("DescontoNaBaixa"), EstadoLogin().flagEmpresa);
}

// The order matters: montaTela creates the widgets that liga connects, and the values are set on
// connected widgets. Setting the due dates may therefore fire dateChanged, but that handler
// reloads only while the due-date filter is ticked, and it starts unticked. The list is loaded
// once, by RecarregaParcelas near the end, after the dates it reads are set.
TFrmReceberParcial::TFrmReceberParcial(const AberturaBaixa& abertura, QWidget* pai) : QDialog(pai), m_abertura(abertura)
{
    setObjectName(QStringLiteral("FrmReceberParcial"));
    setWindowTitle(QStringLiteral("Baixa de documentos"));
    montaTela();
    liga();
    // FormCreate
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtBaixas->setDate(hoje);
    dtVencimentoINI->setDate(hoje);
    dtVencimentoFIM->setDate(hoje);
    const bool desconto = descontoNaBaixaHabilitado();
    Descontonabaixa1->setEnabled(desconto);
    Dardescontoemporcentagem1->setEnabled(desconto);
    if (EstadoLogin().ControleBancario) {
        Label16->setText(QStringLiteral("Número | Banco | Agência"));
        CbnmBanco->addItems(linhasBancos(conexaoBaixa()));
        // Adding items to an empty combo box selects the first one; -1 leaves the bank unchosen
        // until the clerk picks it.
        CbnmBanco->setCurrentIndex(-1);
    } else {
        // Hidden boxes get no banks and no accounts, so the settlement goes out without an
        // account, and verificaAntesDeGravar does not demand one while bank control is off.
        for (QWidget* w : std::initializer_list<QWidget*>{CbnmBanco, CbConta, Label16, Label17})
            w->hide();
    }
    // The opener's values.
    Label4->setText(abertura.receber ? QStringLiteral("Devedor") : QStringLiteral("Credor"));
    // Padded with zeros to five digits: 42 shows as 00042, and a longer code is shown whole.
    Label6->setText(QStringLiteral("%1").arg(abertura.cdPessoa, 5, 10, QLatin1Char('0')));
    Label5->setText(abertura.nmPessoa);
    LblConvenio->setText(abertura.codigoDigitado);
    // FormShow
    if (abertura.receber) {
        const QString credito = EstadoLogin().usoCreditoVenda.trimmed().toUpper();
        auto desabilita = [](QLineEdit* e) {
            e->setEnabled(false);
            e->setStyleSheet(QStringLiteral("background: #FFFFE1"));
        };
        // A list of card documents cannot be paid by card again, and below, under the setting S, a
        // list of customer credits cannot be paid with credit. Under D the credit field stays
        // open. Neither restriction applies to payables.
        if (abertura.cartao)
            desabilita(edtCartao);
        if (credito == QLatin1String("S") && abertura.credito)
            desabilita(EdtCredito);
    }
    RecarregaParcelas();
    if (CheckListBox1->count() > 0)
        CheckListBox1->setCurrentRow(0);
    CheckListBox1->setFocus();
}

TFrmReceberParcial::~TFrmReceberParcial() = default;

void TFrmReceberParcial::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // In front and taking the keys from its first moment: what the clerk types at once goes into
    // this dialog, never into the window behind it.
    raise();
    activateWindow();
    // activateWindow merely asks the window system, so the dialog may not be active yet when it
    // returns; Qt is then told directly, so that the focus set next receives the keys.
    if (!isActiveWindow())
        QApplication::setActiveWindow(this);
    CheckListBox1->setFocus(Qt::ActiveWindowFocusReason);
}

void TFrmReceberParcial::montaTela()
{
    // Everything sits in one body, so the supervisor release (a window of this dialog) stays
    // usable while the body is disabled.
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    m_corpo = new QWidget(this);
    m_corpo->setObjectName(QStringLiteral("Corpo"));
    fora->addWidget(m_corpo);
    // The widgets are created with the dialog as parent and move under m_corpo once their layout
    // joins this one. One left out of the layout would stay usable while habilitaBaixa(false) has
    // the body disabled.
    auto* raiz = new QVBoxLayout(m_corpo);

    auto* topo = new QHBoxLayout;
    Label7 = RotuloCampo(this, "Label7", QStringLiteral("Código"));
    Label6 = RotuloCampo(this, "Label6", {});
    Label4 = RotuloCampo(this, "Label4", QStringLiteral("Devedor"));
    Label5 = RotuloCampo(this, "Label5", {});
    LblConvenio = RotuloCampo(this, "LblConvenio", {});
    // In no layout and hidden: the label carries the code as the opener typed it without showing
    // it.
    LblConvenio->hide();
    auto* cod = new QVBoxLayout;
    cod->addWidget(Label7);
    cod->addWidget(Label6);
    auto* nome = new QVBoxLayout;
    nome->addWidget(Label4);
    nome->addWidget(Label5);
    topo->addLayout(cod);
    topo->addSpacing(12);
    topo->addLayout(nome, 1);
    topo->addWidget(RotuloTela(QStringLiteral("Crédito->"), this, true));
    LblCredito = RotuloCampo(this, "LblCredito", QStringLiteral("0,00"));
    topo->addWidget(LblCredito);
    raiz->addLayout(topo);

    Label10 = RotuloCampo(this, "Label10", {});
    Label10->setFont(fonteFixaBaixa());
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setFont(fonteFixaBaixa());
    CheckListBox1->setUniformItemSizes(true);
    CheckListBox1->setTextElideMode(Qt::ElideNone);
    CheckListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto* conteudo = new QWidget(ScrollBox1);
    auto* lc = new QVBoxLayout(conteudo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(0);
    lc->addWidget(Label10);
    lc->addWidget(CheckListBox1, 1);
    ScrollBox1->setWidget(conteudo);
    // The content grows with the dialog but does not shrink below the list's minimum width set in
    // preencheLista; below that width the outer area scrolls. The list's own horizontal bar is off
    // because it would move the lines without the heading.
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setMinimumHeight(200);
    raiz->addWidget(ScrollBox1, 1);

    auto* lista = new QHBoxLayout;
    LblListados = RotuloCampo(this, "LblListados", QStringLiteral("Listados --> 0"));
    BtnMarcarTodas = BotaoTela(this, "BtnMarcarTodas", QStringLiteral("&Selecionar todas"));
    Button1 = BotaoTela(this, "Button1", QStringLiteral("&Desmarcar todas"));
    BtnSelecionadas = BotaoTela(this, "BtnSelecionadas", QStringLiteral("&Destacar as selecionadas"));
    chkbxVencimento = new QCheckBox(QStringLiteral("Filtrar por dia de venc."), this);
    chkbxVencimento->setObjectName(QStringLiteral("chkbxVencimento"));
    dtVencimentoINI = CampoDataTela(this, "dtVencimentoINI");
    dtVencimentoFIM = CampoDataTela(this, "dtVencimentoFIM");
    dtVencimentoINI->setEnabled(false);
    dtVencimentoFIM->setEnabled(false);
    lista->addWidget(LblListados);
    lista->addWidget(BtnMarcarTodas);
    lista->addWidget(Button1);
    lista->addWidget(BtnSelecionadas);
    lista->addStretch();
    lista->addWidget(chkbxVencimento);
    lista->addWidget(dtVencimentoINI);
    lista->addWidget(dtVencimentoFIM);
    raiz->addLayout(lista);

    auto* valores = new QGridLayout;
    m_EdtSomaCheque = campoValorBaixa(this, "EdtSomaCheque", "Parcela", "vlValor");
    // The enabled state of this field is the discount mode flag itself, read by modoDesconto.
    // Enabling it for another purpose would switch off the reselection and send the settlement as
    // a discounted one.
    m_EdtSomaCheque->setEnabled(false);
    m_EdtSomaCheque->setToolTip(QStringLiteral("Soma das parcelas selecionadas"));
    EdtTotal = campoValorBaixa(this, "EdtTotal", "Parcela", "vlValor");
    EdtTotal->setEnabled(false);
    m_EdtBaixa = campoValorBaixa(this, "EdtBaixa", "Parcela", "vlAmortizado");
    m_EdtBaixa->setToolTip(QStringLiteral("Digite aqui o valor para baixa dos documentos"));
    m_EdtAcrescimo = campoValorBaixa(this, "EdtAcrescimo", "Parcela", "vlAcrescimoBaixa");
    DtBaixas = CampoDataTela(this, "DtBaixas");
    int c = 0;
    // Caption in row 0 and field in row 1 share a column; c is captured by reference and advances
    // after both are placed, so the order of the calls below is the order on screen.
    auto coluna = [&](const char* nomeRotulo, const QString& texto, QWidget* campo) {
        valores->addWidget(RotuloCampo(this, nomeRotulo, texto, campo), 0, c);
        valores->addWidget(campo, 1, c++);
    };
    coluna("LblSomaCheque", QStringLiteral("Valor seleção"), m_EdtSomaCheque);
    coluna("LblTotal", QStringLiteral("Soma todas"), EdtTotal);
    coluna("LblBaixa", QStringLiteral("Valor para Baixa"), m_EdtBaixa);
    coluna("LblAcrescimo", QStringLiteral("Valor do acréscimo"), m_EdtAcrescimo);
    coluna("LblDtBaixas", QStringLiteral("Data efetiva PGTO"), DtBaixas);
    raiz->addLayout(valores);

    auto* grupo = new QGroupBox(QStringLiteral("Formas de pagamento"), this);
    auto* meiosG = new QGridLayout(grupo);
    EdtDinheiro = campoValorBaixa(grupo, "EdtDinheiro", "Caixa", "vlValor");
    EdtChequeV = campoValorBaixa(grupo, "EdtChequeV", "Caixa", "vlValor");
    EdtChequeP = campoValorBaixa(grupo, "EdtChequeP", "Caixa", "vlValor");
    EdtDeposito = campoValorBaixa(grupo, "EdtDeposito", "Caixa", "vlValor");
    EdtCredito = campoValorBaixa(grupo, "EdtCredito", "Caixa", "vlValor");
    edtCartao = campoValorBaixa(grupo, "edtCartao", "Caixa", "vlValor");
    EdtBoleto = campoValorBaixa(grupo, "EdtBoleto", "Caixa", "vlValor");
    edtTransf = campoValorBaixa(grupo, "edtTransf", "Caixa", "vlValor");
    edtPix = campoValorBaixa(grupo, "edtPix", "Caixa", "vlValor");
    const QList<std::pair<QString, QLineEdit*>> meiosCampos{
        {QStringLiteral("Dinheiro"), EdtDinheiro},     {QStringLiteral("Cheq a vista"), EdtChequeV},
        {QStringLiteral("Cheq a prazo"), EdtChequeP},  {QStringLiteral("Dep. Bancário"), EdtDeposito},
        {QStringLiteral("Crédito"), EdtCredito},       {QStringLiteral("Cartão"), edtCartao},
        {QStringLiteral("Duplic. / Boleto"), EdtBoleto}, {QStringLiteral("Transf. Bancária"), edtTransf},
        {QStringLiteral("PIX"), edtPix}};
    for (int i = 0; i < meiosCampos.size(); ++i) {
        auto* l = new QLabel(meiosCampos[i].first, grupo);
        l->setBuddy(meiosCampos[i].second);
        meiosG->addWidget(l, 0, i);
        meiosG->addWidget(meiosCampos[i].second, 1, i);
    }
    raiz->addWidget(grupo);

    auto* conta = new QGridLayout;
    Label16 = RotuloCampo(this, "Label16", QStringLiteral("Banco"));
    Label17 = RotuloCampo(this, "Label17", QStringLiteral("Conta"));
    CbnmBanco = new QComboBox(this);
    CbnmBanco->setObjectName(QStringLiteral("CbnmBanco"));
    CbConta = new QComboBox(this);
    CbConta->setObjectName(QStringLiteral("CbConta"));
    CbnmBanco->setEnabled(false);
    CbConta->setEnabled(false);
    EdtObs = new QLineEdit(this);
    EdtObs->setObjectName(QStringLiteral("EdtObs"));
    EdtObs->setMaxLength(200);
    conta->addWidget(Label16, 0, 0);
    conta->addWidget(CbnmBanco, 1, 0);
    conta->addWidget(Label17, 0, 1);
    conta->addWidget(CbConta, 1, 1);
    conta->addWidget(RotuloCampo(this, "LblObs", QStringLiteral("Observação para o recibo"), EdtObs), 2, 0, 1, 2);
    conta->addWidget(EdtObs, 3, 0, 1, 2);
    conta->setColumnStretch(0, 1);
    conta->setColumnStretch(1, 1);
    raiz->addLayout(conta);

    CbImprime = new QCheckBox(QStringLiteral("&Imprime Recibo"), this);
    CbImprime->setObjectName(QStringLiteral("CbImprime"));
    CbImprime->setChecked(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprime Restant&e"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    BtnConfirmar = BotaoTela(this, "BtnConfirmar", QStringLiteral("Con&firmar"));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("Cancela&r"));
    // Enter moves between fields; no button of the dialog takes it.
    for (QPushButton* b : {BtnMarcarTodas, Button1, BtnSelecionadas, BtnConfirmar, BtnCancelar})
        b->setAutoDefault(false);
    auto* pe = new QHBoxLayout;
    pe->addWidget(CbImprime);
    pe->addWidget(CheckBox1);
    pe->addStretch();
    pe->addWidget(BtnConfirmar);
    pe->addWidget(BtnCancelar);
    raiz->addLayout(pe);

    Descontonabaixa1 = new QAction(QStringLiteral("Habilitar desconto na baixa..."), this);
    Descontonabaixa1->setObjectName(QStringLiteral("Descontonabaixa1"));
    Descontonabaixa1->setShortcut(Qt::Key_F3);
    Dardescontoemporcentagem1 = new QAction(QStringLiteral("Dar desconto em porcentagem"), this);
    Dardescontoemporcentagem1->setObjectName(QStringLiteral("Dardescontoemporcentagem1"));
    Dardescontoemporcentagem1->setShortcut(Qt::Key_F4);
    Selecionarapenasumlanamento1 = new QAction(QStringLiteral("Selecionar apenas um lançamento..."), this);
    Selecionarapenasumlanamento1->setObjectName(QStringLiteral("Selecionarapenasumlanamento1"));
    Selecionarapenasumlanamento1->setShortcut(Qt::Key_F11);
    // Adding the actions to the dialog serves twice: their shortcuts work from whichever field has
    // the focus, and the context menu policy below builds the right-click menu from the same list,
    // in this order. An action disabled by the constructor is off in both.
    for (QAction* a : {Descontonabaixa1, Dardescontoemporcentagem1, Selecionarapenasumlanamento1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
    resize(980, 620);
}

void TFrmReceberParcial::liga()
{
    // itemChanged fires for ticks set by code as well as by hand. Without the m_marcando test,
    // each line changed in a loop would recompute the totals and overwrite the amount the clerk
    // typed.
    connect(CheckListBox1, &QListWidget::itemChanged, this, guardado(this, [this] {
                if (!m_marcando)
                    CheckListBox1ClickCheck();
            }));
    aoSairDoCampo(m_EdtBaixa, [this] { protege(this, [this] { EdtBaixaExit(); }); });
    aoSairDoCampo(m_EdtAcrescimo, [this] { protege(this, [this] { EdtAcrescimoExit(); }); });
    aoSairDoCampo(m_EdtSomaCheque, [this] { protege(this, [this] { EdtSomaChequeExit(); }); });
    aoSairDoCampo(EdtCredito, [this] { protege(this, [this] { EdtCreditoExit(); }); });
    for (QLineEdit* e : {EdtDinheiro, edtCartao})
        aoSairDoCampo(e, [this, e] { protege(this, [this, e] { formataCampo(e); }); });
    // These means go through a bank or are cheques, so leaving one of them may open or close the
    // bank and account boxes. Cash and card, above, are just reformatted.
    for (QLineEdit* e : {EdtBoleto, EdtChequeV, EdtChequeP, EdtDeposito, edtTransf, edtPix})
        aoSairDoCampo(e, [this, e] {
            protege(this, [this, e] {
                formataCampo(e);
                HabilitaContaBancaria();
            });
        });
    // activated fires on the user's choice and not on setCurrentIndex, so clearing the bank by
    // code does not come back here. It also fires when the same bank is picked again, which
    // reloads the accounts and drops the one chosen.
    connect(CbnmBanco, &QComboBox::activated, this, guardado(this, [this] { CbnmBancoClick(); }));
    connect(BtnMarcarTodas, &QPushButton::clicked, this, guardado(this, [this] { BtnMarcarTodasClick(); }));
    connect(Button1, &QPushButton::clicked, this, guardado(this, [this] { Button1Click(); }));
    connect(BtnSelecionadas, &QPushButton::clicked, this, guardado(this, [this] { BtnSelecionadasClick(); }));
    connect(chkbxVencimento, &QCheckBox::clicked, this, guardado(this, [this] { chkbxVencimentoClick(); }));
    // While the filter is on, each change of either date reloads the list and so clears the ticks
    // and the typed amount. With the filter off the dates have no effect on the list, so the
    // reload is skipped.
    for (QDateEdit* d : {dtVencimentoINI, dtVencimentoFIM})
        connect(d, &QDateEdit::dateChanged, this, guardado(this, [this] {
                    if (chkbxVencimento->isChecked())
                        RecarregaParcelas();
                }));
    connect(CbImprime, &QCheckBox::toggled, CheckBox1, &QCheckBox::setEnabled);
    connect(BtnConfirmar, &QPushButton::clicked, this, guardado(this, [this] { BtnConfirmarClick(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Descontonabaixa1, &QAction::triggered, this, guardado(this, [this] { Descontonabaixa1Click(); }));
    connect(Dardescontoemporcentagem1, &QAction::triggered, this, guardado(this, [this] { Dardescontoemporcentagem1Click(); }));
    connect(Selecionarapenasumlanamento1, &QAction::triggered, this,
            guardado(this, [this] { Selecionarapenasumlanamento1Click(); }));
}

zv::Currency TFrmReceberParcial::valor(const QLineEdit* e) const
{
    return valorDoCampo(e);
}

zv::Currency TFrmReceberParcial::valor(const QLabel* l) const
{
    // The screen's own figures; one that is no amount is refused, never read as 0.
    return zv::moedaDigitada(l->text(), NomeCampo(l));
}

void TFrmReceberParcial::formataCampo(QLineEdit* e)
{
    mostraValor(e, valor(e));
}

// Reads the label back instead of querying, so the limit is the credit as of the last
// RecarregaParcelas. The settlement itself still refuses when the credit has fallen short since.
zv::Currency TFrmReceberParcial::creditoMostrado() const
{
    return valor(LblCredito);
}

// isEnabled also takes the parents into account: while habilitaBaixa(false) has the body disabled
// this answers false, even if discount mode is on. Ask again after the body is enabled.
bool TFrmReceberParcial::modoDesconto() const
{
    return m_EdtSomaCheque->isEnabled();
}

void TFrmReceberParcial::habilitaBaixa(bool habilita)
{
    m_corpo->setEnabled(habilita);
}

// A row outside the list has no item and counts as not ticked.
bool TFrmReceberParcial::linhaMarcada(int linha) const
{
    const QListWidgetItem* it = CheckListBox1->item(linha);
    return it && it->checkState() == Qt::Checked;
}

// Changing the state emits itemChanged, so the loops that call this hold m_marcando meanwhile and
// set the totals themselves afterwards.
void TFrmReceberParcial::marcaLinha(int linha, bool marcada)
{
    if (QListWidgetItem* it = CheckListBox1->item(linha))
        it->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

zv::Currency TFrmReceberParcial::somaMarcadas() const
{
    zv::Currency s;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (linhaMarcada(i))
            s += m_linhas[i].saldo;
    return s;
}

// Rebuilds the list so that row i shows m_linhas[i]. The sums, the reselection and the
// confirmation rely on that match, so the two must be reordered together. All lines come back
// unticked; a caller that wants ticks kept has to set them again.
void TFrmReceberParcial::mostraLinhas()
{
    m_marcando = true;
    CheckListBox1->clear();
    for (int i = 0; i < m_linhas.size(); ++i) {
        auto* it = new QListWidgetItem(textoLinha(m_linhas[i], m_larguras), CheckListBox1);
        // A line beyond the end of m_habilitadas counts as enabled. A disabled one gets no flags
        // at all, so it is greyed and cannot be ticked by hand, though code can still change its
        // state.
        const bool habilitada = i >= m_habilitadas.size() || m_habilitadas[i];
        it->setFlags(habilitada ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable : Qt::NoItemFlags);
        it->setCheckState(Qt::Unchecked);
    }
    m_marcando = false;
}

// The common end of every load. Lines, enabled flags and widths are stored before mostraLinhas
// because it draws from them. Ticks, part payment, selection value and amount start from zero, and
// EdtTotal becomes the limit EdtBaixaExit checks against. The addition and the means of payment
// stay as typed; Selecionarapenasumlanamento1Click clears the addition itself.
void TFrmReceberParcial::preencheLista(const QList<LinhaBaixa>& linhas)
{
    m_linhas = linhas;
    m_habilitadas = QList<bool>(linhas.size(), true);
    m_larguras = largurasLista(linhas);
    cont = 0;
    parcSel = 0;
    mostraLinhas();
    zv::Currency total;
    for (const LinhaBaixa& l : linhas)
        total += l.saldo;
    LblListados->setText(QStringLiteral("Listados --> ") + QString::number(linhas.size()));
    m_EdtSomaCheque->setText(QStringLiteral("0,00"));
    m_EdtBaixa->setText(QStringLiteral("0,00"));
    mostraValor(EdtTotal, total);
    Label10->setText(cabecalhoLista(m_larguras));
    // The list is as wide as its lines: a narrow dialog scrolls the heading and the lines together
    // (the scroll box around them) instead of cutting the columns on the right.
    const int inicio = inicioTextoLista(CheckListBox1);
    Label10->setIndent(inicio);
    // Each field is padded to its column's width, so in the fixed-pitch font an empty line is as
    // wide as a filled one and can be measured in its place. The start offset is added a second
    // time as slack on the right, then the vertical bar's width.
    const QString modelo = textoLinha(LinhaBaixa{}, m_larguras);
    CheckListBox1->setMinimumWidth(inicio + CheckListBox1->fontMetrics().horizontalAdvance(modelo) + inicio
                                   + CheckListBox1->verticalScrollBar()->sizeHint().width());
}

// Reads the credit and the list again under the opener's filter plus the due-date boxes. It also
// undoes what was done to the list on screen: lines greyed by BtnSelecionadasClick and a list
// narrowed to one launch return to the opener's selection, without ticks. The order by issue date
// is asked of the settings for receivables alone.
void TFrmReceberParcial::RecarregaParcelas()
{
    const int pessoaCredito = m_abertura.cdPessoa;
    LblCredito->setText(dinheiroBaixa(creditoDisponivel(pessoaCredito)));
    FiltroBaixa f;
    f.receber = m_abertura.receber;
    f.cdPessoa = m_abertura.cdPessoa;
    f.cartao = m_abertura.cartao;
    f.credito = m_abertura.credito;
    f.somenteLancamento = m_abertura.somenteLancamento;
    f.dsLancamento = m_abertura.dsLancamento;
    f.filtraVencimento = chkbxVencimento->isChecked();
    f.vencimentoInicial = dtVencimentoINI->date();
    f.vencimentoFinal = dtVencimentoFIM->date();
    f.ordemEmissao = f.receber && baixaPorEmissao();
    preencheLista(carregaParcelas(conexaoBaixa(), f));
}

// Ticks lead to amounts here: with 100,00 and 50,00 ticked, both the selection value and the
// amount become 150,00. In discount mode this also replaces a discounted value already typed, so
// the discount has to be entered after the ticks.
void TFrmReceberParcial::CheckListBox1ClickCheck()
{
    // A tick by hand ends a partial payment chosen by the reselection.
    cont = 0;
    parcSel = 0;
    zv::Currency soma;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (linhaMarcada(i))
            soma += m_linhas[i].saldo;
    mostraValor(m_EdtSomaCheque, soma);
    // Copying the text keeps both fields identical, so leaving the amount field untouched makes
    // ReselecionaParcelas find no difference and leave the ticks alone.
    m_EdtBaixa->setText(m_EdtSomaCheque->text());
    CheckListBox1->setFocus();
}

// With 300,00 listed, 300,00 is accepted and 300,01 is refused. A refused amount goes back to 0,00
// and returns before the reselection, so the ticks stay as they were. The limit is what EdtTotal
// shows, which after BtnSelecionadasClick is the sum of the highlighted lines.
void TFrmReceberParcial::EdtBaixaExit()
{
    const zv::Currency b = valor(m_EdtBaixa);
    mostraValor(m_EdtBaixa, b);
    if (b > valor(EdtTotal)) {
        zv::mensagens().informa(QStringLiteral("O valor da baixa não pode ser maior que o somatório de todas as parcelas."));
        m_EdtBaixa->setText(QStringLiteral("0,00"));
        m_EdtBaixa->setFocus();
        return;
    }
    ReselecionaParcelas();
}

void TFrmReceberParcial::ReselecionaParcelas()
{
    cont = 0;
    parcSel = 0;
    const zv::Currency b = valor(m_EdtBaixa);
    // An amount equal to the selection needs no other ticks. In discount mode the amount differs
    // from the ticked balances on purpose, and reselecting could turn the discount into a part
    // payment.
    if (dinheiroBaixa(b) == dinheiroBaixa(valor(m_EdtSomaCheque)) || modoDesconto())
        return;
    QList<bool> marcadas;
    for (int i = 0; i < m_linhas.size(); ++i)
        marcadas.append(linhaMarcada(i));
    const Reselecao r = reseleciona(m_linhas, marcadas, b);
    // The ticks change under m_marcando because the handler for a tick by hand would overwrite the
    // typed amount with the sum of whole balances and lose the part payment. cont, parcSel and the
    // selection value are taken from the result once all lines are set.
    m_marcando = true;
    for (int i = 0; i < r.marcadas.size(); ++i)
        marcaLinha(i, r.marcadas[i]);
    m_marcando = false;
    cont = r.cont;
    parcSel = r.parcSel;
    mostraValor(m_EdtSomaCheque, r.soma);
    if (b != r.soma)
        zv::mensagens().informa(QStringLiteral("As parcelas foram re-selecionadas!"));
}

void TFrmReceberParcial::EdtAcrescimoExit()
{
    formataCampo(m_EdtAcrescimo);
    if (valor(m_EdtSomaCheque).ehZero() && valor(m_EdtAcrescimo) > zv::Currency()) {
        zv::mensagens().informa(QStringLiteral("Para lançar um acréscimo é preciso selecionar pelo menos uma parcela!"));
        m_EdtAcrescimo->setFocus();
    }
}

// A warning on leaving the field: the excessive amount stays typed, and verificaAntesDeGravar
// stops the confirmation if it is still there.
void TFrmReceberParcial::EdtCreditoExit()
{
    formataCampo(EdtCredito);
    if (valor(EdtCredito) > creditoMostrado()) {
        zv::mensagens().avisa(QStringLiteral("O valor do crédito digitado é maior que o disponível!"));
        EdtCredito->setFocus();
    }
}

// Works in discount mode alone, where the clerk types the selection value. With 150,00 ticked,
// 120,00 is accepted as a discount of 30,00 and up to 155,00 passes; 155,01 is refused, the field
// returns to 150,00 and the amount to settle is left as it was.
void TFrmReceberParcial::EdtSomaChequeExit()
{
    if (!modoDesconto())
        return;
    formataCampo(m_EdtSomaCheque);
    const zv::Currency soma = somaMarcadas();
    if (valor(m_EdtSomaCheque) > soma + zv::Currency::deTexto(QStringLiteral("5,00"))) {
        zv::mensagens().informa(QStringLiteral("O valor da baixa não pode ser maior ou igual ao valor total da seleção ou "
                                               "acréscimo maior que (R$ 5,00) cinco reais!"));
        mostraValor(m_EdtSomaCheque, soma);
        m_EdtSomaCheque->setFocus();
        return;
    }
    // The discounted selection is what is paid.
    m_EdtBaixa->setText(m_EdtSomaCheque->text());
}

// The boxes open as soon as a bank means or a cheque is typed, though verificaAntesDeGravar
// demands an account for the bank means alone. When those amounts return to zero the chosen bank
// and account are dropped, so no stale account goes into the settlement.
void TFrmReceberParcial::HabilitaContaBancaria()
{
    const MeiosBaixa m = meios();
    const bool habilita = !(m.bancarios() + m.cheques()).ehZero();
    if (!habilita) {
        CbnmBanco->setCurrentIndex(-1);
        CbConta->clear();
    }
    CbnmBanco->setEnabled(habilita);
    CbConta->setEnabled(habilita);
}

void TFrmReceberParcial::CbnmBancoClick()
{
    CbConta->clear();
    if (CbnmBanco->currentIndex() < 0)
        return;
    // The default format matters: the line reads account number, account code, description, parted
    // by bars, and BtnConfirmarClick cuts the number and the code out as fields 1 and 2. A format
    // without the code would put the description in its place. The index is then cleared so that
    // no account is chosen by default.
    CbConta->addItems(linhasContas(conexaoBaixa(), CbnmBanco->currentText()));
    CbConta->setCurrentIndex(-1);
}

void TFrmReceberParcial::BtnMarcarTodasClick()
{
    // The selection is replaced whole: a part payment chosen by the reselection is over, as after
    // a tick by hand.
    cont = 0;
    parcSel = 0;
    m_marcando = true;
    // Lines greyed by BtnSelecionadasClick are not checkable and are passed over, so this does not
    // bring them back into the selection.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (CheckListBox1->item(i)->flags() & Qt::ItemIsUserCheckable)
            marcaLinha(i, true);
    m_marcando = false;
    mostraValor(m_EdtBaixa, somaMarcadas());
    m_EdtSomaCheque->setText(m_EdtBaixa->text());
}

void TFrmReceberParcial::Button1Click()
{
    cont = 0;
    parcSel = 0;
    m_marcando = true;
    for (int i = 0; i < m_linhas.size(); ++i)
        marcaLinha(i, false);
    m_marcando = false;
    m_EdtBaixa->setText(QStringLiteral("0,00"));
    m_EdtSomaCheque->setText(QStringLiteral("0,00"));
}

// Moves the ticked lines to the top and greys the rest: A, B, C with B ticked become B, A, C with
// B alone enabled. m_linhas is reordered with the rows to keep them matched, and the ticks are set
// again because mostraLinhas clears them. EdtTotal drops to the ticked sum, which lowers the limit
// for the typed amount until the list is reloaded.
void TFrmReceberParcial::BtnSelecionadasClick()
{
    QList<LinhaBaixa> marcadas, outras;
    for (int i = 0; i < m_linhas.size(); ++i)
        (linhaMarcada(i) ? marcadas : outras).append(m_linhas[i]);
    if (marcadas.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Selecione pelo menos uma parcela."),
                               QStringLiteral("Aviso"));
        return;
    }
    m_linhas = marcadas + outras;
    m_habilitadas = QList<bool>(marcadas.size(), true) + QList<bool>(outras.size(), false);
    mostraLinhas();
    m_marcando = true;
    for (int i = 0; i < marcadas.size(); ++i)
        marcaLinha(i, true);
    m_marcando = false;
    const QString soma = dinheiroBaixa(somaMarcadas());
    m_EdtSomaCheque->setText(soma);
    EdtTotal->setText(soma);
}

void TFrmReceberParcial::chkbxVencimentoClick()
{
    RecarregaParcelas();
    dtVencimentoINI->setEnabled(chkbxVencimento->isChecked());
    dtVencimentoFIM->setEnabled(chkbxVencimento->isChecked());
}

void TFrmReceberParcial::Selecionarapenasumlanamento1Click()
{
    if (m_abertura.cdPessoa == 0 && Label5->text().trimmed().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Para localizar um lançamento, é preciso ter um cliente selecionado!"));
        m_EdtBaixa->setFocus();
        return;
    }
    // pedeLancamento, when set, answers in place of the prompt. No answer means the clerk gave up,
    // and the list stays as it is; an answer that finds nothing does replace it.
    const std::optional<QString> resposta =
        pedeLancamento ? pedeLancamento(this)
                       : zv::pedeTextoNaTela(this, QStringLiteral("Localizar Lançamento"),
                                             QStringLiteral("Entre com o número do lançamento para filtro"));
    if (!resposta)
        return;
    FiltroBaixa f;
    f.receber = m_abertura.receber;
    f.cdPessoa = m_abertura.cdPessoa;
    f.cartao = m_abertura.cartao;
    f.credito = m_abertura.credito;
    // The due-date boxes are not passed on, so the launch is searched whatever the filter says. An
    // unknown number empties the list before the message appears. m_abertura is left unchanged,
    // which lets the next RecarregaParcelas return to the opener's list.
    const QList<LinhaBaixa> linhas = parcelasDoLancamento(conexaoBaixa(), f, limpaNumeroLancamento(*resposta), DtBaixas->date());
    preencheLista(linhas);
    m_EdtAcrescimo->setText(QStringLiteral("0,00"));
    if (linhas.isEmpty())
        zv::mensagens().informa(QStringLiteral("Lançamento não encontrado!"));
}

// Both discount actions come here and differ in the mode they pass on. liberaDesconto, when set,
// takes the place of the release window.
void TFrmReceberParcial::abreDesconto(const QString& modo)
{
    if (liberaDesconto)
        liberaDesconto(this, modo);
    else
        zv::vendas::abreLiberacaoBaixa(this, modo, this);
}

void TFrmReceberParcial::Descontonabaixa1Click()
{
    abreDesconto(QStringLiteral("1"));
}

void TFrmReceberParcial::Dardescontoemporcentagem1Click()
{
    abreDesconto(QStringLiteral("5"));
}

MeiosBaixa TFrmReceberParcial::meios() const
{
    MeiosBaixa m;
    m.dinheiro = valor(EdtDinheiro);
    m.chequeVista = valor(EdtChequeV);
    m.chequePrazo = valor(EdtChequeP);
    m.deposito = valor(EdtDeposito);
    m.credito = valor(EdtCredito);
    m.cartao = valor(edtCartao);
    m.boleto = valor(EdtBoleto);
    m.transferencia = valor(edtTransf);
    m.pix = valor(edtPix);
    return m;
}

// Answers true when every check passes, in an order that settles the sums first and asks for
// confirmation afterwards. A refusal leaves the dialog open with what was typed.
bool TFrmReceberParcial::verificaAntesDeGravar()
{
    const MeiosBaixa m = meios();
    if (CbConta->currentText().trimmed().isEmpty() && EstadoLogin().ControleBancario && m.bancarios() > zv::Currency()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("É obrigatório a seleção de uma conta corrente."), AtencaoBaixa);
        return false;
    }
    // Credit beyond what the person has would close instalments with money that does not exist.
    if (m.credito > creditoMostrado()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("O valor do crédito digitado é maior que o disponível!"),
                               AtencaoBaixa);
        EdtCredito->setFocus();
        return false;
    }
    const zv::Currency baixa = valor(m_EdtBaixa);
    const zv::Currency acrescimo = valor(m_EdtAcrescimo);
    // a is what has to be paid, t the limit of all listed lines and s the selection, each with the
    // addition included so that they compare like for like. The two sides compared with the means
    // of payment are rounded to two decimals.
    const zv::Currency a = (baixa + acrescimo).arredondaFormatado(2);
    const zv::Currency t = valor(EdtTotal) + acrescimo;
    const zv::Currency s = valor(m_EdtSomaCheque) + acrescimo;
    const zv::Currency soma = m.soma().arredondaFormatado(2);
    const QString diverge = QStringLiteral("A soma dos valores digitados divergem do valor para baixa.");
    // With 100,00 to settle, an addition of 5,00 and means of 110,00, a yes sets the addition to
    // 10,00: the new value replaces the old one. Even then the answer is false, so the clerk sees
    // the changed figure and confirms again. Cancelling changes nothing and shows no further
    // message.
    if (baixa > zv::Currency() && soma > a) {
        const auto r = zv::mensagens().perguntaCancela(QStringLiteral("A soma dos valores digitados é maior que o valor para baixa!\n"
                                                                      "Deseja colocar o valor adicional como um acrescimo?"),
                                                       zv::Mensagens::Botao::Sim, AtencaoBaixa);
        if (r == zv::Mensagens::Botao::Sim)
            mostraValor(m_EdtAcrescimo, soma - baixa);
        else if (r == zv::Mensagens::Botao::Nao)
            zv::mensagens().informa(diverge);
        return false;
    }
    if (!(baixa > zv::Currency()) && soma != a) {
        zv::mensagens().informa(diverge);
        return false;
    }
    // Past this test the means of payment equal the amount plus the addition: more was turned away
    // above, less is turned away here.
    if (a > soma) {
        zv::mensagens().informa(diverge);
        return false;
    }
    // The date is compared with the server's clock, because the dialog filled its own from the
    // workstation's; a workstation set to the wrong day shows up here.
    const QDate servidor = zv::db::Relogio::agoraServidor(conexaoBaixa()).date();
    if (servidor != DtBaixas->date()) {
        const QString f = QStringLiteral("dd/MM/yyyy");
        if (!zv::mensagens().pergunta(QStringLiteral("A data da baixa e a data atual estão diferentes. Deseja continuar mesmo assim?\n\n"
                                                     "Data atual --> ") +
                                      servidor.toString(f) + QStringLiteral("\nData baixa --> ") + DtBaixas->date().toString(f)))
            return false;
    }
    if (!(a > zv::Currency())) {
        zv::mensagens().informa(QStringLiteral("Digite um valor naior que 0 (zero) para a baixa"));
        return false;
    }
    // The addition is on both sides and cancels out, so this allows up to 50,00 over the listed
    // total: with 300,00 listed, 350,00 passes and 350,01 does not.
    if (a - zv::Currency::deInteiro(50) > t) {
        zv::mensagens().informa(QStringLiteral("O valor da baixa é maior que a soma de todas as parcelas!"));
        return false;
    }
    // Settling 70,00 of a selection of 100,00 asks first. A discounted selection does not, since
    // EdtSomaChequeExit copied its value into the amount.
    if (a != s && !zv::mensagens().pergunta(QStringLiteral("Uma das parcelas terá baixa parcial...  Confirmar assim mesmo?")))
        return false;
    return true;
}

void TFrmReceberParcial::BtnConfirmarClick()
{
    if (!verificaAntesDeGravar())
        return;
    // Disabled while the settlement runs, so a second click cannot start another. A failed
    // settlement enables it again; a successful one closes the dialog.
    BtnConfirmar->setEnabled(false);
    PedidoEfetivacao p;
    p.receber = m_abertura.receber;
    p.cdPessoa = m_abertura.cdPessoa;
    p.nmPessoa = Label5->text();
    p.cartao = m_abertura.receber && m_abertura.cartao;
    // Lines and ticks travel as two lists matched by index, and the lines carry the balances as
    // listed, which is what lets efetuaBaixa notice an instalment changed by someone else since.
    p.linhas = m_linhas;
    for (int i = 0; i < m_linhas.size(); ++i)
        p.marcadas.append(linhaMarcada(i));
    p.cont = cont;
    p.valorBaixa = valor(m_EdtBaixa);
    p.acrescimo = valor(m_EdtAcrescimo);
    p.valorSelecao = valor(m_EdtSomaCheque);
    p.modoDesconto = modoDesconto();
    p.meios = meios();
    if (CbConta->isEnabled() && CbConta->currentIndex() >= 0) {
        p.nrConta = PegaCampo(CbConta->currentText(), QStringLiteral("|"), 1);
        p.cdConta = PegaCampo(CbConta->currentText(), QStringLiteral("|"), 2);
    }
    p.dtBaixa = DtBaixas->date();
    p.observacao = EdtObs->text();
    p.operador = EstadoLogin().codigoUsuario();
    const QString turno = EstadoLogin().TurnoAtual.trimmed();
    // Without a current shift the value stays null instead of becoming shift 0.
    if (!turno.isEmpty())
        p.turno = turno.toInt();
    const QString credito = EstadoLogin().usoCreditoVenda.trimmed().toUpper();
    p.usaCredito = credito == QLatin1String("S") || credito == QLatin1String("D");
    ultimaBaixa() = UltimaBaixa();
    ResultadoEfetivacao r;
    try {
        r = efetuaBaixa(conexaoBaixa(), p);
    } catch (const std::exception& e) {
        // The transaction wrote nothing, so the dialog stays open with ticks and amounts intact
        // and the clerk can correct them and confirm again.
        RegistraErro(QStringLiteral("TFrmReceberParcial.BtnConfirmarClick"), zv::detalheDe(e));
        zv::mensagens().erro(zv::db::mensagemDeFalha(e, QStringLiteral("Não foi possivel salvar os dados!\nMotivo: ")));
        BtnConfirmar->setEnabled(true);
        return;
    }
    vTotalSelecao = r.totalSelecao;
    // The addition is kept aside because its field is zeroed on the next line while the receipt,
    // built later in aposGravar, still has to show it.
    auxiliarAcrescimo = p.acrescimo.paraDouble();
    m_EdtAcrescimo->setText(QStringLiteral("0,00"));
    ultimaBaixa() = {r.nrRecibo, r.dsLancamento, r.dsStatus, r.obsQuitacaoParcial};
    aposGravar(r, p.meios);
    accept();
}

// Follows the settlement in a fixed order: cheques, the success message, the card document, the
// receipt. Each step catches its own failure, so one that fails does not hold back the next, and
// the caller closes the dialog as settled in either case.
void TFrmReceberParcial::aposGravar(const ResultadoEfetivacao& r, const MeiosBaixa& m)
{
    // The settlement is committed: what fails from here on is reported and the settlement stays.
    try {
        if (m.cheques() > zv::Currency() && ConfiguracaoLoja().atual(conexaoBaixa())->cadastraCheques()) {
            zv::vendas::PedidoChequesBaixa c;
            c.valorSolicitado = m.cheques();
            c.modoBaixa = m_abertura.receber ? QStringLiteral("Receber") : QStringLiteral("Pagar");
            bool abre = true;
            // Received cheques are registered under the code the opener typed. Cheques for a
            // payable are the company's own: the clerk is asked first, and the person is the one
            // of the branch, without which the step is dropped with a message.
            if (m_abertura.receber) {
                c.vTipoForm = 2;
                c.pessoa = m_abertura.codigoDigitado;
            } else {
                c.vTipoForm = 1;
                abre = zv::mensagens().pergunta(QStringLiteral("Deseja cadastrar o cheque emitido pela empresa agora?"));
                if (abre) {
                    const QVariant filial = pessoaFilial(conexaoBaixa());
                    if (filial.isNull()) {
                        zv::mensagens().informa(QStringLiteral("Para cadastrar os cheques emitidos você deverá cadastrar uma filial!"));
                        abre = false;
                    } else {
                        c.pessoa = filial.toString();
                    }
                }
            }
            c.dsNota = m_abertura.dsLancamento;
            if (abre) {
                if (cadastraCheques)
                    cadastraCheques(this, c);
                else
                    zv::vendas::cadastraChequesDaBaixa(this, c, conexaoBaixa());
            }
        }
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmReceberParcial.CadastraCheques"), zv::detalheDe(e));
        zv::mensagens().erro(
            zv::db::mensagemDeFalha(e, QStringLiteral("A baixa foi gravada, mas os cheques não foram cadastrados.\nMotivo: ")));
    }
    zv::mensagens().informa(QStringLiteral("Baixa OK!"));
    // Money taken by card from a debtor becomes a document of its own. That is left out when the
    // lines being settled are themselves card documents, and for payables.
    if (m_abertura.receber && !m_abertura.cartao && m.cartao > zv::Currency())
        geraDocumentoCartao(m);
    if (CbImprime->isChecked()) {
        PedidoReciboBaixa pr;
        pr.dono = this;
        pr.receber = m_abertura.receber;
        pr.cdPessoa = m_abertura.cdPessoa;
        pr.nmPessoa = Label5->text();
        pr.nomeTela = m_abertura.nmPessoa;
        pr.codigoTela = m_abertura.codigoDigitado;
        pr.dsLancamentoTela = m_abertura.dsLancamento;
        pr.somenteLancamento = m_abertura.somenteLancamento;
        pr.nrRecibo = r.nrRecibo;
        pr.obsQuitacaoParcial = r.obsQuitacaoParcial;
        pr.dtBaixa = DtBaixas->date();
        pr.observacao = EdtObs->text();
        pr.valorBaixa = valor(m_EdtBaixa);
        pr.acrescimo = zv::Currency::deDouble(auxiliarAcrescimo);
        pr.totalListado = valor(EdtTotal);
        pr.totalSelecao = vTotalSelecao;
        pr.valorSelecao = valor(m_EdtSomaCheque);
        pr.modoDesconto = modoDesconto();
        pr.imprimeRestante = CheckBox1->isChecked();
        pr.dinheiro = m.dinheiro;
        pr.chequeVista = m.chequeVista;
        pr.chequePrazo = m.chequePrazo;
        pr.deposito = m.deposito;
        pr.credito = m.credito;
        pr.cartao = m.cartao;
        pr.boleto = m.boleto;
        pr.transferencia = m.transferencia;
        pr.pix = m.pix;
        ResultadoReciboBaixa rr;
        // A receipt can fail in two ways, by an exception or by an error text in the result. Both
        // end in rr.erro, so the clerk gets one message, which says that the settlement was
        // written.
        try {
            rr = imprimeRecibo(pr);
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TFrmReceberParcial.ImprimeRecibo"), zv::detalheDe(e));
            rr.erro = zv::mensagemDe(e);
        }
        if (!rr.erro.isEmpty())
            zv::mensagens().erro(QStringLiteral("A baixa foi gravada, mas o recibo não foi impresso.\nMotivo: ") + rr.erro);
    }
}

void TFrmReceberParcial::geraDocumentoCartao(const MeiosBaixa& m)
{
    PedidoCartaoBaixa c;
    c.dono = this;
    c.dsLancamento = ultimaBaixa().dsLancamentoBaixa;
    c.cdCliente = m_abertura.cdPessoa;
    c.valor = m.cartao;
    for (;;) {
        // Declared inside the loop so that the error of one attempt does not carry over to the
        // next; the request above is built once and repeated unchanged.
        ResultadoCartaoBaixa r;
        try {
            r = geraCartao(c);
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TFrmReceberParcial.GeraDocumentoCartao"), zv::detalheDe(e));
            r.erro = zv::mensagemDe(e);
        }
        if (r.erro.isEmpty())
            return;
        // The settlement stays; the card document is offered again until it is written or declined.
        zv::mensagens().erro(QStringLiteral("O documento do cartão não foi gravado; a baixa continua gravada.\nMotivo: ") + r.erro);
        if (!zv::mensagens().pergunta(QStringLiteral("Deseja gerar o documento do cartão novamente?")))
            return;
    }
}

// The opening data is taken by value because the clerk's answer overwrites somenteLancamento,
// whatever the opener set; a no lists the person's other launches too. True means the dialog was
// accepted, which BtnConfirmarClick does after the settlement is written, even if cheques, card
// document or receipt failed.
bool abreBaixa(AberturaBaixa abertura)
{
    abertura.somenteLancamento = zv::mensagens().pergunta(QStringLiteral("Baixa somente neste lançamento deste devedor?"));
    TFrmReceberParcial dlg(abertura, abertura.tela);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace zv::receber

#include "moc_ReceberParcial.cpp"
