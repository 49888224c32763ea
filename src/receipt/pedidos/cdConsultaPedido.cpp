/*
 * Shows the supplier's open order lines in a searchable list and copies the chosen one into the
 * goods-receipt screen. FormCreate collects the receipt, supplier and selected codes first, then
 * runs the first query. Later searches pass through MontaConsulta, which packs the window's state
 * into a FiltroConsultaPedido. Enter leads to TomaLinha, which reads the line again from the
 * database before it writes to the receipt, and Escape leads to Cancela. Both write straight into
 * the receipt's widgets through m_entrada, a guarded pointer that turns null if that screen is
 * destroyed. The number of a search mode is shared by the radio ids, the combo index and the
 * filter.
 */
#include "receipt/pedidos/cdConsultaPedido.h"

#include "frame/data/Conexoes.h"
#include "platform/ui/Mensagens.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "receipt/tela/MoEntrada.h"
#include "receipt/painel/ItemEntradaTela.h"
#include "receipt/pedidos/ConsultaPedido.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace zv::recebimento {

namespace {

// The numeric columns with their own number of decimals, drawn as the rest of the list.
class DelegadoCasas : public QStyledItemDelegate {
public:
    // The form becomes the parent and deletes the delegate, since a view does not take ownership
    // of its item delegates.
    DelegadoCasas(TFrmMdCadastro* form, int casas) : QStyledItemDelegate(form), m_form(form), m_casas(casas) {}
    // A null stays blank instead of showing as zero.
    QString displayText(const QVariant& valor, const QLocale&) const override
    {
        return valor.isNull() ? QString() : zv::formataNumero(valor.toDouble(), m_casas);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        // The base call comes first because it fills the option, text included, from the model.
        // The alignment is set after it, and the form's drawing rule last, so that rule works on
        // the finished option.
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        m_form->DBGrid1DrawColumnCell(*opcao, indice);
    }

private:
    TFrmMdCadastro* m_form;
    int m_casas;
};

// The position is the search mode: index 3 is the reference, as in MontaConsultaPedido. Reordering
// the list would make names and searches disagree.
const QStringList& modos()
{
    static const QStringList m{QStringLiteral("Código"),   QStringLiteral("Descrição"), QStringLiteral("Código de Barras"),
                               QStringLiteral("Referência"), QStringLiteral("Grupo"),   QStringLiteral("Descrição Contendo")};
    return m;
}

} // namespace

TFrmCdConsultaPedido::TFrmCdConsultaPedido(QWidget* parent) : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdConsultaPedido"));
    setWindowTitle(QStringLiteral("Consulta Pedido"));
    resize(1000, 560);
    for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdCancelar})
        b->setEnabled(false);
    PgCtrolMdCadastro->setTabVisible(1, false);
    PgCtrolMdCadastro->setTabVisible(2, false);
    // Hidden but still in use: FormCreate fills it and RadioGroup1Click keeps its index equal to
    // the chosen mode.
    CmbConsulta->hide();
    if (auto* l = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label2")))
        l->hide();
    if (auto* l = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label1")))
        l->setText(QStringLiteral("Texto Para Pesquisa"));

    RadioGroup1 = new QGroupBox(QStringLiteral("Pesquisar por"), PnlMdConsulta);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    botoesModo = new QButtonGroup(this);
    auto* gr = new QGridLayout(RadioGroup1);
    const QStringList rotulos{QStringLiteral("F2 Código"), QStringLiteral("F3 Descrição"), QStringLiteral("F4 Código de Barras"),
                              QStringLiteral("F5 Referência"), QStringLiteral("F6 Grupo"), QStringLiteral("F7 Descrição Contendo")};
    // The button's id is the search mode, and the same number gives its place in two columns: id 3
    // lands in row 1, column 1.
    for (int i = 0; i < rotulos.size(); ++i) {
        auto* r = new QRadioButton(rotulos[i], RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        botoesModo->addButton(r, i);
        gr->addWidget(r, i / 2, i % 2);
    }
    // Checking a button from code does not emit idClicked, so no search starts while the window is
    // being built. Mode 1 matches the index FormCreate gives the combo.
    botoesModo->button(1)->setChecked(true);

    EdtPedido = new QLineEdit(PnlMdConsulta);
    EdtPedido->setObjectName(QStringLiteral("EdtPedido"));
    EdtPedido->setMaxLength(35);
    // Digits alone are accepted, because the number is later converted to an integer for the
    // query. The validator belongs to the edit box and goes with it.
    EdtPedido->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,35}")), EdtPedido));
    EdtPedido->setToolTip(QStringLiteral("Caso exista mais de um pedido para esse fornecedor, entre com o número do pedido."));
    LblForn = new QLabel(PnlMdConsulta);
    LblForn->setObjectName(QStringLiteral("LblForn"));
    LblListados = new QLabel(PnlMdConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    // The new widgets are placed only if the panel has a grid layout. The radio group spans the
    // three rows of column 2, beside the order number and the list count.
    if (auto* g = qobject_cast<QGridLayout*>(PnlMdConsulta->layout())) {
        auto* lblPedido = new QLabel(QStringLiteral("Número do Pedido"), PnlMdConsulta);
        lblPedido->setBuddy(EdtPedido);
        g->addWidget(lblPedido, 0, 1);
        g->addWidget(EdtPedido, 1, 1);
        g->addWidget(RadioGroup1, 0, 2, 3, 1);
        g->addWidget(LblForn, 2, 0);
        g->addWidget(LblListados, 2, 1);
    }

    // The pop-up of the window, list, search box and radio group.
    const auto acao = [this](const char* nome, const QString& texto, const QKeySequence& atalho) {
        QAction* a = PopupMenu1->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        // With this context a shortcut fires while the focus is in the widget that owns the action
        // or in one of its children. That is why the action is added to the window as well as to
        // the menu.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    const QList<std::pair<int, QKeySequence>> atalhos{{0, Qt::Key_F2}, {1, Qt::Key_F3}, {2, Qt::Key_F4}, {3, Qt::Key_F5}};
    // Indexed by mode, so the order has to follow the mode numbers 0 to 3 used in atalhos.
    const char* nomes[] = {"Codigo1", "Descricao1", "CodigodeBarras1", "Referencia1"};
    for (const auto& [modo, tecla] : atalhos) {
        QAction* a = acao(nomes[modo], modos()[modo], tecla);
        // The mode is copied under a new name because a C++17 lambda cannot capture a structured
        // binding directly.
        connect(a, &QAction::triggered, this, zv::guardado(this, [this, m = modo] { zv::pressionaPorTecla(botoesModo->button(m)); }));
    }
    // "Grupo" (F6) selects nothing, as the menu always did; the radio item searches by group.
    acao("Grupo1", QStringLiteral("Grupo"), Qt::Key_F6);
    QAction* contendo = acao("DescricaoContendo1", QStringLiteral("Descrição Contendo"), Qt::Key_F7);
    connect(contendo, &QAction::triggered, this, zv::guardado(this, [this] { zv::pressionaPorTecla(botoesModo->button(5)); }));
    QAction* limpa = acao("LimpaTexto1", QStringLiteral("Limpa Texto para pesquisa"), QKeySequence(Qt::SHIFT | Qt::Key_Backspace));
    connect(limpa, &QAction::triggered, this, zv::guardado(this, [this] {
                edtConsulta->clear();
                edtConsulta->selectAll();
                edtConsulta->setFocus();
            }));
    connect(botoesModo, &QButtonGroup::idClicked, this, zv::guardado(this, [this](int id) { RadioGroup1Click(id); }));
    EdtPedido->installEventFilter(this);
    // The count hangs on the model's reset, so it follows a refresh whichever path started it.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this,
            [this] { LblListados->setText(QStringLiteral("Listados--> ") + QString::number(ADOQryConsulta->rowCount())); });
    // Drops whatever was already connected to the button's signals, so the single handler below
    // decides the order: leave first, then empty the receipt's code. A connection left in place
    // would run besides it.
    disconnect(BtnMdSair, nullptr, nullptr, nullptr);
    connect(BtnMdSair, &QPushButton::clicked, this, zv::guardado(this, [this] {
                BtnMdSairClick();
                if (m_entrada)
                    m_entrada->EdtCodigo->clear();
            }));
}

// The order matters: receipt, supplier, codes and order number must be known before
// AtualizaConsulta, because MontaConsulta reads them all.
void TFrmCdConsultaPedido::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    // A missing or foreign property gives a null pointer. The list still works then, but TomaLinha
    // takes nothing.
    if (!m_entrada)
        m_entrada = qobject_cast<TFrmEntradas*>(property("telaEntrada").value<QObject*>());
    m_cdPessoa = property("cdPessoa").toInt();
    m_codigos = property("Codigos_Selecionados").toString();
    if (m_entrada) {
        // The window's own properties win; the receipt's fields serve when the supplier is 0 or
        // the code list is empty.
        if (m_cdPessoa == 0)
            m_cdPessoa = m_entrada->CbxCdNome->currentText().toInt();
        if (m_codigos.isEmpty())
            m_codigos = m_entrada->Codigos_Selecionados;
        // A receipt already linked to an order looks in that order only.
        const QString vinculado = m_entrada->vNrPedidoCompra.trimmed();
        EdtPedido->setText(vinculado.isEmpty() ? m_entrada->EdtPedido->text() : vinculado);
        EdtPedido->setReadOnly(!vinculado.isEmpty());
    }
    // Settled before the delegates are made, since each one copies its number of decimals.
    m_casasPreco = CasasPrecoConsulta(zv::casas::preco());
    {
        // Clearing and filling the combo would emit index changes. They are held back so that
        // nothing reacts to a half-filled list.
        const QSignalBlocker b(CmbConsulta);
        CmbConsulta->clear();
        CmbConsulta->addItems(modos());
        CmbConsulta->setCurrentIndex(1);
    }
    defineTitulos({QStringLiteral("Lançamento"), QStringLiteral("Codigo"), QStringLiteral("Descriçao"), QStringLiteral("Qtd_Pedida"),
                   QStringLiteral("Preco"), QStringLiteral("Qtd_Chegada"), QStringLiteral("IPI %"), QStringLiteral("ICMS %")});
    // Column numbers are positions in the SELECT of MontaConsultaPedido: 4 is Preco, 6 IPI and 7
    // ICMS. A column inserted there shifts them.
    DBGrid1->setItemDelegateForColumn(4, new DelegadoCasas(this, m_casasPreco));
    DBGrid1->setItemDelegateForColumn(6, new DelegadoCasas(this, 3));
    DBGrid1->setItemDelegateForColumn(7, new DelegadoCasas(this, 3));
    AtualizaConsulta();
    // Done after the first query, when the columns are known. Fornecedor, dsUnidade and Item are
    // hidden here but still read, so they must stay in the SELECT.
    for (int c = 8; c < ADOQryConsulta->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, true);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    // The first row is enough for the name, as the query is limited to one supplier. With an empty
    // list the label stays blank.
    const QString fornecedor = ADOQryConsulta->rowCount() > 0 ? ADOQryConsulta->record(0).value(QStringLiteral("Fornecedor")).toString() : QString();
    LblForn->setText(fornecedor.isEmpty() ? QString() : QStringLiteral("Fornecedor: ") + fornecedor);
}

void TFrmCdConsultaPedido::FormActivate() { edtConsulta->setFocus(); }

// The receipt's link is read anew at each call, so a change there counts in the next search. In
// barcode mode the query comes back unprepared.
void TFrmCdConsultaPedido::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    FiltroConsultaPedido f;
    f.modo = campoFiltro;
    f.texto = texto;
    f.nrPedido = EdtPedido->text();
    f.pedidoVinculado = m_entrada ? m_entrada->vNrPedidoCompra : QString();
    f.cdFornecedor = m_cdPessoa;
    f.codigosSelecionados = m_codigos;
    MontaConsultaPedido(consulta, f);
}

// The mode is stored and the old text removed before the list is read, so a text typed for a
// description is not tried against, say, a code.
void TFrmCdConsultaPedido::RadioGroup1Click(int modo)
{
    CmbConsulta->setCurrentIndex(modo);
    edtConsulta->clear();
    AtualizaConsulta();
    edtConsulta->selectAll();
    edtConsulta->setFocus();
}

// The typed number goes back to the receipt only while that is not linked; a linked receipt keeps
// its own field as it is.
void TFrmCdConsultaPedido::EdtPedidoExit()
{
    AtualizaConsulta();
    if (m_entrada && m_entrada->vNrPedidoCompra.trimmed().isEmpty())
        m_entrada->EdtPedido->setText(EdtPedido->text());
}

// The base handles the key first, because both branches below may close the window.
void TFrmCdConsultaPedido::EdtConsultaKeyDown(int tecla)
{
    TFrmMdCadastro::EdtConsultaKeyDown(tecla);
    if (tecla == Qt::Key_Return) // either Enter key (the base's rule)
        TomaLinha();
    else if (tecla == Qt::Key_Escape)
        Cancela();
}

// Takes the current row in three stages: read it again, resolve the product on the receipt, then
// lay the order's values over it. Without a current row or a receipt it leaves everything as it
// is.
void TFrmCdConsultaPedido::TomaLinha()
{
    if (!temRegistroAtual() || !m_entrada)
        return;
    zv::SemEnterParaTab semEnter;
    TFrmEntradas& t = *m_entrada;
    const QString codigo = valorAtual(QStringLiteral("Codigo")).toString();
    // Ten characters are enough for the largest int, 2147483647, the type the number is converted
    // to below.
    const QString pedido = valorAtual(QStringLiteral("Lançamento")).toString().left(10);
    // The line as stored now: the list may be older than another station's receipt, closing or
    // delete of the order.
    const LinhaPedidoAtual atual = LeLinhaPedido(ConexaoAtual(), pedido.toInt(), valorAtual(QStringLiteral("Item")).toInt(), codigo.toInt(),
                                                 m_cdPessoa);
    // Nothing has been written to the receipt at this point, so a refusal leaves it untouched. The
    // list is read again to drop the stale row, and the window stays open for another choice.
    if (atual.estado != LinhaPedidoAtual::Aberta) {
        zv::mensagens().avisa(MensagemLinhaPedido(atual.estado, pedido.toInt()));
        AtualizaConsulta();
        edtConsulta->setFocus();
        return;
    }
    // Price, quantities and taxes come from the fresh reading. Unit and description come from the
    // list row, as LeLinhaPedido does not return them.
    const double preco = atual.preco;
    const QString qtd = QtdPendente(atual.qtdPedida, atual.qtdChegada);
    const QString unidade = valorAtual(QStringLiteral("dsUnidade")).toString();
    // The product is resolved as a typed code would be (taxes, units, margins), then the order's values.
    t.EdtCodigo->setText(codigo);
    if (t.itemEntrada)
        t.itemEntrada->EdtCodigoKeyPress();
    // The list's description is a fallback for when resolving the code left the field empty.
    if (t.CbxDescricao->currentText().isEmpty() && t.CbxDescricao->isEditable())
        t.CbxDescricao->setEditText(valorAtual(QStringLiteral("Descriçao")).toString());
    t.LblFabricante->setText(QStringLiteral("_____"));
    // This match ignores case, so "un" finds "UN". A unit not in the list is written as free text
    // if the combo allows it; otherwise the current choice stays.
    if (const int u = t.CbxUnidade->findText(unidade, Qt::MatchFixedString); u >= 0)
        t.CbxUnidade->setCurrentIndex(u);
    else if (t.CbxUnidade->isEditable())
        t.CbxUnidade->setEditText(unidade);
    t.EdtQtd->setText(qtd);
    t.EdtQtdNota->setText(qtd);
    // One unit per package, which is why the package price below is simply the unit price.
    t.EdtQtdEmbalagem->setText(QStringLiteral("1,00"));
    // The receipt gets two decimals even when m_casasPreco shows more in the list.
    t.EdtPCompra->setText(zv::formataNumero(preco, 2));
    t.EdtPrecoEmbalagem->setText(t.EdtPCompra->text());
    t.EdtAliquotaIcms->setText(zv::formataNumero(atual.icms, 2, false));
    t.EdtAliquotaIpi->setText(zv::formataNumero(atual.ipi, 2, false));
    // This sets the link: the next time the window opens, FormCreate finds the number, locks the
    // order field and lists that order alone.
    t.vNrPedidoCompra = pedido;
    t.LblPedCompra->setText(QStringLiteral("Pedido de Compra: ") + pedido);
    t.DtLancto->setFocus();
    fecha();
}

// Empties the receipt's item fields so that no half-chosen product remains there. The link to an
// order, vNrPedidoCompra, is not touched.
void TFrmCdConsultaPedido::Cancela()
{
    zv::SemEnterParaTab semEnter;
    if (m_entrada) {
        TFrmEntradas& t = *m_entrada;
        t.CbxDescricao->setCurrentIndex(-1);
        if (t.CbxDescricao->isEditable())
            t.CbxDescricao->setEditText({});
        t.EdtPrecoOld->setText(QStringLiteral("0,00"));
        t.LblFabricante->clear();
        t.CbxUnidade->setCurrentIndex(-1);
        if (t.CbxUnidade->isEditable())
            t.CbxUnidade->setEditText({});
        t.EdtCodigo->clear();
        t.DtLancto->setFocus();
    }
    fecha();
}

// Brings the receipt back to its normal size. Inside an MDI area it is the surrounding sub-window
// that must be restored, not the form in it.
void TFrmCdConsultaPedido::FormClose()
{
    TFrmMdCadastro::FormClose();
    if (m_entrada) {
        if (QMdiSubWindow* j = m_entrada->janelaMdi())
            j->showNormal();
        else
            m_entrada->showNormal();
    }
}

// A line edit has no signal for every loss of focus, so the event is caught here. It also arrives
// when another window is activated, and the list is then read again. The event is still passed on,
// as the edit box needs it for its own state.
bool TFrmCdConsultaPedido::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtPedido && e->type() == QEvent::FocusOut)
        zv::protege(this, [this] { EdtPedidoExit(); });
    return TFrmMdCadastro::eventFilter(alvo, e);
}

} // namespace zv::recebimento

#include "moc_cdConsultaPedido.cpp"
