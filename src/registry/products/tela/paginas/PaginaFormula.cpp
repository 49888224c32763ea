// The page "Composição de produtos" of the product screen.
#include "products/tela/paginas/PaginaFormula.h"
#include "platform/db/Transacao.h"
#include "products/tela/CdProduto.h"
#include "products/tela/FormulaProduto.h"
#include "products/comum/NumeroTela.h"
#include "products/tela/RelImpFormula.h"

#include "products/consulta/ConsultaDados.h"
#include "platform/core/Erro.h"
#include "platform/db/CopiaRegistro.h"
#include "domain/produtos/EstoqueComposto.h"
#include "frame/forms/CampoNumero.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/FiltroTeclado.h"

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

namespace zv::cadprodutos {

namespace {

constexpr int ColunaFixa = 6;

// Hands a control's events to a function; true from it swallows the event.
class FiltroEventos : public QObject {
public:
    // The watched control is also the parent, so the filter is deleted with it. That is why liga
    // can create filters with new and keep no pointer.
    FiltroEventos(QObject* dono, std::function<bool(QEvent*)> trata)
        : QObject(dono)
        , m_trata(std::move(trata))
    {
        dono->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override { return m_trata(e) || QObject::eventFilter(alvo, e); }

private:
    std::function<bool(QEvent*)> m_trata;
};

// Leaving a field for another one of the window (not a switch of window or a pop-up).
bool saidaDoCampo(QEvent* e)
{
    // The type test has to come first: only a focus event may be cast to QFocusEvent.
    if (e->type() != QEvent::FocusOut)
        return false;
    // Switching to another program, for instance, takes the focus with ActiveWindowFocusReason, so
    // it does not set off a check of a half-typed field.
    const auto razao = static_cast<QFocusEvent*>(e)->reason();
    return razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
}

// The && keeps the cast from being reached by events that are not key presses.
bool ehEnter(QEvent* e) { return e->type() == QEvent::KeyPress && zv::ehEnter(static_cast<QKeyEvent*>(e)); }

// "Qtd Fixa?" drawn as a mark: ticked for "1", a cross for "0".
class DelegadoFixa : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const QString v = indice.data().toString();
        // Any other value, such as the empty text of a free line, gets the normal drawing.
        if (v != QLatin1String("1") && v != QLatin1String("0")) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        // initStyleOption fills the text from the cell, so it is cleared after that call. The
        // style then draws background and selection without the digit showing under the icon.
        o.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, p);
        const QIcon icone = QApplication::style()->standardIcon(v == QLatin1String("1") ? QStyle::SP_DialogApplyButton
                                                                                       : QStyle::SP_DialogCancelButton);
        // The icon is at most 16 pixels and shrinks in low rows. A row 30 high gives 16, and one
        // 14 high gives 12, which with the 2 pixels above it just fits.
        const int lado = qMin(16, opcao.rect.height() - 2);
        icone.paint(p, QRect(opcao.rect.left() + 1, opcao.rect.top() + 2, lado, lado));
    }
};

QLabel* legenda(const QString& texto, QWidget* buddy)
{
    auto* l = new QLabel(texto);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// First creates all the controls and gives them their starting values, then places them. They are
// made without a parent and receive one when their layouts join the page's grid. Filters, number
// limits and signals are left to liga, which must therefore run after this.
void PaginaFormula::monta()
{
    const auto numeroEdit = [](const char* nome, const QString& texto) {
        auto* e = new QLineEdit(texto);
        nomeia(e, nome);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(90);
        return e;
    };

    tela.EdtCodigo = cabecalho("EdtCodigo");
    tela.EdtCodigo->setMaximumWidth(80);
    tela.EdtFormula = cabecalho("EdtFormula");
    tela.cbxTipoComposicao = new QComboBox;
    nomeia(tela.cbxTipoComposicao, "cbxTipoComposicao");
    tela.cbxTipoComposicao->addItems({QStringLiteral("Produto Simples"), QStringLiteral("Produto Fabricado"),
                                 QStringLiteral("Produto Composto")});
    tela.cbxTipoComposicao->setMinimumWidth(150);
    tela.edtQtdFabricada = numeroEdit("edtQtdFabricada", QStringLiteral("1"));
    tela.edtQtdRendimento = numeroEdit("edtQtdRendimento", QStringLiteral("1"));
    tela.EdtCdCodigo = numeroEdit("EdtCdCodigo", QString());
    // The helper aligns to the right for quantities; a code reads from the left.
    tela.EdtCdCodigo->setAlignment(Qt::AlignLeft);
    // The longest code, 999999999, still fits the int that toInt gives when the page reads it
    // back.
    tela.EdtCdCodigo->setMaxLength(9);
    tela.BtnPesquisaProduto = new QPushButton(QStringLiteral("..."));
    nomeia(tela.BtnPesquisaProduto, "BtnPesquisaProduto");
    tela.BtnPesquisaProduto->setToolTip(QStringLiteral("Pesquisar produto"));
    tela.BtnPesquisaProduto->setFixedWidth(28);
    // Without focus of its own, the button does not take it from the code's edit when clicked.
    // Otherwise the click would count as leaving the edit and check the half-typed code before the
    // search opened.
    tela.BtnPesquisaProduto->setFocusPolicy(Qt::NoFocus);
    tela.CbdescFormula = new QComboBox;
    nomeia(tela.CbdescFormula, "CbdescFormula");
    tela.CbdescFormula->setEditable(true);
    // The combo only displays the component's name, which the code writes with setEditText.
    // Disabled, it cannot be typed in or opened.
    tela.CbdescFormula->setEnabled(false);
    tela.CbdescFormula->setMinimumWidth(260);
    tela.edtUnidadeF = cabecalho("edtUnidadeF");
    tela.edtUnidadeF->setMaximumWidth(50);
    tela.EdtQtdFormula = numeroEdit("EdtQtdFormula", QStringLiteral("0,0000"));
    // One row and six columns to start with: the row is the free line for the first component, and
    // TitulosFormula adds the seventh column when the type needs it.
    tela.SgFormulacao = new QTableWidget(1, 6);
    nomeia(tela.SgFormulacao, "SgFormulacao");
    tela.SgFormulacao->verticalHeader()->hide();
    tela.SgFormulacao->horizontalHeader()->setStretchLastSection(true);
    // Cells are not edited in place. A quantity changes by removing the line and including the
    // component again, so each one passes the checks of IncluiComponente.
    tela.SgFormulacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tela.SgFormulacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    tela.SgFormulacao->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate is tied to the column's number, so it can be set before the column exists and
    // stays in force when the column goes and comes back.
    tela.SgFormulacao->setItemDelegateForColumn(ColunaFixa, new DelegadoFixa(tela.SgFormulacao));
    tela.lblEstoquePossivel = new QLabel(QStringLiteral("Estoque possível -->"));
    nomeia(tela.lblEstoquePossivel, "lblEstoquePossivel");
    tela.LblTotal = new QLabel(QStringLiteral("0,000"));
    nomeia(tela.LblTotal, "LblTotal");
    tela.LblTotal->setMinimumWidth(70);
    tela.LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tela.LblTotal->setFrameShape(QFrame::StyledPanel);
    tela.BtSalvar = new QPushButton(QStringLiteral("Sal&var Componentes"));
    nomeia(tela.BtSalvar, "BtSalvar");
    tela.BBtnImpFormula = new QPushButton(QStringLiteral("Imp. Componentes"));
    nomeia(tela.BBtnImpFormula, "BBtnImpFormula");
    // Fixed, yet in the base colour as the screen has always shown its headings.
    for (QLineEdit* e : {tela.EdtCodigo, tela.EdtFormula, tela.edtUnidadeF})
        pintaSomenteLeitura(e, false);

    auto* g = new QGridLayout(this);
    {
        auto* l = new QHBoxLayout;
        l->setSpacing(2);
        l->addWidget(tela.EdtCodigo);
        l->addWidget(tela.EdtFormula, 1);
        g->addLayout(l, 0, 0, 1, 2);
    }
    {
        auto* tipo = new QVBoxLayout;
        tipo->setSpacing(1);
        tipo->addWidget(legenda(QStringLiteral("Tipo de composição"), tela.cbxTipoComposicao));
        tipo->addWidget(tela.cbxTipoComposicao);
        tipo->addStretch();
        g->addLayout(tipo, 1, 0, Qt::AlignTop);
        tela.GrpSimulacao = new QGroupBox(QStringLiteral("Simular fabricação"));
        nomeia(tela.GrpSimulacao, "GrpSimulacao");
        auto* s = new QHBoxLayout(tela.GrpSimulacao);
        s->addWidget(legenda(QStringLiteral("Qtd Fabricada"), tela.edtQtdFabricada));
        s->addWidget(tela.edtQtdFabricada);
        s->addSpacing(12);
        s->addWidget(legenda(QStringLiteral("Rendimento"), tela.edtQtdRendimento));
        s->addWidget(tela.edtQtdRendimento);
        s->addStretch();
        g->addWidget(tela.GrpSimulacao, 1, 1);
    }
    {
        auto* c = new QGridLayout;
        c->setHorizontalSpacing(4);
        c->setVerticalSpacing(1);
        c->addWidget(legenda(QStringLiteral("Componente"), tela.EdtCdCodigo), 0, 0, 1, 3);
        c->addWidget(new QLabel(QStringLiteral("Unid")), 0, 3);
        c->addWidget(legenda(QStringLiteral("Quantidade"), tela.EdtQtdFormula), 0, 4);
        c->addWidget(tela.EdtCdCodigo, 1, 0);
        c->addWidget(tela.BtnPesquisaProduto, 1, 1);
        c->addWidget(tela.CbdescFormula, 1, 2);
        c->addWidget(tela.edtUnidadeF, 1, 3);
        c->addWidget(tela.EdtQtdFormula, 1, 4);
        c->setColumnStretch(2, 1);
        g->addLayout(c, 2, 0, 1, 2);
    }
    g->addWidget(tela.SgFormulacao, 3, 0, 1, 2);
    {
        auto* r = new QHBoxLayout;
        r->addWidget(tela.lblEstoquePossivel);
        r->addWidget(tela.LblTotal);
        r->addStretch();
        r->addWidget(tela.BtSalvar);
        r->addWidget(tela.BBtnImpFormula);
        g->addLayout(r, 4, 0, 1, 2);
    }
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    // The tab order needs widgets of one same window, so it is set after the layouts have given
    // them their parent. It leaves out the search button and the disabled name combo, neither of
    // which takes the focus.
    QWidget::setTabOrder(tela.cbxTipoComposicao, tela.edtQtdFabricada);
    QWidget::setTabOrder(tela.edtQtdFabricada, tela.edtQtdRendimento);
    QWidget::setTabOrder(tela.edtQtdRendimento, tela.EdtCdCodigo);
    QWidget::setTabOrder(tela.EdtCdCodigo, tela.EdtQtdFormula);
    QWidget::setTabOrder(tela.EdtQtdFormula, tela.SgFormulacao);
    QWidget::setTabOrder(tela.SgFormulacao, tela.BtSalvar);
    QWidget::setTabOrder(tela.BtSalvar, tela.BBtnImpFormula);
}

void PaginaFormula::liga()
{
    // Connects a button to a method of the page through the guard, so the handlers below need no
    // wrapping of their own.
    const auto clique = [this](QPushButton* b, void (PaginaFormula::*h)()) {
        connect(b, &QPushButton::clicked, this, zv::guardado(this, [this, h] { (this->*h)(); }));
    };
    clique(tela.BtSalvar, &PaginaFormula::BtSalvarClick);
    clique(tela.BBtnImpFormula, &PaginaFormula::BBtnImpFormulaClick);
    clique(tela.BtnPesquisaProduto, &PaginaFormula::BtnPesquisaProdutoClick);
    // Only the user's choice asks about the rows: loading a product sets the type silently.
    connect(tela.cbxTipoComposicao, &QComboBox::activated, this, zv::guardado(this, [this] { cbxTipoComposicaoChange(); }));
    // Each arrival at the page reloads it from the database. Lines included but not saved are
    // replaced by the stored ones when the user goes to another page and comes back.
    connect(tela.PgCtrolDadosProdutos, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
                // A refused page change has already gone back when this runs.
                if (tela.PgCtrolDadosProdutos->currentIndex() == TFrmCdProduto::Formula)
                    entra();
            }));

    AplicaFiltro(tela.EdtCdCodigo, Filtro::SoDigito);
    // The quantities as long as their columns' largest value, with every decimal a quantity keeps.
    ligaNumeroAColuna(tela.edtQtdFabricada, TipoNumero::Quantidade, QStringLiteral("Produto"), QStringLiteral("qtdFabricada"));
    ligaNumeroAColuna(tela.edtQtdRendimento, TipoNumero::Quantidade, QStringLiteral("Produto"), QStringLiteral("nrRendimento"));
    ligaNumeroAColuna(tela.EdtQtdFormula, TipoNumero::Quantidade, QStringLiteral("Formula"), QStringLiteral("nrQtd"));
    // Installed after the digit filter, so it sees "*" first.
    new FiltroEventos(tela.EdtCdCodigo, [this](QEvent* e) {
        // The asterisk opens the search and is swallowed, so it never lands in the edit.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("*")) {
            zv::protege(this, [this] { BtnPesquisaProdutoClick(); });
            return true;
        }
        // Enter checks even an empty code, which clears the name shown. Leaving the field checks
        // only when something is typed, so passing through it costs no query.
        if (ehEnter(e) || (saidaDoCampo(e) && !tela.EdtCdCodigo->text().trimmed().isEmpty()))
            zv::protege(this, [this] { ConfereComponente(); });
        // The event goes on in every other case, so the edit still handles its key or its loss of
        // focus.
        return false;
    });
    new FiltroEventos(tela.EdtQtdFormula, [this](QEvent* e) {
        if (ehEnter(e))
            zv::protege(this, [this] { IncluiComponente(); });
        return false;
    });
    new FiltroEventos(tela.edtQtdFabricada, [this](QEvent* e) {
        if (saidaDoCampo(e))
            zv::protege(this, [this] { edtQtdFabricadaExit(); });
        return false;
    });
    new FiltroEventos(tela.edtQtdRendimento, [this](QEvent* e) {
        if (saidaDoCampo(e))
            zv::protege(this, [this] { edtQtdRendimentoExit(); });
        return false;
    });
    // Mouse events of a table arrive at its viewport, so a filter on the table itself would not
    // see them.
    new FiltroEventos(tela.SgFormulacao->viewport(), [this](QEvent* e) {
        if (e->type() == QEvent::MouseButtonRelease)
            zv::protege(this, [this] { SgFormulacaoMouseUp(); });
        else if (e->type() == QEvent::MouseButtonDblClick)
            // After the grid's own handling of the click, which would make the clicked row current again.
            QMetaObject::invokeMethod(this, [this] { zv::protege(this, [this] { SgIngredientes(); }); }, Qt::QueuedConnection);
        return false;
    });
}

// --- Loading ---

void PaginaFormula::TitulosFormula()
{
    // Reads the type from the combo, so whoever changes the combo calls this afterwards. Going
    // from seven columns to six discards the marks: a line marked "1" returns as "0" after the
    // type goes to "Produto Composto" and back to "Produto Fabricado".
    const bool fabricado = tela.cbxTipoComposicao->currentIndex() == ProdutoFabricado;
    tela.SgFormulacao->setColumnCount(fabricado ? 7 : 6);
    // Seven titles are given even for six columns; the table ignores the one left over.
    tela.SgFormulacao->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Componente"), QStringLiteral("Unid"),
                                             QStringLiteral("Quantidade"), QStringLiteral("Estoque"), QStringLiteral("Preço"),
                                             QStringLiteral("Qtd Fixa?")});
    if (fabricado) {
        // Rows taken while the type was another one are proportional.
        for (int linha = 1; linha < LinhasGrid(tela.SgFormulacao); ++linha)
            if (!CelulaGrid(tela.SgFormulacao, 0, linha).isEmpty() && CelulaGrid(tela.SgFormulacao, ColunaFixa, linha).isEmpty())
                DefineCelulaGrid(tela.SgFormulacao, ColunaFixa, linha, QStringLiteral("0"));
    }
    tela.SgFormulacao->setColumnWidth(0, 70);
    tela.SgFormulacao->setColumnWidth(1, 300);
    tela.SgFormulacao->setColumnWidth(2, 50);
}

namespace {

// Quantity, stock and price read from the right.
void alinhaNumeros(QTableWidget* grade, int linha)
{
    // Columns 3 to 5 are the three numeric ones. A cell never written has no item, hence the test.
    for (int c = 3; c <= 5; ++c)
        if (QTableWidgetItem* i = grade->item(linha - 1, c))
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

void PaginaFormula::MostraEstoquePossivel()
{
    // The calculation receives the database and the product's code but not the grid, so lines not
    // saved yet do not reach it.
    tela.LblTotal->setText(zv::casas::formataQtd(zv::dominio::getEstoqueProdutoComposto(tela.db(), tela.EdtCodProd->text().toInt(), 0), false));
}

void PaginaFormula::entra()
{
    // With no product in the list there is nothing to load, and the page stays as it is.
    if (!tela.temLinhaLista())
        return;
    tela.LblTotal->setText(QStringLiteral("0,000"));
    for (QPushButton* b : {tela.BtnMdImprimir, tela.BtnMdAlterar, tela.BtnMdNovo, tela.BtnMdExcluir})
        b->setEnabled(false);
    const int cdProduto = tela.EdtCodProd->text().toInt();
    // The rows, the composition type, the quantities and the copy the save compares with, of one read.
    const zv::db::LeituraUnica leitura(tela.db());
    // The read guard above lives until the method returns, so it also covers the stock figure at
    // the end. These same rows fill the grid and go into the copy in m_carregada. Reading them
    // twice could let the copy differ from what the user sees.
    const QList<LinhaFormula> linhas = leFormula(tela.db(), cdProduto);
    m_carregada = carregaFormula(tela.db(), cdProduto, linhas, tela.cbxTipoComposicao->currentIndex());
    // When the copy is not of this product, type and quantities keep what the page already showed.
    if (m_carregada.lida.cdProduto == cdProduto) {
        // Declared before the combo is set and in force to the end of the block, so the loaded
        // type is not announced as a change.
        const QSignalBlocker semPergunta(tela.cbxTipoComposicao);
        tela.cbxTipoComposicao->setCurrentIndex(m_carregada.lida.tipoComposicao);
        // The index is read back because the combo may not have the stored one. A stored 7 among
        // three entries leaves the combo at -1, so lida keeps 7 and mostrada gets -1.
        m_carregada.mostrada.tipoComposicao = tela.cbxTipoComposicao->currentIndex();
        tela.edtQtdFabricada->setText(simulacaoMostrada(m_carregada.lida.qtdFabricada));
        tela.edtQtdRendimento->setText(simulacaoMostrada(m_carregada.lida.nrRendimento));
    }
    // Comes after the combo is set, since the number of columns depends on the type, and before
    // the lines are filled, so that the mark column is there to receive them.
    TitulosFormula();
    LimpaGrid(tela.SgFormulacao);
    int linha = 1;
    for (const LinhaFormula& f : linhas) {
        DefineCelulaGrid(tela.SgFormulacao, 0, linha, QString::number(f.codigo));
        DefineCelulaGrid(tela.SgFormulacao, 1, linha, f.nome);
        DefineCelulaGrid(tela.SgFormulacao, 2, linha, f.unidade);
        DefineCelulaGrid(tela.SgFormulacao, 3, linha, quantidadeFormula(f.nrQtd));
        DefineCelulaGrid(tela.SgFormulacao, 4, linha, zv::casas::formataQtd(f.nrQtdReal, false));
        DefineCelulaGrid(tela.SgFormulacao, 5, linha, FormataDecimais(tela.configuracao().CasasPreco, f.vlPreco));
        DefineCelulaGrid(tela.SgFormulacao, ColunaFixa, linha, f.qtdFixa ? QStringLiteral("1") : QStringLiteral("0"));
        alinhaNumeros(tela.SgFormulacao, linha);
        // One line is added for each one filled, so a free line remains below the last component.
        // Starting from one line, three components end with four.
        DefineLinhasGrid(tela.SgFormulacao, LinhasGrid(tela.SgFormulacao) + 1);
        ++linha;
    }
    MostraEstoquePossivel();
}

// --- Composition type ---

void PaginaFormula::cbxTipoComposicaoChange()
{
    if (tela.cbxTipoComposicao->currentIndex() == ProdutoSimples && !CelulaGrid(tela.SgFormulacao, 0, 1).isEmpty()
        && zv::mensagens().pergunta(QStringLiteral("Tornando o tipo de composição \"Simples\", a composição atual será "
                                                   "perdida. Deseja continuar?"),
                                    QStringLiteral("Confirmação")))
        LimpaGrid(tela.SgFormulacao);
    // Runs after any choice, as the new type may bring in or drop the mark column.
    TitulosFormula();
}

// --- Choosing a component ---

void PaginaFormula::ConfereComponente()
{
    if (tela.EdtCdCodigo->text().trimmed().isEmpty()) {
        tela.CbdescFormula->setCurrentIndex(-1);
        tela.CbdescFormula->setEditText(QString());
        return;
    }
    // Typed or picked, a component is an active product other than the product itself.
    const auto c = componenteFormula(tela.db(), tela.EdtCodigo->text().toInt(), tela.EdtCdCodigo->text());
    // A refused code clears code, name and unit together, so no name is left beside a code it does
    // not belong to.
    if (!c) {
        tela.CbdescFormula->setCurrentIndex(-1);
        tela.CbdescFormula->setEditText(QString());
        tela.EdtCdCodigo->clear();
        tela.edtUnidadeF->clear();
        return;
    }
    // The code is rewritten from its number: "00015" becomes "15". Codes loaded into the grid are
    // written the same way, so texts of the same product can be compared.
    tela.EdtCdCodigo->setText(QString::number(c->codigo));
    tela.CbdescFormula->setEditText(c->nome);
    tela.edtUnidadeF->setText(c->unidade);
}

void PaginaFormula::BtnPesquisaProdutoClick()
{
    const auto escolhido = ConsultaDados(QStringLiteral("Produto"), &tela);
    // Closing the search without a choice leaves the typed code and name untouched.
    if (!escolhido)
        return;
    tela.EdtCdCodigo->setText(escolhido->codigo);
    tela.CbdescFormula->setEditText(escolhido->nome);
    tela.edtUnidadeF->setText(escolhido->unidade);
    // A picked product goes through the same check as a typed one, so choosing the product itself
    // is refused here too and the fields are cleared.
    ConfereComponente();
    tela.EdtCdCodigo->setFocus();
}

// --- The grid ---

void PaginaFormula::IncluiComponente()
{
    const auto paraOCodigo = [this] { tela.EdtCdCodigo->setFocus(); };
    const QString codigo = tela.EdtCdCodigo->text().trimmed();
    // The codes are collected as text and include the empty one of the free line. recusaComponente
    // gets them with the type, the typed code and the quantity, and gives back a single reason.
    QStringList naGrade;
    for (int linha = 1; linha < LinhasGrid(tela.SgFormulacao); ++linha)
        naGrade << CelulaGrid(tela.SgFormulacao, 0, linha);
    const double quantidade = numeroDoCampo(tela.EdtQtdFormula);
    switch (recusaComponente(tela.cbxTipoComposicao->currentIndex(), naGrade, codigo, quantidade)) {
    case RecusaComponente::ProdutoSimples:
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Informe o tipo da composição do produto: \"Fabricado\" ou \"Composto\""),
                               QStringLiteral("Atenção"));
        paraOCodigo();
        return;
    case RecusaComponente::JaNaFormula:
        zv::mensagens().avisa(QStringLiteral("Já existe esse produto para esta fórmula!"));
        tela.EdtCdCodigo->clear();
        tela.CbdescFormula->setCurrentIndex(-1);
        tela.CbdescFormula->setEditText(QString());
        tela.EdtQtdFormula->clear();
        paraOCodigo();
        return;
    case RecusaComponente::QuantidadeInvalida:
        tela.EdtQtdFormula->setText(FormataDecimais(casasFormula(), quantidade));
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Não é permitido inserir um produto com quantidade menor ou igual a zero."),
                               QStringLiteral("Atenção"));
        paraOCodigo();
        return;
    case RecusaComponente::Nenhuma:
        // The quantity is rewritten with the formula's decimals before its text is copied into the
        // grid further down, so typed and loaded lines look alike.
        tela.EdtQtdFormula->setText(FormataDecimais(casasFormula(), quantidade));
        break;
    }
    // The code may have been set without leaving its field: the component is checked again.
    const auto c = componenteFormula(tela.db(), tela.EdtCodigo->text().toInt(), codigo);
    if (!c) {
        tela.EdtCdCodigo->clear();
        tela.CbdescFormula->setCurrentIndex(-1);
        tela.CbdescFormula->setEditText(QString());
        tela.edtUnidadeF->clear();
        paraOCodigo();
        return;
    }
    DefineLinhasGrid(tela.SgFormulacao, LinhasGrid(tela.SgFormulacao) + 1);
    const int linha = PrimeiraLinhaVaziaGrid(tela.SgFormulacao);
    tela.SgFormulacao->setCurrentCell(linha - 1, 0);
    DefineCelulaGrid(tela.SgFormulacao, 0, linha, codigo);
    DefineCelulaGrid(tela.SgFormulacao, 1, linha, c->nome);
    DefineCelulaGrid(tela.SgFormulacao, 2, linha, c->unidade);
    DefineCelulaGrid(tela.SgFormulacao, 3, linha, tela.EdtQtdFormula->text());
    DefineCelulaGrid(tela.SgFormulacao, 4, linha, zv::casas::formataQtd(c->nrQtdReal, false));
    DefineCelulaGrid(tela.SgFormulacao, 5, linha, FormataDecimais(tela.configuracao().CasasPreco, c->vlPreco));
    // A new component starts as proportional; a click on its line turns the mark to fixed.
    DefineCelulaGrid(tela.SgFormulacao, ColunaFixa, linha, QStringLiteral("0"));
    alinhaNumeros(tela.SgFormulacao, linha);
    MostraEstoquePossivel();
    tela.EdtCdCodigo->clear();
    tela.CbdescFormula->setCurrentIndex(-1);
    tela.CbdescFormula->setEditText(QString());
    tela.EdtQtdFormula->setText(QStringLiteral("0,000"));
    tela.edtUnidadeF->clear();
    // Ready for the next component.
    paraOCodigo();
}

void PaginaFormula::SgFormulacaoMouseUp()
{
    // Without the mark column there is nothing to flip.
    if (tela.SgFormulacao->columnCount() <= ColunaFixa)
        return;
    // With no current row, currentRow gives -1 and linha becomes 0, which the test below rejects.
    const int linha = tela.SgFormulacao->currentRow() + 1;
    const QString v = CelulaGrid(tela.SgFormulacao, ColunaFixa, linha);
    // Goes by the current line, not by the column clicked. The free line holds neither "1" nor
    // "0", so a click on it changes nothing.
    if (linha >= 1 && (v == QLatin1String("1") || v == QLatin1String("0")))
        DefineCelulaGrid(tela.SgFormulacao, ColunaFixa, linha, v == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
}

void PaginaFormula::SgIngredientes()
{
    // The question has No as its default answer, since a double click can easily be made by
    // accident.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Deseja excluir esta linha?"), zv::Mensagens::Botao::Nao, QStringLiteral("Confirmação"))) {
        tela.EdtCdCodigo->setFocus();
        return;
    }
    const int linha = tela.SgFormulacao->currentRow() + 1;
    if (linha >= 1 && !CelulaGrid(tela.SgFormulacao, 0, linha).isEmpty()) {
        MostraEstoquePossivel();
        ExcluiLinhaGrid(tela.SgFormulacao, linha, false);
    }
    // The free line becomes the current one, ready for the next component.
    const int vazia = PrimeiraLinhaVaziaGrid(tela.SgFormulacao);
    if (vazia >= 1)
        tela.SgFormulacao->setCurrentCell(vazia - 1, 0);
}

// --- Storing and printing ---

void PaginaFormula::BtSalvarClick()
{
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) == QLatin1String("N"))
        return;
    // A quantity that is not a number is refused naming its box, never saved as 0.
    for (QLineEdit* e : {tela.edtQtdFabricada, tela.edtQtdRendimento})
        if (!ConfereValorCampo(e))
            return;
    // The formula is put together from the controls only, so it holds what the user sees. The free
    // line has no code and is skipped.
    FormulaProduto f;
    f.cdProduto = tela.EdtCodigo->text().toInt();
    f.tipoComposicao = tela.cbxTipoComposicao->currentIndex();
    f.qtdFabricada = numeroDoCampo(tela.edtQtdFabricada);
    f.nrRendimento = numeroDoCampo(tela.edtQtdRendimento);
    for (int linha = 1; linha < LinhasGrid(tela.SgFormulacao); ++linha) {
        const QString codigo = CelulaGrid(tela.SgFormulacao, 0, linha);
        if (codigo.isEmpty())
            continue;
        // The cell holds formatted text, so the loaded copy is passed along with it to arrive at
        // the quantity. Only an exact "1" makes the line fixed; an empty mark counts as
        // proportional.
        f.itens.push_back({codigo.toInt(), quantidadeDaGrade(m_carregada, codigo.toInt(), CelulaGrid(tela.SgFormulacao, 3, linha)),
                           CelulaGrid(tela.SgFormulacao, ColunaFixa, linha) == QLatin1String("1")});
    }
    try {
        gravaFormula(tela.db(), f, m_carregada, EstadoLogin().codigoUsuario(), eventoFormula());
    } catch (const zv::db::CopiaVencida& e) {
        // Nothing was written: the page shows the formula as stored now.
        zv::mensagens().avisa(zv::mensagemDe(e));
        // This read serves only for the type and the two quantities, so it gets no rows and a type
        // of 0. The call to entra then reads the lines, replaces the user's unsaved ones and
        // renews m_carregada, so the next save compares with the current formula.
        const FormulaCarregada atual = carregaFormula(tela.db(), f.cdProduto, {}, 0);
        // Setting the index from code does not emit activated, so the question about losing the
        // lines does not appear.
        tela.cbxTipoComposicao->setCurrentIndex(atual.lida.tipoComposicao);
        tela.edtQtdFabricada->setText(simulacaoMostrada(atual.lida.qtdFabricada));
        tela.edtQtdRendimento->setText(simulacaoMostrada(atual.lida.nrRendimento));
        entra();
        return;
    } catch (const std::exception& e) {
        // Nothing was kept; the grid keeps its rows.
        GravaLogErro(QStringLiteral("Fórmula do produto"), QString::number(f.cdProduto), zv::detalheDe(e), {});
        zv::mensagens().erro(QStringLiteral("Inclusão Cancelada: "));
        return;
    }
    // The stored formula has just changed, so the possible stock is worked out again.
    MostraEstoquePossivel();
    zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
    // The next save compares with what is stored now.
    m_carregada = carregaFormula(tela.db(), f.cdProduto, leFormula(tela.db(), f.cdProduto), f.tipoComposicao);
    tela.AtualizaQryConsulta();
}

void PaginaFormula::BBtnImpFormulaClick()
{
    // The lines come from the stored formula, so components not saved yet are not printed. The
    // simulation does use the quantities now in the edits.
    TFrmRelImpFormula rel(tela.EdtCodigo->text().toInt());
    // A quantity of "10" with a yield of "0" brings back "10", which is written to the edit so
    // that screen and paper agree.
    tela.edtQtdRendimento->setText(
        rel.preencheSimulacao(tela.edtQtdFabricada->text(), tela.edtQtdRendimento->text(), tela.EdtUnd->currentText()));
    // Lets the print open even for a product without components.
    rel.QRMdRel.imprimeVazio = true;
    rel.Preview();
}

// The text is read as a number and written back in the standard form, so the edit shows the value
// that the save will read from it.
void PaginaFormula::edtQtdFabricadaExit() { mostraNumero(tela.edtQtdFabricada, numeroDoCampo(tela.edtQtdFabricada)); }

void PaginaFormula::edtQtdRendimentoExit() { mostraNumero(tela.edtQtdRendimento, numeroDoCampo(tela.edtQtdRendimento)); }

} // namespace zv::cadprodutos
