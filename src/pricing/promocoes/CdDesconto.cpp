/*
 * Schedules promotional prices per product, lists the stored promotions so they can be activated,
 * deactivated or typed over, and prints them, with a tab page for each job. On the scheduling page
 * the current product fills the price boxes, leaving a discount or promotional box works out its
 * partner, and Enter on the end date copies the boxes into SgDados, which saving hands to
 * GravacaoPromocoes. The rows as they were listed are kept in m_listadasAgenda and
 * m_listadasConsulta and go along with the writes, so a row changed meanwhile by another station
 * is refused. Button state, Status and HabilitaEntradas change together on Novo, Alterar, Salvar
 * and Cancelar.
 */
#include "pricing/promocoes/CdDesconto.h"
#include "frame/session/CasasDecimais.h"
#include "platform/db/CopiaRegistro.h"
#include "pricing/promocoes/RelDescontos.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "domain/loja/FuncoesLoja.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::precos {
namespace {

// The column order of SgDados. It has to match the titles given to grade() in the constructor and
// the array of cells in EscreveLinha, since both fill the grid by position. ColPromocao is tied in
// the same way to SgPromocao and ListaPromocoes. The code stays in column 0 of both grids because
// precoCelula and linhas() read it there by number.
enum ColAgenda { AgCodigo, AgDescricao, AgPctVarejo, AgPromVarejo, AgPctAtacado, AgPromAtacado, AgReferencia, AgInicio, AgFim };
enum ColPromocao { PrCodigo, PrDescricao, PrVarejo, PrAtacado, PrInicio, PrFim };

QString doisDecimais(double v) { return zv::formataNumero(v, 2); }

// A promotional price of a grid's cell, as shown or typed over ("2,50"): a text that is no price
// is refused naming the column and the product, never read as 0.
double precoCelula(const QTableWidget* g, int linha, int coluna)
{
    // An item can be missing, as a QTableWidget cell has none until one is set. Title, code and
    // text therefore each fall back to an empty string, and the message still names what it can,
    // such as "Prom. Varejo do produto 15".
    const QTableWidgetItem* i = g->item(linha, coluna);
    const QTableWidgetItem* titulo = g->horizontalHeaderItem(coluna);
    const QTableWidgetItem* codigo = g->item(linha, 0);
    const QString campo = QStringLiteral("%1 do produto %2").arg(titulo ? titulo->text() : QString(), codigo ? codigo->text() : QString());
    return zv::numeroDigitado(i ? i->text() : QString(), campo, {2, true});
}

// Prices and discounts with the two decimals a promotion is kept with.
QLineEdit* campoValor(QWidget* pai, const char* nome, TipoNumero tipo, const char* tabela, const char* coluna, bool leitura = false)
{
    // The box starts at "0,00" so that numeroDoCampo has a number to read before anything is
    // typed. Table and column name the database column the box is tied to, and the 2 fixes its
    // decimals.
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    ligaNumeroAColuna(e, tipo, QString::fromLatin1(tabela), QString::fromLatin1(coluna), 2);
    return e;
}

// Builds a read-only grid without rows, where a click selects the whole row. The callers rely on
// the closed editing: SgDados keeps it, and SgPromocao is opened by BtnMdAlterarClick and closed
// again by HabilitaEntradas(false).
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The code of the entry chosen in a "name | code" list; -1 for "<<Todos>>" (no filter).
int codigoCombo(const QComboBox* c)
{
    return TListaCodigos::de(c)->codigoOu(-1);
}

// A missing cell or a text that is no dd/MM/yyyy date gives an invalid QDate rather than an error,
// so linhas() passes a mistyped date on as an invalid one.
QDate dataCelula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* i = g->item(linha, coluna);
    return i ? QDate::fromString(i->text(), QStringLiteral("dd/MM/yyyy")) : QDate();
}

// An absent cell reads as empty text. The loops over both grids depend on this, because an empty
// code marks the free row below the filled ones.
QString textoCelula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* i = g->item(linha, coluna);
    return i ? i->text() : QString();
}

} // namespace

// Builds the pages first, then sets the starting values, then connects the signals, and lists the
// products last. The order matters: a date or option set after its connection would start a
// listing on a half-built screen, and the first listing reads the filter boxes that CarregaCombos
// fills.
TFrmCdDesconto::TFrmCdDesconto(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdDesconto"));
    setWindowTitle(QStringLiteral("Agendamento de promoções"));
    BtnMdExcluir->hide();
    // The base form's data page is not used, as promotions are typed in below the product list
    // itself.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCadastroDados), false);
    PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(TBSheetMdCadastroConsulta), QStringLiteral("&Desconto por produto"));
    PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), QStringLiteral("&Impressão de relatórios"));
    CmbConsulta->addItems({QStringLiteral("F2 Código"), QStringLiteral("F3 Descrição"), QStringLiteral("F4 Código de Barras"),
                           QStringLiteral("F5 Referência"), QStringLiteral("F6 Descrição Contendo")});
    CmbConsulta->setCurrentIndex(1);
    // The titles stand in the order of the query's columns. ListaProdutosPromocao addresses
    // columns 1, 5, 7 and 14 by number, so a column inserted here or in the query shifts those
    // too.
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Código de barras"), QStringLiteral("Referência"),
                   QStringLiteral("Descrição"), QStringLiteral("P. varejo"), QStringLiteral("Promoção"), QStringLiteral("P. Atacado"),
                   QStringLiteral("Promoção"), QStringLiteral("Estoque"), QStringLiteral("Fornecedor"), QStringLiteral("Prateleira"),
                   QStringLiteral("Unidade"), QStringLiteral("Embalagem"), QStringLiteral("Grupo"), QStringLiteral("Peso")});

    // The search modes from the keyboard (the pop-up menu of the list page) and F8 to clear the text.
    static const char* const modos[][2] = {{"Codigo1", "Código"}, {"Descricao1", "Descrição"}, {"CodigoBarras1", "Código de Barras"},
                                           {"Referencia1", "Referência"}, {"DescricaoContendo1", "Descrição Contendo"}};
    // The index i serves three times: as the row of modos, as the position in CmbConsulta and as
    // the distance from F2. With i = 3 the action is Referencia1, the entry is "F5 Referência" and
    // the key is F2 + 3 = F5. A new mode has to be added at the same place in both lists.
    for (int i = 0; i < 5; ++i) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(modos[i][1]));
        a->setObjectName(QString::fromLatin1(modos[i][0]));
        a->setShortcut(QKeySequence(Qt::Key_F2 + i));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The action is added to the form as well as to the menu, because a shortcut with this
        // context works for the widget that holds the action and its children. In the menu alone
        // the key would do nothing while the form has the focus.
        addAction(a);
        connect(a, &QAction::triggered, this, zv::guardado(this, [this, i] {
            CmbConsulta->setCurrentIndex(i);
            CmbConsultaClick();
        }));
    }
    QAction* limpa = PopupMenu1->addAction(QStringLiteral("Limpa texto para pesquisa"));
    limpa->setObjectName(QStringLiteral("LimpaTexto1"));
    limpa->setShortcut(QKeySequence(Qt::Key_F8));
    limpa->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(limpa);
    connect(limpa, &QAction::triggered, this, [this] { edtConsulta->clear(); });

    // Scheduling page: filters, the entry boxes and the scheduling grid below the product list.
    auto* g = qobject_cast<QGridLayout*>(PnlMdConsulta->layout());
    CbxGrupo = new QComboBox(PnlMdConsulta);
    CbxGrupo->setObjectName(QStringLiteral("CbxGrupo"));
    CbxSubGrupo = new QComboBox(PnlMdConsulta);
    CbxSubGrupo->setObjectName(QStringLiteral("CbxSubGrupo"));
    CbxFornecedor = new QComboBox(PnlMdConsulta);
    CbxFornecedor->setObjectName(QStringLiteral("CbxFornecedor"));
    // The supplier can be typed as well as chosen, so its text may name no supplier. The handler
    // connected to saiu and returnPressed further down settles that case.
    CbxFornecedor->setEditable(true);
    // "name | code" lists, the "every one" entry last and chosen at each filling.
    for (QComboBox* c : {CbxGrupo, CbxSubGrupo, CbxFornecedor}) {
        (new TListaCodigos(c, TListaCodigos::Forma::NomeCodigo))
            ->defineTodos(c == CbxFornecedor ? TListaCodigos::Todos : QStringLiteral("<<Todos>>"));
    }
    ChkAtivos = new QCheckBox(QStringLiteral("&Somente produtos ativos"), PnlMdConsulta);
    ChkAtivos->setObjectName(QStringLiteral("ChkAtivos"));
    ChkAtivos->setChecked(true);
    ChkLancarTodos = new QCheckBox(QStringLiteral("Lançar todos produtos listados automaticamente "), PnlMdConsulta);
    ChkLancarTodos->setObjectName(QStringLiteral("ChkLancarTodos"));
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(RotuloCampo(PnlMdConsulta, "LblGrupo", QStringLiteral("Grupo"), CbxGrupo));
    filtros->addWidget(CbxGrupo, 1);
    filtros->addWidget(RotuloCampo(PnlMdConsulta, "LblSubGrupo", QStringLiteral("Sub Grupo"), CbxSubGrupo));
    filtros->addWidget(CbxSubGrupo, 1);
    filtros->addWidget(RotuloCampo(PnlMdConsulta, "LblFornecedor", QStringLiteral("Fornecedor"), CbxFornecedor));
    filtros->addWidget(CbxFornecedor, 1);
    g->addLayout(filtros, 2, 0, 1, 2);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(ChkAtivos);
    marcas->addWidget(ChkLancarTodos);
    marcas->addStretch();
    LblListados = new QLabel(QStringLiteral("Listados--> "), PnlMdConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    marcas->addWidget(LblListados);
    g->addLayout(marcas, 3, 0, 1, 2);

    auto* entradas = new QGridLayout;
    // The two current prices are read-only: they come from the product row and are the base from
    // which SaidaDesconto and SaidaPromocional calculate. The remaining boxes are typed in.
    EdtPrecoVarejo = campoValor(TBSheetMdCadastroConsulta, "EdtPrecoVarejo", TipoNumero::Preco, "Produto", "vlPreco", true);
    EdtDescVarejo = campoValor(TBSheetMdCadastroConsulta, "EdtDescVarejo", TipoNumero::Taxa, "Configuracao", "dsPorcDesconto");
    EdtPromVarejo = campoValor(TBSheetMdCadastroConsulta, "EdtPromVarejo", TipoNumero::Preco, "ItePromocao", "vlPreco");
    EdtPrecoAtacado = campoValor(TBSheetMdCadastroConsulta, "EdtPrecoAtacado", TipoNumero::Preco, "Produto", "vlAtacado", true);
    EdtDescAtacado = campoValor(TBSheetMdCadastroConsulta, "EdtDescAtacado", TipoNumero::Taxa, "Configuracao", "dsPorcDesconto");
    EdtPromAtacado = campoValor(TBSheetMdCadastroConsulta, "EdtPromAtacado", TipoNumero::Preco, "ItePromocao", "vlAtacado");
    DtInicial = CampoDataTela(TBSheetMdCadastroConsulta, "DtInicial");
    DtInicial->setToolTip(QStringLiteral("Dia em que a promoção entrará em vigor"));
    DtFinal = CampoDataTela(TBSheetMdCadastroConsulta, "DtFinal");
    DtFinal->setToolTip(QStringLiteral("Dia em que os produtos sairão da promoção"));
    const std::pair<const char*, QWidget*> caixas[] = {
        {"Preço Varejo", EdtPrecoVarejo},   {"Desc Varejo %", EdtDescVarejo},   {"Preço Promocional Varejo", EdtPromVarejo},
        {"Preço Atacado", EdtPrecoAtacado}, {"Desc Atacado %", EdtDescAtacado}, {"Preço Promocional Atacado", EdtPromAtacado},
        {"Dt Inicial", DtInicial},          {"Dt Final", DtFinal}};
    // Captions go in row 0 and their boxes in row 1, col moving on once per pair, so it ends at 8,
    // the first free column.
    int col = 0;
    for (const auto& [rotulo, campo] : caixas) {
        auto* l = new QLabel(QString::fromUtf8(rotulo), TBSheetMdCadastroConsulta);
        // The buddy is more than a keyboard aid here: the handler of ChkLancarTodos finds the
        // caption of a price box by it, and a caption without one would stay on screen when its
        // box is hidden.
        l->setBuddy(campo);
        entradas->addWidget(l, 0, col);
        entradas->addWidget(campo, 1, col++);
    }
    entradas->setColumnStretch(col, 1); // what is shown keeps to the left
    // Entering every listed product works from the discounts alone: the price boxes go away and
    // the discount boxes and dates move left; unticking brings them back.
    connect(ChkLancarTodos, &QCheckBox::toggled, this, [this](bool todos) {
        for (QWidget* w : {static_cast<QWidget*>(EdtPrecoVarejo), static_cast<QWidget*>(EdtPromVarejo),
                           static_cast<QWidget*>(EdtPrecoAtacado), static_cast<QWidget*>(EdtPromAtacado)}) {
            w->setVisible(!todos);
            for (QLabel* l : TBSheetMdCadastroConsulta->findChildren<QLabel*>())
                if (l->buddy() == w)
                    l->setVisible(!todos);
        }
    });
    SgDados = grade(TBSheetMdCadastroConsulta, "SgDados",
                    {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("% Varejo"), QStringLiteral("Prom. Varejo"),
                     QStringLiteral("% Atac"), QStringLiteral("Prom. Atac"), QStringLiteral("Referência"), QStringLiteral("Início"),
                     QStringLiteral("Fim")});
    // SgDados starts with one empty row and keeps at least one afterwards, the place where
    // EscreveLinha puts the next product.
    SgDados->setRowCount(1);
    SgDados->setMinimumHeight(120);
    auto* lista = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout());
    lista->addLayout(entradas);
    lista->addWidget(SgDados);

    // Consult page.
    TbsConsulta = new QWidget;
    TbsConsulta->setObjectName(QStringLiteral("TbsConsulta"));
    PgCtrolMdCadastro->insertTab(1, TbsConsulta, QStringLiteral("Consu&lta Promoção"));
    auto* lc = new QVBoxLayout(TbsConsulta);
    auto* topo = new QHBoxLayout;
    RgFiltro = new TGrupoOpcoes(QStringLiteral("RgFiltro"), QStringLiteral("Pesquisar por"),
                                {QStringLiteral("Promoções agendadas (não ativas)"), QStringLiteral("Promoções ativas")},
                                TbsConsulta, Qt::Vertical);
    // Index 0 means scheduled promotions and index 1 active ones. ListaPromocoes, the double
    // click, the two menu actions and the grid's keys all decide by this index, so the order of
    // the options cannot change alone.
    RgFiltro->setItemIndex(0);
    topo->addWidget(RgFiltro);
    auto* periodo = new QGroupBox(TbsConsulta);
    auto* lp = new QHBoxLayout(periodo);
    CBxFiltroPeriodo = new QCheckBox(QStringLiteral("Filtrar por Período:"), periodo);
    CBxFiltroPeriodo->setObjectName(QStringLiteral("CBxFiltroPeriodo"));
    DtpDe = CampoDataTela(periodo, "DtpDe");
    DtpAte = CampoDataTela(periodo, "DtpAte");
    // The dates are closed until CBxFiltroPeriodo is ticked, in step with the filter, which starts
    // unticked.
    DtpDe->setEnabled(false);
    DtpAte->setEnabled(false);
    lp->addWidget(CBxFiltroPeriodo);
    lp->addWidget(RotuloCampo(periodo, "LblDe", QStringLiteral("De"), DtpDe));
    lp->addWidget(DtpDe);
    lp->addWidget(RotuloCampo(periodo, "LblAte", QStringLiteral("à"), DtpAte));
    lp->addWidget(DtpAte);
    topo->addWidget(periodo);
    RgFiltroProduto = new TGrupoOpcoes(QStringLiteral("RgFiltroProduto"), QStringLiteral("Filtrar Produto por:"),
                                       {QStringLiteral("Código"), QStringLiteral("Descrição")}, TbsConsulta);
    RgFiltroProduto->setItemIndex(0);
    EdtFiltro = new QLineEdit(TbsConsulta);
    EdtFiltro->setObjectName(QStringLiteral("EdtFiltro"));
    EdtFiltro->setMinimumWidth(160);
    // The search starts by code, so the box takes digits. The handler of RgFiltroProduto changes
    // the key filter when the description is chosen.
    AplicaFiltro(EdtFiltro, Filtro::SoDigito);
    topo->addWidget(RgFiltroProduto);
    topo->addWidget(EdtFiltro, 1);
    lc->addLayout(topo);
    SgPromocao = grade(TbsConsulta, "SgPromocao",
                       {QStringLiteral("Cod."), QStringLiteral("Descrição"), QStringLiteral("Varejo"), QStringLiteral("Atacado"),
                        QStringLiteral("Início"), QStringLiteral("Fim")});
    SgPromocao->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SgPromocao->setToolTip(QStringLiteral("Dê dois cliques para lançar / retirar um produto da promoção"));
    // With this policy Qt shows the grid's own actions as its context menu. Both actions are
    // offered whichever list is shown, so their handlers check RgFiltro before they act.
    SgPromocao->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* ativar = new QAction(QStringLiteral("Ativar promoções selecionadas"), SgPromocao);
    ativar->setObjectName(QStringLiteral("AtivarPromocoes1"));
    auto* desativar = new QAction(QStringLiteral("Desativar promoções selecionadas"), SgPromocao);
    desativar->setObjectName(QStringLiteral("DesativarPromocoes1"));
    SgPromocao->addAction(ativar);
    SgPromocao->addAction(desativar);
    lc->addWidget(SgPromocao, 1);
    LblListadosPromocao = new QLabel(QStringLiteral("Listados--> "), TbsConsulta);
    LblListadosPromocao->setObjectName(QStringLiteral("LblListadosPromocao"));
    lc->addWidget(LblListadosPromocao);

    // Print page.
    auto* li = new QVBoxLayout(TBSheetMdCdRelatorio);
    li->addWidget(RotuloTela(QStringLiteral("Relatório de produtos com promoção agendada"), TBSheetMdCdRelatorio, true));
    auto* datas = new QHBoxLayout;
    DtInicio = CampoDataTela(TBSheetMdCdRelatorio, "DtInicio");
    DtFim = CampoDataTela(TBSheetMdCdRelatorio, "DtFim");
    datas->addWidget(DtInicio);
    datas->addWidget(RotuloTela(QStringLiteral("a"), TBSheetMdCdRelatorio));
    datas->addWidget(DtFim);
    datas->addStretch();
    li->addLayout(datas);
    RgPromocao = new TGrupoOpcoes(QStringLiteral("RgPromocao"), QStringLiteral("Pesquisar por"),
                                  {QStringLiteral("Data de início das promoções"), QStringLiteral("Data de fim das promoções")},
                                  TBSheetMdCdRelatorio);
    RgPromocao->setItemIndex(0);
    RgPromo = new TGrupoOpcoes(QStringLiteral("RgPromo"), QStringLiteral("Pesquisar por"),
                               {QStringLiteral("Todas Promoções"), QStringLiteral("Promoções agendadas (não ativas)"),
                                QStringLiteral("Promoções ativas")},
                               TBSheetMdCdRelatorio);
    RgPromo->setItemIndex(0);
    CbxExportarExcel = new QCheckBox(QStringLiteral("Exportar relatório para excel"), TBSheetMdCdRelatorio);
    CbxExportarExcel->setObjectName(QStringLiteral("CbxExportarExcel"));
    li->addWidget(RgPromocao);
    li->addWidget(RgPromo);
    li->addWidget(CbxExportarExcel);
    li->addStretch();

    BtnMdLancar = new QPushButton(QStringLiteral("At&ualizar"), PnlMoBotoes);
    BtnMdLancar->setObjectName(QStringLiteral("BtnMdLancar"));
    BtnMdLancar->setToolTip(QStringLiteral("Atualizar a lista de produtos"));
    // Atualizar stays off until the user chooses another list or changes the period on the consult
    // page, where the handlers enable it.
    BtnMdLancar->setEnabled(false);
    if (auto* lb = qobject_cast<QBoxLayout*>(PnlMoBotoes->layout()))
        lb->insertWidget(lb->count() - 1, BtnMdLancar);

    // The suggested period runs from tomorrow to the day after: opened on the 10th, the boxes show
    // the 11th and the 12th. The other four dates start at today. These defaults use the
    // workstation's clock, while AdicionaNaGrade checks the end date against the server's.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje.addDays(1));
    DtFinal->setDate(hoje.addDays(2));
    for (QDateEdit* d : {DtpDe, DtpAte, DtInicio, DtFim})
        d->setDate(hoje);
    HabilitaEntradas(false);

    // The filter sees these boxes lose the focus, which is when eventFilter works out the discount
    // from the price or the price from the discount. DtFinal is watched for Enter and SgPromocao
    // for its keys.
    for (QLineEdit* e : {EdtDescVarejo, EdtPromVarejo, EdtDescAtacado, EdtPromAtacado})
        e->installEventFilter(this);
    DtFinal->installEventFilter(this);
    SgPromocao->installEventFilter(this);

    // The subgroups are filled for the new group before the products are listed. In the other
    // order the query would still filter by a subgroup of the group chosen before. The signal
    // activated comes from a choice by the user, so filling the boxes in code does not start this.
    connect(CbxGrupo, &QComboBox::activated, this, zv::guardado(this, [this] {
        TListaCodigos::de(CbxSubGrupo)->preencheRegistros(TDAOLojaConsultas::getSubgrupos(codigoCombo(CbxGrupo)),
                                                          TListaCodigos::OfereceTodos::Escolhido);
        ListaProdutosPromocao();
    }));
    connect(CbxSubGrupo, &QComboBox::activated, this, zv::guardado(this, [this] { ListaProdutosPromocao(); }));
    connect(CbxFornecedor, &QComboBox::activated, this, zv::guardado(this, [this] { ListaProdutosPromocao(); }));
    // The supplier is typed in upper case; on leaving the box or on Enter a name of no supplier
    // turns into "<<TODOS>>", and the list follows the supplier the box shows.
    TListaCodigos* fornecedores = TListaCodigos::de(CbxFornecedor);
    fornecedores->digitacaoMaiuscula();
    // Shared by leaving the box and by Enter. The supplier shown is compared with the one
    // MontaConsulta last used, so Enter followed by leaving the box lists the products once, and
    // passing through the box without a change lists nothing.
    const auto assentaFornecedor = zv::guardado(this, [this] {
        TListaCodigos::de(CbxFornecedor)->normaliza();
        if (codigoCombo(CbxFornecedor) != m_fornecedorListado)
            ListaProdutosPromocao();
    });
    connect(fornecedores, &TListaCodigos::saiu, this, assentaFornecedor);
    connect(CbxFornecedor->lineEdit(), &QLineEdit::returnPressed, this, assentaFornecedor);
    connect(ChkAtivos, &QCheckBox::clicked, this, zv::guardado(this, [this] { ListaProdutosPromocao(); }));
    // A click on the row that is already current changes no row, so currentRowChanged stays
    // silent. This connection fills the prices again in that case.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { MostraPrecosAtuais(); });
    // The record buttons and the arrow keys show the prices of the row that becomes current, also
    // while a promotion is being entered.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { MostraPrecosAtuais(); });
    // While a promotion can be saved, a double click takes the user straight to the retail
    // discount. While browsing, the box is disabled and the click just shows the prices.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        MostraPrecosAtuais();
        if (BtnMdSalvar->isEnabled())
            EdtDescVarejo->setFocus();
    });
    connect(SgDados, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int l, int) { RemoveLinhaAgendamento(l); }));
    connect(RgFiltro, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] {
        ListaPromocoes();
        BtnMdLancar->setEnabled(true);
    }));
    connect(CBxFiltroPeriodo, &QCheckBox::clicked, this, zv::guardado(this, [this](bool marcado) {
        DtpDe->setEnabled(marcado);
        DtpAte->setEnabled(marcado);
        ListaPromocoes();
    }));
    // Each date captures itself as d so that the focus returns to the one just changed. When the
    // start falls after the end, the list and the button stay as they were; equal dates are
    // accepted as a period of one day.
    for (QDateEdit* d : {DtpDe, DtpAte})
        connect(d, &QDateEdit::dateChanged, this, zv::guardado(this, [this, d] {
            if (DtpDe->date() > DtpAte->date()) {
                zv::mensagens().avisa(QStringLiteral("A data inicial do período não pode ser maior que a data final!"));
                d->setFocus();
                return;
            }
            ListaPromocoes();
            BtnMdLancar->setEnabled(true);
        }));
    // A code search starts from an empty box and a description search from "%". Where setText
    // changes the text, textChanged already lists the promotions; the call at the end covers a box
    // that held "%" before, for which Qt emits no signal.
    connect(RgFiltroProduto, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) {
        AplicaFiltro(EdtFiltro, i == 0 ? Filtro::SoDigito : Filtro::BloqueiaBarra);
        EdtFiltro->setText(i == 0 ? QString() : QStringLiteral("%"));
        EdtFiltro->setFocus();
        if (!EdtFiltro->text().trimmed().isEmpty())
            ListaPromocoes();
    }));
    connect(EdtFiltro, &QLineEdit::textChanged, this, zv::guardado(this, [this] { ListaPromocoes(); }));
    // A double click moves the promotion to the other state: from the scheduled list it is
    // activated, from the active list it is deactivated. The free row at the bottom has no code
    // and is ignored.
    connect(SgPromocao, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int linha, int) {
        if (textoCelula(SgPromocao, linha, PrCodigo).isEmpty())
            return;
        if (RgFiltro->ItemIndex() == 0)
            AtivaPromocoes();
        else
            DesativaPromocoes();
    }));
    // Activating makes sense for the scheduled list alone, index 0, and the action below for the
    // active list, index 1. With the other list on screen the action does nothing, not even ask.
    connect(ativar, &QAction::triggered, this, zv::guardado(this, [this] {
        if (RgFiltro->ItemIndex() == 0)
            AtivaPromocoes();
    }));
    connect(desativar, &QAction::triggered, this, zv::guardado(this, [this] {
        if (RgFiltro->ItemIndex() == 1)
            DesativaPromocoes();
    }));
    // The update runs first with the server's date, so the list read after it shows the result. A
    // failure in the update skips the listing.
    connect(BtnMdLancar, &QPushButton::clicked, this, zv::guardado(this, [this] {
        AtualizaPromocoes(zv::db::Relogio::agoraServidor(db()).date());
        ListaPromocoes();
    }));
    // Opening: browsing on the scheduling page, where Novo starts the entry of promotions.
    TrataBotoesPadrao(this, Padrao);
    // Comes after TrataBotoesPadrao, which sets the buttons for the state: promotions are entered
    // on this page by Novo, and Alterar belongs to the consult page.
    BtnMdAlterar->setEnabled(false);
    cria();
    CarregaCombos();
    ListaProdutosPromocao();
}

// The flag makes ListaProdutosPromocao return at once while the boxes are being filled, when their
// choices are not yet the ones to filter by. Subgroups are not loaded here: they depend on a group
// and are filled when one is chosen.
void TFrmCdDesconto::CarregaCombos()
{
    m_carregando = true;
    TListaCodigos::de(CbxGrupo)->preencheRegistros(TDAOLojaConsultas::getGrupos(), TListaCodigos::OfereceTodos::Escolhido);
    TListaCodigos::de(CbxFornecedor)->preencheRegistros(TDAOLojaConsultas::getFornecedores(true, false),
                                                        TListaCodigos::OfereceTodos::Escolhido);
    m_carregando = false;
}

// Built anew for each write, so the connection, the logged-in user and the execution date are
// those of the moment of writing rather than of the form's opening.
GravacaoPromocoes TFrmCdDesconto::gravacao() const
{
    GravacaoPromocoes g;
    g.db = db();
    g.cdUsuario = EstadoLogin().codigoUsuario();
    g.dataExecucao = zv::db::Relogio::dataExecucao();
    return g;
}

// Turns the state of the screen into the filter of the product query. The box position is limited
// to 0 to 4 before the cast, so -1 (nothing chosen) searches by code and a number above 4 uses the
// last mode. Group, subgroup and supplier go in as -1 when they do not filter.
void TFrmCdDesconto::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    FiltroProdutosPromocao f;
    f.somenteAtivos = ChkAtivos->isChecked();
    f.modo = static_cast<ModoBuscaPromocao>(std::clamp(campoFiltro, 0, 4));
    f.texto = texto;
    f.cdGrupo = codigoCombo(CbxGrupo);
    f.cdSubGrupo = codigoCombo(CbxSubGrupo);
    f.cdFornecedor = codigoCombo(CbxFornecedor);
    // Remembers the supplier this listing was made for. The supplier box compares against it to
    // decide whether a new listing is needed.
    m_fornecedorListado = f.cdFornecedor;
    consultaProdutosPromocao(f).preparaEm(consulta);
}

// Every filter of the page ends here. Hiding columns and colouring titles follow the query on each
// listing, and the price boxes are filled last from the row the list then stands on. With an empty
// result they keep what they showed.
void TFrmCdDesconto::ListaProdutosPromocao()
{
    if (m_carregando)
        return;
    AtualizaConsulta();
    DBGrid1->setColumnHidden(1, true);  // bar code
    DBGrid1->setColumnHidden(14, true); // weight
    // The two promotional prices stand out in red.
    for (int c : {5, 7})
        ADOQryConsulta->setHeaderData(c, Qt::Horizontal, QColor(Qt::red), Qt::ForegroundRole);
    LblListados->setText(QStringLiteral("Listados--> %1").arg(ADOQryConsulta->rowCount()));
    // The price boxes show the prices of the product the list stands on, the ones a discount is
    // worked out from: its promotional prices there (0 without a promotion) would schedule the
    // product at a price of 0.
    if (temRegistroAtual()) {
        const QSqlRecord r = registroAtual();
        mostraNumero(EdtPrecoVarejo, r.value(QStringLiteral("Preco")).toDouble());
        mostraNumero(EdtPrecoAtacado, r.value(QStringLiteral("PrecoAT")).toDouble());
    }
}

// Formats the four price columns after the base form has prepared the cell, since the text set
// here replaces the one it put in. The columns are recognised by field name, regardless of case,
// so their position in the query does not matter.
void TFrmCdDesconto::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    TFrmMdCadastro::DBGrid1DrawColumnCell(opcao, indice);
    static const QStringList precos = {QStringLiteral("Preco"), QStringLiteral("Valor"), QStringLiteral("PrecoAT"), QStringLiteral("ValorAT")};
    if (!precos.contains(ADOQryConsulta->record().fieldName(indice.column()), Qt::CaseInsensitive))
        return;
    // 1 to 4 price decimals; any other setting shows 2 here (the store's setting stays).
    const int configuradas = zv::casas::preco();
    const int casas = configuradas <= 4 ? configuradas : 2;
    const QVariant valor = indice.data();
    // A NULL price stays blank and is thereby told apart from a stored price of 0.
    opcao.text = valor.isNull() ? QString() : FormataDecimais(casas, valor.toDouble());
}

void TFrmCdDesconto::Help1Click() { AbreAjuda(47); }

void TFrmCdDesconto::EdtConsultaChange() { ListaProdutosPromocao(); }

// The text is cleared before the mode changes, so what was typed for one mode, such as a code, is
// not searched in another, such as the description.
void TFrmCdDesconto::CmbConsultaClick()
{
    edtConsulta->clear();
    TFrmMdCadastro::CmbConsultaClick();
}

// Shows the current row's prices as the base for a new discount. The typed values are reset
// because they belonged to the row left behind: 20 % on 10,00 gave 8,00, which would be wrong
// beside a product of 5,00. With ChkLancarTodos ticked the discounts are meant for the whole list
// and stay.
void TFrmCdDesconto::MostraPrecosAtuais()
{
    if (!temRegistroAtual())
        return;
    mostraNumero(EdtPrecoVarejo, valorAtual(QStringLiteral("Preco")).toDouble());
    mostraNumero(EdtPrecoAtacado, valorAtual(QStringLiteral("PrecoAT")).toDouble());
    if (!ChkLancarTodos->isChecked())
        for (QLineEdit* e : {EdtDescVarejo, EdtPromVarejo, EdtDescAtacado, EdtPromAtacado})
            e->setText(QStringLiteral("0,00"));
}

// Opens or closes the boxes for typing a promotion. Closing also ends the typing in SgPromocao,
// but opening does not start it: BtnMdAlterarClick does that, and just on the consult page.
void TFrmCdDesconto::HabilitaEntradas(bool habilita)
{
    if (!habilita)
        SgPromocao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QWidget* w : {static_cast<QWidget*>(EdtDescVarejo), static_cast<QWidget*>(EdtPromVarejo),
                       static_cast<QWidget*>(EdtDescAtacado), static_cast<QWidget*>(EdtPromAtacado),
                       static_cast<QWidget*>(DtInicial), static_cast<QWidget*>(DtFinal)})
        w->setEnabled(habilita);
}

// Works out the promotional price from the discount: 10 % on 50,00 gives 50 - 10 * 50 / 100 =
// 45,00. A negative discount counts as 0, which leaves the full price. A discount above 100 is not
// limited here: 120 % gives -10,00, which LancaProduto turns down.
void TFrmCdDesconto::SaidaDesconto(bool atacado)
{
    QLineEdit* desc = atacado ? EdtDescAtacado : EdtDescVarejo;
    QLineEdit* prom = atacado ? EdtPromAtacado : EdtPromVarejo;
    const double p = numeroDoCampo(atacado ? EdtPrecoAtacado : EdtPrecoVarejo);
    double d = numeroDoCampo(desc);
    if (d < 0)
        d = 0;
    mostraNumero(desc, d);
    mostraNumero(prom, p - d * p / 100);
}

// The reverse of SaidaDesconto: 40,00 on a price of 50,00 gives (1 - 40 / 50) * 100 = 20 %. The
// promotional price must be above 0 and at most the current price; an equal one passes with a
// discount of 0. A refused price sends the user to the discount box and returns false, an accepted
// retail price moves on to the wholesale discount.
bool TFrmCdDesconto::SaidaPromocional(bool atacado)
{
    QLineEdit* desc = atacado ? EdtDescAtacado : EdtDescVarejo;
    QLineEdit* prom = atacado ? EdtPromAtacado : EdtPromVarejo;
    const double p = numeroDoCampo(atacado ? EdtPrecoAtacado : EdtPrecoVarejo);
    const double q = numeroDoCampo(prom);
    if (q > p || q <= 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               atacado ? QStringLiteral("Preço para promoção de atacado igual a zero ou maior que o preço de venda!")
                                       : QStringLiteral("Preço para promoção de varejo igual a zero ou maior que o preço de venda!"));
        desc->setFocus();
        return false;
    }
    mostraNumero(prom, q);
    mostraNumero(desc, p > 0 ? (1 - q / p) * 100 : 0);
    if (!atacado)
        EdtDescAtacado->setFocus();
    return true;
}

// Adds a product to the first free row of SgDados. Discounts, promotional prices and dates are
// taken from the boxes and not from the arguments, so the caller must have filled them for this
// very product. In the starting grid of one row, row 0 is filled and the grid grows to two.
void TFrmCdDesconto::EscreveLinha(int cdProduto, const QString& descricao, const QString& referencia)
{
    int linha = 0;
    while (linha < SgDados->rowCount() && !textoCelula(SgDados, linha, AgCodigo).isEmpty())
        ++linha;
    if (linha >= SgDados->rowCount() - 1)
        SgDados->setRowCount(linha + 2); // one empty row stays after the last filled one
    // The values stand in the order of ColAgenda, nine for the nine columns. They are kept as
    // text, and linhas() turns prices and dates back into values when saving.
    const QString celulas[] = {QString::number(cdProduto), descricao, EdtDescVarejo->text(), EdtPromVarejo->text(),
                               EdtDescAtacado->text(), EdtPromAtacado->text(), referencia,
                               DtInicial->date().toString(QStringLiteral("dd/MM/yyyy")),
                               DtFinal->date().toString(QStringLiteral("dd/MM/yyyy"))};
    for (int c = 0; c < 9; ++c)
        SgDados->setItem(linha, c, new QTableWidgetItem(celulas[c]));
    // The promotion row as it stands when the product joins the grid: the save refuses it when
    // another station changes it meanwhile.
    m_listadasAgenda.insert(cdProduto, promocaoListada(db(), cdProduto, descricao));
}

// The gate before anything enters the grid, reached by Enter on the end date. The period must be
// in order, must not have ended yet, and at least one of the two discounts must differ from 0. A
// start in the past is accepted: on the 10th, the 5th to the 12th passes, while the 5th to the 9th
// is refused.
void TFrmCdDesconto::AdicionaNaGrade()
{
    if (DtInicial->date() > DtFinal->date()) {
        zv::mensagens().avisa(QStringLiteral("Atenção! A data final é menor que a data inicial."));
        DtInicial->setFocus();
        return;
    }
    // Today is the server's date, so a workstation with a wrong clock does not decide which
    // periods are over. An end date of today is still accepted.
    if (DtFinal->date() < zv::db::Relogio::agoraServidor(db()).date()) {
        zv::mensagens().avisa(QStringLiteral("A data do fim da promoção não pode ser anterior à data de hoje!"));
        DtInicial->setFocus();
        return;
    }
    // One discount is enough: retail 0 with wholesale 10 goes through, and just both at 0 are
    // refused.
    if (numeroDoCampo(EdtDescVarejo) == 0 && numeroDoCampo(EdtDescAtacado) == 0) {
        zv::mensagens().avisa(QStringLiteral("Por favor, informe o valor do desconto desta promoção!"));
        EdtDescVarejo->setFocus();
        return;
    }
    if (ChkLancarTodos->isChecked())
        LancaProdutosListados();
    else
        LancaProduto();
}

// Enters the current product. A product that already has a stored promotion needs a confirmation;
// declining it runs the full Cancelar, which ends the entry and empties SgDados with the products
// entered before. A product already in the grid is refused and the boxes keep their values.
void TFrmCdDesconto::LancaProduto()
{
    if (!temRegistroAtual())
        return;
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    if (produtoTemPromocao(db(), codigo)
        && !zv::mensagens().perguntaPadrao(
            QStringLiteral("Já existe uma promoção cadastrada para este produto, deseja substituir a promoção atual?"),
            zv::Mensagens::Botao::Nao)) {
        BtnMdCancelarClick();
        return;
    }
    const auto zera = [this] {
        for (QLineEdit* e : {EdtDescVarejo, EdtPromVarejo, EdtDescAtacado, EdtPromAtacado})
            e->setText(QStringLiteral("0,00"));
    };
    // A negative promotional price comes from a discount above 100 %. The entry is dropped without
    // a message, the boxes go back to zero and the search starts anew.
    if (numeroDoCampo(EdtPromVarejo) < 0 || numeroDoCampo(EdtPromAtacado) < 0) {
        zera();
        edtConsulta->clear();
        edtConsulta->setFocus();
        return;
    }
    for (int l = 0; l < SgDados->rowCount(); ++l)
        if (textoCelula(SgDados, l, AgCodigo) == QString::number(codigo)) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Este produto já foi lançado!"), QStringLiteral("Atenção"));
            return;
        }
    EscreveLinha(codigo, valorAtual(QStringLiteral("Descrição")).toString(), valorAtual(QStringLiteral("Referência")).toString());
    // The boxes are cleared after EscreveLinha has read them; the other way round the row would be
    // written with zeros.
    zera();
    edtConsulta->setFocus();
}

// Enters each listed product with the same two discounts, which are read once before the loop. The
// boxes carry the values, because EscreveLinha reads them from there: each product's prices are
// put in, the row is written and the promotional boxes are reset. With a retail discount of 10 %,
// prices of 20,00 and 50,00 become 18,00 and 45,00.
void TFrmCdDesconto::LancaProdutosListados()
{
    EdtPromVarejo->setText(QStringLiteral("0,00"));
    EdtPromAtacado->setText(QStringLiteral("0,00"));
    const double dv = numeroDoCampo(EdtDescVarejo);
    const double da = numeroDoCampo(EdtDescAtacado);
    for (int i = 0; i < ADOQryConsulta->rowCount(); ++i) {
        const QSqlRecord r = ADOQryConsulta->record(i);
        const double pv = r.value(QStringLiteral("Preco")).toDouble();
        const double pa = r.value(QStringLiteral("PrecoAT")).toDouble();
        mostraNumero(EdtPrecoVarejo, pv);
        mostraNumero(EdtPrecoAtacado, pa);
        mostraNumero(EdtPromVarejo, pv - pv * dv / 100);
        mostraNumero(EdtPromAtacado, pa - pa * da / 100);
        mostraNumero(EdtDescAtacado, da);
        EscreveLinha(r.value(0).toInt(), r.value(QStringLiteral("Descrição")).toString(), r.value(QStringLiteral("Referência")).toString());
        EdtPromVarejo->setText(QStringLiteral("0,00"));
        EdtPromAtacado->setText(QStringLiteral("0,00"));
    }
}

// Asks before removing. If the grid loses its last row, one empty row is put back, as an empty
// grid has no place to show the next entry.
void TFrmCdDesconto::RemoveLinhaAgendamento(int linha)
{
    if (zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?")) && linha >= 0) {
        SgDados->removeRow(linha);
        if (SgDados->rowCount() == 0)
            SgDados->setRowCount(1);
    }
    edtConsulta->setFocus();
}

// Reads the filled rows of either grid for saving, the caller naming the price and date columns.
// Reading stops at the first row without a code, so filled rows must follow each other from the
// top: EscreveLinha takes the first free row and removing a row closes the gap. Prices are rounded
// to two decimals; a text that is no price stops the whole reading, so no partial list is
// returned.
QList<LinhaPromocao> TFrmCdDesconto::linhas(QTableWidget* g, int colVarejo, int colAtacado, int colInicio, int colFim) const
{
    QList<LinhaPromocao> r;
    for (int l = 0; l < g->rowCount(); ++l) {
        const QString codigo = textoCelula(g, l, 0);
        if (codigo.isEmpty())
            break;
        r.append({codigo.toInt(), zv::Currency::arredondaCasas(precoCelula(g, l, colVarejo), 2).paraDouble(),
                  zv::Currency::arredondaCasas(precoCelula(g, l, colAtacado), 2).paraDouble(), dataCelula(g, l, colInicio),
                  dataCelula(g, l, colFim)});
    }
    return r;
}

// clearContents keeps the column titles. The copies of the promotion rows are dropped with the
// grid, so none outlives the entry it was taken for.
void TFrmCdDesconto::LimpaGradeAgendamento()
{
    SgDados->clearContents();
    SgDados->setRowCount(1);
    m_listadasAgenda.clear();
}

// Leaves the titles and one empty row. The copies in m_listadasConsulta are not touched here;
// ListaPromocoes clears them just before it fills both again.
void TFrmCdDesconto::LimpaGradePromocoes()
{
    SgPromocao->clearContents();
    SgPromocao->setRowCount(1);
}

// Reads the promotions of the chosen state, period and product text, and renews the grid and the
// copies together. Writes compare against these copies, so a listing must follow each write;
// otherwise the next change would be compared with values that are out of date.
void TFrmCdDesconto::ListaPromocoes()
{
    FiltroPromocoes f;
    f.ativas = RgFiltro->ItemIndex() == 1;
    f.periodo = CBxFiltroPeriodo->isChecked();
    f.inicio = DtpDe->date();
    f.fim = DtpAte->date();
    f.hoje = zv::db::Relogio::agoraServidor(db()).date();
    f.porCodigo = RgFiltroProduto->ItemIndex() == 0;
    f.texto = EdtFiltro->text();
    auto q = consultaPromocoes(f).cria(db());
    // The query runs before the old rows are cleared, so a failure here leaves the previous list
    // and its copies in place.
    q->executa();
    LimpaGradePromocoes();
    m_listadasConsulta.clear();
    int n = 0;
    while (q->proxima()) {
        // Each row as listed: its change, start and end refuse it when another station changed it.
        m_listadasConsulta.insert(q->valor(0).toInt(),
                                  {q->valor(QStringLiteral("Descrição")).toString(),
                                   {{QStringLiteral("vlPreco"), q->valor(QStringLiteral("Valor"))},
                                    {QStringLiteral("vlAtacado"), q->valor(QStringLiteral("vlAtacado"))},
                                    {QStringLiteral("dtInicio"), q->valor(QStringLiteral("Inicio"))},
                                    {QStringLiteral("dtFim"), q->valor(QStringLiteral("Fim"))},
                                    {QStringLiteral("dsPromocao"), q->valor(QStringLiteral("dsPromocao"))}}});
        // With n counted from 0, n + 2 leaves one empty row under the row being filled: three
        // promotions end with four rows. That empty row is where linhas() stops. An empty result
        // keeps the single row from LimpaGradePromocoes.
        SgPromocao->setRowCount(n + 2);
        // The grid shows two decimals and plain dates, while the copy above keeps the values as
        // the query gave them, so the later comparison does not depend on the display format.
        const QString celulas[] = {q->valor(0).toString(), q->valor(QStringLiteral("Descrição")).toString(),
                                   doisDecimais(q->valor(QStringLiteral("Valor")).toDouble()),
                                   doisDecimais(q->valor(QStringLiteral("vlAtacado")).toDouble()),
                                   zv::db::momentoDe(q->valor(QStringLiteral("Inicio"))).date().toString(QStringLiteral("dd/MM/yyyy")),
                                   zv::db::momentoDe(q->valor(QStringLiteral("Fim"))).date().toString(QStringLiteral("dd/MM/yyyy"))};
        for (int c = 0; c < 6; ++c)
            SgPromocao->setItem(n, c, new QTableWidgetItem(celulas[c]));
        ++n;
    }
    LblListadosPromocao->setText(QStringLiteral("Listados--> %1").arg(n));
}

// Gathers the codes of the selected rows, leaving out the free row at the bottom: rows 2 to 4 with
// row 4 empty give two codes. Without a usable selection the current row counts, so keyboard and
// double click work on a single product. The result is empty when there is no such row either.
QList<int> TFrmCdDesconto::codigosSelecionados() const
{
    QList<int> r;
    for (const QTableWidgetSelectionRange& s : SgPromocao->selectedRanges())
        for (int l = s.topRow(); l <= s.bottomRow(); ++l)
            if (!textoCelula(SgPromocao, l, PrCodigo).isEmpty())
                r << textoCelula(SgPromocao, l, PrCodigo).toInt();
    if (r.isEmpty() && SgPromocao->currentRow() >= 0 && !textoCelula(SgPromocao, SgPromocao->currentRow(), PrCodigo).isEmpty())
        r << textoCelula(SgPromocao, SgPromocao->currentRow(), PrCodigo).toInt();
    return r;
}

// Activates the selected promotions as of the server's date. A count of 0 is no failure and gets
// its own message. CopiaVencida is caught first because its text tells the user what changed;
// other errors show the general message. The list is read again after success and failure alike,
// which also renews the copies for another attempt.
void TFrmCdDesconto::AtivaPromocoes()
{
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja lançar o produto selecionado da promoção?")))
        return;
    try {
        const int n = gravacao().ativa(codigosSelecionados(), m_listadasConsulta, zv::db::Relogio::agoraServidor(db()).date());
        if (n > 0)
            zv::mensagens().informa(QStringLiteral("Promoção ativada com sucesso!"));
        else
            zv::mensagens().avisa(QStringLiteral("Nenhuma promoção foi ativada: as selecionadas já estão ativas."));
    } catch (const zv::db::CopiaVencida& e) {
        zv::mensagens().avisa(QStringLiteral("Não foi possível agendar a(s) promoção(ões)!\n") + zv::mensagemDe(e));
    } catch (const std::exception& e) {
        zv::mensagens().avisa(QStringLiteral("Não foi possível agendar a(s) promoção(ões)!"));
    }
    ListaPromocoes();
}

// The counterpart of AtivaPromocoes, with the same handling of the count, the errors and the new
// listing. Declining the question leaves list and selection untouched.
void TFrmCdDesconto::DesativaPromocoes()
{
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja retirar o(s) produto(s) selecionado(s) da promoção?")))
        return;
    try {
        const int n = gravacao().desativa(codigosSelecionados(), m_listadasConsulta);
        if (n > 0)
            zv::mensagens().informa(QStringLiteral("Promoção desativada com sucesso!"));
        else
            zv::mensagens().avisa(QStringLiteral("Nenhuma promoção foi desativada: só se retira uma promoção ativa com "
                                                 "preço de varejo."));
    } catch (const zv::db::CopiaVencida& e) {
        zv::mensagens().avisa(QStringLiteral("Não foi possível desativar a(s) promoção(ões)!\n") + zv::mensagemDe(e));
    } catch (const std::exception& e) {
        zv::mensagens().avisa(QStringLiteral("Não foi possível desativar a(s) promoção(ões)!"));
    }
    ListaPromocoes();
}

// Starts the entry of promotions: buttons, Status and boxes change together, and Cancelar or
// Salvar takes all three back.
void TFrmCdDesconto::BtnMdNovoClick()
{
    TrataBotoesPadrao(this, Novo);
    Status = Novo;
    HabilitaEntradas(true);
}

// In the consult grid typing or the edit key opens a cell. The double click is left out on purpose
// as a trigger, since there it activates or deactivates the promotion.
void TFrmCdDesconto::BtnMdAlterarClick()
{
    TrataBotoesPadrao(this, Alterar);
    Status = Alterar;
    HabilitaEntradas(true);
    // On the consult page the listed prices and dates are typed over in the grid.
    if (PgCtrolMdCadastro->currentWidget() == TbsConsulta)
        SgPromocao->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

// Saves what the current page holds: the scheduling grid as new promotions, or the consult grid as
// changes to stored ones. Both branches record whether the write succeeded and reset the screen
// after the try block, so an error while resetting is not reported as a failed save. After a
// failure both run Cancelar, which discards what was typed.
void TFrmCdDesconto::BtnMdSalvarClick()
{
    if (!editando())
        return;
    const bool consulta = PgCtrolMdCadastro->currentWidget() == TbsConsulta;
    if (!consulta) {
        const QList<LinhaPromocao> agenda = linhas(SgDados, AgPromVarejo, AgPromAtacado, AgInicio, AgFim);
        if (agenda.isEmpty()) {
            zv::mensagens().informa(QStringLiteral("Não consta nenhum produto para ser agendado o desconto!"));
            edtConsulta->setFocus();
            return;
        }
        bool agendou = false;
        try {
            gravacao().agenda(agenda, m_listadasAgenda);
            // Set as soon as agenda() returns and before the message is shown, so trouble with the
            // message cannot make a finished write count as failed. The variable gravou below
            // works in the same way.
            agendou = true;
            zv::mensagens().informa(QStringLiteral("Promoção agendada com sucesso!"));
        } catch (const std::exception& e) {
            zv::mensagens().erro(QStringLiteral("Promoção não pode ser agendada!\n") + zv::mensagemDe(e));
        }
        if (agendou) {
            // Browsing again with the grid emptied; the period stays for the next products.
            TrataBotoesPadrao(this, Padrao);
            Status = Padrao;
            HabilitaEntradas(false);
            LimpaGradeAgendamento();
            BtnMdAlterar->setEnabled(false);
        } else {
            // Cancelar empties SgDados and sets the period to today, so after a failure the
            // products have to be entered again.
            BtnMdCancelarClick();
        }
        ListaProdutosPromocao();
        edtConsulta->clear();
        edtConsulta->setFocus();
        return;
    }
    bool gravou = false;
    try {
        // The whole grid is handed over, not just the rows typed over, together with the copies as
        // listed. The rows are read inside the try block: a cell that holds no price ends in the
        // error message before altera() is called.
        gravacao().altera(linhas(SgPromocao, PrVarejo, PrAtacado, PrInicio, PrFim), m_listadasConsulta);
        gravou = true;
        zv::mensagens().informa(QStringLiteral("Alteração realizada com sucesso!"));
    } catch (const std::exception& e) {
        zv::mensagens().erro(QStringLiteral("Alteração não pode ser realizada!\n") + zv::mensagemDe(e));
    }
    if (gravou) {
        TrataBotoesPadrao(this, Padrao);
        Status = Padrao;
        HabilitaEntradas(false);
        // Shows the stored values and renews the copies, so a second change is compared with what
        // this save left.
        ListaPromocoes();
    } else {
        // The edits typed over the grid are discarded as Cancelar does.
        BtnMdCancelarClick();
    }
    // The product list shows the promotional prices: it follows what the save left stored.
    ListaProdutosPromocao();
    // Comes last because the branches above set these buttons too. Entering the page again enables
    // Alterar.
    for (QPushButton* b : {BtnMdExcluir, BtnMdAlterar, BtnMdLancar})
        b->setEnabled(false);
    DtpDe->setFocus();
}

// Returns to browsing and discards the entries of the current page: the scheduling grid with its
// copies, or the rows shown on the consult page. Saving uses it after a failure, and LancaProduto
// when the user declines to replace a promotion.
void TFrmCdDesconto::BtnMdCancelarClick()
{
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    HabilitaEntradas(false);
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) {
        edtConsulta->clear();
        edtConsulta->setFocus();
        EdtDescVarejo->setText(QStringLiteral("0,00"));
        EdtPromVarejo->setText(QStringLiteral("0,00"));
        // After cancelling, both dates stand at today, unlike at the opening of the form, where
        // they suggest tomorrow and the day after.
        const QDate hoje = zv::db::Relogio::agoraEstacao().date();
        DtInicial->setDate(hoje);
        DtFinal->setDate(hoje);
        LimpaGradeAgendamento();
    } else {
        // The period goes back to today without listing again: the grid stays empty.
        const QSignalBlocker de(DtpDe), ate(DtpAte);
        LimpaGradePromocoes();
        DtpDe->setDate(zv::db::Relogio::agoraEstacao().date());
        DtpAte->setDate(zv::db::Relogio::agoraEstacao().date());
        DtpDe->setFocus();
    }
    // Set after TrataBotoesPadrao, which would otherwise decide. Alterar is offered on the consult
    // page, while the scheduling page begins with Novo.
    BtnMdAlterar->setEnabled(PgCtrolMdCadastro->currentWidget() == TbsConsulta);
}

// Each page starts in browsing state with the buttons that work on it. The scheduling page keeps
// Novo, the consult page replaces it with Alterar and reads its list afresh, and the print page
// leaves Imprimir on and turns off the rest named here. The pages are told apart by widget, so
// their order may change.
void TFrmCdDesconto::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta) {
        TrataBotoesPadrao(this, Padrao);
        Status = Padrao;
        BtnMdAlterar->setEnabled(false);
        BtnMdLancar->setEnabled(false);
        edtConsulta->setFocus();
    } else if (pagina == TbsConsulta) {
        TrataBotoesPadrao(this, Padrao);
        Status = Padrao;
        BtnMdNovo->setEnabled(false);
        BtnMdSalvar->setEnabled(false);
        // Alterar stays offered on this page: it is the only way to the page's save (the listed
        // prices and dates typed over).
        BtnMdAlterar->setEnabled(true);
        ListaPromocoes();
    } else {
        for (QPushButton* b : {BtnMdLancar, BtnMdNovo, BtnMdAlterar, BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo})
            b->setEnabled(false);
        BtnMdImprimir->setEnabled(true);
    }
}

// The list page is also where the promotions are typed in: the focus coming into it keeps the
// buttons of the state (Novo while browsing, Salvar and Cancelar while scheduling).
void TFrmCdDesconto::TBSheetMdCadastroConsultaEnter()
{
    BtnMdExcluir->setEnabled(false);
    if (!editando())
        BtnMdAlterar->setEnabled(false);
}

// The query runs once here just to learn whether there is a row, so an empty report is answered
// with a message. The report or spreadsheet then receives a second query prepared from the same
// choices. RgPromo selects all, scheduled or active promotions, and RgPromocao whether the period
// applies to their start or their end.
void TFrmCdDesconto::BtnMdImprimirClick()
{
    auto q = consultaRelatorioPromocoes(RgPromo->ItemIndex(), RgPromocao->ItemIndex() == 0, DtInicio->date(), DtFim->date()).cria(db());
    q->executa();
    if (!q->proxima()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Nenhuma promoção foi agendada nesse periodo!"),
                               QStringLiteral("Informação"));
        return;
    }
    const QString periodo = QStringLiteral("%1 e %2").arg(DtInicio->date().toString(QStringLiteral("dd/MM/yyyy")),
                                                         DtFim->date().toString(QStringLiteral("dd/MM/yyyy")));
    const ConsultaPreparada consulta =
        consultaRelatorioPromocoes(RgPromo->ItemIndex(), RgPromocao->ItemIndex() == 0, DtInicio->date(), DtFim->date());
    // Off while the report is made or shown, so a second click cannot start another one on top of
    // it.
    BtnMdImprimir->setEnabled(false);
    const auto reabilita = qScopeGuard([this] { BtnMdImprimir->setEnabled(true); }); // also after a failure
    if (CbxExportarExcel->isChecked()) {
        // A file of its own per export: the one of an earlier export may still be open in the
        // spreadsheet program.
        const QString nome = QStringLiteral("Promocoes_%1.xlsx")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz")));
        exportaPlanilha(consulta, QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(nome));
    } else {
        // The heading follows the same option as the query's date choice, so it names the date the
        // rows were really selected by.
        TFrmRelDescontos rel(consulta, (RgPromocao->ItemIndex() == 0 ? QStringLiteral("Início da promoção entre: ")
                                                                      : QStringLiteral("Fim da promoção entre: ")) + periodo);
        rel.Preview();
    }
}

// Handles the boxes and grids that need more than a signal: leaving a price or discount box, Enter
// on the end date, and the keys of the consult grid. Apart from Enter on DtFinal, which is used up
// here, events go on to the base form.
bool TFrmCdDesconto::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        zv::protege(this, [&] {
            // The promotional boxes are checked for being enabled because disabling a box that has
            // the focus also takes the focus from it. Without the check, Cancelar would bring up
            // the warning about a price of zero. A discount needs no check, as SaidaDesconto shows
            // no message.
            if (alvo == EdtDescVarejo)
                SaidaDesconto(false);
            else if (alvo == EdtDescAtacado)
                SaidaDesconto(true);
            else if (alvo == EdtPromVarejo && EdtPromVarejo->isEnabled())
                SaidaPromocional(false);
            else if (alvo == EdtPromAtacado && EdtPromAtacado->isEnabled())
                SaidaPromocional(true);
        });
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = zv::ehEnter(k);
        // Enter on the last box completes the entry and adds the product, or the whole list, to
        // the grid. Returning true keeps the key from being handled a second time.
        if (alvo == DtFinal && enter) {
            zv::guardado(this, [this] { AdicionaNaGrade(); })();
            return true;
        }
    } else if (e->type() == QEvent::KeyRelease && alvo == SgPromocao) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = zv::ehEnter(k);
        // Keys of the grid that save: the step every key runs. While the grid is being changed
        // (Alterar), the Enter that ends a cell's edit only confirms the cell.
        if (enter && editando())
            return TFrmMdCadastro::eventFilter(alvo, e);
        // Enter activates in the scheduled list, and Delete deactivates in the active one. With
        // the other list shown, each key just reads the promotions again and changes nothing.
        if (enter)
            zv::guardado(this, [this] { zv::porTecla([this] { RgFiltro->ItemIndex() == 0 ? AtivaPromocoes() : ListaPromocoes(); }); })();
        else if (k->key() == Qt::Key_Delete)
            zv::guardado(this, [this] { zv::porTecla([this] { RgFiltro->ItemIndex() == 1 ? DesativaPromocoes() : ListaPromocoes(); }); })();
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

} // namespace zv::precos

#include "moc_CdDesconto.cpp"
