/*
 * Moves products in and out of a branch and adjusts the branch's own prices. The left list holds
 * products without an iteFilialProduto row for the chosen branch, the right list those with one. A
 * move or price change goes through the produtosfilial functions on the codes and prices the list
 * models hold, and the lists are then read again, so the screen shows what the database has. The
 * constructor only builds widgets; FormCreate fills the combos and connects the signals
 * afterwards. m_montando silences list reads while a combo is refilled, and the price panel keeps
 * its own copy of the product it was opened for.
 */
#include "products/filiais/FilialProdutos.h"
#include "platform/db/CopiaRegistro.h"
#include "products/filiais/ProdutosFilial.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "frame/forms/SaidaNumero.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/CasasDecimais.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/SaidaCampo.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace zv::cadprodutos {

namespace {

// The price columns (2 and 3) with two decimals and the decimal comma, to the right.
class ModeloPrecos : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        // Only the display text and the alignment change. Qt::EditRole falls through to the base
        // model, so the code that moves or loads prices by that role gets the number as read from
        // the database, not the two-decimal text.
        if (indice.column() >= 2 && (papel == Qt::DisplayRole || papel == Qt::TextAlignmentRole)) {
            if (papel == Qt::TextAlignmentRole)
                return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
            const QVariant v = QSqlQueryModel::data(indice, Qt::DisplayRole);
            // A null price stays an empty cell instead of becoming "0,00", so a missing price can
            // be told from a price of zero.
            return v.isNull() ? QVariant() : QVariant(FormataDecimais(2, v.toDouble()));
        }
        return QSqlQueryModel::data(indice, papel);
    }
};

// A group or subgroup list: "name | code" entries and "<<TODOS>>" last.
TListaCodigos* listaDe(QComboBox* combo)
{
    // The list object is created the first time a combo comes here and found again on later
    // refills. codigoDe uses it without a null check, so a combo must have been filled through
    // this function before its code is asked for.
    if (TListaCodigos* l = TListaCodigos::de(combo))
        return l;
    return new TListaCodigos(combo, TListaCodigos::Forma::NomeCodigo);
}

// The code of a group or subgroup list; -1 for "<<TODOS>>".
int codigoDe(const QComboBox* combo) { return TListaCodigos::de(combo)->codigoOu(-1); }

// The code of a " | " combo item: its second field; -1 for no item or no code.
int codigoDoCombo(const QComboBox* combo)
{
    bool ok = false;
    // For "Loja | 7" the second field gives 7. With no item chosen the text is empty, the
    // conversion fails and the caller gets -1.
    const int codigo = PegaCampo(combo->currentText(), QStringLiteral("|"), 2).toInt(&ok);
    return ok ? codigo : -1;
}

// The list's rows fetched whole, with their titles.
void abreLista(QSqlQueryModel* lista, zv::db::Consulta& consulta)
{
    // The model takes over the result set, so the query must already have been executed, its
    // parameters bound, and the Consulta must not be read afterwards.
    lista->setQuery(std::move(consulta.query()));
    // QSqlQueryModel may load rows in blocks, and rowCount counts just the loaded ones. The batch
    // buttons, the price adjustment and vaiParaProduto loop up to rowCount, so without this fetch
    // they would miss the end of a long list.
    while (lista->canFetchMore())
        lista->fetchMore();
    // Both SELECTs must keep this column order: code, description, vlPreco, vlAtacado. The rest of
    // the screen reads the rows by these positions, 0 to 3.
    const char* titulos[] = {"Código", "Descrição", "Preço V", "Preço A"};
    for (int c = 0; c < 4; ++c)
        lista->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(titulos[c]));
}

int linhaAtual(const QTableView* grade) { return grade->currentIndex().isValid() ? grade->currentIndex().row() : -1; }

// Puts the cursor on the row (the last one when the list has fewer rows); an empty list has none.
void vaiParaLinha(QTableView* grade, int linha)
{
    const int linhas = grade->model()->rowCount();
    if (linhas == 0 || linha < 0)
        return;
    // With 9 rows left, a request for row 9 becomes min(9, 8) = 8, the new last row.
    grade->setCurrentIndex(grade->model()->index(std::min(linha, linhas - 1), 1));
}

// Puts the cursor on the product's row; false when the list lacks it.
bool vaiParaProduto(QTableView* grade, int cdProduto)
{
    // Searches the loaded rows by the code in column 0. The product may be missing because the
    // filters of that list leave it out, so a false result is no error.
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        if (grade->model()->index(r, 0).data().toInt() == cdProduto) {
            grade->setCurrentIndex(grade->model()->index(r, 1));
            return true;
        }
    return false;
}

} // namespace

TfrmFilialProdutos::TfrmFilialProdutos(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmFilialProdutos"));
    setWindowTitle(QStringLiteral("Seleção de produtos nas filiais"));
    // Read once when the window is created; the price panel formats with this number of decimals
    // for as long as the window lives, whereas the lists show two.
    m_casasPreco = zv::casas::preco();
    montaTela();
}

// Builds the widgets and layouts without touching the database or connecting the screen's
// handlers. The models are still empty and have no columns here, so column settings wait for the
// first list read.
void TfrmFilialProdutos::montaTela()
{
    const auto edit = [this](const char* nome, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        // A width of 0 leaves the box to the layout; the description boxes use it together with
        // the stretch of column 1 to take the spare room.
        if (largura > 0)
            e->setFixedWidth(largura);
        return e;
    };
    const auto combo = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setMinimumWidth(170);
        return c;
    };
    const auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    // A caption above its control.
    const auto par = [](QGridLayout* g, int coluna, const QString& rotulo, QWidget* campo) {
        g->addWidget(new QLabel(rotulo), 0, coluna);
        g->addWidget(campo, 1, coluna);
    };

    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    cbxFilial = combo("cbxFilial");
    cbxFilial->setMinimumWidth(320);
    topo->addWidget(new QLabel(QStringLiteral("Destino:")));
    topo->addWidget(cbxFilial);
    topo->addStretch(1);
    raiz->addLayout(topo);

    auto* lados = new QHBoxLayout;
    raiz->addLayout(lados, 1);

    // Source side: the products the branch lacks.
    auto* origem = new QGroupBox(QStringLiteral("Produtos não ativos na filial"), this);
    origem->setObjectName(QStringLiteral("grpOrigem"));
    auto* vo = new QVBoxLayout(origem);
    auto* fo = new QGridLayout;
    edtCodigo = edit("edtCodigo", 70);
    AplicaFiltro(edtCodigo, Filtro::SoDigito);
    edtProdutoOrigem = edit("edtProdutoOrigem", 0);
    cbxGrupo = combo("cbxGrupo");
    cbxSubGrupo = combo("cbxSubGrupo");
    chkbxAtivos = new QCheckBox(QStringLiteral("Somente ativos"), this);
    chkbxAtivos->setObjectName(QStringLiteral("chkbxAtivos"));
    par(fo, 0, QStringLiteral("Código"), edtCodigo);
    par(fo, 1, QStringLiteral("Produto"), edtProdutoOrigem);
    par(fo, 2, QStringLiteral("Grupo"), cbxGrupo);
    par(fo, 3, QStringLiteral("SubGrupo"), cbxSubGrupo);
    // Row 2, because par() already uses row 0 for the captions and row 1 for the fields.
    fo->addWidget(chkbxAtivos, 2, 0, 1, 2);
    fo->setColumnStretch(1, 1);
    vo->addLayout(fo);
    adoProdutoOrigem = new ModeloPrecos(this);
    adoProdutoOrigem->setObjectName(QStringLiteral("adoProdutoOrigem"));
    DBGrid3 = GradeLeitura(this, "DBGrid3", adoProdutoOrigem, false);
    vo->addWidget(DBGrid3, 1);
    auto* ro = new QHBoxLayout;
    auto* dicaOrigem = new QLabel(QStringLiteral("Clique duas vezes em cima do produto para ativá-lo na filial selecionada."));
    dicaOrigem->setWordWrap(true);
    spdBtnAddAll = botao("spdBtnAddAll", QStringLiteral("Ativar Todos"));
    ro->addWidget(dicaOrigem, 1);
    ro->addWidget(spdBtnAddAll);
    vo->addLayout(ro);
    lados->addWidget(origem, 1);

    // Destination side: the products the branch carries, with its prices.
    auto* destino = new QGroupBox(QStringLiteral("Produtos ativos na filial"), this);
    destino->setObjectName(QStringLiteral("grpDestino"));
    auto* vd = new QVBoxLayout(destino);
    auto* fd = new QGridLayout;
    edtcdProdutoDestino = edit("edtcdProdutoDestino", 70);
    AplicaFiltro(edtcdProdutoDestino, Filtro::SoDigito);
    edtProdutoDestino = edit("edtProdutoDestino", 0);
    cbxGrupoDestino = combo("cbxGrupoDestino");
    cbxSubGrupoDestino = combo("cbxSubGrupoDestino");
    par(fd, 0, QStringLiteral("Código"), edtcdProdutoDestino);
    par(fd, 1, QStringLiteral("Produto"), edtProdutoDestino);
    par(fd, 2, QStringLiteral("Grupo"), cbxGrupoDestino);
    par(fd, 3, QStringLiteral("SubGrupo"), cbxSubGrupoDestino);
    fd->setColumnStretch(1, 1);
    vd->addLayout(fd);
    adoProdutoDestino = new ModeloPrecos(this);
    adoProdutoDestino->setObjectName(QStringLiteral("adoProdutoDestino"));
    DBGrid2 = GradeLeitura(this, "DBGrid2", adoProdutoDestino, false);
    vd->addWidget(DBGrid2, 1);
    auto* rd = new QHBoxLayout;
    auto* dicaDestino =
        new QLabel(QStringLiteral("Clique duas vezes em cima do produto para desativá-lo na filial selecionada."));
    dicaDestino->setWordWrap(true);
    spdBtnDelAll = botao("spdBtnDelAll", QStringLiteral("Desativar Todos"));
    rd->addWidget(dicaDestino, 1);
    rd->addWidget(spdBtnDelAll);
    vd->addLayout(rd);

    auto* ajuste = new QHBoxLayout;
    edtFatorPreco = edit("edtFatorPreco", 80);
    edtFatorPreco->setAlignment(Qt::AlignRight);
    // A percentage kept nowhere: the rate key filter and the exit check of the one reader.
    AplicaFiltro(edtFatorPreco, Filtro::Taxa);
    confereNumeroNaSaida(edtFatorPreco);
    btnAJustarTodosPrecos = botao("btnAJustarTodosPrecos", QStringLiteral("Aplicar"));
    auto* rotuloFator = new QLabel(QStringLiteral("Alterar os preços dos produtos listados em %"));
    rotuloFator->setBuddy(edtFatorPreco); // names the box in a refusal
    ajuste->addWidget(rotuloFator);
    ajuste->addWidget(edtFatorPreco);
    ajuste->addWidget(btnAJustarTodosPrecos);
    ajuste->addStretch(1);
    vd->addLayout(ajuste);

    pnlAlteraPreco = new QFrame(this);
    pnlAlteraPreco->setObjectName(QStringLiteral("pnlAlteraPreco"));
    pnlAlteraPreco->setFrameShape(QFrame::StyledPanel);
    auto* pp = new QGridLayout(pnlAlteraPreco);
    lblProduto = new QLabel(pnlAlteraPreco);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    edtvlPrecoV = edit("edtvlPrecoV", 90);
    edtvlPrecoA = edit("edtvlPrecoA", 90);
    for (QLineEdit* e : {edtvlPrecoV, edtvlPrecoA}) {
        // edit() creates the boxes as children of the window. They must belong to the panel so
        // that hiding the panel hides them too.
        e->setParent(pnlAlteraPreco);
        e->setAlignment(Qt::AlignRight);
    }
    ligaNumeroAColuna(edtvlPrecoV, TipoNumero::Preco, QStringLiteral("iteFilialProduto"), QStringLiteral("vlPreco"));
    ligaNumeroAColuna(edtvlPrecoA, TipoNumero::Preco, QStringLiteral("iteFilialProduto"), QStringLiteral("vlAtacado"));
    btnSalvarPreco = new QPushButton(QStringLiteral("Salvar"), pnlAlteraPreco);
    btnSalvarPreco->setObjectName(QStringLiteral("btnSalvarPreco"));
    pp->addWidget(new QLabel(QStringLiteral("Produto:")), 0, 0);
    pp->addWidget(lblProduto, 0, 1, 1, 5);
    auto* rotuloV = new QLabel(QStringLiteral("Preço V:"));
    rotuloV->setBuddy(edtvlPrecoV);
    auto* rotuloA = new QLabel(QStringLiteral("Preço A:"));
    rotuloA->setBuddy(edtvlPrecoA);
    pp->addWidget(rotuloV, 1, 0);
    pp->addWidget(edtvlPrecoV, 1, 1);
    pp->addWidget(rotuloA, 1, 2);
    pp->addWidget(edtvlPrecoA, 1, 3);
    pp->addWidget(btnSalvarPreco, 1, 4);
    pp->setColumnStretch(5, 1);
    // The panel starts hidden, is shown by CarregarDadosProduto and is hidden again each time the
    // branch list is read.
    pnlAlteraPreco->hide();
    vd->addWidget(pnlAlteraPreco);
    lados->addWidget(destino, 1);

    resize(1180, 640);
}

void TfrmFilialProdutos::FormCreate()
{
    TTelaMdi::FormCreate();
    // Within each side the group combo is filled before its subgroup combo, since the subgroup
    // query asks for the chosen group. ligaSinais comes last, so filling the combos here reaches
    // none of the handlers.
    m_montando = true;
    MontaComboFilial();
    MontaComboGrupo(cbxGrupo);
    MontaComboSubGrupo(cbxGrupo, cbxSubGrupo);
    MontaComboGrupo(cbxGrupoDestino);
    MontaComboSubGrupo(cbxGrupoDestino, cbxSubGrupoDestino);
    m_montando = false;
    ligaSinais();
}

void TfrmFilialProdutos::ligaSinais()
{
    // Connects a signal to a member function without parameters, wrapped by zv::guardado. Values
    // the signal carries, such as the new index, are dropped; the handlers read the current state
    // from the widgets.
    const auto liga = [this](auto* origem, auto sinal, void (TfrmFilialProdutos::*acao)()) {
        connect(origem, sinal, this, zv::guardado(this, [this, acao] { (this->*acao)(); }));
    };
    liga(cbxFilial, &QComboBox::currentIndexChanged, &TfrmFilialProdutos::cbxFilialClick);
    liga(cbxGrupo, &QComboBox::currentIndexChanged, &TfrmFilialProdutos::cbxGrupoChange);
    liga(cbxGrupoDestino, &QComboBox::currentIndexChanged, &TfrmFilialProdutos::cbxGrupoDestinoChange);
    // A subgroup changed refreshes its side once a branch is chosen.
    connect(cbxSubGrupo, &QComboBox::currentIndexChanged, this,
            zv::guardado(this, [this] { atualizaLado(&TfrmFilialProdutos::AtualizarListaOrigem); }));
    connect(cbxSubGrupoDestino, &QComboBox::currentIndexChanged, this,
            zv::guardado(this, [this] { atualizaLado(&TfrmFilialProdutos::AtualizarListaDestino); }));
    // The description boxes call the refresh directly, so each change of the text reads the list
    // again, with or without a branch chosen. The subgroup combos above go through atualizaLado,
    // which does check for a branch.
    liga(edtProdutoOrigem, &QLineEdit::textChanged, &TfrmFilialProdutos::AtualizarListaOrigem);
    liga(edtProdutoDestino, &QLineEdit::textChanged, &TfrmFilialProdutos::AtualizarListaDestino);
    liga(DBGrid3, &QAbstractItemView::doubleClicked, &TfrmFilialProdutos::DBGrid3DblClick);
    liga(DBGrid2, &QAbstractItemView::doubleClicked, &TfrmFilialProdutos::DBGrid2DblClick);
    // The first click of a double click also arrives here, so the price panel may open just before
    // the question about deactivating the product.
    liga(DBGrid2, &QAbstractItemView::clicked, &TfrmFilialProdutos::CarregarDadosProduto);
    DBGrid2->installEventFilter(this);
    liga(spdBtnAddAll, &QPushButton::clicked, &TfrmFilialProdutos::spdBtnAddAllClick);
    liga(spdBtnDelAll, &QPushButton::clicked, &TfrmFilialProdutos::spdBtnDelAllClick);
    // The exits run when the focus leaves the box, after its number check took the text.
    const auto saida = [this](QLineEdit* e, void (TfrmFilialProdutos::*acao)()) {
        zv::aoSairDoCampo(e, [this, acao] { zv::protege(this, [this, acao] { (this->*acao)(); }); });
    };
    saida(edtvlPrecoV, &TfrmFilialProdutos::edtvlPrecoVExit);
    saida(edtvlPrecoA, &TfrmFilialProdutos::edtvlPrecoAExit);
    saida(edtFatorPreco, &TfrmFilialProdutos::edtFatorPrecoExit);
    liga(btnSalvarPreco, &QPushButton::clicked, &TfrmFilialProdutos::btnSalvarPrecoClick);
    liga(btnAJustarTodosPrecos, &QPushButton::clicked, &TfrmFilialProdutos::btnAJustarTodosPrecosClick);
}

bool TfrmFilialProdutos::eventFilter(QObject* alvo, QEvent* e)
{
    // Moving through the branch list with the arrows shows the product in the price panel.
    if (alvo == DBGrid2 && e->type() == QEvent::KeyRelease) {
        // The release is used, not the press: the grid moves its current row while handling the
        // press, so by now linhaAtual already gives the new row.
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down)
            zv::protege(this, [this] { CarregarDadosProduto(); });
    }
    // The event is passed on in either case; the filter only watches the keys and never takes them
    // from the grid.
    return TTelaMdi::eventFilter(alvo, e);
}

// --- Combos ---

void TfrmFilialProdutos::MontaComboFilial()
{
    zv::db::Consulta q(db(), QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Filial F "
                                            "ON F.cdPessoa = P.cdPessoa ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    // Two fields per item, name then code, which is the order codigoDoCombo relies on when it
    // takes the second field.
    PreencheListaCampos(q, cbxFilial, 2);
    // No branch is preselected, so filialEscolhida gives no value until the user picks one.
    cbxFilial->setCurrentIndex(-1);
}

void TfrmFilialProdutos::MontaComboGrupo(QComboBox* grupo)
{
    listaDe(grupo)->preencheRegistros(TNEGLojaConsultas::getGrupos(), TListaCodigos::OfereceTodos::Escolhido);
}

void TfrmFilialProdutos::MontaComboSubGrupo(QComboBox* grupo, QComboBox* subGrupo)
{
    listaDe(subGrupo)->preencheRegistros(TNEGLojaConsultas::getSubgrupos(codigoDe(grupo)), TListaCodigos::OfereceTodos::Escolhido);
}

std::optional<int> TfrmFilialProdutos::filialEscolhida() const
{
    const int codigo = codigoDoCombo(cbxFilial);
    // Needs both a selected item and a readable code; otherwise there is no value, and the list
    // queries bind NULL for the branch.
    return codigo >= 0 && cbxFilial->currentIndex() >= 0 ? std::optional<int>(codigo) : std::nullopt;
}

void TfrmFilialProdutos::cbxFilialClick()
{
    // Both sides depend on the branch: a product listed on the left for one branch may belong on
    // the right for another.
    AtualizarListaOrigem();
    AtualizarListaDestino();
}

void TfrmFilialProdutos::atualizaLado(void (TfrmFilialProdutos::*atualiza)())
{
    // Skips the read while a combo is being refilled or while no branch is chosen. The flag is
    // tested first, so a change signalled halfway through a refill starts no query.
    if (!m_montando && filialEscolhida())
        (this->*atualiza)();
}

void TfrmFilialProdutos::mudaGrupo(QComboBox* grupo, QComboBox* subGrupo, void (TfrmFilialProdutos::*atualiza)())
{
    // Refilling the subgroup combo can change its index and fire its handler. The flag holds those
    // reads back, so a group change ends in a single read of the list. The previous value is kept
    // so that a call made during another refill does not switch the flag off too early.
    const bool montando = std::exchange(m_montando, true);
    MontaComboSubGrupo(grupo, subGrupo);
    // Must come before atualizaLado, which would otherwise still see the flag and skip the one
    // read that is wanted.
    m_montando = montando;
    atualizaLado(atualiza);
}

void TfrmFilialProdutos::cbxGrupoChange() { mudaGrupo(cbxGrupo, cbxSubGrupo, &TfrmFilialProdutos::AtualizarListaOrigem); }

void TfrmFilialProdutos::cbxGrupoDestinoChange()
{
    mudaGrupo(cbxGrupoDestino, cbxSubGrupoDestino, &TfrmFilialProdutos::AtualizarListaDestino);
}

// --- Lists ---

namespace {

// The products whose description begins with the typed text (its "%" kept as a wildcard), case
// and accents ignored.
zv::db::FiltroTexto nomeDaLista(const QString& texto)
{
    // The result has two halves that must both be used: its sql goes into the %1 of the SELECT and
    // vincula binds its values before the query runs.
    return zv::db::filtroTexto(QStringLiteral("P.nmProduto"), QStringLiteral("PRODUTO"), texto, zv::db::Busca::PadraoComecaCom);
}

} // namespace

void TfrmFilialProdutos::AtualizarListaOrigem()
{
    // A product is listed when the left join finds no row for it in the branch. Its prices come
    // from Produto, and they are the starting prices when it is activated.
    const int grupo = codigoDe(cbxGrupo);
    const int subGrupo = codigoDe(cbxSubGrupo);
    const std::optional<int> filial = filialEscolhida();
    const auto nome = nomeDaLista(edtProdutoOrigem->text());
    zv::db::Consulta q(db(), QStringLiteral(
        "SELECT P.cdProduto, P.nmProduto, P.vlPreco, P.vlAtacado FROM Produto P "
        "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo AND G.cdGrupo = CASE WHEN :GRUPO1 > 0 THEN :GRUPO ELSE G.cdGrupo END "
        "INNER JOIN SubGrupo SG ON SG.cdSubGrupo = P.cdSubGrupo "
        "AND SG.cdSubGrupo = CASE WHEN :SUBGRUPO1 > 0 THEN :SUBGRUPO ELSE SG.cdSubGrupo END "
        "LEFT JOIN iteFilialProduto S ON S.cdProduto = P.cdProduto AND S.cdFilial = :FILIAL "
        "WHERE S.cdProduto IS NULL AND P.dsAtivo <> :ATIVO AND %1 "
        "AND CAST(P.cdProduto AS VARCHAR(10)) LIKE :CDPRODUTO ORDER BY zv_ordem(P.nmProduto), P.cdProduto").arg(nome.sql));
    // Each filter value is bound twice because the SQL names it twice, once in the test and once
    // as the value. With group 7 the join keeps only group 7; with -1 the test fails and G.cdGrupo
    // is compared with itself, which lets each group through.
    q.param(QStringLiteral("GRUPO1"), grupo).param(QStringLiteral("GRUPO"), grupo);
    q.param(QStringLiteral("SUBGRUPO1"), subGrupo).param(QStringLiteral("SUBGRUPO"), subGrupo);
    // Without a branch a NULL is bound. A comparison with NULL is never true, so the left join
    // matches nothing and the products passing the other filters are all listed.
    q.param(QStringLiteral("FILIAL"), filial ? QVariant(*filial) : QVariant(QMetaType(QMetaType::Int)));
    // Ticked, rows whose dsAtivo is "N" are left out. Unticked, the comparison is with "X"
    // instead, so the "N" rows are listed too. A null dsAtivo fails either comparison.
    q.param(QStringLiteral("ATIVO"), chkbxAtivos->isChecked() ? QStringLiteral("N") : QStringLiteral("X"));
    nome.vincula(q);
    // The code filters by its beginning: "12" lists 12, 120 and 1234. An empty box leaves just
    // "%", which matches every code.
    q.param(QStringLiteral("CDPRODUTO"), edtCodigo->text().trimmed() + QLatin1Char('%'));
    q.executa();
    abreLista(adoProdutoOrigem, q);
    // A header section must exist before its resize mode can be set, and the model has no columns
    // until its first query, so this follows the read.
    DBGrid3->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void TfrmFilialProdutos::AtualizarListaDestino()
{
    // The panel holds the prices of a row from the previous read, so it closes before the list
    // changes under it.
    pnlAlteraPreco->hide();
    // Taken before the read, because replacing the query resets the model and the grid loses its
    // current row.
    const int linha = linhaAtual(DBGrid2);
    bool numero = false;
    const int codigo = edtcdProdutoDestino->text().trimmed().toInt(&numero);
    // Here the code filters exactly, unlike the prefix search on the other side: "12" lists
    // product 12 alone. An empty box does not convert and becomes -1, which the SQL treats as no
    // filter; the group and subgroup use -1 the same way.
    const int filtroCodigo = numero ? codigo : -1;
    const int grupo = codigoDe(cbxGrupoDestino);
    const int subGrupo = codigoDe(cbxSubGrupoDestino);
    const std::optional<int> filial = filialEscolhida();
    const auto nome = nomeDaLista(edtProdutoDestino->text());
    zv::db::Consulta q(db(), QStringLiteral(
        "SELECT P.cdProduto, P.nmProduto, I.vlPreco, I.vlAtacado FROM Produto P "
        "INNER JOIN iteFilialProduto I ON I.cdProduto = P.cdProduto AND I.cdFilial = :FILIAL "
        "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo INNER JOIN SubGrupo S ON S.cdSubGrupo = P.cdSubGrupo "
        "WHERE %1 "
        "AND P.cdProduto = CASE WHEN :CDPRODUTO = -1 THEN P.cdProduto ELSE :CDPRODUTO1 END "
        "AND P.cdGrupo = CASE WHEN :CDGRUPO = -1 THEN P.cdGrupo ELSE :CDGRUPO1 END "
        "AND P.cdSubGrupo = CASE WHEN :CDSUBGRUPO = -1 THEN P.cdSubGrupo ELSE :CDSUBGRUPO1 END "
        "ORDER BY zv_ordem(P.nmProduto), P.cdProduto").arg(nome.sql));
    // A NULL branch matches no row of the inner join, so this list is empty until a branch is
    // chosen.
    q.param(QStringLiteral("FILIAL"), filial ? QVariant(*filial) : QVariant(QMetaType(QMetaType::Int)));
    nome.vincula(q);
    q.param(QStringLiteral("CDPRODUTO"), filtroCodigo).param(QStringLiteral("CDPRODUTO1"), filtroCodigo);
    q.param(QStringLiteral("CDGRUPO"), grupo).param(QStringLiteral("CDGRUPO1"), grupo);
    q.param(QStringLiteral("CDSUBGRUPO"), subGrupo).param(QStringLiteral("CDSUBGRUPO1"), subGrupo);
    q.executa();
    abreLista(adoProdutoDestino, q);
    DBGrid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Restores the row position, not the product. If that position no longer exists the grid is
    // left without a current row, and a caller that wants the new last row must ask for it.
    if (linha >= 0 && linha < adoProdutoDestino->rowCount())
        vaiParaLinha(DBGrid2, linha);
}

int TfrmFilialProdutos::codigoDaLinha(const QSqlQueryModel* lista, int linha)
{
    // 0 stands for "no such row"; the double-click handlers stop on it. Other callers pass rows
    // within the range of the list.
    return linha >= 0 && linha < lista->rowCount() ? lista->index(linha, 0).data().toInt() : 0;
}

// --- Moving products ---

void TfrmFilialProdutos::DBGrid3DblClick()
{
    const int linha = linhaAtual(DBGrid3);
    const int codigo = codigoDaLinha(adoProdutoOrigem, linha);
    if (codigo == 0)
        return;
    const double preco = adoProdutoOrigem->index(linha, 2).data(Qt::EditRole).toDouble();
    const double atacado = adoProdutoOrigem->index(linha, 3).data(Qt::EditRole).toDouble();
    try {
        // The wholesale price goes before the sale price in this call, the reverse of the column
        // order in the list.
        produtosfilial::InserirProduto(db(), codigo, filialEscolhida().value_or(0), atacado, preco);
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TfrmFilialProdutos.InserirProduto"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Erro ao ativar o produto %1 na filial.\r").arg(codigo) + zv::mensagemDe(e));
    }
    // The lists are read again after a failure too, so they show where the product really is. Both
    // row and code were taken beforehand, as the read resets the grids.
    AtualizarListaDestino();
    AtualizarListaOrigem();
    vaiParaProduto(DBGrid2, codigo);
    // After the move the following product slides into the same row: with row 4 of 10 moved, the
    // old row 5 is now at 4, so the user can go on from there. When the row is past the end the
    // cursor is not set.
    if (linha < adoProdutoOrigem->rowCount())
        vaiParaLinha(DBGrid3, linha);
}

void TfrmFilialProdutos::DBGrid2DblClick()
{
    const int linha = linhaAtual(DBGrid2);
    const int codigo = codigoDaLinha(adoProdutoDestino, linha);
    if (codigo == 0)
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja desativar o item desta filial?")))
        return;
    try {
        produtosfilial::RemoverProduto(db(), codigo, filialEscolhida().value_or(0));
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TfrmFilialProdutos.RemoverProduto"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Erro ao desativar o produto %1 da filial.\r").arg(codigo) + zv::mensagemDe(e));
    }
    AtualizarListaDestino();
    AtualizarListaOrigem();
    vaiParaProduto(DBGrid3, codigo);
    // The refresh above restores the row only while it still exists. Removing row 9 of a list of
    // 10 leaves 9 rows, so it sets nothing, and this call puts the cursor on row 8.
    vaiParaLinha(DBGrid2, linha);
}

namespace {

// What "Ativar Todos" or "Desativar Todos" did over the listed products: each product is its own
// write, so one that another station moved meanwhile or that fails does not stop the rest.
struct ResultadoLote {
    // Each listed row ends up in exactly one place, so after a batch feitos, the codes in
    // jaEstavam and the codes in falhas add up to this number.
    int listados = 0;
    int feitos = 0;
    QList<int> jaEstavam; // moved by another station since the list was read: left as they are
    QList<std::pair<QString, QList<int>>> falhas; // the reason shown and its products, in list order

    void falhou(int codigo, const QString& motivo)
    {
        // Failures are grouped by their text: if products 5 and 9 fail with the same reason there
        // is one entry holding both codes, and the final message states the reason once.
        for (auto& [texto, codigos] : falhas)
            if (texto == motivo) {
                codigos << codigo;
                return;
            }
        falhas.append({motivo, {codigo}});
    }
};

// The texts of one direction of the batch.
struct TextosLote {
    const char* falhaUm;       // %1: the product
    const char* falhaVarios;   // %1: the products
    const char* jaEstavam;     // %1: the products
    const char* contagem;      // %1 of %2 listed
};

// The values follow the order of the fields of TextosLote, and informaLote decodes them as UTF-8
// because of the accents.
const TextosLote Ativacao{"Erro ao ativar o produto %1 na filial.", "Erro ao ativar os produtos %1 na filial.",
                          "Já estavam na filial (ativados em outra estação): %1.",
                          "%1 de %2 produtos listados ativados na filial."};
const TextosLote Desativacao{"Erro ao desativar o produto %1 da filial.", "Erro ao desativar os produtos %1 da filial.",
                             "Já não estavam na filial (desativados em outra estação): %1.",
                             "%1 de %2 produtos listados desativados da filial."};

// "5, 7 e 12"; past twenty codes, the first twenty and how many more.
QString listaDeCodigos(const QList<int>& codigos)
{
    constexpr int Mostrados = 20;
    QStringList textos;
    for (int i = 0; i < std::min<int>(Mostrados, codigos.size()); ++i)
        textos << QString::number(codigos[i]);
    // Twenty codes are still listed in full; with 21 the text ends in "e mais 1".
    if (codigos.size() > Mostrados)
        return textos.join(QStringLiteral(", ")) + QStringLiteral(" e mais %1").arg(codigos.size() - Mostrados);
    // The list must not be empty, since takeLast needs an element. The callers keep to this: a
    // failure entry is created with its first code, and jaEstavam is tested before the call. A
    // single code comes back alone, without "e".
    const QString ultimo = textos.takeLast();
    return textos.isEmpty() ? ultimo : textos.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

// Nothing when every listed product moved (the lists show it). Otherwise one message naming the
// products this batch did not move and why, and how many it moved: an error when some failed.
void informaLote(const ResultadoLote& r, const TextosLote& t)
{
    if (r.jaEstavam.isEmpty() && r.falhas.isEmpty())
        return;
    QStringList partes;
    // The reason is joined on after arg() has run, so a percent mark inside an error text is not
    // taken for a placeholder.
    for (const auto& [motivo, codigos] : r.falhas)
        partes << QString::fromUtf8(codigos.size() == 1 ? t.falhaUm : t.falhaVarios).arg(listaDeCodigos(codigos))
                + QStringLiteral("\r") + motivo;
    if (!r.jaEstavam.isEmpty())
        partes << QString::fromUtf8(t.jaEstavam).arg(listaDeCodigos(r.jaEstavam));
    partes << QString::fromUtf8(t.contagem).arg(r.feitos).arg(r.listados);
    const QString texto = partes.join(QStringLiteral("\r"));
    if (r.falhas.isEmpty())
        zv::mensagens().informa(texto);
    else
        zv::mensagens().erro(texto);
}

} // namespace

void TfrmFilialProdutos::spdBtnAddAllClick()
{
    const int filial = filialEscolhida().value_or(0);
    ResultadoLote r;
    r.listados = adoProdutoOrigem->rowCount();
    // The models are not read again inside the loop: the rows must stay where they are while they
    // are walked by index, so both refreshes wait until the end.
    for (int linha = 0; linha < r.listados; ++linha) {
        const int codigo = codigoDaLinha(adoProdutoOrigem, linha);
        try {
            // The return value tells the cases apart: true counts as moved, false means the
            // product was already in the branch, and an exception is a failure. As in the double
            // click, column 3 (wholesale) is passed before column 2.
            if (produtosfilial::InserirProduto(db(), codigo, filial, adoProdutoOrigem->index(linha, 3).data(Qt::EditRole).toDouble(),
                                               adoProdutoOrigem->index(linha, 2).data(Qt::EditRole).toDouble()))
                ++r.feitos;
            else
                r.jaEstavam << codigo;
        } catch (const std::exception& e) {
            // Each failure is logged on its own, while the user gets one summary after the loop.
            RegistraErro(QStringLiteral("TfrmFilialProdutos.InserirProduto"), zv::detalheDe(e));
            r.falhou(codigo, zv::mensagemDe(e));
        }
    }
    // Both lists are refreshed before the summary appears, so the user sees the outcome behind the
    // message.
    AtualizarListaOrigem();
    AtualizarListaDestino();
    informaLote(r, Ativacao);
}

void TfrmFilialProdutos::spdBtnDelAllClick()
{
    const int filial = filialEscolhida().value_or(0);
    ResultadoLote r;
    r.listados = adoProdutoDestino->rowCount();
    for (int linha = 0; linha < r.listados; ++linha) {
        const int codigo = codigoDaLinha(adoProdutoDestino, linha);
        try {
            // False means the product had already left the branch; it is reported separately and
            // not as a failure.
            if (produtosfilial::RemoverProduto(db(), codigo, filial))
                ++r.feitos;
            else
                r.jaEstavam << codigo;
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TfrmFilialProdutos.RemoverProduto"), zv::detalheDe(e));
            r.falhou(codigo, zv::mensagemDe(e));
        }
    }
    AtualizarListaOrigem();
    AtualizarListaDestino();
    informaLote(r, Desativacao);
}

// --- Prices ---

void TfrmFilialProdutos::CarregarDadosProduto()
{
    const int linha = linhaAtual(DBGrid2);
    const QString nome = linha >= 0 ? adoProdutoDestino->index(linha, 1).data().toString() : QString();
    // Without a current row, or with a row that has no description, the panel stays as it was.
    if (nome.isEmpty())
        return;
    // The save uses this stored code, not the grid's current row, so the prices go to the product
    // the panel was filled with.
    m_produtoPainel = codigoDaLinha(adoProdutoDestino, linha);
    pnlAlteraPreco->show();
    lblProduto->setText(nome);
    // The boxes must be filled before m_precosPainel is set, because that copy reads them back. A
    // listed 3.14159 shown with two decimals is kept both as listed and as 3.14, so an untouched
    // box is not mistaken for a new price.
    edtvlPrecoV->setText(FormataDecimais(m_casasPreco, adoProdutoDestino->index(linha, 2).data(Qt::EditRole).toDouble()));
    edtvlPrecoA->setText(FormataDecimais(m_casasPreco, adoProdutoDestino->index(linha, 3).data(Qt::EditRole).toDouble()));
    // The prices as listed and as shown: the save writes only what the user changed.
    m_precosPainel = {adoProdutoDestino->index(linha, 2).data(Qt::EditRole).toDouble(),
                      adoProdutoDestino->index(linha, 3).data(Qt::EditRole).toDouble(), numeroDoCampo(edtvlPrecoV),
                      numeroDoCampo(edtvlPrecoA)};
    m_nomePainel = nome;
}

// Rewrites the typed number in the panel's format: with two decimals, "12" becomes "12,00".
void TfrmFilialProdutos::edtvlPrecoVExit() { edtvlPrecoV->setText(FormataDecimais(m_casasPreco, numeroDoCampo(edtvlPrecoV))); }

void TfrmFilialProdutos::edtvlPrecoAExit() { edtvlPrecoA->setText(FormataDecimais(m_casasPreco, numeroDoCampo(edtvlPrecoA))); }

// The percentage is shown with four decimals whatever the price setting: "2,5" becomes "2,5000".
void TfrmFilialProdutos::edtFatorPrecoExit() { edtFatorPreco->setText(FormataDecimais(4, numeroDoCampo(edtFatorPreco))); }

void TfrmFilialProdutos::btnSalvarPrecoClick()
{
    // A price that is not a number is refused naming its box; nothing is asked or written.
    if (!ConfereValorCampo(edtvlPrecoV) || !ConfereValorCampo(edtvlPrecoA))
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja ajustar os preços do produto selecionado?")))
        return;
    try {
        // Passes the prices as loaded together with those now in the boxes, so the called function
        // can compare them, plus a phrase naming the product for its messages.
        produtosfilial::AlterarPrecoProdutoIndividual(
            db(), m_produtoPainel, filialEscolhida().value_or(0), m_precosPainel, numeroDoCampo(edtvlPrecoV),
            numeroDoCampo(edtvlPrecoA),
            QStringLiteral("os preços do produto %1 - %2 nesta filial").arg(m_produtoPainel).arg(m_nomePainel.trimmed()));
    } catch (const zv::db::CopiaVencida& e) {
        // This case has its own handler ahead of the general one, as handlers are tried in order.
        // It is shown as a warning and not logged, and the list is read again so the next edit
        // starts from the prices now stored.
        zv::mensagens().avisa(zv::mensagemDe(e));
        AtualizarListaDestino();
        pnlAlteraPreco->hide();
        return;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TfrmFilialProdutos.btnSalvarPrecoClick"), zv::detalheDe(e));
        // The panel stays open with the typed prices and the list is not read again, so the user
        // can retry.
        zv::mensagens().erro(QStringLiteral("Erro ao atualizar os preços do produto."));
        return;
    }
    AtualizarListaDestino();
    zv::mensagens().informa(QStringLiteral("Preços do produto atualizados com sucesso."));
}

void TfrmFilialProdutos::btnAJustarTodosPrecosClick()
{
    if (!ConfereValorCampo(edtFatorPreco))
        return;
    const double percentual = numeroDoCampo(edtFatorPreco);
    // A percentage that would make the prices zero or negative is refused before anything is asked.
    try {
        // Reports a refusal by throwing zv::Erro, whose message is shown before the focus returns
        // to the box with its text selected for retyping.
        produtosfilial::exigePercentualDeReajuste(percentual);
    } catch (const zv::Erro& e) {
        zv::mensagens().avisa(e.mensagem());
        edtFatorPreco->setFocus();
        edtFatorPreco->selectAll();
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja ajustar os preços dos produtos selecionados?")))
        return;
    const int filial = filialEscolhida().value_or(0);
    // Covers the rows on screen, so the filters of the branch list decide which products change.
    // Each product is a separate call, and unlike the batch buttons the loop stops at the first
    // failure.
    for (int linha = 0; linha < adoProdutoDestino->rowCount(); ++linha) {
        try {
            produtosfilial::AlterarPrecoTodosProdutos(db(), codigoDaLinha(adoProdutoDestino, linha), filial, percentual);
        } catch (const std::exception& e) {
            // The products already adjusted keep their new prices.
            RegistraErro(QStringLiteral("TfrmFilialProdutos.btnAJustarTodosPrecosClick"), zv::detalheDe(e));
            // If the fourth of ten products fails, the first three show new prices here and the
            // last six were never tried.
            AtualizarListaDestino();
            zv::mensagens().erro(QStringLiteral("Erro ao atualizar os preços dos produtos."));
            return;
        }
    }
    AtualizarListaDestino();
    zv::mensagens().informa(QStringLiteral("Preços dos produtos atualizados com sucesso."));
}

} // namespace zv::cadprodutos

#include "moc_FilialProdutos.cpp"
