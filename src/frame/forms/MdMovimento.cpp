/*
 * Builds the window where a launch is typed: header, product picker, item grid, totals with the
 * payment buttons, and Confirmar, Cancelar and Sair. The constructor creates the controls and then
 * connects them; FormCreate puts in the date. Names and codes sit in pairs of combo boxes tied by
 * position: PreencheParalelos fills both in the same order and the change handlers copy the index
 * across. Fields are tidied as the focus leaves them, through eventFilter. Item lines are numbered
 * from 1, and closing asks first while lancamentoEmAndamento() holds.
 */
#include "frame/forms/MdMovimento.h"

#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/forms/CampoNumero.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/forms/FuncoesGrade.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A field with its caption above it, at (linha, coluna) and (linha + 1, coluna) of the grid.
void poeCampo(QGridLayout* grade, const QString& nomeRotulo, const QString& texto, QWidget* campo, int linha, int coluna,
              int colunas = 1)
{
    // The caption takes the field's parent, so the field must already have been created inside its
    // panel. Each call uses two grid rows: a field placed at row 0 fills rows 0 and 1, and the
    // next line of fields starts at row 2.
    auto* l = new QLabel(texto, campo->parentWidget());
    l->setObjectName(nomeRotulo);
    l->setBuddy(campo);
    grade->addWidget(l, linha, coluna, 1, colunas);
    grade->addWidget(campo, linha + 1, coluna, 1, colunas);
}

QPushButton* botao(const QString& nome, const QString& texto, const QString& dica, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setMinimumHeight(30);
    return b;
}

} // namespace

// The order matters: ligaSinais connects the widgets that montaTela creates, and their pointers
// are not set before it.
TFrmMdMovimento::TFrmMdMovimento(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmMdMovimento"));
    setWindowTitle(QStringLiteral("Modelo de Movimentação"));
    montaTela();
    ligaSinais();
}

// Creates the panels from top to bottom and stacks them at the end. The grid has no columns yet
// and the type box no options: defineColunas and defineItensTipo supply those.
void TFrmMdMovimento::montaTela()
{
    QStyle* estilo = style();

    // Launch header.
    auto* cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("PnlCabecalho"));
    cabecalho->setFrameShape(QFrame::StyledPanel);
    EdtLancto = new QLineEdit(cabecalho);
    EdtLancto->setObjectName(QStringLiteral("EdtLancto"));
    EdtLancto->setMaxLength(10);
    EdtLancto->setMaximumWidth(110);
    // Marked never editable, so code that unlocks fields passes over it.
    fixaCampo(EdtLancto);
    EdtOperador = new QLineEdit(cabecalho);
    EdtOperador->setObjectName(QStringLiteral("EdtOperador"));
    EdtOperador->setReadOnly(true);
    EdtOperador->setEnabled(false);
    DtLancto = CampoDataTela(cabecalho, "DtLancto");
    CbxNome = new QComboBox(cabecalho);
    CbxNome->setObjectName(QStringLiteral("CbxNome"));
    CbxNome->setEditable(true);
    // A typed name must not become a new entry: it would lengthen this list alone and break the
    // match by position with CbxCdNome.
    CbxNome->setInsertPolicy(QComboBox::NoInsert);
    CbxNome->setMinimumWidth(320);
    CbxCdNome = new QComboBox(cabecalho);
    CbxCdNome->setObjectName(QStringLiteral("CbxCdNome"));
    CbxCdNome->setMinimumWidth(90);
    RgTipo = new QGroupBox(QStringLiteral("Tipo"), cabecalho);
    RgTipo->setObjectName(QStringLiteral("RgTipo"));
    // The layout is installed by passing the box as its parent; defineItensTipo reaches it again
    // through RgTipo->layout().
    new QHBoxLayout(RgTipo);
    m_tipos = new QButtonGroup(this);

    auto* gc = new QGridLayout(cabecalho);
    poeCampo(gc, QStringLiteral("LblLancto"), QStringLiteral("Lançamento"), EdtLancto, 0, 0);
    poeCampo(gc, QStringLiteral("LblData"), QStringLiteral("Data"), DtLancto, 0, 1);
    poeCampo(gc, QStringLiteral("LblOperador"), QStringLiteral("Operador"), EdtOperador, 0, 2);
    poeCampo(gc, QStringLiteral("LblCliente"), QStringLiteral("Cliente"), CbxNome, 2, 0, 3);
    poeCampo(gc, QStringLiteral("LblCdCliente"), QStringLiteral("Código"), CbxCdNome, 2, 3);
    // Spans four rows because the two lines of fields beside it take two rows each, caption and
    // field.
    gc->addWidget(RgTipo, 0, 4, 4, 1);
    gc->setColumnStretch(2, 1);

    // Product picker.
    auto* produto = new QFrame(this);
    produto->setObjectName(QStringLiteral("PnlProduto"));
    produto->setFrameShape(QFrame::StyledPanel);
    CbxCdDescricao = new QComboBox(produto);
    CbxCdDescricao->setObjectName(QStringLiteral("CbxCdDescricao"));
    CbxCdDescricao->setMinimumWidth(110);
    CbxDescricao = new QComboBox(produto);
    CbxDescricao->setObjectName(QStringLiteral("CbxDescricao"));
    CbxDescricao->setMinimumWidth(320);
    EdtQtd = new QLineEdit(QStringLiteral("0,000"), produto);
    EdtQtd->setObjectName(QStringLiteral("EdtQtd"));
    EdtQtd->setAlignment(Qt::AlignRight);
    EdtQtd->setMaximumWidth(110);
    EdtCdCodigo = new QLineEdit(produto);
    EdtCdCodigo->setObjectName(QStringLiteral("EdtCdCodigo"));
    // Never laid out or shown; it holds a text for the code, and BtnCancelarClick empties it with
    // the other fields.
    EdtCdCodigo->hide();
    auto* gp = new QGridLayout(produto);
    poeCampo(gp, QStringLiteral("LblCodigo"), QStringLiteral("Código"), CbxCdDescricao, 0, 0);
    poeCampo(gp, QStringLiteral("LblDescricao"), QStringLiteral("Descrição"), CbxDescricao, 0, 1);
    poeCampo(gp, QStringLiteral("LblQuantidade"), QStringLiteral("Quantidade"), EdtQtd, 0, 2);
    gp->setColumnStretch(1, 1);

    // Items.
    SgDados = new QTableWidget(1, 0, this);
    SgDados->setObjectName(QStringLiteral("SgDados"));
    SgDados->verticalHeader()->hide();
    SgDados->verticalHeader()->setDefaultSectionSize(SgDados->fontMetrics().height() + 8);
    SgDados->horizontalHeader()->setStretchLastSection(true);
    SgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    SgDados->setSelectionMode(QAbstractItemView::SingleSelection);
    // The user cannot type in the cells; their text changes through code such as AcrescentaItem.
    SgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control instead of walking from cell to cell.
    SgDados->setTabKeyNavigation(false);
    SgDados->setMinimumSize(640, 220);
    {
        QPalette p = SgDados->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
        SgDados->setPalette(p);
    }

    // Totals and payment.
    auto* totais = new QFrame(this);
    totais->setObjectName(QStringLiteral("PnlTotais"));
    totais->setFrameShape(QFrame::StyledPanel);
    BtnAvista = botao(QStringLiteral("BtnAvista"), QStringLiteral("A &Vista"), QStringLiteral("Pagamento a Vista"), totais);
    BtnCartao = botao(QStringLiteral("BtnCartao"), QStringLiteral("Car&tão"), QStringLiteral("Pagamento com cartão"), totais);
    BtnCheque = botao(QStringLiteral("BtnCheque"), QStringLiteral("C&heque Ap."), QStringLiteral("Cheque pré datados"), totais);
    BtnAprazo = botao(QStringLiteral("BtnAprazo"), QStringLiteral("A &Prazo"), QStringLiteral("Parcelamento"), totais);
    EdtDesconto = new QLineEdit(QStringLiteral("0,00"), totais);
    EdtDesconto->setObjectName(QStringLiteral("EdtDesconto"));
    // Five characters are enough for a percentage such as 99,99.
    EdtDesconto->setMaxLength(5);
    EdtDesconto->setAlignment(Qt::AlignRight);
    EdtDesconto->setMaximumWidth(80);
    EdtTotal = new QLineEdit(QStringLiteral("0,00"), totais);
    EdtTotal->setObjectName(QStringLiteral("EdtTotal"));
    EdtTotal->setAlignment(Qt::AlignRight);
    EdtTotal->setMaximumWidth(140);
    {
        QFont f = EdtTotal->font();
        f.setBold(true);
        // Relative to the current font, so the total stays larger at any base size: 10 points
        // become 13.
        f.setPointSizeF(f.pointSizeF() * 1.3);
        EdtTotal->setFont(f);
        fixaCampo(EdtTotal);
    }
    LblTroco = new QLabel(QStringLiteral("0,00"), totais);
    LblTroco->setObjectName(QStringLiteral("LblTroco"));
    LblTroco->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblTroco->setMinimumWidth(100);
    {
        QFont f = LblTroco->font();
        f.setBold(true);
        LblTroco->setFont(f);
    }
    auto* gt = new QGridLayout(totais);
    // The buttons go in row 1, level with the fields and not with their captions. They take
    // columns 0 to 3; column 4 stretches and pushes discount, total and change to the right, in
    // columns 5 to 7. Another button here would need those columns moved.
    int coluna = 0;
    for (QPushButton* b : {BtnAvista, BtnCartao, BtnCheque, BtnAprazo})
        gt->addWidget(b, 1, coluna++);
    gt->setColumnStretch(4, 1);
    poeCampo(gt, QStringLiteral("LblDesconto"), QStringLiteral("Desconto %"), EdtDesconto, 0, 5);
    poeCampo(gt, QStringLiteral("LblTotal"), QStringLiteral("Total"), EdtTotal, 0, 6);
    poeCampo(gt, QStringLiteral("LblTrocoTitulo"), QStringLiteral("Troco"), LblTroco, 0, 7);

    BtnConfirmar = new QPushButton(QStringLiteral("Con&firmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnConfirmar->setIcon(estilo->standardIcon(QStyle::SP_DialogApplyButton));
    BtnConfirmar->setMinimumHeight(30);
    BtnConfirmar->setEnabled(false);
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setIcon(estilo->standardIcon(QStyle::SP_DialogCancelButton));
    BtnCancelar->setMinimumHeight(30);
    BtnSair = botao(QStringLiteral("BtnSair"), QStringLiteral("Sai&r"), QStringLiteral("Saida"), this);
    BtnSair->setIcon(estilo->standardIcon(QStyle::SP_DialogCloseButton));
    auto* acoes = new QHBoxLayout;
    acoes->addStretch(1);
    acoes->addWidget(BtnConfirmar);
    acoes->addWidget(BtnCancelar);
    acoes->addWidget(BtnSair);

    auto* tela = new QVBoxLayout(this);
    tela->setContentsMargins(6, 6, 6, 6);
    tela->addWidget(cabecalho);
    tela->addWidget(produto);
    tela->addWidget(SgDados, 1);
    tela->addWidget(totais);
    tela->addLayout(acoes);

    // The item's quantity as the launch's items keep it, with every decimal it has.
    ligaNumeroAColuna(EdtQtd, TipoNumero::Quantidade, QStringLiteral("IteLcto"), QStringLiteral("nrQtd"));
    AplicaFiltro(EdtDesconto, Filtro::SoNumero);
    // These are the fields whose exit eventFilter handles; a field added there must be added here
    // too, or its handler never runs. The list type is spelled out because the pointers are of
    // different widget classes, from which no common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtQtd, EdtDesconto, EdtTotal, DtLancto})
        w->installEventFilter(this);
}

void TFrmMdMovimento::ligaSinais()
{
    // The handler is called through a member pointer on this object, so where it is virtual a
    // subclass's override is the one that runs.
    const auto liga = [this](QPushButton* b, auto handler) {
        connect(b, &QPushButton::clicked, this, zv::guardado(this, [this, handler] { (this->*handler)(); }));
    };
    liga(BtnAvista, &TFrmMdMovimento::BtnAvistaClick);
    liga(BtnCartao, &TFrmMdMovimento::BtnCartaoClick);
    liga(BtnCheque, &TFrmMdMovimento::BtnChequeClick);
    liga(BtnAprazo, &TFrmMdMovimento::BtnAprazoClick);
    liga(BtnConfirmar, &TFrmMdMovimento::BtnConfirmarClick);
    liga(BtnCancelar, &TFrmMdMovimento::BtnCancelarClick);
    liga(BtnSair, &TFrmMdMovimento::BtnSairClick);
    // The user's choices only: selecting by program does not run the handlers.
    connect(CbxNome, &QComboBox::activated, this, zv::guardado(this, [this] { CbxNomeChange(); }));
    connect(CbxCdNome, &QComboBox::activated, this, zv::guardado(this, [this] { CbxCdNomeChange(); }));
    connect(CbxDescricao, &QComboBox::activated, this, zv::guardado(this, [this] { CbxDescricaoChange(); }));
    connect(CbxCdDescricao, &QComboBox::activated, this, zv::guardado(this, [this] { CbxCdDescricaoChange(); }));
    // A name typed over the chosen one undoes the choice of both lists (the code of a person no
    // longer shown is never saved); a name typed in full selects it when the user leaves the box.
    desfazEscolhaAoDigitar(CbxNome, [this] { esqueceEscolha(CbxCdNome); });
    connect(CbxNome->lineEdit(), &QLineEdit::editingFinished, this, zv::guardado(this, [this] { sincronizaNome(); }));
}

void TFrmMdMovimento::FormCreate()
{
    TTelaMdi::FormCreate();
    // The server's date read at start-up.
    DtLancto->setDate(zv::db::Relogio::dataExecucao());
}

// Selects the entry whose text was typed in full. setCurrentIndex does not emit activated, so
// CbxNomeChange is called by hand to bring the code along: with entry 4 typed and nothing chosen,
// the name goes to 4 and then the code does too. Text that matches no entry, or the entry already
// chosen, changes nothing.
void TFrmMdMovimento::sincronizaNome()
{
    const int i = entradaDoTexto(CbxNome);
    if (i >= 0 && i != CbxNome->currentIndex()) {
        CbxNome->setCurrentIndex(i);
        CbxNomeChange();
    }
}

// Replaces the options of the type box, so it can be called again with another list. buttons()
// returns a copy, which lets the loop remove and delete while it runs; deleting a button also
// takes it out of the layout.
void TFrmMdMovimento::defineItensTipo(const QStringList& itens)
{
    for (QAbstractButton* b : m_tipos->buttons()) {
        m_tipos->removeButton(b);
        delete b;
    }
    // The position in the list becomes the button's id, which RgTipoIndice and defineRgTipoIndice
    // work with. No option is checked at first.
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], RgTipo);
        r->setObjectName(QStringLiteral("RgTipoItem%1").arg(i));
        m_tipos->addButton(r, i);
        RgTipo->layout()->addWidget(r);
    }
}

// Gives -1 while no option is checked.
int TFrmMdMovimento::RgTipoIndice() const { return m_tipos->checkedId(); }

// An index without a button is ignored and the present choice stays, so passing -1 does not clear
// it.
void TFrmMdMovimento::defineRgTipoIndice(int indice)
{
    if (QAbstractButton* b = m_tipos->button(indice))
        b->setChecked(true);
}

// The same position in both lists is the same person. The name box is editable and may have no
// entry chosen; the code is then left alone here, since undoing it belongs to the typing handler
// set in ligaSinais. Setting the other list by program does not emit activated, so the two
// handlers do not call each other in a loop.
void TFrmMdMovimento::CbxNomeChange()
{
    if (CbxNome->currentIndex() >= 0)
        CbxCdNome->setCurrentIndex(CbxNome->currentIndex());
}

// Without a check on the index: -1 is copied as well and leaves no name chosen.
void TFrmMdMovimento::CbxCdNomeChange() { CbxNome->setCurrentIndex(CbxCdNome->currentIndex()); }

// The product pair works like the name pair: the position chosen in one list is set in the other.
void TFrmMdMovimento::CbxDescricaoChange()
{
    if (CbxDescricao->currentIndex() >= 0)
        CbxCdDescricao->setCurrentIndex(CbxDescricao->currentIndex());
}

void TFrmMdMovimento::CbxCdDescricaoChange() { CbxDescricao->setCurrentIndex(CbxCdDescricao->currentIndex()); }

// Reads the number typed and writes it back, so the box shows it in the format of its number type.
void TFrmMdMovimento::EdtQtdExit() { mostraNumero(EdtQtd, numeroDoCampo(EdtQtd)); }

// True lets the window close. With no launch in progress it closes without a question.
bool TFrmMdMovimento::FormCloseQuery()
{
    if (!lancamentoEmAndamento())
        return true;
    // Brings this window to the front of the MDI area first, so the user sees which launch the
    // question is about.
    if (QMdiSubWindow* janela = janelaMdi(); janela && janela->mdiArea())
        janela->mdiArea()->setActiveSubWindow(janela);
    switch (zv::mensagens().perguntaCancela(QStringLiteral("Deseja salvar as alterações antes de fechar?"))) {
    case zv::Mensagens::Botao::Sim:
        // Calls the handler directly, so it runs even while the button is disabled. The answer
        // comes from the state afterwards: a confirmation must end the launch, or the window stays
        // open.
        BtnConfirmarClick();
        // A launch that was not confirmed (a check refused it, a payment was cancelled) stays.
        return !lancamentoEmAndamento();
    // The typed launch is dropped with the window; nothing is saved.
    case zv::Mensagens::Botao::Nao:
        return true;
    case zv::Mensagens::Botao::Cancelar:
        break;
    }
    return false;
}

// An emptied total becomes zero, so the field is not left without a number.
void TFrmMdMovimento::EdtTotalExit()
{
    if (EdtTotal->text().isEmpty())
        EdtTotal->setText(QStringLiteral("0"));
}

// Empties the items, the header's number, names and date, the product picker, the total and the
// change, ready for another launch. It asks nothing; a screen that wants a confirmation has to ask
// before calling it.
void TFrmMdMovimento::BtnCancelarClick()
{
    LimpaGrid(SgDados);
    EdtLancto->clear();
    CbxNome->setCurrentIndex(-1);
    // An editable box can hold typed text with no entry chosen, so the text is cleared along with
    // the index.
    CbxNome->clearEditText();
    CbxCdNome->setCurrentIndex(-1);
    DtLancto->setDate(zv::db::Relogio::agoraEstacao().date());
    CbxCdDescricao->setCurrentIndex(-1);
    CbxDescricao->setCurrentIndex(-1);
    EdtCdCodigo->clear();
    EdtQtd->setText(QStringLiteral("0,000"));
    EdtTotal->setText(QStringLiteral("0,00"));
    LblTroco->setText(QStringLiteral("0,00"));
}

void TFrmMdMovimento::BtnSairClick() { fecha(); }

// The query must give the code in column 0 and the name in column 1, and be standing before its
// first row. Each row adds one entry to both lists, which keeps equal positions paired; sorting or
// filtering just one of them afterwards would match codes with the wrong names. An empty result
// leaves both lists empty.
void TFrmMdMovimento::PreencheParalelos(QComboBox* codigos, QComboBox* nomes, zv::db::Consulta& consulta)
{
    codigos->clear();
    nomes->clear();
    while (consulta.proxima()) {
        codigos->addItem(consulta.valor(0).toString());
        nomes->addItem(consulta.valor(1).toString());
    }
    // A combo box selects its first entry when it is filled from empty; this undoes that, so
    // nobody is chosen until the user chooses.
    codigos->setCurrentIndex(-1);
    nomes->setCurrentIndex(-1);
    if (nomes->isEditable())
        nomes->clearEditText();
}

// Runs the exit handler before the field itself sees the event, then passes the event on to the
// base.
bool TFrmMdMovimento::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // Leaving a field for another one (not a switch of window, menu or pop-up).
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
        // With these reasons the user is expected back in the field, so a half-typed quantity
        // stays as typed while another window or a menu is open.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && razao != Qt::MenuBarFocusReason) {
            // Qt does not support exceptions thrown through its event delivery, so the handlers
            // run inside zv::protege.
            zv::protege(this, [&] {
                if (alvo == EdtQtd)
                    EdtQtdExit();
                else if (alvo == EdtDesconto)
                    EdtDescontoExit();
                else if (alvo == EdtTotal)
                    EdtTotalExit();
                else if (alvo == DtLancto)
                    DtLanctoExit();
            });
        }
    }
    return TTelaMdi::eventFilter(alvo, e);
}

// --- Item grid ---

void TFrmMdMovimento::defineColunas(const QStringList& titulos)
{
    // The count must come first: labels for columns that do not exist are ignored.
    SgDados->setColumnCount(titulos.size());
    SgDados->setHorizontalHeaderLabels(titulos);
}

// Puts an item in the first empty line, or in a new one at the end, and answers its line number.
int TFrmMdMovimento::AcrescentaItem(const QStringList& celulas)
{
    int linha = PrimeiraLinhaVaziaGrid(SgDados);
    if (linha == 0) {
        linha = LinhasGrid(SgDados);
        DefineLinhasGrid(SgDados, linha + 1);
    }
    // Cells beyond the last column are dropped; with fewer cells than columns, the remaining
    // columns are not written.
    for (int c = 0; c < celulas.size() && c < SgDados->columnCount(); ++c)
        DefineCelulaGrid(SgDados, c, linha, celulas[c]);
    return linha;
}

int TFrmMdMovimento::QuantidadeItens() const
{
    int n = 0;
    for (int linha = 1; linha < LinhasGrid(SgDados); ++linha)
        if (!CelulaGrid(SgDados, 0, linha).isEmpty())
            ++n;
    return n;
}

#include "moc_MdMovimento.cpp"
