// The page "Composição de produtos": the formula of a composed or manufactured product, kept in a
// grid that replaces the stored formula on "Salvar Componentes", the possible stock of the stored
// formula and the formula print with a simulated production run.
#include "products/tela/CdProduto.h"
#include "products/tela/FormulaProduto.h"
#include "products/comum/NumeroTela.h"
#include "products/tela/RelImpFormula.h"

#include "products/consulta/ConsultaDados.h"
#include "platform/core/Erro.h"
#include "domain/produtos/EstoqueComposto.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

using zv::cadprodutos::f3;
using zv::cadprodutos::numero;
namespace cp = zv::cadprodutos;

namespace {

// Builds the formula page, connects its controls and carries a formula from the database to the
// grid and back. Entering the page fills the grid from the stored rows; adding, marking and
// deleting components then change the grid alone, until the save button collects its rows into one
// FormulaProduto and hands that to gravaFormula. The controls have to be created before their
// signals are connected, because the event filters attach to the finished widgets. The grid
// helpers take the column first and count rows from 1, while QTableWidget counts them from 0,
// hence the conversions by one throughout.
constexpr int ColunaFixa = 6;

// Hands a control's events to a function; true from it swallows the event.
class FiltroEventos : public QObject {
public:
    // The watched control is also the filter's parent, so the filter is destroyed with it and
    // callers can create one without keeping the pointer.
    FiltroEventos(QObject* dono, std::function<bool(QEvent*)> trata)
        : QObject(dono)
        , m_trata(std::move(trata))
    {
        // Qt runs the filter installed last first, so the order in which filters are created on
        // one control decides which of them sees a key first.
        dono->installEventFilter(this);
    }

protected:
    // When the function returns true the base class is skipped and the control does not receive
    // the event; on false the event goes on as usual.
    bool eventFilter(QObject* alvo, QEvent* e) override { return m_trata(e) || QObject::eventFilter(alvo, e); }

private:
    // Must hold a callable: calling an empty std::function throws, and this one is called for each
    // event of the control.
    std::function<bool(QEvent*)> m_trata;
};

// Leaving a field for another one of the window (not a switch of window or a pop-up).
bool saidaDoCampo(QEvent* e)
{
    if (e->type() != QEvent::FocusOut)
        return false;
    // The cast is valid only because the event type was checked above.
    const auto razao = static_cast<QFocusEvent*>(e)->reason();
    return razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
}

// Accepts both the main Enter key and the one on the numeric keypad, which Qt reports as different
// keys.
bool ehEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// "Qtd Fixa?" drawn as a mark: ticked for "1", a cross for "0".
class DelegadoFixa : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the cell's background and selection first, without its text, and then puts the icon on
    // top.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const QString v = indice.data().toString();
        // Other values, such as the empty cell of the spare last row, are drawn in the normal way.
        if (v != QLatin1String("1") && v != QLatin1String("0")) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        // Has to follow initStyleOption, which fills the text from the model; otherwise the digit
        // would show beside the icon.
        o.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, p);
        const QIcon icone = QApplication::style()->standardIcon(v == QLatin1String("1") ? QStyle::SP_DialogApplyButton
                                                                                       : QStyle::SP_DialogCancelButton);
        // The icon is at most 16 pixels wide and shrinks with low rows: a row 14 pixels high gives
        // 12.
        const int lado = qMin(16, opcao.rect.height() - 2);
        icone.paint(p, QRect(opcao.rect.left() + 1, opcao.rect.top() + 2, lado, lado));
    }
};

// The label is created without a parent and receives one when the layout it is added to belongs to
// the page.
QLabel* legenda(const QString& texto, QWidget* buddy)
{
    auto* l = new QLabel(texto);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// Creates the controls first and arranges them afterwards. They have no parent until the layouts
// on TabSheFormula adopt them, so a control added here must also be placed in a layout. The number
// and key filters are attached later, in ligaSinaisFormula.
void TFrmCdProduto::montaPaginaFormula()
{
    const auto nomeia = [](QWidget* w, const char* nome) { w->setObjectName(QString::fromLatin1(nome)); };
    // Display fields: read-only and without focus, so that Tab and the mouse pass over them.
    const auto cabecalho = [&](const char* nome) {
        auto* e = new QLineEdit;
        nomeia(e, nome);
        e->setReadOnly(true);
        e->setProperty("somenteLeitura", true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    // Sets appearance and starting text only; nothing here restricts what can be typed.
    const auto numeroEdit = [&](const char* nome, const QString& texto) {
        auto* e = new QLineEdit(texto);
        nomeia(e, nome);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(90);
        return e;
    };

    EdtCodigo = cabecalho("EdtCodigo");
    EdtCodigo->setMaximumWidth(80);
    EdtFormula = cabecalho("EdtFormula");
    cbxTipoComposicao = new QComboBox;
    nomeia(cbxTipoComposicao, "cbxTipoComposicao");
    // The order of the entries matters: the index is compared with the cp constants and is stored
    // as tipoComposicao when saving, so new types cannot be inserted freely between these.
    cbxTipoComposicao->addItems({QStringLiteral("Produto Simples"), QStringLiteral("Produto Fabricado"),
                                 QStringLiteral("Produto Composto")});
    cbxTipoComposicao->setMinimumWidth(150);
    edtQtdFabricada = numeroEdit("edtQtdFabricada", QStringLiteral("1"));
    edtQtdRendimento = numeroEdit("edtQtdRendimento", QStringLiteral("1"));
    EdtCdCodigo = numeroEdit("EdtCdCodigo", QString());
    EdtCdCodigo->setAlignment(Qt::AlignLeft);
    // Nine digits at most, up to 999999999, still fit the int that the code is converted to.
    EdtCdCodigo->setMaxLength(9);
    BtnPesquisaProduto = new QPushButton(QStringLiteral("..."));
    nomeia(BtnPesquisaProduto, "BtnPesquisaProduto");
    BtnPesquisaProduto->setToolTip(QStringLiteral("Pesquisar produto"));
    BtnPesquisaProduto->setFixedWidth(28);
    // Clicking the button leaves the focus where it was, so the search does not first trigger the
    // check made on leaving the code field.
    BtnPesquisaProduto->setFocusPolicy(Qt::NoFocus);
    CbdescFormula = new QComboBox;
    nomeia(CbdescFormula, "CbdescFormula");
    // Editable so that setEditText can show a name that is not an entry of the list, and disabled
    // so that the user cannot type over it.
    CbdescFormula->setEditable(true);
    CbdescFormula->setEnabled(false);
    CbdescFormula->setMinimumWidth(260);
    edtUnidadeF = cabecalho("edtUnidadeF");
    edtUnidadeF->setMaximumWidth(50);
    EdtQtdFormula = numeroEdit("EdtQtdFormula", QStringLiteral("0,0000"));
    // Six columns suit the types without the fixed quantity mark; TitulosFormula adds the seventh
    // for a manufactured product.
    SgFormulacao = new QTableWidget(1, 6);
    nomeia(SgFormulacao, "SgFormulacao");
    SgFormulacao->verticalHeader()->hide();
    SgFormulacao->horizontalHeader()->setStretchLastSection(true);
    // Cells are not typed into: their contents change through the methods below, which also format
    // the numbers.
    SgFormulacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgFormulacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    SgFormulacao->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate is registered by column number and takes effect once the seventh column exists.
    // The view does not own its delegates, so the grid is passed as parent to have it destroyed
    // with it.
    SgFormulacao->setItemDelegateForColumn(ColunaFixa, new DelegadoFixa(SgFormulacao));
    lblEstoquePossivel = new QLabel(QStringLiteral("Estoque possível -->"));
    nomeia(lblEstoquePossivel, "lblEstoquePossivel");
    LblTotal = new QLabel(QStringLiteral("0,000"));
    nomeia(LblTotal, "LblTotal");
    LblTotal->setMinimumWidth(70);
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblTotal->setFrameShape(QFrame::StyledPanel);
    BtSalvar = new QPushButton(QStringLiteral("Sal&var Componentes"));
    nomeia(BtSalvar, "BtSalvar");
    BBtnImpFormula = new QPushButton(QStringLiteral("Imp. Componentes"));
    nomeia(BBtnImpFormula, "BBtnImpFormula");

    // The page has five rows: product, type and simulation, component entry, grid, and stock with
    // the buttons.
    auto* g = new QGridLayout(TabSheFormula);
    {
        auto* l = new QHBoxLayout;
        l->setSpacing(2);
        l->addWidget(EdtCodigo);
        l->addWidget(EdtFormula, 1);
        g->addLayout(l, 0, 0, 1, 2);
    }
    {
        auto* tipo = new QVBoxLayout;
        tipo->setSpacing(1);
        tipo->addWidget(legenda(QStringLiteral("Tipo de composição"), cbxTipoComposicao));
        tipo->addWidget(cbxTipoComposicao);
        tipo->addStretch();
        g->addLayout(tipo, 1, 0, Qt::AlignTop);
        GrpSimulacao = new QGroupBox(QStringLiteral("Simular fabricação"));
        nomeia(GrpSimulacao, "GrpSimulacao");
        auto* s = new QHBoxLayout(GrpSimulacao);
        s->addWidget(legenda(QStringLiteral("Qtd Fabricada"), edtQtdFabricada));
        s->addWidget(edtQtdFabricada);
        s->addSpacing(12);
        s->addWidget(legenda(QStringLiteral("Rendimento"), edtQtdRendimento));
        s->addWidget(edtQtdRendimento);
        s->addStretch();
        g->addWidget(GrpSimulacao, 1, 1);
    }
    {
        auto* c = new QGridLayout;
        c->setHorizontalSpacing(4);
        c->setVerticalSpacing(1);
        c->addWidget(legenda(QStringLiteral("Componente"), EdtCdCodigo), 0, 0, 1, 3);
        c->addWidget(new QLabel(QStringLiteral("Unid")), 0, 3);
        c->addWidget(legenda(QStringLiteral("Quantidade"), EdtQtdFormula), 0, 4);
        c->addWidget(EdtCdCodigo, 1, 0);
        c->addWidget(BtnPesquisaProduto, 1, 1);
        c->addWidget(CbdescFormula, 1, 2);
        c->addWidget(edtUnidadeF, 1, 3);
        c->addWidget(EdtQtdFormula, 1, 4);
        c->setColumnStretch(2, 1);
        g->addLayout(c, 2, 0, 1, 2);
    }
    g->addWidget(SgFormulacao, 3, 0, 1, 2);
    {
        auto* r = new QHBoxLayout;
        r->addWidget(lblEstoquePossivel);
        r->addWidget(LblTotal);
        r->addStretch();
        r->addWidget(BtSalvar);
        r->addWidget(BBtnImpFormula);
        g->addLayout(r, 4, 0, 1, 2);
    }
    // The grid's row takes all the spare height, so the entry fields keep their size when the
    // window grows.
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    // Tab order can be set only between widgets of the same window, so this comes after the
    // layouts have given them a parent. Each call continues from the end of the previous one.
    QWidget::setTabOrder(cbxTipoComposicao, edtQtdFabricada);
    QWidget::setTabOrder(edtQtdFabricada, edtQtdRendimento);
    QWidget::setTabOrder(edtQtdRendimento, EdtCdCodigo);
    QWidget::setTabOrder(EdtCdCodigo, EdtQtdFormula);
    QWidget::setTabOrder(EdtQtdFormula, SgFormulacao);
    QWidget::setTabOrder(SgFormulacao, BtSalvar);
    QWidget::setTabOrder(BtSalvar, BBtnImpFormula);
}

// Needs the controls from montaPaginaFormula. Buttons, type and page changes arrive as signals;
// Enter, the look-up key, leaving a field and mouse clicks in the grid arrive through event
// filters.
void TFrmCdProduto::ligaSinaisFormula()
{
    const auto clique = [this](QPushButton* b, void (TFrmCdProduto::*h)()) {
        connect(b, &QPushButton::clicked, this, zv::guardado(this, [this, h] { (this->*h)(); }));
    };
    clique(BtSalvar, &TFrmCdProduto::BtSalvarClick);
    clique(BBtnImpFormula, &TFrmCdProduto::BBtnImpFormulaClick);
    clique(BtnPesquisaProduto, &TFrmCdProduto::BtnPesquisaProdutoClick);
    // Only the user's choice asks about the rows: loading a product sets the type silently.
    connect(cbxTipoComposicao, &QComboBox::activated, this, zv::guardado(this, [this] { cbxTipoComposicaoChange(); }));
    connect(PgCtrolDadosProdutos, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
                // A refused page change has already gone back when this runs.
                if (PgCtrolDadosProdutos->currentIndex() == Formula)
                    TabSheFormulaEnter();
            }));

    AplicaFiltro(EdtCdCodigo, Filtro::SoDigito);
    for (QLineEdit* e : {edtQtdFabricada, edtQtdRendimento, EdtQtdFormula})
        AplicaFiltro(e, Filtro::SoNumero);
    // Installed after the digit filter, so it sees "*" first.
    new FiltroEventos(EdtCdCodigo, [this](QEvent* e) {
        // Returning true keeps the asterisk out of the field and opens the product search instead.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("*")) {
            zv::protege(this, [this] { BtnPesquisaProdutoClick(); });
            return true;
        }
        // Enter also checks an empty field, which clears the description, while leaving an empty
        // field does nothing. False is returned in both cases, so the key or focus change still
        // has its normal effect.
        if (ehEnter(e) || (saidaDoCampo(e) && !EdtCdCodigo->text().trimmed().isEmpty()))
            zv::protege(this, [this] { ConfereComponente(); });
        return false;
    });
    new FiltroEventos(EdtQtdFormula, [this](QEvent* e) {
        // Only Enter adds the component; leaving the quantity with Tab or the mouse does not.
        if (ehEnter(e))
            zv::protege(this, [this] { IncluiComponente(); });
        return false;
    });
    new FiltroEventos(edtQtdFabricada, [this](QEvent* e) {
        if (saidaDoCampo(e))
            zv::protege(this, [this] { edtQtdFabricadaExit(); });
        return false;
    });
    new FiltroEventos(edtQtdRendimento, [this](QEvent* e) {
        if (saidaDoCampo(e))
            zv::protege(this, [this] { edtQtdRendimentoExit(); });
        return false;
    });
    // Mouse events of a scroll area are delivered to its viewport, so a filter on the grid itself
    // would not see these clicks.
    new FiltroEventos(SgFormulacao->viewport(), [this](QEvent* e) {
        if (e->type() == QEvent::MouseButtonRelease)
            zv::protege(this, [this] { SgFormulacaoMouseUp(); });
        else if (e->type() == QEvent::MouseButtonDblClick)
            // After the grid's own handling of the click, which would make the clicked row current again.
            QMetaObject::invokeMethod(this, [this] { zv::protege(this, [this] { SgIngredientes(); }); }, Qt::QueuedConnection);
        return false;
    });
}

// --- Loading ---

void TFrmCdProduto::TitulosFormula()
{
    const bool fabricado = cbxTipoComposicao->currentIndex() == cp::ProdutoFabricado;
    // Reducing to six columns discards the cells of the seventh. A row marked "1" that goes from
    // manufactured to composed and back therefore returns as "0".
    SgFormulacao->setColumnCount(fabricado ? 7 : 6);
    // Seven labels are passed in both cases; Qt ignores the last one when there are six columns.
    SgFormulacao->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Componente"), QStringLiteral("Unid"),
                                             QStringLiteral("Quantidade"), QStringLiteral("Estoque"), QStringLiteral("Preço"),
                                             QStringLiteral("Qtd Fixa?")});
    if (fabricado) {
        // Rows taken while the type was another one are proportional.
        for (int linha = 1; linha < LinhasGrid(SgFormulacao); ++linha)
            if (!CelulaGrid(SgFormulacao, 0, linha).isEmpty() && CelulaGrid(SgFormulacao, ColunaFixa, linha).isEmpty())
                DefineCelulaGrid(SgFormulacao, ColunaFixa, linha, QStringLiteral("0"));
    }
    SgFormulacao->setColumnWidth(0, 70);
    SgFormulacao->setColumnWidth(1, 300);
    SgFormulacao->setColumnWidth(2, 50);
}

namespace {

// Quantity, stock and price read from the right.
void alinhaNumeros(QTableWidget* grade, int linha)
{
    // The row given counts from 1, so linha 1 is item row 0. A cell that was never filled has no
    // item and is skipped, so the texts must be set before this is called.
    for (int c = 3; c <= 5; ++c)
        if (QTableWidgetItem* i = grade->item(linha - 1, c))
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// The figure is worked out from the database by product code, without the grid. Rows added or
// removed on screen therefore count only once BtSalvarClick has stored them.
void TFrmCdProduto::MostraEstoquePossivel()
{
    LblTotal->setText(f3(zv::dominio::getEstoqueProdutoComposto(db(), EdtCodProd->text().toInt(), 0)));
}

// Fills the grid from the stored formula whenever the page is opened, so rows that were not saved
// are replaced by the stored ones. Without a current row in the list the page is left untouched.
void TFrmCdProduto::TabSheFormulaEnter()
{
    if (!temLinhaLista())
        return;
    LblTotal->setText(QStringLiteral("0,000"));
    for (QPushButton* b : {BtnMdImprimir, BtnMdAlterar, BtnMdNovo, BtnMdExcluir})
        b->setEnabled(false);
    // Comes before the rows are written, because the composition type decides whether the column
    // for the fixed mark exists.
    TitulosFormula();
    const int casasQtd = EstadoLogin().CasasQtd;
    // The values are read by position, in a different order from the grid's columns: stock is 2,
    // quantity 3, price 4 and unit 5. The inner join leaves out a component that has no product
    // record, and a null qtdFixa counts as 0.
    zv::db::Consulta q(db(), QStringLiteral("SELECT F.cdProdFormula, P.nmProduto, P.nrQtdReal, F.nrQtd, P.vlPreco, P.dsUnidade, "
                                            "COALESCE(F.qtdFixa, 0) AS Fixa FROM Produto P "
                                            "INNER JOIN Formula F ON F.cdProdFormula = P.cdProduto WHERE F.cdProduto = :CDPRODUTO"));
    q.executa({{"CDPRODUTO", EdtCodProd->text().toInt()}});
    LimpaGrid(SgFormulacao);
    int linha = 1;
    while (q.proxima()) {
        DefineCelulaGrid(SgFormulacao, 0, linha, q.valor(0).toString());
        DefineCelulaGrid(SgFormulacao, 1, linha, q.valor(1).toString());
        DefineCelulaGrid(SgFormulacao, 2, linha, q.valor(5).toString());
        // Quantities show one decimal more than the session's setting: with CasasQtd at 3 they
        // have four. Saving parses this text again, so a stored quantity keeps no more decimals
        // than are shown here.
        DefineCelulaGrid(SgFormulacao, 3, linha, FormataDecimais(casasQtd + 1, q.valor(3).toDouble()));
        DefineCelulaGrid(SgFormulacao, 4, linha, FormataDecimais(casasQtd, q.valor(2).toDouble()));
        DefineCelulaGrid(SgFormulacao, 5, linha, FormataDecimais(m_config.CasasPreco, q.valor(4).toDouble()));
        DefineCelulaGrid(SgFormulacao, ColunaFixa, linha, q.valor(6).toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        alinhaNumeros(SgFormulacao, linha);
        // Adds one row for each component read, so that an empty one remains below the last.
        DefineLinhasGrid(SgFormulacao, LinhasGrid(SgFormulacao) + 1);
        ++linha;
    }
    MostraEstoquePossivel();
}

// --- Composition type ---

void TFrmCdProduto::cbxTipoComposicaoChange()
{
    // The question appears only when the type is simple and the first row is filled; rows fill
    // from the top, so an empty first row means an empty grid. Answering no keeps the rows, and
    // the titles are set again in either case.
    if (cbxTipoComposicao->currentIndex() == cp::ProdutoSimples && !CelulaGrid(SgFormulacao, 0, 1).isEmpty()
        && zv::mensagens().pergunta(QStringLiteral("Tornando o tipo de composição \"Simples\", a composição atual será "
                                                   "perdida. Deseja continuar?"),
                                    QStringLiteral("Confirmação")))
        LimpaGrid(SgFormulacao);
    TitulosFormula();
}

// --- Choosing a component ---

void TFrmCdProduto::ConfereComponente()
{
    if (EdtCdCodigo->text().trimmed().isEmpty()) {
        CbdescFormula->setCurrentIndex(-1);
        CbdescFormula->setEditText(QString());
        return;
    }
    // Typed or picked, a component is an active product other than the product itself.
    const auto c = cp::componenteFormula(db(), EdtCodigo->text().toInt(), EdtCdCodigo->text());
    // A refused code empties code, name and unit together, so the name of an earlier component
    // does not stay beside a new code; the quantity is kept.
    if (!c) {
        CbdescFormula->setCurrentIndex(-1);
        CbdescFormula->setEditText(QString());
        EdtCdCodigo->clear();
        edtUnidadeF->clear();
        return;
    }
    // Writes the code back in its plain form: "007" becomes "7". IncluiComponente compares codes
    // as text, so this lets it recognise a component already in the grid.
    EdtCdCodigo->setText(QString::number(c->codigo));
    CbdescFormula->setEditText(c->nome);
    edtUnidadeF->setText(c->unidade);
}

void TFrmCdProduto::BtnPesquisaProdutoClick()
{
    const auto escolhido = cp::ConsultaDados(QStringLiteral("Produto"), this);
    // Closing the search without a choice leaves the entry fields unchanged.
    if (!escolhido)
        return;
    EdtCdCodigo->setText(escolhido->codigo);
    CbdescFormula->setEditText(escolhido->nome);
    edtUnidadeF->setText(escolhido->unidade);
    // A picked product goes through the same check as a typed one, and a refusal empties the
    // fields filled just above.
    ConfereComponente();
    EdtCdCodigo->setFocus();
}

// --- The grid ---

void TFrmCdProduto::IncluiComponente()
{
    const auto paraOCodigo = [this] { EdtCdCodigo->setFocus(); };
    // A simple product has no components, so the type must be chosen before the first one is
    // added.
    if (cbxTipoComposicao->currentIndex() == cp::ProdutoSimples) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Informe o tipo da composição do produto: \"Fabricado\" ou \"Composto\""),
                               QStringLiteral("Atenção"));
        paraOCodigo();
        return;
    }
    const QString codigo = EdtCdCodigo->text().trimmed();
    // The grid always ends with an empty row: an empty code is refused here too.
    for (int linha = 1; linha < LinhasGrid(SgFormulacao); ++linha) {
        if (CelulaGrid(SgFormulacao, 0, linha) == codigo) {
            zv::mensagens().avisa(QStringLiteral("Já existe esse produto para esta fórmula!"));
            // A duplicate empties the whole entry, unlike the refused quantity below, which leaves
            // the component in place to be corrected.
            EdtCdCodigo->clear();
            CbdescFormula->setCurrentIndex(-1);
            CbdescFormula->setEditText(QString());
            EdtQtdFormula->clear();
            paraOCodigo();
            return;
        }
    }
    const int casasQtd = EstadoLogin().CasasQtd;
    const double quantidade = numero(EdtQtdFormula->text());
    // Rewritten before the test, so the user sees the number as it was understood, even when it is
    // refused.
    EdtQtdFormula->setText(FormataDecimais(casasQtd + 1, quantidade));
    if (quantidade <= 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Não é permitido inserir um produto com quantidade menor ou igual a zero."),
                               QStringLiteral("Atenção"));
        paraOCodigo();
        return;
    }
    // The code may have been set without leaving its field: the component is checked again.
    const auto c = cp::componenteFormula(db(), EdtCodigo->text().toInt(), codigo);
    if (!c) {
        EdtCdCodigo->clear();
        CbdescFormula->setCurrentIndex(-1);
        CbdescFormula->setEditText(QString());
        edtUnidadeF->clear();
        paraOCodigo();
        return;
    }
    // The grid grows first and the first empty row is filled next, so an empty one is left at the
    // end. With two components in three rows it grows to four, row 3 is filled and row 4 stays
    // empty.
    DefineLinhasGrid(SgFormulacao, LinhasGrid(SgFormulacao) + 1);
    const int linha = PrimeiraLinhaVaziaGrid(SgFormulacao);
    SgFormulacao->setCurrentCell(linha - 1, 0);
    DefineCelulaGrid(SgFormulacao, 0, linha, codigo);
    DefineCelulaGrid(SgFormulacao, 1, linha, c->nome);
    DefineCelulaGrid(SgFormulacao, 2, linha, c->unidade);
    // Takes the text already formatted above, so the grid shows the same decimals as rows loaded
    // from the database.
    DefineCelulaGrid(SgFormulacao, 3, linha, EdtQtdFormula->text());
    DefineCelulaGrid(SgFormulacao, 4, linha, FormataDecimais(casasQtd, c->nrQtdReal));
    DefineCelulaGrid(SgFormulacao, 5, linha, FormataDecimais(m_config.CasasPreco, c->vlPreco));
    // A new component starts without a fixed quantity; a click on its row changes that for a
    // manufactured product.
    DefineCelulaGrid(SgFormulacao, ColunaFixa, linha, QStringLiteral("0"));
    alinhaNumeros(SgFormulacao, linha);
    MostraEstoquePossivel();
    EdtCdCodigo->clear();
    CbdescFormula->setCurrentIndex(-1);
    CbdescFormula->setEditText(QString());
    EdtQtdFormula->setText(QStringLiteral("0,000"));
    edtUnidadeF->clear();
    // Ready for the next component.
    paraOCodigo();
}

// Switches the fixed quantity mark of the current row between "1" and "0". The press has already
// made the clicked row current when the release arrives, and the column clicked is not considered.
void TFrmCdProduto::SgFormulacaoMouseUp()
{
    // Only the grid of a manufactured product has the seventh column.
    if (SgFormulacao->columnCount() <= ColunaFixa)
        return;
    const int linha = SgFormulacao->currentRow() + 1;
    const QString v = CelulaGrid(SgFormulacao, ColunaFixa, linha);
    // Without a current row currentRow is -1 and linha becomes 0, which is refused. The empty last
    // row holds neither value and stays empty.
    if (linha >= 1 && (v == QLatin1String("1") || v == QLatin1String("0")))
        DefineCelulaGrid(SgFormulacao, ColunaFixa, linha, v == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
}

// Deletes the current row of the grid after a confirmation whose default is No. The stored formula
// keeps the component until the next save.
void TFrmCdProduto::SgIngredientes()
{
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Deseja excluir esta linha?"), zv::Mensagens::Botao::Nao, QStringLiteral("Confirmação"))) {
        EdtCdCodigo->setFocus();
        return;
    }
    const int linha = SgFormulacao->currentRow() + 1;
    if (linha >= 1 && !CelulaGrid(SgFormulacao, 0, linha).isEmpty()) {
        MostraEstoquePossivel();
        ExcluiLinhaGrid(SgFormulacao, linha, false);
    }
    const int vazia = PrimeiraLinhaVaziaGrid(SgFormulacao);
    // Moves the selection to the empty row, so that no other component is left selected after the
    // deletion.
    if (vazia >= 1)
        SgFormulacao->setCurrentCell(vazia - 1, 0);
}

// --- Storing and printing ---

void TFrmCdProduto::BtSalvarClick()
{
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) == QLatin1String("N"))
        return;
    cp::FormulaProduto f;
    f.cdProduto = EdtCodigo->text().toInt();
    f.tipoComposicao = cbxTipoComposicao->currentIndex();
    f.qtdFabricada = numero(edtQtdFabricada->text());
    f.nrRendimento = numero(edtQtdRendimento->text());
    // Starts at 1, the helpers' first row, and skips rows without a code, among them the empty one
    // at the end.
    for (int linha = 1; linha < LinhasGrid(SgFormulacao); ++linha) {
        const QString codigo = CelulaGrid(SgFormulacao, 0, linha);
        if (codigo.isEmpty())
            continue;
        // The quantity is parsed back from the cell's text, and any mark other than "1" is stored
        // as not fixed.
        f.itens.push_back({codigo.toInt(), numero(CelulaGrid(SgFormulacao, 3, linha)),
                           CelulaGrid(SgFormulacao, ColunaFixa, linha) == QLatin1String("1")});
    }
    try {
        cp::gravaFormula(db(), f, EstadoLogin().codigoUsuario(), cp::eventoFormula());
    } catch (const std::exception& e) {
        // Nothing was kept; the grid keeps its rows.
        GravaLogErro(QStringLiteral("Fórmula do produto"), QString::number(f.cdProduto), zv::detalheDe(e), {});
        zv::mensagens().erro(QStringLiteral("Inclusão Cancelada: "));
        return;
    }
    // Must come after the save, because only then does the calculation find the new formula.
    MostraEstoquePossivel();
    zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
    AtualizaQryConsulta();
}

void TFrmCdProduto::BBtnImpFormulaClick()
{
    // The report receives the product code rather than the grid, so it does not see rows that are
    // still unsaved.
    TFrmRelImpFormula rel(EdtCodigo->text().toInt(), EstadoLogin().CasasQtd);
    // The simulation takes the quantity, yield and unit as text and returns the yield to show,
    // which replaces the one in the field. It has to run before the preview is opened.
    edtQtdRendimento->setText(
        rel.preencheSimulacao(edtQtdFabricada->text(), edtQtdRendimento->text(), EdtUnd->currentText()));
    rel.QRMdRel.imprimeVazio = true;
    rel.Preview();
}

// Rewrites the typed text in the page's number format. Saving parses the field again, so it does
// not depend on this having run.
void TFrmCdProduto::edtQtdFabricadaExit() { edtQtdFabricada->setText(f3(numero(edtQtdFabricada->text()))); }

// Treats the yield like the manufactured quantity; BBtnImpFormulaClick may later replace the text
// with the simulation's result.
void TFrmCdProduto::edtQtdRendimentoExit() { edtQtdRendimento->setText(f3(numero(edtQtdRendimento->text()))); }
