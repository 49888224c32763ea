/*
 * Form that keeps school lists: each list belongs to a school, a grade and a year and holds
 * products with quantities. The constructor builds the pages, then FormCreate fills the school,
 * grade and year boxes and runs the first consultation, in that order because the query reads the
 * year box. While a list is edited its lines live in m_linhas and their prices in m_precos, and
 * mostraLinhas redraws the grid from both. Saving goes through ValidaCampos, which settles the
 * school and grade codes, and then Salva, which hands the whole list to ListasEscolares.
 * CarregaCampos keeps in m_carregada the list as it was read, and a change is saved against that
 * copy.
 */
#include "sales/escolar/FrmCadLista.h"
#include "platform/db/CopiaRegistro.h"

#include "domain/escola/Escola.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Identificacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "sales/escolar/ListasEscolares.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using zv::vendas::escolar::FiltroLista;
using zv::vendas::escolar::LinhasLista;
using zv::vendas::escolar::ListaEscolarDados;
using zv::vendas::escolar::ListasEscolares;

namespace {

// Palette roles instead of fixed colours let the title strip follow the desktop theme.
QLabel* barra(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: palette(dark); color: palette(bright-text); font-weight: bold; padding: 2px;"));
    return l;
}

// NoInsert keeps text typed in an editable box from becoming a new entry when Enter is pressed, so
// the entries stay those loaded by the form.
QComboBox* caixa(QWidget* pai, const char* nome, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A largura of 0 sets no maximum, so the layout decides the width.
QLineEdit* edita(QWidget* pai, const char* nome, int largura = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}

// Read-only grid over a query model, selected by whole rows, one at a time. Its background takes
// the tooltip colour of the palette, which sets it apart from an editable grid.
QTableView* gradeDados(QWidget* pai, const char* nome, QSqlQueryModel* modelo)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    QPalette p = g->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    g->setPalette(p);
    return g;
}

// Every other line of the item grid on a grey band.
void pintaFaixas(QTableWidget* g)
{
    // Cells without an item are skipped, so the empty row that mostraLinhas leaves at the bottom
    // is not painted. Rows count from 0: row 1 is the first grey one.
    for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            if (QTableWidgetItem* i = g->item(r, c))
                i->setBackground(r % 2 ? QBrush(QColor(0xD8, 0xD7, 0xCF)) : QBrush());
}

} // namespace

// One printing function shared by all instances of the form, held in a local static and returned
// by reference so that other code can assign it. Until that happens it is empty, and
// btnOrcamentoClick tells the user that the quote is not available.
std::function<void(TFrmCadLista&)>& TFrmCadLista::impressaoOrcamento()
{
    static std::function<void(TFrmCadLista&)> f;
    return f;
}

TFrmCadLista::TFrmCadLista(QWidget* parent) : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCadLista"));
    setWindowTitle(QStringLiteral("Cadastro de Lista"));
    montaConsulta();
    montaDados();
    montaImpressao();

    btnOrcamento = BotaoTela(PnlMoBotoes, "btnOrcamento", QStringLiteral("Orçamento"));
    btnOrcamento->setToolTip(QStringLiteral("Orçamento da lista"));
    btnAtualizar = BotaoTela(PnlMoBotoes, "btnAtualizar", QStringLiteral("Atua&lizar"));
    btnAtualizar->setToolTip(QStringLiteral("Atualiza a combo dos produtos"));
    BtnExport = BotaoTela(PnlMoBotoes, "BtnExport", QStringLiteral("Exp&ortar"));
    BtnExport->hide();
    // Both insertions use the index BtnMdSair had at the start, so the second one pushes the first
    // down: the final order is btnOrcamento, btnAtualizar, BtnMdSair.
    if (auto* coluna = qobject_cast<QVBoxLayout*>(PnlMoBotoes->layout())) {
        const int antesSair = coluna->indexOf(BtnMdSair);
        coluna->insertWidget(antesSair, btnAtualizar);
        coluna->insertWidget(antesSair, btnOrcamento);
    }
    connect(btnOrcamento, &QPushButton::clicked, this, zv::guardado(this, [this] { btnOrcamentoClick(); }));
    connect(btnAtualizar, &QPushButton::clicked, this, zv::guardado(this, [this] { btnAtualizarClick(); }));

    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Escola"), QStringLiteral("Série")});
    // Index 2 is "Escola", the filter FormActivate also goes back to. The order of these four
    // entries must match the array in MontaConsulta, which is read by the same index.
    CmbConsulta->setCurrentIndex(2);
    defineCampoChave(QStringLiteral("cdLista"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Serie"), QStringLiteral("Escola"), QStringLiteral("Ano")});
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // The consultation carries more columns than the four titled ones, such as the school and
    // grade codes that CarregaCampos reads by name. They are hidden again after each model reset,
    // because a new query rebuilds the columns.
    connect(ADOQryConsulta, &QSqlQueryModel::modelReset, this, [this] {
        for (int c = 4; c < ADOQryConsulta->columnCount(); ++c)
            DBGrid1->setColumnHidden(c, true);
    });
    HabilitaCampos(false);
}

// Adapts the base form's consultation page: its search box and labels are reused under new names,
// the year filter is added beside them, and a second grid for the items of the current list goes
// below the first.
void TFrmCadLista::montaConsulta()
{
    QWidget* pg = TBSheetMdCadastroConsulta;
    PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(pg), QStringLiteral("Consulta"));
    EdtConsulta = edtConsulta;
    EdtConsulta->setMaxLength(35);
    // The base form's labels are found by object name, so this has to run before they are renamed;
    // a second search for "Label1" in this panel would no longer find it.
    LblMdConsulta = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label1"));
    LblMdConsulta->setObjectName(QStringLiteral("LblMdConsulta"));
    LblMdConsulta->setText(QStringLiteral("Texto Para Pesquisa"));
    LblCmbConsulta = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label2"));
    LblCmbConsulta->setObjectName(QStringLiteral("LblCmbConsulta"));
    LblCmbConsulta->setText(QStringLiteral("Filtrar por:"));
    CbxAnoFiltro = caixa(PnlMdConsulta, "CbxAnoFiltro", true);
    CbxAnoFiltro->setMinimumWidth(90);
    Label19 = RotuloCampo(PnlMdConsulta, "Label19", QStringLiteral("Exercício:"), CbxAnoFiltro);
    if (auto* g = qobject_cast<QGridLayout*>(PnlMdConsulta->layout())) {
        g->addWidget(Label19, 0, 2);
        g->addWidget(CbxAnoFiltro, 1, 2);
    }

    Label12 = barra(pg, "Label12", QStringLiteral("Lista Escolar"));
    Label2 = barra(pg, "Label2", QStringLiteral("Itens da Lista"));
    ADOQryItens = new QSqlQueryModel(this);
    ADOQryItens->setObjectName(QStringLiteral("ADOQryItens"));
    DBGrid2 = gradeDados(pg, "DBGrid2", ADOQryItens);
    DBGrid2->setMinimumHeight(160);
    if (auto* v = qobject_cast<QVBoxLayout*>(pg->layout())) {
        v->insertWidget(v->indexOf(DBGrid1), Label12);
        v->addWidget(Label2);
        v->addWidget(DBGrid2, 1);
    }
    // The signal also comes while the user types, so outside editing the consultation runs again
    // for each partial year: typing 2025 queries 2, 20, 202 and 2025. Code that fills this box
    // blocks its signals for that reason.
    connect(CbxAnoFiltro, &QComboBox::currentTextChanged, this, zv::guardado(this, [this] { CbxAnoFiltroChange(); }));
}

// Builds the data page: list code and year on top, then school and grade, the product entry line,
// and the grid of added products, whose row takes the spare height.
void TFrmCadLista::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;
    EdtcdLista = edita(d, "EdtcdLista", 100);
    fixaCampo(EdtcdLista, Qt::NoFocus);
    CbxAno = caixa(d, "CbxAno", true);
    CbxAno->setMaximumWidth(100);
    MarcaObrigatorio(CbxAno);

    GroupBox1 = new QGroupBox(d);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    EdtcdEscola = edita(GroupBox1, "EdtcdEscola", 100);
    fixaCampo(EdtcdEscola, Qt::NoFocus);
    CBxEscola = caixa(GroupBox1, "CBxEscola", true);
    CBxEscola->setMinimumWidth(360);
    EdtcdSerie = edita(GroupBox1, "EdtcdSerie", 100);
    fixaCampo(EdtcdSerie, Qt::NoFocus);
    CBxSerie = caixa(GroupBox1, "CBxSerie", true);
    auto* g1 = new QGridLayout(GroupBox1);
    g1->addWidget(RotuloCampo(GroupBox1, "Label6", QStringLiteral("Código Escola"), EdtcdEscola), 0, 0);
    g1->addWidget(RotuloCampo(GroupBox1, "Label7", QStringLiteral("Escola"), CBxEscola), 0, 1);
    g1->addWidget(EdtcdEscola, 1, 0);
    g1->addWidget(CBxEscola, 1, 1);
    g1->addWidget(RotuloCampo(GroupBox1, "Label8", QStringLiteral("Código Série"), EdtcdSerie), 2, 0);
    g1->addWidget(RotuloCampo(GroupBox1, "Label9", QStringLiteral("Série"), CBxSerie), 2, 1);
    g1->addWidget(EdtcdSerie, 3, 0);
    g1->addWidget(CBxSerie, 3, 1);
    g1->setColumnStretch(1, 1);

    GroupBox2 = new QGroupBox(QStringLiteral("Selecione os Produtos "), d);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    edtcdProd = edita(GroupBox2, "edtcdProd", 100);
    AplicaFiltro(edtcdProd, Filtro::SoDigito);
    CBxProduto = caixa(GroupBox2, "CBxProduto", true);
    CBxProduto->setMinimumWidth(320);
    // The product name is only displayed. The product is chosen by its code in edtcdProd, and
    // edtcdProdChange writes the name here.
    fixaCampo(CBxProduto, Qt::NoFocus);
    EdtQtdObj = edita(GroupBox2, "EdtQtdObj", 90);
    AplicaFiltro(EdtQtdObj, Filtro::SoDigito);
    auto* g2 = new QGridLayout(GroupBox2);
    g2->addWidget(RotuloCampo(GroupBox2, "Label10", QStringLiteral("Código*"), edtcdProd), 0, 0);
    g2->addWidget(RotuloCampo(GroupBox2, "Label4", QStringLiteral("Produto"), CBxProduto), 0, 1);
    g2->addWidget(RotuloCampo(GroupBox2, "Label11", QStringLiteral("Quantidade"), EdtQtdObj), 0, 2);
    g2->addWidget(edtcdProd, 1, 0);
    g2->addWidget(CBxProduto, 1, 1);
    g2->addWidget(EdtQtdObj, 1, 2);
    g2->setColumnStretch(1, 1);

    GroupBox3 = new QGroupBox(QStringLiteral("Produto Adicionados"), d);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    // The grid starts with the single empty row that mostraLinhas keeps below the lines.
    StringGrid1 = new QTableWidget(1, 4, GroupBox3);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Código "), QStringLiteral("Descrição"), QStringLiteral("QTD"), QStringLiteral("Preço")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(24);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setWordWrap(false);
    const int larguras[] = {81, 318, 72, 64};
    for (int c = 0; c < 4; ++c)
        StringGrid1->setColumnWidth(c, larguras[c]);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setMinimumHeight(200);
    LblListados = new QLabel(QStringLiteral("Listados -> 0"), GroupBox3);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    auto* v3 = new QVBoxLayout(GroupBox3);
    v3->addWidget(StringGrid1, 1);
    v3->addWidget(LblListados);

    auto* g = new QGridLayout(d);
    g->addWidget(RotuloCampo(d, "Label1", QStringLiteral("Código da lista"), EdtcdLista), 0, 0);
    g->addWidget(RotuloCampo(d, "Label20", QStringLiteral("Exercício:"), CbxAno), 0, 1);
    g->addWidget(EdtcdLista, 1, 0);
    g->addWidget(CbxAno, 1, 1);
    g->addWidget(GroupBox1, 2, 0, 1, 3);
    g->addWidget(GroupBox2, 3, 0, 1, 3);
    g->addWidget(GroupBox3, 4, 0, 1, 3);
    g->setRowStretch(4, 1);
    g->setColumnStretch(2, 1);
    MarcaRotulosObrigatorios(d);

    // activated comes only from a choice made by the user, so filling the boxes in CarregaCampos
    // or LimpaCampos does not touch the code fields. A name that is merely typed is resolved
    // later, in ValidaCampos.
    connect(CBxEscola, &QComboBox::activated, this, zv::guardado(this, [this] { CBxEscolaChange(); }));
    connect(CBxSerie, &QComboBox::activated, this, zv::guardado(this, [this] { CBxSerieChange(); }));
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this] { StringGrid1DblClick(); }));
    // These two fields act on leaving them, and edtcdProd on the "*" key too; eventFilter handles
    // both cases.
    edtcdProd->installEventFilter(this);
    EdtQtdObj->installEventFilter(this);
    setTabOrder(CbxAno, CBxEscola);
    setTabOrder(CBxEscola, CBxSerie);
    setTabOrder(CBxSerie, edtcdProd);
    setTabOrder(edtcdProd, EdtQtdObj);
}

// The boxes are filled before AtualizaConsulta, and preencheAnos must come before it as well:
// without a year in the filter box, anoFiltro would give 0 to the first query.
void TFrmCadLista::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    const QList<TSerieEscolar> series = TDAOSerieEscolar::GetSeries(db());
    for (const TSerieEscolar& s : series)
        CBxSerie->addItem(s.textoCaixa());
    for (const TEscola& e : TDAOEscola::GetEscolas(db())) {
        CBxEscola->addItem(e.textoCaixa());
        CbxEscolaFiltro->addItem(e.textoCaixa());
    }
    // Qt selects the first entry when a box receives it while empty, so the choice is cleared
    // here; otherwise the first school and grade would look chosen.
    CBxEscola->setCurrentIndex(-1);
    CBxSerie->setCurrentIndex(-1);
    CbxEscolaFiltro->setCurrentIndex(-1);
    CbxEscolaFiltro->setEditText(QString());
    preencheImpressao();
    preencheAnos();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
    HabilitaCampos(false);
    TBSheetMdCadastroConsultaEnter();
}

// Coming back to the window puts the cursor in the search box, but only on the consultation page
// and outside editing, so that an unfinished entry keeps its focus.
void TFrmCadLista::FormActivate()
{
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta && !editando()) {
        CmbConsulta->setCurrentIndex(2);
        EdtConsulta->setFocus();
    }
}

// The years that have lists and the server's year (the one a new list proposes), ascending; the
// consultation starts on the server's year.
void TFrmCadLista::preencheAnos()
{
    const int atual = ListasEscolares::anoServidor(db());
    QList<int> anos = ListasEscolares::anos(db());
    if (!anos.contains(atual))
        anos << atual;
    std::sort(anos.begin(), anos.end());
    // Clearing and refilling the box would otherwise fire CbxAnoFiltroChange at several steps and
    // query the database each time. Callers run the consultation themselves when they need it.
    const QSignalBlocker b(CbxAnoFiltro);
    CbxAnoFiltro->clear();
    CbxAno->clear();
    for (int a : anos) {
        CbxAnoFiltro->addItem(QString::number(a));
        CbxAno->addItem(QString::number(a));
    }
    CbxAnoFiltro->setCurrentText(QString::number(atual));
}

// Empty or non-numeric text gives 0, since toInt returns 0 when it cannot convert.
int TFrmCadLista::anoFiltro() const { return CbxAnoFiltro->currentText().trimmed().toInt(); }

// During editing the consultation is left alone, so the current record does not change under the
// list being edited.
void TFrmCadLista::CbxAnoFiltroChange()
{
    if (!editando())
        AtualizaConsulta();
}

void TFrmCadLista::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    const FiltroLista filtros[] = {FiltroLista::Todos, FiltroLista::Codigo, FiltroLista::Escola, FiltroLista::Serie};
    const FiltroLista f = campoFiltro >= 0 && campoFiltro < 4 ? filtros[campoFiltro] : FiltroLista::Todos;
    ListasEscolares::preparaConsulta(consulta, anoFiltro(), f, texto.trimmed());
}

// Reads the items twice: one pass fills the editable lines and the prices, and a second query
// feeds the consultation's lower grid. The model keeps its own query, so the one walked by the
// loop is not reused.
void TFrmCadLista::carregaItens(int cdLista)
{
    QSqlQuery q = ListasEscolares::itens(db(), cdLista);
    QList<zv::vendas::escolar::ItemLista> itens;
    m_precos.clear();
    while (q.next()) {
        const int cd = q.value(QStringLiteral("CdObjeto")).toInt();
        itens << zv::vendas::escolar::ItemLista{cd, q.value(QStringLiteral("dsObjeto")).toString(), q.value(QStringLiteral("qtd")).toInt()};
        // Prices are kept beside the lines, keyed by product code, because ItemLista carries only
        // code, name and quantity. Saving therefore sends no price.
        m_precos[cd] = q.value(QStringLiteral("vlPreco")).toDouble();
    }
    m_linhas.define(itens);
    mostraLinhas();
    // The consultation's lower grid shows the same items.
    ADOQryItens->setQuery(ListasEscolares::itens(db(), cdLista));
    const QStringList titulos{QStringLiteral("Código"), QStringLiteral("Objeto"), QStringLiteral("Quantidade"), QString(),
                              QStringLiteral("Total"), QString(), QStringLiteral("Prateleira"), QStringLiteral("Cod_Barras"),
                              QStringLiteral("Referência"), QStringLiteral("Preço")};
    // Titles go by column position, so they depend on the column order of ListasEscolares::itens.
    // The double limit avoids going past the columns when the query returns fewer, and the empty
    // titles belong to columns hidden below.
    for (int c = 0; c < titulos.size() && c < ADOQryItens->columnCount(); ++c)
        ADOQryItens->setHeaderData(c, Qt::Horizontal, titulos[c]);
    // Shown: code, object, quantity, price, reference.
    for (int c = 0; c < ADOQryItens->columnCount(); ++c)
        DBGrid2->setColumnHidden(c, !(c <= 2 || c == 8 || c == 9));
    // Column 9, the price, is moved to the fourth position, right after the quantity. Its present
    // position is asked for first, so a later load that finds it already moved changes nothing.
    // Only the display moves: the widths below still use 9.
    DBGrid2->horizontalHeader()->moveSection(DBGrid2->horizontalHeader()->visualIndex(9), 3);
    DBGrid2->setColumnWidth(0, 54);
    DBGrid2->setColumnWidth(1, 308);
    DBGrid2->setColumnWidth(2, 80);
    DBGrid2->setColumnWidth(9, 84);
}

// The grid shows the lines from its first row on and one empty row below them.
void TFrmCadLista::mostraLinhas()
{
    // Redraws the whole grid from m_linhas, so it must be called after every change to the lines.
    // Grid row r is line r, which is what StringGrid1DblClick relies on to delete.
    const auto& itens = m_linhas.itens();
    StringGrid1->clearContents();
    StringGrid1->setRowCount(itens.size() + 1);
    for (int r = 0; r < itens.size(); ++r) {
        const auto& i = itens[r];
        const auto preco = m_precos.constFind(i.cdObjeto);
        // A product without a known price gets an empty cell instead of a zero.
        const QStringList celulas{QString::number(i.cdObjeto), i.dsObjeto, QString::number(i.qtd),
                                  preco == m_precos.constEnd() ? QString() : zv::casas::formataPreco(*preco)};
        for (int c = 0; c < 4; ++c)
            StringGrid1->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    pintaFaixas(StringGrid1);
    LblListados->setText(m_linhas.textoContagem());
}

// Copies the consultation's current record to the data page. The boxes are first set to no entry
// and then given the text, so the name read from the record shows even when no entry has exactly
// that text; codigoNomeado matches it to an entry on saving.
void TFrmCadLista::CarregaCampos()
{
    const int cd = valorAtual(QStringLiteral("cdLista")).toInt();
    EdtcdLista->setText(QString::number(cd));
    CBxEscola->setCurrentIndex(-1);
    CBxEscola->setEditText(valorAtual(QStringLiteral("Escola")).toString());
    EdtcdEscola->setText(valorAtual(QStringLiteral("cdEscola")).toString());
    CBxSerie->setCurrentIndex(-1);
    CBxSerie->setEditText(valorAtual(QStringLiteral("Serie")).toString());
    EdtcdSerie->setText(valorAtual(QStringLiteral("cdSerie")).toString());
    CbxAno->setEditText(valorAtual(QStringLiteral("Ano")).toString());
    carregaItens(cd);
    // The copy is taken after carregaItens because it includes the lines just read. Salva passes
    // it to ListasEscolares::altera together with the edited list.
    m_carregada = ListaEscolarDados{cd, valorAtual(QStringLiteral("cdEscola")).toInt(), valorAtual(QStringLiteral("cdSerie")).toInt(),
                                    valorAtual(QStringLiteral("Ano")).toInt(), m_linhas.itens()};
}

// Empties the data page along with the lines and prices behind it, then redraws the grid down to
// its one empty row.
void TFrmCadLista::LimpaCampos()
{
    TFrmMdCadastro::LimpaCampos();
    for (QLineEdit* e : {EdtcdLista, EdtcdEscola, EdtcdSerie, edtcdProd, EdtQtdObj})
        e->clear();
    for (QComboBox* c : {CBxEscola, CBxSerie, CBxProduto}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    m_linhas.limpa();
    m_precos.clear();
    mostraLinhas();
    // The lower grid belongs to the consultation, so its items stay while a record is still
    // current there, for example when a new list is started.
    if (!temRegistroAtual())
        ADOQryItens->clear();
}

// CBxProduto stays disabled even in editing, since it only shows the name found for the typed
// code.
void TFrmCadLista::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    for (QWidget* w : std::initializer_list<QWidget*>{CBxEscola, CBxSerie, EdtQtdObj, edtcdProd, StringGrid1, CbxAno})
        w->setEnabled(habilita);
    for (QLineEdit* e : {EdtQtdObj, edtcdProd})
        e->setReadOnly(!habilita);
    CBxProduto->setEnabled(false);
}

void TFrmCadLista::NovoRegistro()
{
    CbxAno->setEditText(QString::number(ListasEscolares::anoServidor(db())));
    // The code shown is only a proposal. Salva sends 0 for a new list and then shows the code
    // found in the list after saving.
    EdtcdLista->setText(QString::number(ListasEscolares::proximoCodigoProposto(db())));
    CBxEscola->setFocus();
    CBxEscola->lineEdit()->selectAll();
}

void TFrmCadLista::BtnMdNovoClick()
{
    TFrmMdCadastro::BtnMdNovoClick();
    // The status is checked because the base form's click may not have entered the new-record
    // state; the focus moves only when it did.
    if (Status == Novo)
        CBxEscola->setFocus();
}

void TFrmCadLista::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    if (Status == Alterar)
        CBxSerie->setFocus();
}

// The typed changes are dropped by loading the current record again, lines included. Without a
// current record, as in an empty consultation, the page is cleared.
void TFrmCadLista::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    HabilitaCampos(false);
    if (temRegistroAtual())
        CarregaRegistro();
    else
        LimpaCampos();
}

// The report page does not go through the base form's handling: printing is enabled there and the
// record buttons are all disabled. Other pages follow the base form, and the consultation page
// then runs its own entry step.
void TFrmCadLista::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCdRelatorio) {
        TBSheetMdCdRelatorioEnter();
        BtnMdImprimir->setEnabled(true);
        for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdExcluir, BtnMdSalvar, BtnMdCancelar, BtnMdPrimeiro,
                               BtnMdProximo, BtnMdAnterior, BtnMdUltimo})
            b->setEnabled(false);
        return;
    }
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroConsulta)
        TBSheetMdCadastroConsultaEnter();
}

// The base form's step runs first, so that printing ends up disabled whatever that step sets.
void TFrmCadLista::TBSheetMdCadastroConsultaEnter()
{
    TFrmMdCadastro::TBSheetMdCadastroConsultaEnter();
    BtnMdImprimir->setEnabled(false);
}

// Opens the double-clicked list for viewing: the record is loaded before the page is shown, and
// the fields stay disabled until the user asks to change it.
void TFrmCadLista::DBGrid1DblClick()
{
    if (Vform != QLatin1String("C") || !temRegistroAtual())
        return;
    CarregaRegistro();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    HabilitaCampos(false);
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
}

// Text without a valid code leaves the code field as it was; ValidaCampos reads the box again
// before saving, so an old code does not pass with a new name.
void TFrmCadLista::CBxEscolaChange()
{
    const int cd = codigoDaCaixa(CBxEscola->currentText());
    if (cd > 0)
        EdtcdEscola->setText(QString::number(cd));
}

void TFrmCadLista::CBxSerieChange()
{
    const int cd = codigoDaCaixa(CBxSerie->currentText());
    if (cd > 0)
        EdtcdSerie->setText(QString::number(cd));
}

// Loads the active products into the entry box and the report's filter box, storing each code as
// the entry's data so that findData can locate it.
void TFrmCadLista::btnAtualizarClick()
{
    const auto produtos = ListasEscolares::produtosAtivos(db());
    CBxProduto->clear();
    CbxProdutoFiltro->clear();
    for (const auto& [cd, nome] : produtos) {
        CBxProduto->addItem(nome, cd);
        CbxProdutoFiltro->addItem(nome, cd);
    }
    CBxProduto->setCurrentIndex(-1);
    CbxProdutoFiltro->setCurrentIndex(-1);
    // Refilling the box cleared the name shown, so it is looked up again from the code still
    // typed.
    edtcdProdChange();
}

// Gives the code of the list to quote, or 0 when there is none. On the data page it is the code on
// display; on the other pages it is the consultation's current record. An empty consultation gives
// 0 even if the data page shows a code.
int TFrmCadLista::listaDoOrcamento() const
{
    if (ADOQryConsulta->rowCount() == 0)
        return 0;
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados)
        return EdtcdLista->text().trimmed().toInt();
    return temRegistroAtual() ? valorAtual(QStringLiteral("cdLista")).toInt() : 0;
}

void TFrmCadLista::btnOrcamentoClick()
{
    if (const auto& f = impressaoOrcamento())
        f(*this);
    else
        zv::mensagens().informa(QStringLiteral("O orçamento da lista não está disponível nesta versão."));
}

// The name box shows the product of the typed code.
void TFrmCadLista::edtcdProdChange()
{
    // The name comes from the database and not from the box, so it appears even when the box has
    // not been filled or lacks the product: findData then gives -1 and only the text is set. An
    // empty, zero or unknown code clears the name.
    const int cd = edtcdProd->text().trimmed().toInt();
    const auto p = cd > 0 ? ListasEscolares::produto(db(), cd) : std::nullopt;
    const std::optional<QString> nome = p ? std::optional<QString>(p->nome) : std::nullopt;
    const QSignalBlocker b(CBxProduto);
    CBxProduto->setCurrentIndex(nome ? CBxProduto->findData(cd) : -1);
    CBxProduto->setEditText(nome.value_or(QString()));
}

void TFrmCadLista::edtcdProdExit()
{
    if (!edtcdProd->text().trimmed().isEmpty())
        edtcdProdChange();
}

// Receives the product picked in the product search, which serves both the entry line and the
// report filter; m_produtoParaFiltro tells which one asked.
void TFrmCadLista::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    // The flag is read and reset in one step, so it holds for a single search and the next product
    // goes to the entry line unless the flag is set again.
    if (std::exchange(m_produtoParaFiltro, false)) {
        edtcdProdFltro->setText(QString::number(produto.codigo));
        {
            const QSignalBlocker b(CbxProdutoFiltro);
            CbxProdutoFiltro->setCurrentIndex(CbxProdutoFiltro->findData(produto.codigo));
            CbxProdutoFiltro->setEditText(produto.descricao);
        }
        return;
    }
    edtcdProd->setText(QString::number(produto.codigo));
    edtcdProdChange();
    EdtQtdObj->setFocus();
}

// Leaving the quantity field is what adds the product to the list; there is no separate button. On
// success the entry fields are emptied and the focus returns to the code, ready for the next
// product. On a refusal or failure the typed values stay, to be corrected.
void TFrmCadLista::EdtQtdObjExit()
{
    if (!editando())
        return;
    LinhasLista::Resultado r;
    try {
        // The lines object does not read the database itself: this function gives it the product's
        // name, or nothing for an unknown code. The price is noted in the same lookup, so
        // mostraLinhas has it when the line appears.
        r = m_linhas.adiciona(edtcdProd->text(), EdtQtdObj->text(), [this](int cd) -> std::optional<QString> {
            const auto p = ListasEscolares::produto(db(), cd);
            if (!p)
                return std::nullopt;
            m_precos[cd] = p->preco;
            return p->nome;
        });
    } catch (const std::exception& e) {
        // A lost connection shows its own message, because the generic text would hide the real
        // cause.
        zv::mensagens().erro(zv::db::perdeuAConexao(e) ? zv::mensagemDe(e) : QStringLiteral("Não foi possivel adicionar o produto!"));
        edtcdProd->setFocus();
        return;
    }
    // Nothing to add is not an error: the user may pass through the field without a message and
    // without being sent back to the code.
    if (r == LinhasLista::Resultado::Nada)
        return;
    if (r != LinhasLista::Resultado::Adicionada) {
        zv::mensagens().avisa(LinhasLista::mensagem(r));
        edtcdProd->setFocus();
        return;
    }
    mostraLinhas();
    edtcdProd->clear();
    EdtQtdObj->clear();
    CBxProduto->setCurrentIndex(-1);
    CBxProduto->setEditText(QString());
    edtcdProd->setFocus();
}

void TFrmCadLista::StringGrid1DblClick()
{
    if (!editando())
        return;
    const int linha = StringGrid1->currentRow();
    // The empty row at the bottom is not a line. With 3 lines the grid has rows 0 to 3, and a
    // double click on row 3 does nothing.
    if (linha < 0 || linha >= m_linhas.contagem())
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?"))) {
        edtcdProd->setFocus();
        return;
    }
    m_linhas.remove(linha);
    mostraLinhas();
    // After the redraw, the row numbered by the count is the empty one, so no remaining line is
    // left selected.
    StringGrid1->setCurrentCell(m_linhas.contagem(), 0);
    edtcdProd->setFocus();
}

namespace {

// The code a "NAME|code" box names, as every look-up of a stored name: an entry's own text (its
// code), else the entry of exactly that name, else one alike but for case and accents (the smallest
// code of several); 0 when none does. The entry named becomes the box's choice.
int codigoNomeado(QComboBox* caixa)
{
    const QString texto = caixa->currentText().trimmed();
    if (texto.isEmpty())
        return 0;
    // Names and codes are gathered in the order of the entries, so the index found below is valid
    // for both lists and for the box itself. With an entry "ESCOLA A|12", the name compared is
    // "ESCOLA A" and the code is 12.
    QStringList nomes;
    QList<qint64> codigos;
    for (int i = 0; i < caixa->count(); ++i) {
        if (caixa->itemText(i) == texto) {
            caixa->setCurrentIndex(i);
            return codigoDaCaixa(texto);
        }
        nomes << caixa->itemText(i).section(QLatin1Char('|'), 0, 0).trimmed();
        codigos << codigoDaCaixa(caixa->itemText(i));
    }
    const int i = zv::db::indiceIdentificado(nomes, texto.section(QLatin1Char('|'), 0, 0).trimmed(), codigos);
    if (i < 0)
        return 0;
    caixa->setCurrentIndex(i);
    return int(codigos.at(i));
}

} // namespace

// The base form's checks come first, then school, grade and year. The first failure warns, puts
// the focus on its field and stops the save. The code fields are rewritten here, so Salva can read
// them directly.
bool TFrmCadLista::ValidaCampos()
{
    if (!TFrmMdCadastro::ValidaCampos())
        return false;
    // The school and grade are the ones their boxes show: a name typed over the choice names its own
    // (or none, and the save is refused), never the one chosen before.
    for (auto [caixa, codigo] : {std::pair{CBxEscola, EdtcdEscola}, std::pair{CBxSerie, EdtcdSerie}}) {
        // Typing the name of school 12 over a choice of school 7 puts 12 in the field. A name that
        // matches no entry empties it, and the check below then refuses the save.
        const int cd = codigoNomeado(caixa);
        codigo->setText(cd > 0 ? QString::number(cd) : QString());
    }
    if (EdtcdEscola->text().trimmed().isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Selecione uma Escola!"), QStringLiteral("Atenção"));
        CBxEscola->setFocus();
        return false;
    }
    if (EdtcdSerie->text().trimmed().isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Selecione uma Série!"), QStringLiteral("Atenção"));
        CBxSerie->setFocus();
        return false;
    }
    // ok separates text that is not a number from a real value. The range asks for a four-digit
    // year, so 25 is refused and 2025 accepted.
    bool ok = false;
    const int ano = CbxAno->currentText().trimmed().toInt(&ok);
    if (!ok || ano < 1900 || ano > 9999) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Informe o exercício (ano) da lista!"), QStringLiteral("Atenção"));
        CbxAno->setFocus();
        return false;
    }
    return true;
}

// Gathers the page into one structure and saves it, as a new list or as a change to the one
// loaded. It counts on ValidaCampos having run, since the texts are converted here without checks.
// A database failure leaves through an exception, before the success message.
QVariant TFrmCadLista::Salva()
{
    ListaEscolarDados l;
    l.cdLista = Status == Novo ? 0 : EdtcdLista->text().toInt();
    l.cdEscola = EdtcdEscola->text().toInt();
    l.cdSerie = EdtcdSerie->text().toInt();
    l.ano = CbxAno->currentText().trimmed().toInt();
    l.itens = m_linhas.itens();
    // Noted before the database is called, because MostraFalha uses it to choose between the
    // insertion and the change message if the save fails.
    m_salvandoNovo = Status == Novo;
    if (m_salvandoNovo)
        ListasEscolares::salva(db(), l);
    else
        ListasEscolares::altera(db(), m_carregada, l);
    EdtcdLista->setText(QString::number(l.cdLista));
    zv::mensagens().informa(m_salvandoNovo ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
    // The consultation turns to the saved list's year, so that the list shows there.
    if (CbxAnoFiltro->findText(QString::number(l.ano)) < 0)
        preencheAnos();
    {
        // The year comes from l and not from the boxes, since preencheAnos may just have refilled
        // both and put the filter on the server's year. Signals are blocked so that this
        // adjustment does not run the consultation by itself.
        const QSignalBlocker b(CbxAnoFiltro);
        CbxAnoFiltro->setCurrentText(QString::number(l.ano));
    }
    return l.cdLista;
}

// Returns false when nothing was attempted, because there is no valid code or the user declined,
// and true once the deletion was tried, even if it was refused.
bool TFrmCadLista::Exclui()
{
    const int cd = EdtcdLista->text().toInt();
    if (cd <= 0)
        return false;
    // "Não" is the default answer, so pressing Enter by habit does not delete the list.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste Dado"), zv::Mensagens::Botao::Nao))
        return false;
    try {
        ListasEscolares::exclui(db(), cd);
    } catch (const zv::db::CopiaVencida& e) {
        // Deleted by another station since the list was read: said so, and listed again.
        zv::mensagens().avisa(e.mensagem());
        return true;
    } catch (const std::exception& e) {
        // A lost connection is the base form's to tell; any other failure of the deletion is
        // rolled back and told here, and the list is read again.
        if (zv::db::perdeuAConexao(e))
            throw;
        RegistraErro(QStringLiteral("TFrmCadLista.BtnMdExcluirClick"), zv::detalheDe(e));
        zv::mensagens().avisa(QStringLiteral("Você não pode excluir o Dado!"));
        return true;
    }
    zv::mensagens().informa(QStringLiteral("Dado excluído com sucesso!"));
    return true;
}

// The text depends on the operation that failed; for a save, it relies on the flag Salva set
// before reaching the database.
void TFrmCadLista::MostraFalha(bool exclusao, const std::exception& erro)
{
    if (exclusao)
        zv::mensagens().avisa(QStringLiteral("Não foi possivel excluir o dados ,Motivo ->") + zv::mensagemDe(erro));
    else if (m_salvandoNovo)
        zv::mensagens().avisa(QStringLiteral("Inclusão Cancelada. Motivo: ") + zv::mensagemDe(erro));
    else
        zv::mensagens().avisa(QStringLiteral("Não foi possivel Alterar! Motivo: ") + zv::mensagemDe(erro));
}

// Gives the report page's keys the first chance, then handles the "*" key and the leaving of the
// two product fields. Calls go through zv::protege because an exception must not escape from a Qt
// event handler.
bool TFrmCadLista::eventFilter(QObject* alvo, QEvent* e)
{
    if (trataTeclaImpressao(alvo, e))
        return true;
    // The "*" opens the product search, as the label "Código*" hints, and the choice arrives in
    // recebeProduto. The key is consumed even outside editing, so the character does not reach the
    // field.
    if (alvo == edtcdProd && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("*")) {
        if (editando())
            zv::protege(this, [this] { zv::cadprodutos::AbreConsultaProduto(this, this, 0); });
        return true;
    }
    // The event is handled but not consumed: it still goes on to the base form, and the field
    // finishes losing focus as usual.
    if (e->type() == QEvent::FocusOut && editando()) {
        if (alvo == edtcdProd)
            zv::protege(this, [this] { edtcdProdExit(); });
        else if (alvo == EdtQtdObj)
            zv::protege(this, [this] { EdtQtdObjExit(); });
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

#include "moc_FrmCadLista.cpp"
