/*
 * Provides the common filter screen of the movement reports: the controls, their layout and the
 * link between name lists and code lists. Customer and product each have two editable lists that
 * run in parallel, where the same position means the same record. Choosing or leaving a name moves
 * the code list through segueNome; leaving a code moves the name list through procuraCodigo, which
 * warns about an unknown code and brings the focus back. The m_avisando flag keeps that warning
 * from setting off further exit checks.
 */
#include "reports/sales/resumos/RlEntSai.h"

#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Identificacao.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// NoInsert keeps typed text from becoming an entry. An extra entry in a name list would shift it
// against its code list, and the positions would no longer match.
QComboBox* listaEntSai(QWidget* pai, const char* nome, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    c->setMaxVisibleItems(15);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QCheckBox* caixa(QWidget* pai, const char* nome, const QString& texto, bool marcada)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

// A maximo of 0 sets no limit and leaves the line edit's own default.
QLineEdit* edicao(QWidget* pai, const char* nome, int maximo = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

} // namespace

TFrmEntSaid::TFrmEntSaid(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmEntSaid"));
    setWindowTitle(QStringLiteral("Relatório do Movimento"));
    auto* raiz = new QVBoxLayout(this);

    // The navy title panel with its centred caption.
    Label3 = new QFrame(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    // The style finds the panel by its object name, so renaming Label3 would lose the navy
    // background.
    Label3->setStyleSheet(QStringLiteral("QFrame#Label3 { background: navy; } QLabel { color: white; }"));
    auto* painel = new QVBoxLayout(Label3);
    Shape1 = new QFrame(Label3);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    auto* dentro = new QVBoxLayout(Shape1);
    // The caption is empty at this point and has to be set before the panel shows a title.
    Label5 = RotuloCampo(Shape1, "Label5", QString());
    Label5->setAlignment(Qt::AlignCenter);
    QFont f = Label5->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    Label5->setFont(f);
    dentro->addWidget(Label5);
    painel->addWidget(Shape1);
    raiz->addWidget(Label3);

    m_grade = new QGridLayout;
    raiz->addLayout(m_grade);
    RDGSelecao = listaEntSai(this, "RDGSelecao", false);
    RDGTipo = listaEntSai(this, "RDGTipo", false);
    Label9 = RotuloCampo(this, "Label9", QStringLiteral("Filtro"), RDGSelecao);
    Label10 = RotuloCampo(this, "Label10", QString(), RDGTipo);
    CBCliente = listaEntSai(this, "CBCliente", true);
    CBCliente->setMinimumWidth(260);
    CBCodigoCli = listaEntSai(this, "CBCodigoCli", true);
    CBCodigoCli->setMaximumWidth(90);
    CBnmProduto = listaEntSai(this, "CBnmProduto", true);
    CBnmProduto->setMinimumWidth(260);
    CBCdProduto = listaEntSai(this, "CBCdProduto", true);
    CBCdProduto->setMaximumWidth(90);
    LblCliente = RotuloCampo(this, "LblCliente", QString(), CBCliente);
    Label4 = RotuloCampo(this, "Label4", QStringLiteral("Código"), CBCodigoCli);
    LblGruProd = RotuloCampo(this, "LblGruProd", QString(), CBnmProduto);
    LblCodigo = RotuloCampo(this, "LblCodigo", QStringLiteral("Código"), CBCdProduto);
    CBCliente->setEnabled(false);
    CBCodigoCli->setEnabled(false);
    CBnmProduto->setEnabled(false);
    corCodigo(CBCodigoCli, false);
    corCodigo(CBCdProduto, false);
    // Names are typed in upper case.
    for (QComboBox* nomes : {CBCliente, CBnmProduto})
        connect(nomes->lineEdit(), &QLineEdit::textEdited, nomes, [nomes](const QString& t) {
            // Writing the text back with setText does not emit textEdited, so this handler is not
            // entered again.
            if (t != t.toUpper()) {
                // setText sends the cursor to the end; restoring the position lets the user go on
                // typing in the middle of a name.
                const int pos = nomes->lineEdit()->cursorPosition();
                nomes->lineEdit()->setText(t.toUpper());
                nomes->lineEdit()->setCursorPosition(pos);
            }
        });

    DTinicial = CampoDataTela(this, "DTinicial");
    DTfinal = CampoDataTela(this, "DTfinal");
    Label1 = RotuloCampo(this, "Label1", QStringLiteral("Período"), DTinicial);
    Label2 = RotuloCampo(this, "Label2", QStringLiteral("a"), DTfinal);
    Chkhora = caixa(this, "Chkhora", QStringLiteral("Hora "), false);
    Chkhora->setToolTip(QStringLiteral("Permite filtrar os lançamento no período de tempo específico"));
    MskEdtHora1 = edicao(this, "MskEdtHora1");
    MskEdtHora2 = edicao(this, "MskEdtHora2");
    for (QLineEdit* h : {MskEdtHora1, MskEdtHora2}) {
        h->setInputMask(QStringLiteral("99:99;_"));
        h->setText(QStringLiteral("00:00"));
        h->setMaximumWidth(60);
        // The hours stay hidden until Chkhora is ticked, which ChkhoraClick handles.
        h->setVisible(false);
    }
    EdtLancamento = edicao(this, "EdtLancamento");
    Label8 = RotuloCampo(this, "Label8", QStringLiteral("Lançamento"), EdtLancamento);
    EdtCFOP = edicao(this, "EdtCFOP", 4);
    Label6 = RotuloCampo(this, "Label6", QStringLiteral("CFOP"), EdtCFOP);
    EdtSerie = edicao(this, "EdtSerie", 2);
    Label7 = RotuloCampo(this, "Label7", QStringLiteral("Série"), EdtSerie);
    edtLote = edicao(this, "edtLote", 20);
    LblLote = RotuloCampo(this, "LblLote", QStringLiteral("Lote"), edtLote);
    // Field and label are hidden as a pair; showing the lot filter means making both visible.
    edtLote->setVisible(false);
    LblLote->setVisible(false);
    CbxTributacao = listaEntSai(this, "CbxTributacao", false);
    CbxTributacao->addItems({QString(), QStringLiteral("<<Todos>>")});
    LblTributacao = RotuloCampo(this, "LblTributacao", QStringLiteral("Alíq/ICMS"), CbxTributacao);

    CkbServicos = caixa(this, "CkbServicos", QStringLiteral("Imprimir os serviços"), true);
    CheckBox1 = caixa(this, "CheckBox1", QStringLiteral("Imprimir vendedor / OBS"), false);
    CheckBox2 = caixa(this, "CheckBox2", QStringLiteral("Imprimir os itens"), true);
    CkbCancelados = caixa(this, "CkbCancelados", QStringLiteral("Imprimir cancelados"), true);
    // Ticked and disabled: the user cannot clear it until some code enables it.
    CkbCancelados->setEnabled(false);
    CkbCFOPs = caixa(this, "CkbCFOPs", QStringLiteral("Imprimir CFOP(s)"), false);
    ckbExibirDadosHospitalares = caixa(this, "ckbExibirDadosHospitalares", QStringLiteral("Dados hospitalares"), true);
    ckbExibirDadosHospitalares->setVisible(false);

    auto* g = m_grade;
    g->addWidget(Label9, 0, 0);
    g->addWidget(RDGSelecao, 0, 1);
    g->addWidget(Label10, 0, 2);
    g->addWidget(RDGTipo, 0, 3);
    g->addWidget(LblCliente, 1, 0);
    g->addWidget(CBCliente, 1, 1);
    g->addWidget(Label4, 1, 2);
    g->addWidget(CBCodigoCli, 1, 3);
    g->addWidget(LblGruProd, 2, 0);
    g->addWidget(CBnmProduto, 2, 1);
    g->addWidget(LblCodigo, 2, 2);
    g->addWidget(CBCdProduto, 2, 3);
    auto* periodo = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{DTinicial, MskEdtHora1, Label2, DTfinal, MskEdtHora2, Chkhora})
        periodo->addWidget(w);
    periodo->addStretch();
    g->addWidget(Label1, 3, 0);
    g->addLayout(periodo, 3, 1, 1, 3);
    auto* campos = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, EdtLancamento, Label6, EdtCFOP, Label7, EdtSerie, LblLote, edtLote,
                                                      LblTributacao, CbxTributacao})
        campos->addWidget(w);
    campos->addStretch();
    g->addLayout(campos, 4, 0, 1, 4);
    auto* opcoes = new QGridLayout;
    opcoes->addWidget(CkbServicos, 0, 0);
    opcoes->addWidget(CheckBox1, 0, 1);
    opcoes->addWidget(CheckBox2, 0, 2);
    opcoes->addWidget(CkbCancelados, 1, 0);
    opcoes->addWidget(CkbCFOPs, 1, 1);
    opcoes->addWidget(ckbExibirDadosHospitalares, 1, 2);
    g->addLayout(opcoes, 5, 0, 1, 4);

    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));

    // "Ajuda..." (F1) on the pop-up menu of the controls.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    auto* ajuda = PopupMenu2->addAction(QStringLiteral("Ajuda..."));
    ajuda->setObjectName(QStringLiteral("Ajuda2"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    // The shortcut works while the focus is on the screen or one of its children, and does not
    // react for other windows.
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // An action that sits only in a pop-up menu is not tied to the screen's focus; adding it here
    // makes F1 work without opening the menu.
    addAction(ajuda);
    connect(ajuda, &QAction::triggered, this, [this] { Ajuda2Click(); });
    // The search has to come after the controls are made. It also finds the line edits inside
    // editable lists and date fields, so a right click there opens this menu instead of the
    // standard editing one. Controls added after this loop do not get it.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w)) {
            w->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(w, &QWidget::customContextMenuRequested, this,
                    [this, w](const QPoint& p) { PopupMenu2->exec(w->mapToGlobal(p)); });
        }
    }

    // The activated signal comes from the user's choice and not from setCurrentIndex, so the two
    // lists can move each other from code without calling back and forth.
    connect(CBCliente, &QComboBox::activated, this, [this] { CBClienteChange(); });
    connect(CBnmProduto, &QComboBox::activated, this, [this] { CBnmProdutoChange(); });
    connect(Chkhora, &QCheckBox::toggled, this, [this] { ChkhoraClick(); });
    // An editable combo box takes the focus itself on behalf of its inner line edit, so the filter
    // goes on the box.
    for (QComboBox* c : {CBCliente, CBCodigoCli, CBnmProduto, CBCdProduto})
        c->installEventFilter(this);
}

void TFrmEntSaid::corCodigo(QComboBox* lista, bool utilizavel)
{
    // An empty style sheet gives the list its normal look back; the pale yellow marks a code list
    // that cannot be used. The colour alone changes here, not the enabled state.
    lista->setStyleSheet(utilizavel ? QString() : QStringLiteral("QComboBox { background: #ffffe1; }"));
}

bool TFrmEntSaid::eventFilter(QObject* objeto, QEvent* evento)
{
    // A message box takes the focus away too: that exit is not the user's.
    if (evento->type() == QEvent::FocusOut && !m_avisando) {
        if (objeto == CBCliente)
            CBClienteExit();
        else if (objeto == CBCodigoCli)
            CBCodigoCliExit();
        else if (objeto == CBnmProduto)
            CBnmProdutoExit();
        else if (objeto == CBCdProduto)
            CBCdProdutoExit();
    }
    // The exit checks never swallow the event, so the list still finishes its own handling of the
    // lost focus.
    return TTelaMdi::eventFilter(objeto, evento);
}

namespace {

// The name list's choice (or the name typed that matches a row) given to the code list.
void segueNome(QComboBox* nomes, QComboBox* codigos)
{
    // The name exactly as listed first, else alike but for case and accents; of several, the
    // smallest code of the parallel code list.
    QStringList textos;
    QList<qint64> chaves;
    // The codes serve as keys only if each name has a numeric one. With codes 10, 7 and A3, or
    // with a code list shorter than the names, no keys are passed at all.
    bool comChaves = true;
    for (int k = 0; k < nomes->count(); ++k) {
        textos << nomes->itemText(k);
        bool ok = false;
        chaves << (k < codigos->count() ? codigos->itemText(k).toLongLong(&ok) : 0);
        comChaves = comChaves && ok;
    }
    // A selected entry whose text is unchanged is kept as it is. If MARIA stands twice with codes
    // 8 and 3, picking the first keeps 8; looking the name up again would settle on 3.
    int i = nomes->currentIndex() >= 0 && nomes->itemText(nomes->currentIndex()) == nomes->currentText()
                ? nomes->currentIndex()
                : zv::db::indiceIdentificado(textos, nomes->currentText(), comChaves ? chaves : QList<qint64>{});
    // An emptied name means no choice, whatever the lookup answered, and clears the code as well.
    if (nomes->currentText().isEmpty())
        i = -1;
    if (i != nomes->currentIndex())
        nomes->setCurrentIndex(i);
    // A position past the end of the code list selects no code.
    codigos->setCurrentIndex(i < codigos->count() ? i : -1);
    // With no name found, a code typed by hand could still stand in the field, so its text is
    // cleared explicitly.
    if (i < 0)
        codigos->setEditText(QString());
}

} // namespace

void TFrmEntSaid::CBClienteChange()
{
    segueNome(CBCliente, CBCodigoCli);
}

// Covers names that were typed and not picked from the list. Running again after a pick does no
// harm, as the selected entry is kept.
void TFrmEntSaid::CBClienteExit()
{
    segueNome(CBCliente, CBCodigoCli);
}

void TFrmEntSaid::CBnmProdutoChange()
{
    segueNome(CBnmProduto, CBCdProduto);
}

void TFrmEntSaid::CBnmProdutoExit()
{
    segueNome(CBnmProduto, CBCdProduto);
}

// Selects the record of the typed code in both lists. It returns true for an empty or known code
// and false after warning about an unknown one. With voltaSoHabilitada the focus returns to the
// code list only if that list is enabled.
bool TFrmEntSaid::procuraCodigo(QComboBox* codigos, QComboBox* nomes, const QString& mensagem, bool voltaSoHabilitada)
{
    const QString texto = codigos->currentText();
    // An empty code is a valid answer meaning "no filter on this", so it clears both lists without
    // a warning.
    if (texto.isEmpty()) {
        codigos->setCurrentIndex(-1);
        nomes->setCurrentIndex(-1);
        nomes->setEditText(QString());
        return true;
    }
    // The comparison is by exact text, so "007" does not find "7". If a code is listed twice, the
    // first one counts.
    for (int i = 0; i < codigos->count(); ++i)
        if (codigos->itemText(i) == texto) {
            codigos->setCurrentIndex(i);
            nomes->setCurrentIndex(i < nomes->count() ? i : -1);
            return true;
        }
    // The message takes the focus from the list, which would run this check again and stack a
    // second warning. The flag has to be set before the message and dropped after it, so that
    // later exits are checked again.
    m_avisando = true;
    zv::mensagens().avisa(mensagem);
    m_avisando = false;
    // For customers the focus is always sent back; for products not to a disabled list, which
    // could not take it.
    if (!voltaSoHabilitada || codigos->isEnabled())
        codigos->setFocus();
    return false;
}

bool TFrmEntSaid::CBCodigoCliExit()
{
    return procuraCodigo(CBCodigoCli, CBCliente, QStringLiteral("Código não Cadastrado!"), false);
}

bool TFrmEntSaid::CBCdProdutoExit()
{
    return procuraCodigo(CBCdProduto, CBnmProduto, QStringLiteral("Código do Produto não Cadastrado!"), true);
}

void TFrmEntSaid::ChkhoraClick()
{
    // Only the visibility changes. Hours already typed stay in the hidden fields, so the state of
    // Chkhora tells whether they are in use.
    MskEdtHora1->setVisible(Chkhora->isChecked());
    MskEdtHora2->setVisible(Chkhora->isChecked());
}

void TFrmEntSaid::Ajuda2Click()
{
    TFrmMdCadastro::ajudas().executa(58);
}

#include "moc_RlEntSai.cpp"
