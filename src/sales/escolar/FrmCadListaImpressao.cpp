// The print page "&Imprime Dados" of TFrmCadLista: the book reports and the student panel.
#include "sales/escolar/FrmCadLista.h"

#include "domain/escola/Escola.h"
#include "domain/loja/FuncoesLoja.h"
#include "domain/pessoas/DAOPessoa.h"
#include "domain/prevenda/DAOPrevendaEscolar.h"
#include "frame/data/FuncoesBanco.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Transacao.h"
#include "platform/text/Utf8.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "sales/escolar/ConsultaEscolas.h"
#include "sales/escolar/ListasEscolares.h"
#include "sales/escolar/PainelLivros.h"
#include "sales/escolar/RelAlunosLivros.h"
#include "sales/escolar/RelLivrosFaltamChegar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

using namespace zv::vendas::escolar;
using zv::u8;

namespace {

// NoInsert keeps text typed into an editable box from becoming an entry when Enter is pressed. The
// handlers below rely on this to tell a typed name from a listed one. Set `editavel` to false for
// a box that may hold nothing but its own entries, as CbxOrdenar does.
QComboBox* caixaImpressao(QWidget* pai, const char* nome, bool editavel = true)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A `largura` of 0 leaves the width to the layout; other values cap it in pixels.
QLineEdit* editaImpressao(QWidget* pai, const char* nome, int largura = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}

// Builds a framed set of radio buttons and appends them to `botoes` in the order of `itens`, so a
// button's index is the value that tipoRelatorio and filtros read. `itens` must not be empty and
// `botoes` must arrive empty, because the first button of the list is checked at the end. Object
// names carry the index: RgTipoRel0, RgTipoRel1, RgTipoRel2.
QGroupBox* grupoRadios(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens, QList<QRadioButton*>& botoes)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* v = new QVBoxLayout(g);
    v->setContentsMargins(6, 2, 6, 2);
    v->setSpacing(1);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], g);
        r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
        v->addWidget(r);
        botoes << r;
    }
    botoes.first()->setChecked(true);
    return g;
}

// The code of the entry a list's text names: the one chosen (two of one name keep their own codes),
// else the first of that text; empty for a text that is no entry.
QString codigoDaEscolha(const QComboBox* c)
{
    if (c->currentText().isEmpty())
        return {};
    const int i = entradaDoTexto(c);
    return i < 0 ? QString() : c->itemData(i).toString();
}

// A combo box with no item chosen shows `texto`.
void semEscolha(QComboBox* c, const QString& texto)
{
    // The signals are held back so that emptying a box from code does not run its change handler,
    // which for CbxPessoa would read the panel from the database. The index goes first:
    // setCurrentIndex(-1) blanks the edit text, so the opposite order would lose `texto`.
    const QSignalBlocker b(c);
    c->setCurrentIndex(-1);
    c->setEditText(texto);
}

int indiceEscolhido(const QComboBox* c) { return c->findText(c->currentText()) >= 0 && c->currentIndex() >= 0 ? c->currentIndex() : -1; }

} // namespace

// Builds the widgets first and connects the radio buttons and the grid last, so the initial checks
// and texts run no handler. RgTipoRelItens has to be filled before montaFiltros, whose date
// handler asks tipoRelatorio which report is chosen.
void TFrmCadLista::montaImpressao()
{
    QWidget* p = TBSheetMdCdRelatorio;
    PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(p), QStringLiteral("&Imprime Dados"));
    RgTipoRel = grupoRadios(p, "RgTipoRel", u8("Relatórios"),
                            {u8("Livros solicitados nos Pedidos de Compras pagas"), u8("Relação de alunos com Pré-vendas"),
                             u8("Relação de livros por aluno")},
                            RgTipoRelItens);
    CbxFiltrarLivrosSolicitados = caixaImpressao(p, "CbxFiltrarLivrosSolicitados");
    CbxFiltrarLivrosSolicitados->addItems({QStringLiteral("Todos"), QStringLiteral("Completos"), QStringLiteral("Falta Chegar"), u8("Não pagas")});
    semEscolha(CbxFiltrarLivrosSolicitados, QStringLiteral("Todos"));
    Label30 = RotuloCampo(p, "Label30", QStringLiteral("Filtrar por:"), CbxFiltrarLivrosSolicitados);
    CbxFiltrarRelacaoAlunosPreVenda = caixaImpressao(p, "CbxFiltrarRelacaoAlunosPreVenda");
    CbxFiltrarRelacaoAlunosPreVenda->addItems({QStringLiteral("Todas"), QStringLiteral("Pagas"), u8("Não Pagas")});
    semEscolha(CbxFiltrarRelacaoAlunosPreVenda, QStringLiteral("Todos"));
    // Starts disabled because report 0 is the one checked at opening; RgTipoRelClick enables it
    // for report 1.
    CbxFiltrarRelacaoAlunosPreVenda->setEnabled(false);
    Label31 = RotuloCampo(p, "Label31", QStringLiteral("Filtrar por:"), CbxFiltrarRelacaoAlunosPreVenda);
    CbxOrdenar = caixaImpressao(p, "CbxOrdenar", false);
    CbxOrdenar->addItems({QStringLiteral("Sequencial"), QStringLiteral("Cliente"), u8("Nº Pré Venda"), QStringLiteral("Produto"), u8("Série")});
    Label26 = RotuloCampo(p, "Label26", QStringLiteral("Ordenar por:"), CbxOrdenar);
    CbxExibirProdutos = new QCheckBox(QStringLiteral("Exibir os Livros"), p);
    CbxExibirProdutos->setObjectName(QStringLiteral("CbxExibirProdutos"));
    CbxExibirProdutos->setChecked(true);
    RgData = grupoRadios(p, "RgData", QStringLiteral("Filtrar por data"), {u8("Das Pré-Vendas"), QStringLiteral("Das Chegadas")}, RgDataItens);

    auto* topo = new QGridLayout;
    topo->addWidget(RgTipoRel, 0, 0, 3, 1);
    topo->addWidget(Label30, 0, 1);
    topo->addWidget(CbxFiltrarLivrosSolicitados, 1, 1);
    topo->addWidget(Label31, 0, 2);
    topo->addWidget(CbxFiltrarRelacaoAlunosPreVenda, 1, 2);
    topo->addWidget(Label26, 0, 3);
    topo->addWidget(CbxOrdenar, 1, 3);
    topo->addWidget(CbxExibirProdutos, 2, 1);
    topo->addWidget(RgData, 0, 4, 3, 1);
    topo->setColumnStretch(5, 1);

    montaFiltros(p);
    LblLivros = new QLabel(QStringLiteral("Livros do Aluno"), p);
    LblLivros->setObjectName(QStringLiteral("LblLivros"));
    // Columns 0 to 3 are shown. Columns 4 and 5 hold the line and pre-sale numbers that identify a
    // book, and SgLivrosDblClick and SgLivrosExit read their keys from there, so the column order
    // is part of the contract with carregaLivros.
    SgLivros = new QTableWidget(1, 6, p);
    SgLivros->setObjectName(QStringLiteral("SgLivros"));
    // Only the observation is typed into: it takes what its column stores.
    limitaCelulasAColuna(SgLivros, QStringLiteral("IteOrcamento"), QStringLiteral("observacao"));
    SgLivros->setHorizontalHeaderLabels({QStringLiteral("Livro"), QStringLiteral("Solic."), QStringLiteral("Cheg."), u8("Observação"),
                                         QStringLiteral("cdIteLcto"), QStringLiteral("nrOrcamento")});
    const int larguras[] = {246, 57, 56, 201};
    for (int c = 0; c < 4; ++c)
        SgLivros->setColumnWidth(c, larguras[c]);
    SgLivros->setColumnHidden(4, true);
    SgLivros->setColumnHidden(5, true);
    SgLivros->verticalHeader()->hide();
    SgLivros->verticalHeader()->setDefaultSectionSize(24);
    SgLivros->horizontalHeader()->setStretchLastSection(true);
    SgLivros->setMinimumHeight(120);
    // The grid and its title belong to report 2 alone and are hidden until RgTipoRelClick shows
    // them.
    LblLivros->hide();
    SgLivros->hide();
    // Leaving the grid, also straight from a cell's editor, keeps the books' observations.
    zv::aoSairDaGrade(SgLivros, [this] { zv::protege(this, [this] { SgLivrosExit(); }); });

    auto* v = new QVBoxLayout(p);
    v->addLayout(topo);
    v->addWidget(GrpFiltros);
    v->addWidget(LblLivros);
    v->addWidget(SgLivros, 1);
    v->addStretch();

    // clicked runs the handler once per click, whereas toggled would run it for the button going
    // off and again for the one going on. It also fires on the button already checked, so clicking
    // the current report again empties the filters.
    for (QRadioButton* r : RgTipoRelItens)
        connect(r, &QRadioButton::clicked, this, zv::guardado(this, [this] { RgTipoRelClick(); }));
    // toggled comes from both buttons of a change; RgDataClick just reads the final state, so
    // running twice does no harm.
    for (QRadioButton* r : RgDataItens)
        connect(r, &QRadioButton::toggled, this, zv::guardado(this, [this] { RgDataClick(); }));
    connect(SgLivros, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this] { SgLivrosDblClick(); }));
}

// Creates the filter boxes, lays them out and then connects them, so the values set while building
// trigger nothing. Three kinds of signal are chosen on purpose: currentTextChanged also reacts to
// code, textEdited just to typing, and activated just to a choice made by the user.
void TFrmCadLista::montaFiltros(QWidget* p)
{
    GrpFiltros = new QGroupBox(QStringLiteral("Filtros"), p);
    GrpFiltros->setObjectName(QStringLiteral("GrpFiltros"));
    QWidget* g = GrpFiltros;
    EdtCdPessoa = editaImpressao(g, "EdtCdPessoa", 90);
    AplicaFiltro(EdtCdPessoa, Filtro::SoDigito);
    CbxPessoa = caixaImpressao(g, "CbxPessoa");
    CbxPessoa->setMinimumWidth(260);
    edtcdProdFltro = editaImpressao(g, "edtcdProdFltro", 90);
    AplicaFiltro(edtcdProdFltro, Filtro::SoDigito);
    CbxProdutoFiltro = caixaImpressao(g, "CbxProdutoFiltro");
    CbxProdutoFiltro->setEnabled(false);
    EdtCdFornecedor = editaImpressao(g, "EdtCdFornecedor", 90);
    AplicaFiltro(EdtCdFornecedor, Filtro::SoDigito);
    CbxFornecedor = caixaImpressao(g, "CbxFornecedor");
    EdtPrevenda = editaImpressao(g, "EdtPrevenda", 110);
    AplicaFiltro(EdtPrevenda, Filtro::SoDigito);
    EdtApelido = editaImpressao(g, "EdtApelido");
    // The nickname box takes its length limit from this table and column.
    limitaAColuna(EdtApelido, QStringLiteral("P_Fisica"), QStringLiteral("dsNaturalidade"));
    CbxForracao = caixaImpressao(g, "CbxForracao");
    CbxForracao->addItems(tiposForracao());
    limitaAColuna(CbxForracao, QStringLiteral("Orcamento"), QStringLiteral("tipoForracao"));
    semEscolha(CbxForracao, QStringLiteral("Nenhuma"));
    EdtCdListaImpressao = editaImpressao(g, "EdtCdListaImpressao", 90);
    // Read-only stops typing but not key events, so the star still reaches trataTeclaImpressao,
    // which opens the school search and fills this box.
    EdtCdListaImpressao->setReadOnly(true);
    EdtCdListaImpressao->setToolTip(u8("Pressione * para alterar a Escola e Série"));
    EdtSequencial = editaImpressao(g, "EdtSequencial", 90);
    AplicaFiltro(EdtSequencial, Filtro::SoDigito);
    EdtPedido = editaImpressao(g, "EdtPedido", 110);
    AplicaFiltro(EdtPedido, Filtro::SoDigito);
    CbxEscolaFiltro = caixaImpressao(g, "CbxEscolaFiltro");
    CbxSerieFiltro = caixaImpressao(g, "CbxSerieFiltro");
    CbxTurno = caixaImpressao(g, "CbxTurno");
    CbxTurno->addItems(turnos());
    semEscolha(CbxTurno, QString());
    dtInicial = CampoDataTela(g, "dtInicial");
    dtFinal = CampoDataTela(g, "dtFinal");
    LblPeriodo = RotuloCampo(g, "LblPeriodo", u8("Período das Pré-vendas"), dtInicial);
    EdtObs = editaImpressao(g, "EdtObs");
    EdtObs->setStyleSheet(QStringLiteral("QLineEdit { background: red; color: white; font-weight: bold; }"));
    CbxSomenteFalta = new QCheckBox(QStringLiteral("Filtrar somente os livros que faltam chegar"), g);
    CbxSomenteFalta->setObjectName(QStringLiteral("CbxSomenteFalta"));
    CbxSomenteFalta->hide();

    auto* l = new QGridLayout(GrpFiltros);
    l->setVerticalSpacing(2);
    // Puts the label at `linha` and its field on the row below, which is why the calls step by
    // two. For example, par(4, 3, ..., 2) places the label in row 4 and the box in row 5, both
    // over columns 3 and 4.
    const auto par = [&](int linha, int coluna, const char* nome, const QString& texto, QWidget* campo, int largura = 1) {
        l->addWidget(RotuloCampo(g, nome, texto, campo), linha, coluna, 1, largura);
        l->addWidget(campo, linha + 1, coluna, 1, largura);
    };
    par(0, 0, "Label14", u8("Código Cliente"), EdtCdPessoa);
    par(0, 1, "Label15", QStringLiteral("Cliente"), CbxPessoa, 2);
    par(0, 3, "Label13", u8("Código Produto*"), edtcdProdFltro);
    par(0, 4, "Label16", QStringLiteral("Produto"), CbxProdutoFiltro, 2);
    par(2, 0, "Label23", u8("Código Forn."), EdtCdFornecedor);
    par(2, 1, "Label24", QStringLiteral("Fornecedor / Fabricante"), CbxFornecedor, 2);
    par(2, 3, "Label5", u8("Nº Prevenda"), EdtPrevenda);
    par(2, 4, "Label21", QStringLiteral("Apelido"), EdtApelido);
    par(2, 5, "Label22", u8("Forração"), CbxForracao);
    par(4, 0, "Label27", QStringLiteral("Lista(*)"), EdtCdListaImpressao);
    par(4, 1, "Label28", QStringLiteral("Sequencial"), EdtSequencial);
    par(4, 2, "Label17", u8("Nº Pedido de Compra"), EdtPedido);
    par(4, 3, "Label25", QStringLiteral("Escola"), CbxEscolaFiltro, 2);
    par(4, 5, "Label29", u8("Série"), CbxSerieFiltro);
    par(6, 0, "Label33", QStringLiteral("Turno"), CbxTurno);
    // The period is placed by hand in rows 6 and 7 because one label serves two date boxes that
    // share a cell.
    l->addWidget(LblPeriodo, 6, 1, 1, 2);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(dtInicial);
    auto* a = new QLabel(QStringLiteral("a"), g);
    a->setObjectName(QStringLiteral("Label18"));
    periodo->addWidget(a);
    periodo->addWidget(dtFinal);
    periodo->addStretch();
    l->addLayout(periodo, 7, 1, 1, 2);
    par(6, 3, "Label32", u8("Observação Geral"), EdtObs, 3);
    l->setColumnStretch(2, 1);
    l->setColumnStretch(4, 1);

    // These are the same boxes as in the `saidas` table of trataTeclaImpressao. A box added to
    // that table but not here gets no exit handler, since its focus events are not watched. An
    // editable combo box is the focus proxy of its inner line edit, so watching the combo itself
    // is enough.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtCdPessoa, CbxPessoa, EdtPrevenda, EdtSequencial, EdtApelido, CbxForracao,
                                                      CbxTurno, EdtObs, EdtCdListaImpressao, EdtCdFornecedor, edtcdProdFltro}) {
        w->installEventFilter(this);
    }
    // This fires for changes made from code too. Handlers that fill CbxPessoa therefore block its
    // signals first, or the name would rewrite the code box and reload the books.
    connect(CbxPessoa, &QComboBox::currentTextChanged, this, zv::guardado(this, [this] { CbxPessoaChange(); }));
    // textEdited ignores setText, so EdtSequencialExit can fill in the pre-sale number without
    // wiping the panel it is building.
    connect(EdtPrevenda, &QLineEdit::textEdited, this, zv::guardado(this, [this] { EdtPrevendaChange(); }));
    connect(EdtPedido, &QLineEdit::textEdited, this, zv::guardado(this, [this] { EdtPrevendaChange(); }));
    connect(CbxEscolaFiltro, &QComboBox::activated, this, zv::guardado(this, [this] { CbxEscolaFiltroChange(); }));
    connect(CbxFornecedor, &QComboBox::currentTextChanged, this, zv::guardado(this, [this] { CbxFornecedorChange(); }));
    connect(CbxProdutoFiltro, &QComboBox::currentTextChanged, this, zv::guardado(this, [this] { CbxProdutoFiltroChange(); }));
    // Another entry of the same name chosen changes no text: its code is taken all the same.
    connect(CbxPessoa, &QComboBox::activated, this, zv::guardado(this, [this] {
                // When the choice did change the text, currentTextChanged has already taken the
                // code, the two are equal and a second read of the books is spared.
                if (EdtCdPessoa->text() != codigoDaEscolha(CbxPessoa))
                    CbxPessoaChange();
            }));
    // No comparison is needed here or for the product: these handlers just copy a code, so running
    // twice costs nothing.
    connect(CbxFornecedor, &QComboBox::activated, this, zv::guardado(this, [this] { CbxFornecedorChange(); }));
    connect(CbxProdutoFiltro, &QComboBox::activated, this, zv::guardado(this, [this] { CbxProdutoFiltroChange(); }));
    // The dates reload the books just for report 2, the one that shows the grid; the other reports
    // read the dates when printed.
    const auto datas = [this] {
        if (tipoRelatorio() == 2)
            carregaLivros();
    };
    connect(dtInicial, &QDateEdit::dateChanged, this, zv::guardado(this, datas));
    connect(dtFinal, &QDateEdit::dateChanged, this, zv::guardado(this, datas));
}

// The boxes filled when the screen opens: customers, suppliers, schools (by FormCreate), the
// period of the current month of the server's date.
void TFrmCadLista::preencheImpressao()
{
    m_clientes = clientesAtivos(db());
    m_fornecedores = fornecedoresAtivos(db());
    {
        // The first entry added to an empty combo box becomes the current one. Without the
        // blockers that would run CbxPessoaChange and load the books of the first customer while
        // the screen opens.
        const QSignalBlocker b1(CbxPessoa), b2(CbxFornecedor);
        for (const auto& [cd, nome] : m_clientes)
            CbxPessoa->addItem(nome, cd);
        for (const auto& [cd, nome] : m_fornecedores)
            CbxFornecedor->addItem(nome, cd);
        // Undoes that automatic selection, so the page opens with no customer and no supplier
        // chosen.
        CbxPessoa->setCurrentIndex(-1);
        CbxFornecedor->setCurrentIndex(-1);
    }
    // The server's date comes as text; when it does not parse, the date of this computer is used
    // instead.
    QDate hoje = QDate::fromString(DataServidor(), QStringLiteral("dd/MM/yyyy"));
    if (!hoje.isValid())
        hoje = QDate::currentDate();
    // The date handler is held back while both ends are set. On the 17th of a month the period
    // becomes the 1st to the 17th.
    const QSignalBlocker b3(dtInicial), b4(dtFinal);
    dtInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtFinal->setDate(hoje);
}

// Returns the position of the checked report, on which the whole page depends: 0 the books of
// purchase orders, 1 the students with pre-sales, 2 the books per student. Reordering the texts in
// montaImpressao means changing the comparisons with these numbers too. With nothing checked it
// answers 0.
int TFrmCadLista::tipoRelatorio() const
{
    for (int i = 0; i < RgTipoRelItens.size(); ++i)
        if (RgTipoRelItens[i]->isChecked())
            return i;
    return 0;
}

// Collects the boxes as they stand, without checking them; BtnMdImprimirClick does the checks
// before printing. Since toInt gives 0 for an empty box or text that is no number, a code of 0
// stands for "not filled in".
FiltrosEscolares TFrmCadLista::filtros() const
{
    FiltrosEscolares f;
    f.inicio = dtInicial->date();
    f.fim = dtFinal->date();
    f.cdCliente = EdtCdPessoa->text().trimmed().toInt();
    f.cdProduto = edtcdProdFltro->text().trimmed().toInt();
    f.cdFornecedor = EdtCdFornecedor->text().trimmed().toInt();
    f.cdEscola = codigoDaCaixa(CbxEscolaFiltro->currentText());
    f.cdSerie = codigoDaCaixa(CbxSerieFiltro->currentText());
    f.prevenda = EdtPrevenda->text().trimmed();
    f.apelido = EdtApelido->text().trimmed();
    f.pedido = EdtPedido->text().trimmed();
    const int livros = indiceEscolhido(CbxFiltrarLivrosSolicitados);
    // The entries are shifted by one to make room for Nenhum when nothing is chosen: "Falta
    // Chegar", index 2, becomes the value 3. The order of the entries and of the enumeration must
    // stay in step, here and for `pagas`.
    f.livros = livros < 0 ? FiltroLivros::Nenhum : static_cast<FiltroLivros>(livros + 1);
    const int pagas = indiceEscolhido(CbxFiltrarRelacaoAlunosPreVenda);
    f.pagas = pagas < 0 ? FiltroPagas::Nenhum : static_cast<FiltroPagas>(pagas + 1);
    // An index of -1 would be cast to a value outside the intended orders, so it falls back to the
    // first one, "Sequencial".
    f.ordem = static_cast<OrdemLivros>(std::max(0, CbxOrdenar->currentIndex()));
    // value(1) gives a null pointer when the list has no second button, so the index below it is
    // not reached then.
    f.porChegada = RgDataItens.value(1) && RgDataItens[1]->isChecked();
    return f;
}

// Changing the report starts the filters afresh and then enables what the new report uses. The
// texts are emptied without starting a reload: clear() emits no textEdited, and semEscolha blocks
// the combo boxes.
void TFrmCadLista::RgTipoRelClick()
{
    for (QLineEdit* e : {EdtCdPessoa, edtcdProdFltro, EdtCdFornecedor, EdtPrevenda, EdtApelido, EdtCdListaImpressao, EdtSequencial, EdtObs})
        e->clear();
    for (QComboBox* c : {CbxPessoa, CbxProdutoFiltro, CbxFornecedor, CbxForracao, CbxTurno, CbxEscolaFiltro, CbxSerieFiltro})
        semEscolha(c, QString());
    // The remembered texts belong to what the boxes held before being emptied, so they go as well.
    m_lembrado.clear();
    SgLivros->clearContents();
    SgLivros->setRowCount(1);
    const int t = tipoRelatorio();
    CbxProdutoFiltro->setEnabled(t == 0);
    if (t == 1) {
        // Report 1 replaces the start date in the box; the value stays there when another report
        // is chosen afterwards.
        const QSignalBlocker b(dtInicial);
        dtInicial->setDate(QDate(2017, 12, 5));
    }
    LblLivros->setVisible(t == 2);
    SgLivros->setVisible(t == 2);
    CbxFornecedor->setEnabled(t == 0);
    CbxOrdenar->setEnabled(t != 2);
    CbxFiltrarLivrosSolicitados->setEnabled(t == 0);
    CbxFiltrarRelacaoAlunosPreVenda->setEnabled(t == 1);
    RgData->setEnabled(t == 0);
    // Report 0 can filter by pre-sales or by arrivals, so its label follows RgData. The other two
    // have RgData disabled and always name the pre-sales, whatever button is still checked there.
    if (t == 0)
        RgDataClick();
    else
        LblPeriodo->setText(u8("Período das Pré-vendas"));
}

void TFrmCadLista::RgDataClick()
{
    LblPeriodo->setText(RgDataItens[1]->isChecked() ? u8("Período das Chegadas dos Livros") : u8("Período das Pré-vendas"));
}

// Validates the page, takes the filters once and hands them to the report. Each prepare call
// returns false when nothing matches, and then a notice replaces the preview.
void TFrmCadLista::BtnMdImprimirClick()
{
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCdRelatorio)
        return;
    // Equal dates pass, giving a period of one day.
    if (dtFinal->date() < dtInicial->date()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, u8("Data inicial maior que a data final!"), u8("Atenção"));
        dtInicial->setFocus();
        return;
    }
    // A customer, product or supplier name that is no entry of its list is refused: the print never
    // lists every one's books under a name typed.
    for (const auto& [lista, codigo, aviso] : {std::tuple{CbxPessoa, EdtCdPessoa, "Selecione um cliente da lista!"},
                                               std::tuple{CbxProdutoFiltro, edtcdProdFltro, "Selecione um produto da lista!"},
                                               std::tuple{CbxFornecedor, EdtCdFornecedor, "Selecione um fornecedor da lista!"}}) {
        // A name with an empty code box is the sign of a typed text that matched no entry, because
        // codigoDaEscolha gave an empty code for it. In the filters that would be code 0, the same
        // as no name at all.
        if (!lista->currentText().trimmed().isEmpty() && codigo->text().trimmed().isEmpty()) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, u8(aviso), u8("Atenção"));
            lista->setFocus();
            return;
        }
    }
    const FiltrosEscolares f = filtros();
    const QString vazio = u8("Nenhum dado encontrado de acordo com os filtros!");
    const int t = tipoRelatorio();
    if (t == 0) {
        TFrmRelLivrosFaltamChegar rel(this);
        if (!rel.prepara(f, CbxExibirProdutos->isChecked()))
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, vazio, u8("Atenção"));
        else
            rel.Preview();
        return;
    }
    // The report per student needs a customer or a pre-sale to start from; the period alone is not
    // enough.
    if (t == 2 && f.cdCliente <= 0 && f.prevenda.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, u8("Selecione um aluno ou digite o numero da pré-venda!"), u8("Atenção"));
        CbxPessoa->setFocus();
        return;
    }
    TFrmRelAlunosLivros rel(this);
    if (t == 1) {
        if (!rel.preparaAlunos(f))
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, vazio, u8("Atenção"));
        else
            rel.Preview();
        return;
    }
    if (!rel.preparaLivros(f)) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, vazio, u8("Atenção"));
        return;
    }
    // More than one sequential is worth a notice but does not stop the print.
    if (sequenciaisDistintos(db(), f) > 1)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, u8("Existe mais de uma lista."), u8("Atenção"));
    rel.QrMDRelCompleto->visualiza(this);
}

// The book grid and the boxes of the pre-sale of the last line.
void TFrmCadLista::carregaLivros()
{
    // Reads with the current filters, so callers must have their boxes up to date before calling.
    // The grid is emptied first and keeps one blank row.
    SgLivros->clearContents();
    SgLivros->setRowCount(1);
    // The lines, the boxes and the copy their changes compare with, of one read.
    const zv::db::LeituraUnica leitura(db());
    const PainelLivros p = PainelLivros::carrega(db(), filtros());
    // Dropped before looking at the result: when no line is found there is no copy, and
    // copiaDoPainel refuses later changes instead of comparing them with the previous pre-sale.
    m_copiaPainel.reset();
    m_obsCarregadas.clear();
    for (const LinhaLivro& l : p.linhas)
        m_obsCarregadas.insert({l.nrOrcamento, l.cdIteLcto}, l.observacao);
    // One blank row always follows the books: three books give four rows, none gives one. Loops
    // over the grid recognise it by its empty first column.
    SgLivros->setRowCount(1 + p.linhas.size());
    for (int r = 0; r < p.linhas.size(); ++r) {
        const LinhaLivro& l = p.linhas[r];
        const QStringList celulas{l.livro, zv::casas::formataQtd(l.solicitado, false), zv::casas::formataQtd(l.chegado, false), l.observacao,
                                  QString::number(l.cdIteLcto), QString::number(l.nrOrcamento)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* i = new QTableWidgetItem(celulas[c]);
            // Column 3, the observation, stays editable; the others are locked, so the keys in the
            // hidden columns cannot be typed over.
            if (c != 3)
                i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            SgLivros->setItem(r, c, i);
        }
    }
    // Without lines the boxes below keep what they show. The return also protects constLast(),
    // which needs a list that is not empty.
    if (!p.temLinhas)
        return;
    // The grid can hold books of several pre-sales, but the boxes and the copy describe a single
    // one, that of the last line.
    m_copiaPainel = TDAOPrevendaEscolar::leCopia(db(), p.linhas.constLast().nrOrcamento);
    semEscolha(CbxForracao, p.forracao);
    EdtSequencial->setText(p.sequencial);
    {
        const QSignalBlocker b(CbxTurno);
        // The shift is stored as its position in the list, the same number CbxTurnoExit writes. A
        // value outside the list shows no shift.
        CbxTurno->setCurrentIndex(p.turno >= 0 && p.turno < CbxTurno->count() ? p.turno : -1);
    }
    EdtObs->setText(p.memo);
    // School and grade are shown through the pre-sale's list; without a list all three boxes are
    // emptied, so none keeps the values of an earlier pre-sale.
    if (!p.cdLista.isEmpty()) {
        EdtCdListaImpressao->setText(p.cdLista);
        semEscolha(CbxEscolaFiltro, TDAOEscola::GetEscola(db(), p.cdEscola).textoCaixa());
        semEscolha(CbxSerieFiltro, TDAOSerieEscolar::GetSerie(db(), p.cdSerie).textoCaixa());
    } else {
        EdtCdListaImpressao->clear();
        semEscolha(CbxEscolaFiltro, QString());
        semEscolha(CbxSerieFiltro, QString());
    }
}

// Leaves the pre-sale, purchase order and sequential boxes alone: its callers run while the user
// is typing or searching by one of these numbers and read it afterwards.
void TFrmCadLista::limpaPainel()
{
    {
        const QSignalBlocker b(CbxPessoa);
        EdtCdPessoa->clear();
        semEscolha(CbxPessoa, QString());
    }
    edtcdProdFltro->clear();
    semEscolha(CbxProdutoFiltro, QString());
    EdtCdFornecedor->clear();
    semEscolha(CbxFornecedor, QString());
    EdtApelido->clear();
    semEscolha(CbxForracao, QString());
    semEscolha(CbxTurno, QString());
    EdtCdListaImpressao->clear();
}

// The code rules and the name follows it.
void TFrmCadLista::EdtCdPessoaExit()
{
    const int cd = EdtCdPessoa->text().trimmed().toInt();
    const int i = cd > 0 ? CbxPessoa->findData(cd) : -1;
    {
        // For an unlisted code the name becomes empty. Were the signals on, CbxPessoaChange would
        // then take the empty choice and erase the code just typed.
        const QSignalBlocker b(CbxPessoa);
        CbxPessoa->setCurrentIndex(i);
        if (i < 0)
            CbxPessoa->setEditText(QString());
    }
    carregaLivros();
}

// Runs at each change of the text. While a name is half typed it matches no entry, the code box is
// empty and the books are read without a customer filter.
void TFrmCadLista::CbxPessoaChange()
{
    EdtCdPessoa->setText(codigoDaEscolha(CbxPessoa));
    carregaLivros();
}

// The nickname is read here rather than in CbxPessoaChange, so typing a name does not query it at
// every letter.
void TFrmCadLista::CbxPessoaExit()
{
    carregaLivros();
    if (!EdtCdPessoa->text().trimmed().isEmpty()) {
        mostraApelido(EdtCdPessoa->text().trimmed().toInt());
    }
}

// Serves both the pre-sale and the purchase order box. The customer, product and supplier go first
// because filtros combines all the boxes, and those of an earlier search would narrow the new one.
void TFrmCadLista::EdtPrevendaChange()
{
    limpaPainel();
    carregaLivros();
}

// Completes the customer's code, name and nickname from the pre-sale. The books are already loaded
// by then, since EdtPrevendaChange reads them as the number is typed.
void TFrmCadLista::EdtPrevendaExit()
{
    const QString nr = EdtPrevenda->text().trimmed();
    if (nr.isEmpty())
        return;
    const auto c = clienteDaPrevenda(db(), nr.toInt());
    {
        // The pre-sale's customer may not be in the list loaded at opening. The index is then -1,
        // the name is still written as text, and the blocked signal keeps CbxPessoaChange from
        // replacing the code with an empty one.
        const QSignalBlocker b(CbxPessoa);
        EdtCdPessoa->setText(c ? QString::number(c->cdCliente) : QString());
        const int i = c ? CbxPessoa->findData(c->cdCliente) : -1;
        CbxPessoa->setCurrentIndex(i);
        CbxPessoa->setEditText(c ? c->nmPessoa : QString());
    }
    if (c) {
        mostraApelido(c->cdCliente);
    }
}

// The box has two uses. With a pre-sale number present and the text changed since the box was
// entered, it renumbers that pre-sale. In the other cases it searches for the pre-sale that has
// this sequential.
void TFrmCadLista::EdtSequencialExit()
{
    const QString texto = EdtSequencial->text().trimmed();
    if (texto.isEmpty())
        return;
    const QString nr = EdtPrevenda->text().trimmed();
    if (texto != m_lembrado.value(EdtSequencial).trimmed() && !nr.isEmpty()) {
        if (!zv::mensagens().pergunta(u8("Confirma a alteração do sequencial?"), u8("Confirmação")))
            return;
        // `livre` is settled twice: by a first look, which avoids a pointless write, and then by
        // the result of the write itself. A number found taken at either point ends in the same
        // notice.
        bool livre = !TDAOPrevendaEscolar::existeSequencial(db(), texto.toInt());
        // A false result from gravaPainel means the copy was outdated; the user has been told and
        // the panel reloaded, so nothing more is said here.
        if (livre && !gravaPainel(EdtSequencial, [&] {
                livre = TDAOPrevendaEscolar::alteraSequencial(db(), copiaDoPainel(nr.toInt()), texto.toInt());
                // After a successful write the copy takes the new value. Otherwise the next change
                // from this panel would be compared with the old number and refused as if another
                // station had made it.
                if (livre)
                    m_copiaPainel->orcamento.insert(QStringLiteral("nrOrcamentoDia"), texto.toInt());
            }))
            return;
        if (!livre) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, u8("Já existe um sequencial com esse número!"), u8("Atenção"));
            return;
        }
        m_lembrado.remove(EdtSequencial);
        return;
    }
    // The search also respects the paid or unpaid filter chosen on the page.
    const auto p = prevendaDoSequencial(db(), texto.toInt(), filtros().pagas);
    // Must come before the boxes are filled, since it empties the customer's code and name. The
    // pre-sale number set below is then what carregaLivros filters by.
    limpaPainel();
    {
        const QSignalBlocker b(CbxPessoa);
        EdtPrevenda->setText(p ? QString::number(p->nrOrcamento) : QString());
        EdtCdPessoa->setText(p ? QString::number(p->cdCliente) : QString());
        CbxPessoa->setCurrentIndex(p ? CbxPessoa->findData(p->cdCliente) : -1);
        CbxPessoa->setEditText(p ? p->nmPessoa : QString());
    }
    if (p) {
        mostraApelido(p->cdCliente);
    }
    carregaLivros();
}

// Asks and saves just when there is a nickname, a customer code and a difference from the
// remembered text. An emptied box changes nothing stored.
void TFrmCadLista::EdtApelidoExit()
{
    const QString apelido = EdtApelido->text();
    const int cd = EdtCdPessoa->text().trimmed().toInt();
    if (apelido.trimmed().isEmpty() || cd <= 0 || apelido == m_lembrado.value(EdtApelido))
        return;
    if (!zv::mensagens().pergunta(u8("Confirma a alteração do apelido?"), u8("Confirmação")))
        return;
    gravaPainel(EdtApelido, [&] {
        // The nickname held may belong to another customer than the code now in the box, and is
        // then no basis for comparison. The exception is thrown inside gravaPainel so that it
        // gives the notice and reads this customer's nickname.
        if (m_apelido.cdPessoa != cd)
            throw zv::db::CopiaVencida::naoCarregada(QStringLiteral("o apelido do cliente %1").arg(cd), QString());
        TDAOPessoa::alteraApelido(db(), m_apelido, apelido.trimmed(), QStringLiteral("o apelido do cliente %1").arg(cd));
        // The copy keeps the first 35 characters of the trimmed text as the base for the next
        // change.
        m_apelido.valor = apelido.trimmed().left(35);
    });
}

// With a pre-sale number the change goes to that one, checked against the copy. With just a
// sequential it goes to the pre-sales of that number. An emptied text counts as a change here.
void TFrmCadLista::CbxForracaoExit()
{
    const int nr = EdtPrevenda->text().trimmed().toInt();
    const int seq = EdtSequencial->text().trimmed().toInt();
    if ((nr <= 0 && seq <= 0) || CbxForracao->currentText() == m_lembrado.value(CbxForracao))
        return;
    if (!zv::mensagens().pergunta(u8("Confirma a alteração do tipo da forração?"), u8("Confirmação")))
        return;
    // Cut once, so that the value written and the one kept in the copy are the same 50 characters
    // at most.
    const QString forracao = CbxForracao->currentText().left(50);
    if (nr <= 0) {
        // A sequential typed alone: an action over every pre-sale of that number, none of them loaded.
        TDAOPrevendaEscolar::gravaForracaoDoSequencial(db(), seq, forracao);
        // This path does not pass through gravaPainel, so it drops the remembered text itself.
        m_lembrado.remove(CbxForracao);
        return;
    }
    gravaPainel(CbxForracao, [&] {
        TDAOPrevendaEscolar::alteraOrcamento(db(), copiaDoPainel(nr), {{QStringLiteral("tipoForracao"), forracao}});
        m_copiaPainel->orcamento.insert(QStringLiteral("tipoForracao"), forracao);
    });
}

// Stores the position of the shift in the list, so the third entry is written as 2 and
// carregaLivros selects it again by that number.
void TFrmCadLista::CbxTurnoExit()
{
    const int nr = EdtPrevenda->text().trimmed().toInt();
    const QString texto = CbxTurno->currentText();
    if (texto.trimmed().isEmpty() || nr <= 0 || texto == m_lembrado.value(CbxTurno))
        return;
    // A typed text that is none of the shifts has no code to store.
    const int turno = CbxTurno->findText(texto);
    // findText gives -1 for a text not listed; the entry at position 0 is refused as well.
    if (turno <= 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, u8("Escolha um turno da lista!"), u8("Atenção"));
        return;
    }
    if (!zv::mensagens().pergunta(u8("Confirma a alteração do turno?"), u8("Confirmação")))
        return;
    gravaPainel(CbxTurno, [&] {
        TDAOPrevendaEscolar::alteraOrcamento(db(), copiaDoPainel(nr), {{QStringLiteral("cdTurno"), turno}});
        m_copiaPainel->orcamento.insert(QStringLiteral("cdTurno"), turno);
    });
}

// Finds the pre-sale by its own number or, when that box is empty, through the sequential. With
// neither, or with an emptied observation, nothing is saved.
void TFrmCadLista::EdtObsExit()
{
    const QString obs = EdtObs->text();
    if (obs.trimmed().isEmpty() || obs == m_lembrado.value(EdtObs))
        return;
    std::optional<int> nr;
    if (!EdtPrevenda->text().trimmed().isEmpty())
        nr = EdtPrevenda->text().trimmed().toInt();
    else if (!EdtSequencial->text().trimmed().isEmpty())
        nr = TDAOPrevendaEscolar::prevendaDoSequencial(db(), EdtSequencial->text().trimmed().toInt());
    if (!nr)
        return;
    if (!zv::mensagens().pergunta(u8("Confirma a alteração da observação?"), u8("Confirmação")))
        return;
    gravaPainel(EdtObs, [&] {
        // Even a pre-sale found by its sequential must be the one the panel loaded; copiaDoPainel
        // refuses a different one.
        TDAOPrevendaEscolar::alteraObservacao(db(), copiaDoPainel(*nr), obs);
        m_copiaPainel->memo = obs;
    });
}

// The number arrives from the school search, as the box is read-only, and is saved when the box is
// left. Without a pre-sale number nothing is written.
void TFrmCadLista::EdtCdListaImpressaoExit()
{
    const QString lista = EdtCdListaImpressao->text().trimmed();
    const int nr = EdtPrevenda->text().trimmed().toInt();
    if (lista.isEmpty() || nr <= 0 || lista == m_lembrado.value(EdtCdListaImpressao).trimmed())
        return;
    if (!zv::mensagens().pergunta(u8("Confirma a alteração da lista (Escola e Série)?"), u8("Confirmação")))
        return;
    gravaPainel(EdtCdListaImpressao, [&] {
        TDAOPrevendaEscolar::alteraOrcamento(db(), copiaDoPainel(nr), {{QStringLiteral("cdLista"), lista}});
        m_copiaPainel->orcamento.insert(QStringLiteral("cdLista"), lista);
    });
}

// Refills the grades with the full list, whichever school was chosen, and drops the grade selected
// before.
void TFrmCadLista::CbxEscolaFiltroChange()
{
    CbxSerieFiltro->clear();
    CbxSerieFiltro->setEditText(QString());
    for (const TSerieEscolar& s : TDAOSerieEscolar::GetSeries(db()))
        CbxSerieFiltro->addItem(s.textoCaixa());
    // The first grade added was selected automatically; this leaves the choice to the user.
    CbxSerieFiltro->setCurrentIndex(-1);
}

void TFrmCadLista::EdtCdFornecedorExit()
{
    const int cd = EdtCdFornecedor->text().trimmed().toInt();
    const int i = cd > 0 ? CbxFornecedor->findData(cd) : -1;
    // As with the customer, the blocker stops CbxFornecedorChange from erasing a code that has no
    // entry. The books are not reloaded here.
    const QSignalBlocker b(CbxFornecedor);
    CbxFornecedor->setCurrentIndex(i);
    if (i < 0)
        CbxFornecedor->setEditText(QString());
}

void TFrmCadLista::CbxFornecedorChange() { EdtCdFornecedor->setText(codigoDaEscolha(CbxFornecedor)); }

void TFrmCadLista::edtcdProdFltroExit()
{
    const int cd = edtcdProdFltro->text().trimmed().toInt();
    if (cd <= 0)
        return;
    // The name comes from the database, so it can be shown even when the box has no entry for this
    // code and findData gives -1.
    const auto nome = ListasEscolares::nomeProduto(db(), cd);
    const QSignalBlocker b(CbxProdutoFiltro);
    CbxProdutoFiltro->setCurrentIndex(nome ? CbxProdutoFiltro->findData(cd) : -1);
    // A code of no product shows no name beside it (and lists no book).
    CbxProdutoFiltro->setEditText(nome ? *nome : QString());
}

void TFrmCadLista::CbxProdutoFiltroChange() { edtcdProdFltro->setText(codigoDaEscolha(CbxProdutoFiltro)); }

// Double-clicking a book switches whether it goes into the next purchase order, after a question.
void TFrmCadLista::SgLivrosDblClick()
{
    const int r = SgLivros->currentRow();
    // The blank row has no items, so a missing one reads as empty text instead of being
    // dereferenced.
    const auto celula = [this, r](int c) { return SgLivros->item(r, c) ? SgLivros->item(r, c)->text() : QString(); };
    if (r < 0 || celula(0).isEmpty())
        return;
    const int nr = celula(5).toInt(), it = celula(4).toInt();
    const auto item = itemLivro(db(), nr, it);
    // A book that has fully arrived has nothing left to order: with 5 asked for and 5 received the
    // click does nothing, with 3 received it goes on.
    if (!item || item->nrQtd <= item->recebido)
        return;
    // The mark as read here, before the question: what the toggle is written against.
    const bool fora = item->naoSolicitar;
    if (!zv::mensagens().pergunta(fora ? u8("Deseja solicitar esse livro do próximo pedido de compra?")
                                       : u8("Deseja excluir esse livro do próximo pedido de compra?"),
                                  u8("Confirmação")))
        return;
    // Writes the opposite of the mark read above. The notice that follows is shown just when the
    // write succeeded.
    if (!gravaPainel(SgLivros, [&] { TDAOPrevendaEscolar::alteraNaoSolicitar(db(), nr, it, fora, !fora); }))
        return;
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                           fora ? u8("O livro irá entrar no próximo pedido de compra!")
                                : u8("O livro não irá entrar no próximo pedido de compra!"),
                           u8("Informação"));
}

// The books' observations are kept when the grid is left, without a question: those changed since
// the grid was read, each against what it read.
void TFrmCadLista::SgLivrosExit()
{
    for (int r = 0; r < SgLivros->rowCount(); ++r) {
        const auto celula = [this, r](int c) { return SgLivros->item(r, c) ? SgLivros->item(r, c)->text() : QString(); };
        if (celula(0).isEmpty())
            continue;
        const std::pair<int, int> linha{celula(5).toInt(), celula(4).toInt()};
        const auto carregada = m_obsCarregadas.constFind(linha);
        // Skips lines whose observation is unchanged, and lines that were not part of the last
        // read, for which there is nothing to compare with.
        if (carregada == m_obsCarregadas.cend() || *carregada == celula(3))
            continue;
        const QString obs = celula(3);
        // The loop must stop on a refusal: gravaPainel has reloaded the books, so the rows, their
        // number and the entry `carregada` points to are no longer those this loop started with.
        // Lines saved before stay saved.
        if (!gravaPainel(SgLivros, [&] {
                TDAOPrevendaEscolar::alteraObservacaoItem(db(), linha.first, linha.second, *carregada, obs);
                // Keeps the saved text as the new base, so leaving the grid again does not write
                // the same line twice.
                m_obsCarregadas.insert(linha, obs);
            }))
            return;
    }
}

void TFrmCadLista::mostraApelido(int cdPessoa)
{
    m_apelido = TDAOPessoa::leApelido(db(), cdPessoa);
    EdtApelido->setText(m_apelido.valor);
    // The text read counts as the one on entry, so leaving the box untouched asks nothing.
    lembra(EdtApelido, EdtApelido->text());
}

const TCopiaPrevendaEscolar& TFrmCadLista::copiaDoPainel(int nr) const
{
    // The number typed in the box can differ from the pre-sale loaded last, and comparing with the
    // wrong copy would be meaningless. Called inside gravaPainel, the exception turns into its
    // notice and reload. The reference returned lasts until the panel is read again.
    if (!m_copiaPainel || m_copiaPainel->nrOrcamento != nr)
        throw zv::db::CopiaVencida::naoCarregada(TDAOPrevendaEscolar::registro(nr), QString());
    return *m_copiaPainel;
}

// Returns true when `grava` ran to its end. Just the outdated copy is handled here; other
// exceptions pass on to the caller, and the remembered text is then kept.
bool TFrmCadLista::gravaPainel(QWidget* caixa, const std::function<void()>& grava)
{
    try {
        grava();
    } catch (const zv::db::CopiaVencida& e) {
        zv::mensagens().avisa(zv::mensagemDe(e));
        // The panel as stored now: the boxes, the lines and the nickname read again.
        const int cliente = EdtCdPessoa->text().trimmed().toInt();
        carregaLivros();
        if (cliente > 0)
            mostraApelido(cliente);
        m_lembrado.remove(caixa);
        return false;
    }
    // The remembered text has served its purpose once the change is stored; the next entry into
    // the box records a new one.
    m_lembrado.remove(caixa);
    return true;
}

// Called with the events of the watched boxes. It answers true just for a star it handled; focus
// events get false, so the widgets still process them.
bool TFrmCadLista::trataTeclaImpressao(QObject* alvo, QEvent* e)
{
    const auto dono = [alvo](QWidget* w) { return alvo == w; };
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("*")) {
        if (alvo == edtcdProdFltro) {
            // Set before the product search opens, so the answer can be told apart from one asked
            // for by the data page.
            m_produtoParaFiltro = true;
            zv::protege(this, [this] { zv::cadprodutos::AbreConsultaProduto(this, this, 0); });
            return true;
        }
        if (alvo == EdtCdListaImpressao) {
            zv::protege(this, [this] {
                TFrmConsultaEscolas dlg(QApplication::activeWindow());
                dlg.exec();
                // Closing the search without a choice leaves the three boxes as they were. A
                // choice just fills them; saving waits for EdtCdListaImpressaoExit.
                if (dlg.escolha()) {
                    EdtCdListaImpressao->setText(dlg.escolha()->cdLista);
                    semEscolha(CbxEscolaFiltro, dlg.escolha()->escola);
                    semEscolha(CbxSerieFiltro, dlg.escolha()->serie);
                }
            });
            return true;
        }
    }
    // The boxes whose exit compares with the text on entry. A new one that saves changes must be
    // added here, or its remembered text stays empty and any content looks changed.
    QWidget* campos[] = {EdtSequencial, EdtApelido, CbxForracao, CbxTurno, EdtObs, EdtCdListaImpressao};
    if (e->type() == QEvent::FocusIn) {
        for (QWidget* w : campos)
            if (dono(w)) {
                // The entries must be combo boxes or line edits: whatever is not a combo is cast
                // to a line edit unchecked.
                auto* c = qobject_cast<QComboBox*>(w);
                lembra(w, c ? c->currentText() : static_cast<QLineEdit*>(w)->text());
            }
        return false;
    }
    if (e->type() != QEvent::FocusOut)
        return false;
    using F = void (TFrmCadLista::*)();
    // Pairs each box with its exit handler. FocusOut also comes when another window, such as a
    // message box, takes the focus, so a handler can run more than once during one visit; the
    // comparison with the remembered text keeps unchanged boxes quiet.
    const std::pair<QWidget*, F> saidas[] = {
        {EdtCdPessoa, &TFrmCadLista::EdtCdPessoaExit},         {CbxPessoa, &TFrmCadLista::CbxPessoaExit},
        {EdtPrevenda, &TFrmCadLista::EdtPrevendaExit},         {EdtSequencial, &TFrmCadLista::EdtSequencialExit},
        {EdtApelido, &TFrmCadLista::EdtApelidoExit},           {CbxForracao, &TFrmCadLista::CbxForracaoExit},
        {CbxTurno, &TFrmCadLista::CbxTurnoExit},               {EdtObs, &TFrmCadLista::EdtObsExit},
        {EdtCdListaImpressao, &TFrmCadLista::EdtCdListaImpressaoExit}, {EdtCdFornecedor, &TFrmCadLista::EdtCdFornecedorExit},
        {edtcdProdFltro, &TFrmCadLista::edtcdProdFltroExit}};
    for (const auto& [w, f] : saidas)
        if (dono(w)) {
            // The handlers query and write the database, so they run under protege, like the slots
            // connected through guardado.
            zv::protege(this, [this, f] { (this->*f)(); });
            break;
        }
    return false;
}
