/*
 * Builds the cash form with its paired person boxes, amount fields and installment grid, and wires
 * their behaviour. The constructor creates and connects the widgets; FormCreate then sets the grid
 * titles and lays everything out. Focus leaving an amount field passes through the event filter,
 * which looks up the action registered for that field. Cell editing goes through a delegate that
 * asks the form for the column's mask and for leave to open the editor.
 */
#include "receipt/pagamento/FeCaixa.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/ui/Guarda.h"
#include "receipt/pagamento/PlanoPagamentoEntrada.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// The grid's editor: a line edit with the mask the form gives for the cell's column.
class EditorParcelaCaixa : public QStyledItemDelegate {
public:
    // The form is also the delegate's QObject parent, so Qt deletes the delegate with it and the
    // stored pointer stays usable.
    EditorParcelaCaixa(TFrmMoCaixa* form)
        : QStyledItemDelegate(form)
        , m_form(form)
    {
    }
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        // "Parc" is the grid's fixed column: the plan numbers the installments, nobody types there.
        if (indice.column() == TFrmMoCaixa::ColunaParcela)
            return nullptr;
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // An editor that is not a line edit, or no editor at all, is returned as the base class
        // gave it.
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The mask is set first, so the form's preparation works on an editor that already has
            // it. An empty mask means free text.
            e->setInputMask(m_form->SgParcelasGetEditMask(indice.column()));
            if (!m_form->SgParcelasPreparaEditor(indice.column(), e)) {
                // The view never learns of a refused editor, so without the delete it would stay
                // behind as a child of the grid. The null return keeps the cell closed.
                delete w;
                return nullptr;
            }
        }
        return w;
    }
    // An amount cell keeps its number: a text its box refuses is never written to the cell.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        // The default write runs only when the number helper reports that it did not handle the
        // cell.
        if (!numeroParaCelula(editor, modelo, indice))
            QStyledItemDelegate::setModelData(editor, modelo, indice);
    }

protected:
    // The fixed column looks like one.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        // The base class fills the option from the model, background included, so the button
        // colour has to be set after it.
        QStyledItemDelegate::initStyleOption(opcao, indice);
        if (indice.column() == TFrmMoCaixa::ColunaParcela)
            opcao->backgroundBrush = opcao->palette.brush(QPalette::Button);
    }

private:
    TFrmMoCaixa* m_form;
};

// A count box (installments, days): at most `tamanho` digits.
QLineEdit* contagemCaixa(QWidget* pai, const char* nome, int tamanho, const QString& inicial)
{
    auto* e = new QLineEdit(inicial, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    e->setAlignment(Qt::AlignRight);
    e->setEnabled(false);
    return e;
}

// The field given as buddy must already exist, which is why the constructor creates each box
// before its label.
QLabel* rotuloCaixa(QWidget* pai, const char* nome, const QString& texto, QWidget* campo = nullptr)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    if (campo)
        l->setBuddy(campo);
    return l;
}

} // namespace

QLineEdit* TFrmMoCaixa::campoValor(QWidget* pai, const char* nome)
{
    // A cash line's amount: as long as the cash book keeps it.
    QLineEdit* e = campoNumeroDaColuna(pai, nome, TipoNumero::Valor, QStringLiteral("Caixa"), QStringLiteral("vlValor"));
    e->setEnabled(false);
    return e;
}

TFrmMoCaixa::TFrmMoCaixa(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmMoCaixa"));
    setWindowTitle(QStringLiteral("Caixa"));

    EdtDinheiro = campoValor(this, "EdtDinheiro");
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    // The five columns here must agree with the widths below and with the titles set in
    // FormCreate.
    SgParcelas = new QTableWidget(1, 5, this);
    SgParcelas->setObjectName(QStringLiteral("SgParcelas"));
    SgParcelas->setTabKeyNavigation(true);
    // With all triggers on, merely moving to a cell opens its editor, so the grid can be filled
    // from the keyboard.
    SgParcelas->setEditTriggers(QAbstractItemView::AllEditTriggers);
    SgParcelas->setSelectionMode(QAbstractItemView::SingleSelection);
    SgParcelas->verticalHeader()->setDefaultSectionSize(22);
    SgParcelas->verticalHeader()->hide();
    SgParcelas->horizontalHeader()->setStretchLastSection(true);
    {
        // The grid borrows the tooltip colours from the palette, so background and text change
        // together with the theme.
        QPalette p = SgParcelas->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
        SgParcelas->setPalette(p);
    }
    // Each width gets 10 pixels more, so the first column is 47 wide. The last column stretches,
    // so its figure does not fix its final width.
    const int larguras[] = {37, 66, 96, 96, 158};
    for (int c = 0; c < 5; ++c)
        SgParcelas->setColumnWidth(c, larguras[c] + 10);
    SgParcelas->setItemDelegate(new EditorParcelaCaixa(this));
    StPessoa = rotuloCaixa(this, "StPessoa", QStringLiteral("Dados do Cliente"));
    QFont negrito = StPessoa->font();
    negrito.setBold(true);
    StPessoa->setFont(negrito);
    CbxPessoa = new QComboBox(this);
    CbxPessoa->setObjectName(QStringLiteral("CbxPessoa"));
    CbxPessoa->setEnabled(false);
    CbxPessoa->setProperty("obrigatorio", true);
    CbxPessoa->setMinimumWidth(320);
    CbxCdPessoa = new QComboBox(this);
    CbxCdPessoa->setObjectName(QStringLiteral("CbxCdPessoa"));
    CbxCdPessoa->setEnabled(false);
    CbxCdPessoa->setProperty("obrigatorio", true);
    CbxCdPessoa->setMinimumWidth(90);
    StaticText3 = rotuloCaixa(this, "StaticText3", QStringLiteral("Dinheiro R$"), EdtDinheiro);
    EdtChequeV = campoValor(this, "EdtChequeV");
    StaticText4 = rotuloCaixa(this, "StaticText4", QStringLiteral("Cheque a Vista R$"), EdtChequeV);
    EdtChequeP = campoValor(this, "EdtChequeP");
    StaticText5 = rotuloCaixa(this, "StaticText5", QStringLiteral("Cheque a Prazo R$"), EdtChequeP);
    EdtParcelas = contagemCaixa(this, "EdtParcelas", 2, QStringLiteral("1"));
    StaticText8 = rotuloCaixa(this, "StaticText8", QStringLiteral("Qtd Parcelas"), EdtParcelas);
    EdtVencto = contagemCaixa(this, "EdtVencto", 2, QStringLiteral("30"));
    StaticText9 = rotuloCaixa(this, "StaticText9", QStringLiteral("Vencimento (dias)"), EdtVencto);
    BtnConfirmar = new QPushButton(QStringLiteral("Con&firmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnConfirmar->setToolTip(QStringLiteral("Pagamento a Vista"));
    BtnCancelar = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setToolTip(QStringLiteral("Pagamento a Vista"));
    LblLancto = rotuloCaixa(this, "LblLancto", QStringLiteral("Tipo"));
    Image1 = rotuloCaixa(this, "Image1", QString());
    Image1->setScaledContents(true);
    StaticText1 = rotuloCaixa(this, "StaticText1", QStringLiteral("Código"), CbxCdPessoa);

    // Together with the two-character limit, the digit filter keeps both counts between 0 and 99,
    // or empty.
    AplicaFiltro(EdtParcelas, Filtro::SoDigito);
    AplicaFiltro(EdtVencto, Filtro::SoDigito);

    aoSair(EdtDinheiro, [this] { EdtDinheiroExit(); });
    aoSair(EdtChequeV, [this] { EdtChequeVExit(); });
    aoSair(EdtChequeP, [this] { EdtChequePExit(); });
    connect(CbxPessoa, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxPessoaChange(); }));
    connect(CbxCdPessoa, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxCdPessoaChange(); }));

    // Each call continues from the widget that ended the previous one; Qt needs the pairs in this
    // order to form a single chain.
    setTabOrder(CbxPessoa, CbxCdPessoa);
    setTabOrder(CbxCdPessoa, EdtDinheiro);
    setTabOrder(EdtDinheiro, EdtChequeV);
    setTabOrder(EdtChequeV, EdtChequeP);
    setTabOrder(EdtChequeP, EdtParcelas);
    setTabOrder(EdtParcelas, EdtVencto);
    setTabOrder(EdtVencto, SgParcelas);
    setTabOrder(SgParcelas, BtnConfirmar);
    setTabOrder(BtnConfirmar, BtnCancelar);
}

void TFrmMoCaixa::FormCreate()
{
    TTelaMdi::FormCreate();
    // SgParcelasGetEditMask finds the date column by its title, so until these labels are set no
    // column has a mask.
    SgParcelas->setHorizontalHeaderLabels(
        {QStringLiteral("Parc"), QStringLiteral("Documento"), QStringLiteral("Valor"), QStringLiteral("Vencimento"), QStringLiteral("Obs")});
    dispoeControles();
}

void TFrmMoCaixa::FormClose() { TTelaMdi::FormClose(); }

// Runs once per form: a widget takes only one top-level layout. The inner layouts are created
// without a parent and pass to the form when added to the outer one.
void TFrmMoCaixa::dispoeControles()
{
    auto* pessoa = new QGridLayout;
    pessoa->addWidget(StPessoa, 0, 0);
    pessoa->addWidget(StaticText1, 0, 1);
    pessoa->addWidget(CbxPessoa, 1, 0);
    pessoa->addWidget(CbxCdPessoa, 1, 1);
    auto* valores = new QGridLayout;
    int linha = 0;
    for (auto [r, c] : {std::pair<QLabel*, QLineEdit*>{StaticText3, EdtDinheiro}, {StaticText4, EdtChequeV}, {StaticText5, EdtChequeP},
                        {StaticText8, EdtParcelas}, {StaticText9, EdtVencto}}) {
        valores->addWidget(r, linha, 0);
        // The row number advances only after the second cell, so a label and its box share a row.
        valores->addWidget(c, linha++, 1);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(LblLancto);
    botoes->addStretch();
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(pessoa);
    v->addLayout(valores);
    // The stretch factor gives the grid the spare height.
    v->addWidget(SgParcelas, 1);
    v->addLayout(botoes);
    // These two are in no layout and would otherwise lie over the other controls at the form's
    // corner.
    Bevel1->hide();
    Image1->hide();
}

bool TFrmMoCaixa::eventFilter(QObject* alvo, QEvent* e)
{
    // A field is left when the focus moves on inside the application; a message box or another
    // window taking the focus for a moment is no exit.
    const auto razao = e->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(e)->reason() : Qt::OtherFocusReason;
    if (e->type() == QEvent::FocusOut && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
        const auto it = m_saidas.constFind(alvo);
        if (it != m_saidas.constEnd()) {
            // The action is copied, so it stays valid even if running it changes the map.
            const auto acao = it.value();
            zv::protege(this, [&] { acao(); });
        }
    }
    // The event still goes on to the base class; the exit action has run before the field itself
    // handles the loss of focus.
    return TTelaMdi::eventFilter(alvo, e);
}

void TFrmMoCaixa::aoSair(QWidget* campo, std::function<void()> acao)
{
    // The filter is installed on the first registration only; registering the same field again
    // just replaces its action.
    if (!m_saidas.contains(campo))
        campo->installEventFilter(this);
    m_saidas.insert(campo, std::move(acao));
}

void TFrmMoCaixa::EdtDinheiroExit()
{
    // Reading the amount and showing it again rewrites what was typed in the field's own number
    // format. The two cheque fields do the same.
    mostraValor(EdtDinheiro, valorDoCampo(EdtDinheiro));
}
void TFrmMoCaixa::EdtChequeVExit()
{
    mostraValor(EdtChequeV, valorDoCampo(EdtChequeV));
}
void TFrmMoCaixa::EdtChequePExit()
{
    mostraValor(EdtChequeP, valorDoCampo(EdtChequeP));
}

void TFrmMoCaixa::CbxPessoaChange()
{
    // The two combos are paired by position, so both must be filled in the same order. The count
    // check skips the step while the other combo is still shorter, and clearing the choice (-1) is
    // not carried over. The mutual calls end because setting an index that is already current
    // emits no signal.
    if (CbxPessoa->currentIndex() >= 0 && CbxPessoa->currentIndex() < CbxCdPessoa->count())
        CbxCdPessoa->setCurrentIndex(CbxPessoa->currentIndex());
}

void TFrmMoCaixa::CbxCdPessoaChange()
{
    if (CbxCdPessoa->currentIndex() >= 0 && CbxCdPessoa->currentIndex() < CbxPessoa->count())
        CbxPessoa->setCurrentIndex(CbxCdPessoa->currentIndex());
}

QString TFrmMoCaixa::SgParcelasGetEditMask(int coluna) const
{
    const QTableWidgetItem* titulo = SgParcelas->horizontalHeaderItem(coluna);
    // The text must equal the title given in FormCreate. In a Qt mask each 0 accepts a digit
    // without requiring it, so an incomplete date can still be typed; a column without a title
    // gets no mask.
    return titulo && titulo->text() == QLatin1String("Vencimento") ? QStringLiteral("00/00/0000") : QString();
}

// Accepts every editor unchanged, so the delegate opens it with just the mask.
bool TFrmMoCaixa::SgParcelasPreparaEditor(int, QLineEdit*) const { return true; }

bool TFrmMoCaixa::linhaComParcela(int linha) const
{
    // A number, document or amount makes the row an installment; a due date or a note alone does
    // not, and neither do blanks.
    for (int c : {ColunaParcela, 1, 2})
        if (!celula(c, linha).trimmed().isEmpty())
            return true;
    return false;
}

// Column comes before row here and in the grid helpers, the reverse of QTableWidget's own
// item(row, column).
QString TFrmMoCaixa::celula(int coluna, int linha) const { return CelulaGrid(SgParcelas, coluna, linha); }
void TFrmMoCaixa::defineCelula(int coluna, int linha, const QString& texto) { DefineCelulaGrid(SgParcelas, coluna, linha, texto); }

#include "moc_FeCaixa.cpp"
