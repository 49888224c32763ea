/*
 * Runs the screen where product families are listed, created, changed and deleted, on a list page
 * and a data page. The list page fills one grid from the filter and a second with the products of
 * the selected family. The family on the data page lives in m_edicao: fields, product additions
 * and removals act on that object in memory, and the save button hands it to Inserir or Atualizar.
 * The selected row of sgFamilia links the two pages, since opening, cancelling and moving to the
 * next or previous family start from it. TrataBotoes keeps the buttons and Status in step with
 * browsing, new or change mode, and the field states are switched separately beside it.
 */
#include "products/classificacoes/FrmFamiliaProduto.h"
#include "platform/db/CopiaRegistro.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/PecasTela.h"
#include "products/classificacoes/CamposClassificacao.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "platform/core/Erro.h"
#include "frame/data/FuncoesArquivo.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/session/EstadoLogin.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "frame/util/FiltrosTecla.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::cadprodutos {

namespace {

// The grid starts with one blank data row, the same state limpaGrade restores, so row 0 exists
// even with no data. Its cells hold no items until celula puts them there, which is why readers of
// a cell check for null. The parent owns the grid.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(1, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // With this off, Tab leaves the grid for the next control instead of walking through its
    // cells.
    g->setTabKeyNavigation(false);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setHighlightSections(false);
    return g;
}

// Empties a grid to one blank data row.
void limpaGrade(QTableWidget* g)
{
    // Clearing comes before the resize: shrinking to one row drops rows 1 and up, but row 0 would
    // keep its old items. The column titles survive, as clearContents leaves headers alone.
    g->clearContents();
    g->setRowCount(1);
}

// The grid takes ownership of the new item and deletes the one it replaces. An invalid colour, the
// default, leaves the grid's normal text colour. The row must already exist, so callers set the
// row count first.
void celula(QTableWidget* g, int linha, int coluna, const QString& texto, const QColor& cor = {})
{
    auto* item = new QTableWidgetItem(texto);
    if (cor.isValid())
        item->setForeground(cor);
    g->setItem(linha, coluna, item);
}

} // namespace

// Builds both pages on top of the base form, then replaces the base's handlers for the move
// buttons. m_edicao exists from the start, so the handlers can use it without a null check; later
// code swaps the object but does not leave the pointer empty.
TfrmFamiliaProduto::TfrmFamiliaProduto(QWidget* parent)
    : TFrmMdCadastro(parent)
    , m_edicao(std::make_unique<TFamiliaProduto>(TConexaoBancoSQL::Cria(db())))
{
    setObjectName(QStringLiteral("frmFamiliaProduto"));
    setWindowTitle(QStringLiteral("Família de Produtos"));

    // List page: the base's filter row over the family grid and the grid of its products.
    EdtConsulta = edtConsulta;
    EdtConsulta->setObjectName(QStringLiteral("EdtConsulta"));
    EdtConsulta->setMaxLength(100);
    CmbConsulta->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    CmbConsulta->setCurrentIndex(1);
    DBGrid1->hide();
    QWidget* lista = TBSheetMdCadastroConsulta;
    sgFamilia = grade(lista, "sgFamilia", {QStringLiteral("Código"), QStringLiteral("Ativo"), QStringLiteral("Nome")});
    sgFamilia->setMinimumSize(560, 220);
    sgFamilia->setColumnWidth(0, 80);
    sgFamilia->setColumnWidth(1, 60);
    LblItens = new QLabel(QStringLiteral("Itens vinculados a família:"), lista);
    LblItens->setObjectName(QStringLiteral("LblItens"));
    sgFamiliaDetalhe = grade(lista, "sgFamiliaDetalhe", {QStringLiteral("Código"), QStringLiteral("Descrição")});
    sgFamiliaDetalhe->setColumnWidth(0, 80);
    sgFamiliaDetalhe->setMinimumHeight(140);
    // The grids join the base page's own layout, below what it already holds. The family grid gets
    // 3 parts of the spare height and the product grid 2.
    if (auto* l = qobject_cast<QVBoxLayout*>(lista->layout())) {
        l->addWidget(sgFamilia, 3);
        l->addWidget(LblItens);
        l->addWidget(sgFamiliaDetalhe, 2);
    }

    // Data page.
    QWidget* d = TBSheetMdCadastroDados;
    edtcdFamilia = new QLineEdit(d);
    edtcdFamilia->setObjectName(QStringLiteral("edtcdFamilia"));
    edtcdFamilia->setReadOnly(true);
    // The code is shown but not typed: Tab skips the field, while a click still lets the user
    // select and copy it.
    edtcdFamilia->setFocusPolicy(Qt::ClickFocus);
    edtcdFamilia->setMaximumWidth(90);
    edtnmFamilia = new QLineEdit(d);
    edtnmFamilia->setObjectName(QStringLiteral("edtnmFamilia"));
    limitaAColuna(edtnmFamilia, QStringLiteral("FamiliaProduto"), QStringLiteral("nmFamilia"));
    MarcaObrigatorio(edtnmFamilia);
    CkbAtivosD = new QCheckBox(QStringLiteral("Ati&vo"), d);
    CkbAtivosD->setObjectName(QStringLiteral("CkbAtivosD"));
    edtcdProduto = new QLineEdit(d);
    edtcdProduto->setObjectName(QStringLiteral("edtcdProduto"));
    edtcdProduto->setMaximumWidth(90);
    edtcdProduto->setToolTip(QStringLiteral("Digite o código do produto ou * para pesquisar"));
    AplicaFiltro(edtcdProduto, Filtro::SoNumero);
    // Our keys ("*", Enter) come before the numeric filter.
    edtcdProduto->installEventFilter(this);
    edtnmProduto = new QLineEdit(d);
    edtnmProduto->setObjectName(QStringLiteral("edtnmProduto"));
    edtnmProduto->setReadOnly(true);
    edtnmProduto->setFocusPolicy(Qt::NoFocus);
    spdbtnAdicionar = new QPushButton(QStringLiteral("Adicionar"), d);
    spdbtnAdicionar->setObjectName(QStringLiteral("spdbtnAdicionar"));
    spdbtnAdicionar->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    spdbtnAdicionar->setToolTip(QStringLiteral("Adiciona o produto à família"));
    sgDados = grade(d, "sgDados", {QStringLiteral("Código"), QStringLiteral("Descrição")});
    sgDados->setColumnWidth(0, 80);
    sgDados->setMinimumSize(520, 220);
    LblRemover = new QLabel(QStringLiteral("** Clique duas vezes no produto para remover da lista"), d);
    LblRemover->setObjectName(QStringLiteral("LblRemover"));

    // Passing the page to the constructor installs the layout on it, so the widgets added here are
    // placed and resized with the page.
    auto* g = new QGridLayout(d);
    g->addWidget(RotuloCampo(d, "LblcdFamilia", QStringLiteral("Código"), edtcdFamilia), 0, 0);
    g->addWidget(edtcdFamilia, 0, 1);
    g->addWidget(RotuloCampo(d, "LblnmFamilia", QStringLiteral("Nome"), edtnmFamilia), 1, 0);
    g->addWidget(edtnmFamilia, 1, 1, 1, 3);
    g->addWidget(CkbAtivosD, 2, 1);
    g->addWidget(RotuloCampo(d, "LblcdProduto", QStringLiteral("Código(*)"), edtcdProduto), 3, 0);
    g->addWidget(edtcdProduto, 3, 1);
    g->addWidget(edtnmProduto, 3, 2);
    g->addWidget(spdbtnAdicionar, 3, 3);
    g->addWidget(sgDados, 4, 0, 1, 4);
    g->addWidget(LblRemover, 5, 0, 1, 4);
    g->setColumnStretch(2, 1);
    g->setRowStretch(4, 1);
    setTabOrder(edtnmFamilia, CkbAtivosD);
    setTabOrder(CkbAtivosD, edtcdProduto);
    setTabOrder(edtcdProduto, spdbtnAdicionar);
    setTabOrder(spdbtnAdicionar, sgDados);

    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);

    // The moves read the family grid, not the base's list.
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo})
        disconnect(b, &QPushButton::clicked, this, nullptr);
    // These connections must follow the disconnect above, which drops every link from the clicked
    // signal of the move buttons to this form, and would drop these too. The handlers run through
    // zv::guardado like the others below.
    const auto liga = [this](QPushButton* b, void (TfrmFamiliaProduto::*acao)()) {
        connect(b, &QPushButton::clicked, this, zv::guardado(this, [this, acao] { (this->*acao)(); }));
    };
    liga(BtnMdPrimeiro, &TfrmFamiliaProduto::BtnMdPrimeiroClick);
    liga(BtnMdAnterior, &TfrmFamiliaProduto::BtnMdAnteriorClick);
    liga(BtnMdProximo, &TfrmFamiliaProduto::BtnMdProximoClick);
    liga(BtnMdUltimo, &TfrmFamiliaProduto::BtnMdUltimoClick);
    liga(spdbtnAdicionar, &TfrmFamiliaProduto::spdbtnAdicionarClick);
    // textChanged fires for setText and clear as well as for typing, so the product name follows
    // the code when other methods of the form change it.
    connect(edtcdProduto, &QLineEdit::textChanged, this, zv::guardado(this, [this] { edtcdProdutoChange(); }));
    connect(sgFamilia, &QTableWidget::cellClicked, this, zv::guardado(this, [this](int linha, int) { sgFamiliaClick(linha); }));
    connect(sgFamilia, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int, int) { sgFamiliaDblClick(); }));
    connect(sgDados, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int linha, int) { sgDadosDblClick(linha); }));

    // Nothing can be edited until a family is opened or a new one is started from the data page.
    DesabilitarCampos();
    DesabilitarBotoes();
}

TfrmFamiliaProduto::~TfrmFamiliaProduto() = default;

// The base sets itself up first; the button states and the first listing are then applied over
// what it did.
void TfrmFamiliaProduto::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    DesabilitarBotoes();
    listaSilenciosa();
}

// Used where the list is refreshed as a side effect of typing, of changing the filter or of
// opening the form. A failure there goes to the log instead of interrupting the user; callers that
// need the failure to surface call ListarFamilias directly.
void TfrmFamiliaProduto::listaSilenciosa()
{
    // A failed refresh while typing keeps what the grids showed.
    try {
        ListarFamilias();
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TfrmFamiliaProduto.ListarFamilias"), zv::detalheDe(e));
    }
}

// --- List page ---

int TfrmFamiliaProduto::codigoDaLinha(int linha) const
{
    // A row outside the grid, such as the -1 that currentRow gives with no selection, and a blank
    // row without an item both yield 0. Callers take 0 as "no family here", which works because a
    // stored family has a code above 0.
    const QTableWidgetItem* item = linha >= 0 && linha < sgFamilia->rowCount() ? sgFamilia->item(linha, 0) : nullptr;
    return item ? item->text().toInt() : 0;
}

void TfrmFamiliaProduto::ListarFamilias()
{
    // The selected row is noted before the grid is cut to one row, which would lose it. No
    // selection (-1) becomes row 0.
    const int linha = std::max(0, sgFamilia->currentRow());
    limpaGrade(sgFamilia);
    limpaGrade(sgFamiliaDetalhe);
    int codigo = -1;
    QString nome;
    // The filter goes either to the code or to the name, and the other stays at its "any" value.
    // Text that is no number, empty included, leaves the code at -1 and so lists the families of
    // any code.
    if (CmbConsulta->currentIndex() == 0) {
        bool ok = false;
        const int lido = EdtConsulta->text().toInt(&ok);
        if (ok)
            codigo = lido;
    } else {
        nome = EdtConsulta->text();
    }
    // The query uses an entity of its own, so refreshing the list does not touch the family being
    // edited in m_edicao.
    TFamiliaProduto consulta(TConexaoBancoSQL::Cria(db()));
    const QList<TFamiliaProduto> familias = consulta.Listar(codigo, nome);
    // An empty result still keeps one blank row, so the grid does not shrink to zero rows.
    sgFamilia->setRowCount(std::max<int>(1, int(familias.size())));
    for (int i = 0; i < familias.size(); ++i) {
        const TFamiliaProduto& f = familias.at(i);
        // Inactive families are written in red (the selected row keeps the highlight).
        const QColor cor = f.dsAtivo() == QLatin1String("N") ? QColor(Qt::red) : QColor();
        celula(sgFamilia, i, 0, QString::number(f.cdFamilia()), cor);
        celula(sgFamilia, i, 1, f.dsAtivo(), cor);
        celula(sgFamilia, i, 2, f.nmFamilia(), cor);
    }
    // The selection returns by position, not by code. With row 5 selected and only 3 families
    // left, min(5, 2) selects row 2; after an insert or a new filter the same position may hold
    // another family.
    sgFamilia->setCurrentCell(std::min(linha, sgFamilia->rowCount() - 1), 0);
    // Setting the current cell from code does not emit cellClicked, so the products of the
    // selected family are loaded here.
    if (!familias.isEmpty())
        ListarFamiliaDetalhes(codigoDaLinha(sgFamilia->currentRow()));
}

// Produtos needs only the code, so the entity is not loaded with Buscar. The read comes before the
// grid is cleared: if it throws, this method has not yet touched the rows on display.
void TfrmFamiliaProduto::ListarFamiliaDetalhes(int cdFamilia)
{
    TFamiliaProduto familia(TConexaoBancoSQL::Cria(db()));
    familia.setcdFamilia(cdFamilia);
    const QList<TDOMProduto> produtos = familia.Produtos();
    limpaGrade(sgFamiliaDetalhe);
    sgFamiliaDetalhe->setRowCount(std::max<int>(1, int(produtos.size())));
    for (int i = 0; i < produtos.size(); ++i) {
        celula(sgFamiliaDetalhe, i, 0, QString::number(produtos.at(i).cdProduto()));
        celula(sgFamiliaDetalhe, i, 1, produtos.at(i).descricao());
    }
}

void TfrmFamiliaProduto::EdtConsultaChange() { listaSilenciosa(); }

void TfrmFamiliaProduto::CmbConsultaClick()
{
    TFrmMdCadastro::CmbConsultaClick();
    listaSilenciosa();
}

// A click on the blank row gives code 0 and leaves the product grid as it is.
void TfrmFamiliaProduto::sgFamiliaClick(int linha)
{
    if (const int codigo = codigoDaLinha(linha); codigo > 0)
        ListarFamiliaDetalhes(codigo);
}

void TfrmFamiliaProduto::sgFamiliaDblClick()
{
    // Selecting the page that is already current emits no change signal, so in that case the
    // family is opened directly.
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroDados)
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados); // opens the row's family
    else
        abreFamiliaAtual();
}

// Opens the family of the selected list row in browsing mode, or an empty form when the row is
// blank. The new entity is loaded before it replaces m_edicao, so a read that throws leaves the
// family held until then in place.
void TfrmFamiliaProduto::abreFamiliaAtual()
{
    const int codigo = codigoDaLinha(sgFamilia->currentRow());
    if (codigo > 0) {
        auto familia = std::make_unique<TFamiliaProduto>(TConexaoBancoSQL::Cria(db()));
        familia->Buscar(codigo);
        m_edicao = std::move(familia);
        CarregarDados(*m_edicao);
    } else {
        LimparCampos();
    }
    DesabilitarCampos();
    TrataBotoes(0);
}

void TfrmFamiliaProduto::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroDados) {
        // Entering the data page reads the family again from the database, so it does not depend
        // on the values in the list.
        abreFamiliaAtual();
    } else if (pagina == TBSheetMdCadastroConsulta) {
        // Coming back to the list ends an edit without storing it. The list is read again here,
        // which also picks up a changed name or flag, since saving a change does not refresh it.
        Status = Padrao;
        DesabilitarCampos();
        DesabilitarBotoes();
        ListarFamilias();
        EdtConsulta->setFocus();
    }
}

// --- Data page ---

void TfrmFamiliaProduto::CarregarDados(const TFamiliaProduto& familia)
{
    // A loaded family is shown locked; BtnMdAlterarClick unlocks it. This call also empties the
    // product code field.
    DesabilitarCampos();
    edtcdFamilia->setText(QString::number(familia.cdFamilia()));
    edtnmFamilia->setText(familia.nmFamilia());
    CkbAtivosD->setChecked(familia.dsAtivo() == QLatin1String("S"));
    edtnmProduto->clear();
    // Callers in this form pass *m_edicao itself, which needs no copy. For another object the copy
    // is finished before m_edicao is replaced, so the screen then edits its own family and not the
    // caller's.
    if (&familia != m_edicao.get()) {
        auto copia = std::make_unique<TFamiliaProduto>(familia);
        m_edicao = std::move(copia);
    }
    CarregarDadosDetalhe();
}

// Draws the list held in m_edicao, not the stored one, so products added or removed but not yet
// saved show as the user left them.
void TfrmFamiliaProduto::CarregarDadosDetalhe()
{
    const QList<TDOMProduto>& produtos = m_edicao->lstProdutos();
    limpaGrade(sgDados);
    sgDados->setRowCount(std::max<int>(1, int(produtos.size())));
    for (int i = 0; i < produtos.size(); ++i) {
        celula(sgDados, i, 0, QString::number(produtos.at(i).cdProduto()));
        celula(sgDados, i, 1, produtos.at(i).descricao());
    }
}

// Replaces m_edicao with a fresh entity, dropping its code and products. The emptied code field
// also matters: BtnMdSalvarClick reads it as 0 and inserts instead of updating.
void TfrmFamiliaProduto::LimparCampos()
{
    m_edicao = std::make_unique<TFamiliaProduto>(TConexaoBancoSQL::Cria(db()));
    for (QLineEdit* e : {edtcdFamilia, edtnmFamilia, edtcdProduto, edtnmProduto})
        e->clear();
    CkbAtivosD->setChecked(true);
    limpaGrade(sgDados);
    // Focus goes to the name only when it can be typed in; when the form is cleared for browsing
    // the field is disabled and is skipped.
    if (edtnmFamilia->isEnabled() && !edtnmFamilia->isReadOnly())
        edtnmFamilia->setFocus();
}

void TfrmFamiliaProduto::HabilitarCampos()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtnmFamilia, edtcdProduto, spdbtnAdicionar, CkbAtivosD, sgDados})
        w->setEnabled(true);
}

void TfrmFamiliaProduto::DesabilitarCampos()
{
    // Disabling sgDados does more than grey it out: a disabled grid receives no double clicks, so
    // products cannot be removed while browsing.
    for (QWidget* w : std::initializer_list<QWidget*>{edtnmFamilia, edtcdProduto, spdbtnAdicionar, CkbAtivosD, sgDados})
        w->setEnabled(false);
    // If the field held text, this fires edtcdProdutoChange, which looks up -1 and refreshes the
    // product name as well.
    edtcdProduto->clear();
}

bool TfrmFamiliaProduto::ValidarCampos()
{
    // Blanks alone do not count as a name: "   " trims to nothing and is refused, with the focus
    // put back on the field.
    if (edtnmFamilia->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("O preenchimento do nome da família de produtos é obrigatório"));
        edtnmFamilia->setFocus();
        return false;
    }
    return true;
}

void TfrmFamiliaProduto::DesabilitarBotoes()
{
    for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdSalvar, BtnMdCancelar, BtnMdExcluir, BtnMdPrimeiro, BtnMdAnterior,
                           BtnMdProximo, BtnMdUltimo, BtnMdImprimir})
        b->setEnabled(false);
    BtnMdSair->setEnabled(true);
}

// Takes 0 for browsing, 1 for a new family and 2 for a change. New, change, delete and the moves
// are the reverse of save and cancel, so the user cannot move to another family in the middle of
// an edit.
void TfrmFamiliaProduto::TrataBotoes(int modo)
{
    const bool navegando = modo == 0;
    for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdExcluir, BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior, BtnMdUltimo})
        b->setEnabled(navegando);
    BtnMdSalvar->setEnabled(!navegando);
    BtnMdCancelar->setEnabled(!navegando);
    BtnMdImprimir->setEnabled(false);
    Status = modo == 1 ? Novo : modo == 2 ? Alterar : Padrao;
}

// --- Buttons ---

void TfrmFamiliaProduto::BtnMdNovoClick()
{
    TrataBotoes(1);
    // The fields are enabled before they are cleared, because LimparCampos focuses the name only
    // if it is enabled.
    HabilitarCampos();
    LimparCampos();
}

void TfrmFamiliaProduto::BtnMdAlterarClick()
{
    // An empty code field means no stored family is on screen, so there is nothing to change.
    if (edtcdFamilia->text().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Nenhuma família de produtos foi encontrada."));
        return;
    }
    HabilitarCampos();
    edtnmFamilia->setFocus();
    TrataBotoes(2);
}

// Copies the name and flag into m_edicao, which already holds the product changes, and stores it.
// On a plain failure it returns before the fields are locked, so what was typed stays and the user
// can save again.
void TfrmFamiliaProduto::BtnMdSalvarClick()
{
    if (!editando() || !ValidarCampos())
        return;
    m_edicao->setnmFamilia(edtnmFamilia->text());
    m_edicao->setdsAtivo(CkbAtivosD->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // The code field chooses the route: empty text converts to 0 and inserts, while "12" converts
    // to 12 and updates family 12.
    const int codigo = edtcdFamilia->text().toInt();
    if (codigo != 0) {
        m_edicao->setcdFamilia(codigo);
        bool gravou = false;
        try {
            gravou = m_edicao->Atualizar();
        } catch (const zv::db::CopiaVencida& e) {
            // Nothing was stored: the screen shows the family as stored now.
            zv::mensagens().avisa(zv::mensagemDe(e));
            ListarFamilias();
            m_edicao->Buscar(codigo);
            CarregarDados(*m_edicao);
            TrataBotoes(0);
            return;
        }
        if (!gravou) {
            zv::mensagens().erro(QStringLiteral("Ocorreu um erro ao alterar os dados"));
            return;
        }
    } else {
        bool gravou = false;
        try {
            gravou = m_edicao->Inserir();
        } catch (const zv::db::CopiaVencida& e) {
            // A product added was deleted by another station: nothing was stored, the new family
            // stays on screen to be mended.
            zv::mensagens().avisa(zv::mensagemDe(e));
            return;
        }
        if (!gravou) {
            zv::mensagens().erro(QStringLiteral("Ocorreu um erro ao salvar os dados"));
            return;
        }
        // Showing the new key turns the next save of this family into an update; with the field
        // left empty, the same family would be inserted twice.
        edtcdFamilia->setText(QString::number(m_edicao->cdFamilia()));
        ListarFamilias();
    }
    zv::mensagens().informa(QStringLiteral("Operação realizada com sucesso"));
    DesabilitarCampos();
    TrataBotoes(0);
}

// After confirmation, goes back to the family of the selected list row, read again from the
// database. Cancelling a new family therefore shows that row's family, or an empty form if the
// list has none.
void TfrmFamiliaProduto::BtnMdCancelarClick()
{
    if (!zv::mensagens().pergunta(QStringLiteral("As mudanças realizadas serão descartadas. Deseja continuar?")))
        return;
    const int codigo = codigoDaLinha(sgFamilia->currentRow());
    if (codigo > 0) {
        m_edicao->Buscar(codigo);
        CarregarDados(*m_edicao);
    } else {
        LimparCampos();
    }
    TrataBotoes(0);
    DesabilitarCampos();
}

void TfrmFamiliaProduto::BtnMdExcluirClick()
{
    // After LimparCampos the code field is empty, which stops a delete with no stored family on
    // screen.
    if (edtcdFamilia->text().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Nenhuma família de produtos foi encontrada."));
        return;
    }
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Deseja realmente excluir esta familía de produto?"), zv::Mensagens::Botao::Nao))
        return;
    bool excluiu = false;
    try {
        excluiu = m_edicao->Excluir(m_edicao->cdFamilia());
    } catch (const zv::db::CopiaVencida& e) {
        zv::mensagens().avisa(zv::mensagemDe(e));
        // The family no longer exists, so its entity is dropped and the list reread before
        // returning to the list page, as after a successful delete.
        LimparCampos();
        ListarFamilias();
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
        return;
    }
    if (!excluiu) {
        zv::mensagens().avisa(QStringLiteral("Ocorreu um erro ao realizar a operação"));
        return;
    }
    zv::mensagens().informa(QStringLiteral("Operação realizada com sucesso"));
    LimparCampos();
    ListarFamilias();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
}

// The data page's moves: the family of a row of the list, read again.
void TfrmFamiliaProduto::mostraFamiliaDaLinha(int linha)
{
    const int codigo = codigoDaLinha(linha);
    // A blank or missing row keeps the family now shown.
    if (codigo <= 0)
        return;
    m_edicao->Buscar(codigo);
    CarregarDados(*m_edicao);
}

void TfrmFamiliaProduto::BtnMdPrimeiroClick() { mostraFamiliaDaLinha(0); }

// Stops at the end through codigoDaLinha: with 3 families and row 2 selected, row 3 lies outside
// the grid and yields 0, so nothing moves. The selection advances with the family, so the next
// press counts on from there.
void TfrmFamiliaProduto::BtnMdProximoClick()
{
    const int linha = sgFamilia->currentRow() + 1;
    if (codigoDaLinha(linha) <= 0)
        return;
    sgFamilia->setCurrentCell(linha, 0);
    mostraFamiliaDaLinha(linha);
}

// From row 0, or with no selection, the target is negative and the screen stays as it is.
void TfrmFamiliaProduto::BtnMdAnteriorClick()
{
    const int linha = sgFamilia->currentRow() - 1;
    if (linha < 0 || codigoDaLinha(linha) <= 0)
        return;
    sgFamilia->setCurrentCell(linha, 0);
    mostraFamiliaDaLinha(linha);
}

void TfrmFamiliaProduto::BtnMdUltimoClick() { mostraFamiliaDaLinha(sgFamilia->rowCount() - 1); }

// --- Products of the edited family ---

void TfrmFamiliaProduto::edtcdProdutoChange()
{
    // Looks the product up at each change of the code. Text that is not a number is searched as
    // -1, and when no product is found the name is emptied, so the name of an earlier code does
    // not linger.
    bool ok = false;
    const int codigo = edtcdProduto->text().toInt(&ok);
    std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(ok ? codigo : -1);
    edtnmProduto->setText(p ? p->descricao() : QString());
}

void TfrmFamiliaProduto::escolheProduto()
{
    // semEnter lives until the method returns, so it covers the whole time the search dialog is
    // open.
    zv::SemEnterParaTab semEnter;
    std::optional<TDOMProduto> p = TBuscaObjeto::BuscaProduto(EstadoLogin().cdUsuario);
    if (!p)
        return;
    // This already fills the name through edtcdProdutoChange; the next line then sets it from the
    // product chosen in the dialog.
    edtcdProduto->setText(QString::number(p->cdProduto()));
    edtnmProduto->setText(p->descricao());
    edtcdProduto->selectAll();
    edtcdProduto->setFocus();
}

// The product is looked up again from the code instead of relying on the name on display. It joins
// m_edicao in memory only, so it reaches the database with the next save and is lost on cancel.
void TfrmFamiliaProduto::spdbtnAdicionarClick()
{
    bool ok = false;
    const int codigo = edtcdProduto->text().toInt(&ok);
    std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(ok ? codigo : -1);
    if (!p) {
        zv::mensagens().avisa(QStringLiteral("Nenhum produto foi selecionado"));
        edtcdProduto->setFocus();
        return;
    }
    // This check keeps each product once in the family, as adding through this screen goes through
    // here.
    if (m_edicao->ProdutoJaAdicionado(p->cdProduto())) {
        zv::mensagens().avisa(QStringLiteral("Produto já existe dentro desta família"));
        edtcdProduto->setFocus();
        edtcdProduto->selectAll();
        return;
    }
    m_edicao->AdicionarProduto(p->cdProduto());
    CarregarDadosDetalhe();
    // AdicionarProduto appends, so the last row is the product just added.
    sgDados->setCurrentCell(sgDados->rowCount() - 1, 0);
    edtcdProduto->clear();
    edtnmProduto->clear();
    edtcdProduto->setFocus();
}

void TfrmFamiliaProduto::sgDadosDblClick(int linha)
{
    // The blank row of an empty list has no item, which becomes code 0 and ends the method before
    // the question.
    const QTableWidgetItem* codigo = sgDados->item(linha, 0);
    const int cd = codigo ? codigo->text().toInt() : 0;
    if (cd <= 0)
        return;
    const QTableWidgetItem* descricao = sgDados->item(linha, 1);
    const QString texto = QLatin1Char('\'') + (descricao ? descricao->text() : QString()) + QLatin1Char('\'')
                          + QStringLiteral(" será removida da lista. Deseja continuar?");
    if (!zv::mensagens().pergunta(texto))
        return;
    // Removal goes by product code, not by row number, and the grid is then redrawn from the list.
    // The stored family changes only on save.
    m_edicao->RemoverProduto(cd);
    CarregarDadosDetalhe();
}

// Sets consumida before acting, so the key stays marked as taken even if the action throws;
// eventFilter then keeps it from the field. "*" opens the search and Enter adds the product.
void TfrmFamiliaProduto::edtcdProdutoKeyPress(QKeyEvent* e, bool& consumida)
{
    if (e->text() == QLatin1String("*")) {
        consumida = true;
        escolheProduto();
    } else if (zv::ehEnter(e)) {
        consumida = true;
        zv::SemEnterParaTab semEnter;
        spdbtnAdicionarClick();
        // Runs after spdbtnAdicionarClick, which leaves the focus on the product code, so with
        // Enter the focus ends on the family name.
        edtnmFamilia->setFocus();
    }
}

bool TfrmFamiliaProduto::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (alvo == edtcdProduto) {
            bool consumida = false;
            zv::protege(this, [&] { edtcdProdutoKeyPress(k, consumida); });
            if (consumida)
                return true;
        } else if (alvo == EdtConsulta && CmbConsulta->currentIndex() == 0 && !k->text().isEmpty()
                   && k->text().at(0).isPrint()) {
            // A code filter takes numbers only.
            QChar c = k->text().at(0);
            // Only printable characters get here: arrows carry no text, and Backspace is a control
            // character, so editing keys still work. A refused character comes back null and the
            // key is swallowed. Filtering by name skips this branch.
            SoNumeroKeyPress(c);
            if (c.isNull())
                return true;
        }
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

} // namespace zv::cadprodutos

#include "moc_FrmFamiliaProduto.cpp"
