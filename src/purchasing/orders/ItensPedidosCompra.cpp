/*
 * Lists the items of purchase orders by period, supplier, product, order number and arrival
 * status, and prints the same selection as a landscape report. filtro() gathers the screen's
 * fields and the sort order, and both the grid and the report build their query from it through
 * consultaItens. A change of supplier first rebuilds the product list, which empties the product
 * code, and only then runs the query. The sort order lives in m_ordem, set by the order group or
 * by a click on a column heading. Enter, the look-up key and focus changes in the code fields go
 * through eventFilter.
 */
#include "purchasing/orders/ItensPedidosCompra.h"
#include "platform/ui/Guarda.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/store/ListasFiltro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "platform/ui/FiltroTeclado.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace zv::rel;

namespace {
// The position of each option is cast to FiltroItens::Situacao in filtro(), so this order must
// stay that of the enum.
const QStringList Opcoes = {QStringLiteral("Produtos a chegar"), QStringLiteral("Produtos que chegaram totalmente"),
                            QStringLiteral("Produtos que chegaram parcialmente"), QStringLiteral("Produtos que não chegaram (nenhum)"),
                            QStringLiteral("Produtos que chegaram mais que o solicitado"), QStringLiteral("Todos")};
// Printed wording of the options above, entry by entry: linhaFiltros() picks the text with the
// same index as the option chosen on the screen.
const QStringList FiltrosImpressos = {QStringLiteral("Pedidos que possuem produtos a chegar"), QStringLiteral("Pedidos que chegaram todos os produtos"),
                                      QStringLiteral("Pedidos com produtos que chegaram parcialmente"),
                                      QStringLiteral("Pedidos que não chegou nenhum produto"),
                                      QStringLiteral("Pedidos com produtos que chegaram quantidade a mais do que a pedida"),
                                      QStringLiteral("Todos os pedidos do período selecionado")};
// Grid columns: the query's column and the heading.
const QList<QPair<QString, QString>> Colunas = {
    {QStringLiteral("Pedido"), QStringLiteral("Pedido")},          {QStringLiteral("Codigo"), QStringLiteral("Codigo")},
    {QStringLiteral("Descricao"), QStringLiteral("Descriçao")},    {QStringLiteral("Preco"), QStringLiteral("Preço")},
    {QStringLiteral("Qtd_Pedida"), QStringLiteral("Qtd_Pedida")},  {QStringLiteral("Qtd_Chegada"), QStringLiteral("Qtd_Chegada")},
    {QStringLiteral("Diferenca"), QStringLiteral("Diferença")},    {QStringLiteral("IPI"), QStringLiteral("IPI")},
    {QStringLiteral("ICMS"), QStringLiteral("ICMS")},              {QStringLiteral("Frete"), QStringLiteral("Frete")}};
// Day only, without the time; an invalid date gives an empty text.
QString dia(const QVariant& v) { return zv::db::momentoDe(v).date().toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

// Lays out the bands only; the data and the texts of the title and the filter arrive in
// preenche(). The headings, positions and widths are parallel arrays in the order of Colunas, so a
// new column has to be added to all of them and to the loop limits.
TFrmRelPedidosCompra::TFrmRelPedidosCompra(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelPedidosCompra"));
    setWindowTitle(QStringLiteral("Relação de pedidos de compra."));
    // Landscape: every heading and the amounts in the millions have their own room; a long
    // description wraps inside its column.
    const double l = cartaPaisagem();
    // Two lines share this band: the filter text at the top and the column headings 6 below it.
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    QRLblFiltros = &cab.texto(0, 0, l, 5, QStringLiteral("Filtros:")).chamado(QStringLiteral("QRLblFiltros"));
    // Each start is the previous start plus its width, for example 32 + 70 = 102 after the
    // description; widening one column means shifting those to its right.
    const double x[] = {0, 16, 32, 102, 126, 150, 174, 198, 214, 230};
    const double w[] = {16, 16, 70, 24, 24, 24, 24, 16, 16, 24};
    const char* titulos[] = {"Pedido", "Código", "Descrição", "Preço", "Qtd Pedida", "Qtd Entregue", "Diferença", "IPI", "ICMS", "Frete"};
    for (int i = 0; i < 10; ++i) {
        // The headings are narrow literals with accents, hence the conversion from UTF-8.
        Elemento& t = cab.texto(x[i], 6, w[i], 5, QString::fromUtf8(titulos[i])).negrito();
        if (i >= 3)
            t.aDireita();
    }
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    for (int i = 0; i < 10; ++i) {
        Elemento& e = d.campo(x[i], 0, w[i], 5, Colunas[i].first);
        if (i == 2)
            e.comQuebra();
        // Ordered, arrived and their difference are quantities (configured decimals); the rest amounts and rates.
        if (i >= 4 && i <= 6)
            e.comMascara(zv::casas::mascaraQtd()).aDireita();
        else if (i >= 3)
            e.comMascara(QStringLiteral("#,##0.00")).aDireita();
    }
    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.texto(0, 2, 25, 5, QStringLiteral("Listados ->")).negrito();
    s.total(25, 2, 20, 5, Agregado::Contagem, QStringLiteral("Pedido")).chamado(QStringLiteral("QRExprListados"));
}

// Fills the report from the filter it is given and runs its own query, so it does not depend on
// the rows in the grid. FormCreate goes first so that the title and filter texts set here are the
// last ones written, and the query is executed before its result is handed to the report.
void TFrmRelPedidosCompra::preenche(const zv::compras::FiltroItens& f, const QString& titulo, const QString& filtros)
{
    FormCreate();
    QRLblTitulo->texto = titulo;
    QRMdRel.titulo = titulo;
    QRLblFiltros->texto = filtros;
    zv::compras::consultaItens(f).preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();
    QRMdRel.defineDados(Dados::deConsulta(ADOQryRelDados));
}

// Builds the widgets, then connects them, then installs the event filters. The dates receive their
// initial values before their signals are connected, so building the screen runs no query; the
// first one comes from FormCreate.
TFrmItensPedidosCompra::TFrmItensPedidosCompra(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmItensPedidosCompra"));
    setWindowTitle(QStringLiteral("Consultas de Pedidos de Compra"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // The period starts as the last 30 days by the workstation's clock: opened on 31 March, it
    // runs from 1 March to 31 March.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial = CampoDataTela(this, "DtInicial");
    DtInicial->setDate(hoje.addDays(-30));
    DtFinal = CampoDataTela(this, "DtFinal");
    DtFinal->setDate(hoje);
    // One validator serves both the supplier code and the order number; it accepts an empty text,
    // which means no filter by that field.
    const auto digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,15}")), this);
    CbxFornecedor = new QComboBox(this);
    CbxFornecedor->setObjectName(QStringLiteral("CbxFornecedor"));
    // No pointer is kept: the other methods reach this helper through
    // TListaCodigos::de(CbxFornecedor), so it has to exist before FormCreate fills the list.
    new TListaCodigos(CbxFornecedor); // "<<TODOS>>" last, each entry with its own code
    EdtCdFornecedor = new QLineEdit(this);
    EdtCdFornecedor->setObjectName(QStringLiteral("EdtCdFornecedor"));
    EdtCdFornecedor->setValidator(digitos);
    CbxProduto = new QComboBox(this);
    CbxProduto->setObjectName(QStringLiteral("CbxProduto"));
    EdtCdProduto = new QLineEdit(this);
    EdtCdProduto->setObjectName(QStringLiteral("EdtCdProduto"));
    // Only the length is limited here; eventFilter refuses typed characters other than digits and
    // takes the asterisk as the key of the product look-up.
    EdtCdProduto->setMaxLength(15);
    EdtPedido = new QLineEdit(this);
    EdtPedido->setObjectName(QStringLiteral("EdtPedido"));
    EdtPedido->setValidator(digitos);
    LblCarregando = new QLabel(QStringLiteral("Carregando..."), this);
    LblCarregando->setObjectName(QStringLiteral("LblCarregando"));
    QFont it = LblCarregando->font();
    it.setItalic(true);
    LblCarregando->setFont(it);
    g->addWidget(new QLabel(QStringLiteral("Período de emissão"), this), 0, 0);
    g->addWidget(DtInicial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), this), 0, 2);
    g->addWidget(DtFinal, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 1, 0);
    g->addWidget(EdtCdFornecedor, 1, 1);
    g->addWidget(CbxFornecedor, 1, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Produto"), this), 2, 0);
    g->addWidget(EdtCdProduto, 2, 1);
    g->addWidget(CbxProduto, 2, 2, 1, 2);
    g->addWidget(LblCarregando, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("Nº do pedido"), this), 3, 0);
    g->addWidget(EdtPedido, 3, 1);
    g->setColumnStretch(2, 1);
    raiz->addLayout(g);
    auto* grupos = new QHBoxLayout;
    RgOpcoes = new TGrupoOpcoes(QStringLiteral("RgOpcoes"), QStringLiteral("Opções"), Opcoes, this, Qt::Horizontal, 3);
    RgOpcoes->setItemIndex(0);
    // The order of these options must match the array of sort columns in MontaConsultaItens().
    RgOrdem = new TGrupoOpcoes(QStringLiteral("RgOrdem"), QStringLiteral("Ordenar por"),
                               {QStringLiteral("Pedido"), QStringLiteral("Código do produto"), QStringLiteral("Descrição do produto")}, this,
                               Qt::Vertical);
    RgOrdem->setItemIndex(0);
    grupos->addWidget(RgOpcoes, 1);
    grupos->addWidget(RgOrdem);
    raiz->addLayout(grupos);
    auto* info = new QHBoxLayout;
    // Makes a bold label and appends it to the info row, so the order of the calls below is the
    // order on the screen.
    const auto rotulo = [&](const char* nome, const QString& t) {
        auto* l = new QLabel(t, this);
        l->setObjectName(QString::fromLatin1(nome));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        info->addWidget(l);
        return l;
    };
    LblPedido = rotulo("LblPedido", QStringLiteral("Pedido:"));
    LblEmissao = rotulo("LblEmissao", QStringLiteral("Emissão:"));
    LblChegada = rotulo("LblChegada", QStringLiteral("Chegada:"));
    LblFornecedor = rotulo("LblFornecedor", QStringLiteral("Fornecedor:"));
    raiz->addLayout(info);
    DbGrid = new QTableWidget(0, static_cast<int>(Colunas.size()), this);
    DbGrid->setObjectName(QStringLiteral("DbGrid"));
    QStringList titulos;
    for (const auto& c : Colunas)
        titulos << c.second;
    DbGrid->setHorizontalHeaderLabels(titulos);
    DbGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The cells are only a view of the query; nothing typed here could be saved.
    DbGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    raiz->addWidget(DbGrid, 1);
    auto* botoes = new QHBoxLayout;
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    botoes->addStretch();
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnSair);
    raiz->addLayout(botoes);
    // Single shot, started by FormCreate: the product list is loaded from the event loop, after
    // FormCreate has returned, while the loading label is still showing.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);

    // The product fields stay disabled while their list is being replaced, so no choice is made
    // from a half-filled list. The code -1 asks MontaComboProdutos() for the products of every
    // supplier.
    connect(Timer1, &QTimer::timeout, this, [this] {
        CbxProduto->setEnabled(false);
        EdtCdProduto->setEnabled(false);
        MontaComboProdutos(EdtCdFornecedor->text().isEmpty() ? QStringLiteral("-1") : EdtCdFornecedor->text());
        CbxProduto->setEnabled(true);
        EdtCdProduto->setEnabled(true);
        LblCarregando->setVisible(false);
    });
    // QComboBox::activated comes from the user's choice and not from setCurrentIndex(), so
    // selecting an entry in code does not start another round of queries.
    connect(CbxFornecedor, &QComboBox::activated, this, [this] { FornecedorChange(); });
    connect(CbxProduto, &QComboBox::activated, this, [this](int i) {
        // The position in the list is the position in m_produtos, which holds the codes; without a
        // valid position the code is emptied and the product stops filtering.
        EdtCdProduto->setText(i >= 0 && i < m_produtos.size() ? QString::number(m_produtos[i]) : QString());
        MontaConsultaItens();
    });
    connect(RgOrdem, &TGrupoOpcoes::clicado, this, [this] { MontaConsultaItens(); });
    // With an entry selected in the supplier list the click goes through FornecedorChange(), which
    // also empties the chosen product. Without one, the query runs only if an order number is
    // typed.
    connect(RgOpcoes, &TGrupoOpcoes::clicado, this, [this] {
        if (CbxFornecedor->currentIndex() >= 0) {
            FornecedorChange();
            CbxFornecedor->setFocus();
        } else if (!EdtPedido->text().trimmed().isEmpty()) {
            EdtPedido->setFocus();
            MontaConsultaItens();
        }
    });
    connect(DtInicial, &QDateEdit::dateChanged, this, [this] { MontaConsultaItens(); });
    connect(DtFinal, &QDateEdit::dateChanged, this, [this] { MontaConsultaItens(); });
    // Sorting is done by the database: a click on a heading runs the query again instead of
    // rearranging the rows in the grid.
    connect(DbGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordenaPelaColuna(c); });
    connect(DbGrid, &QTableWidget::currentCellChanged, this, [this] { MostraPedidoAtual(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // The casts give the list a single element type, since the widgets are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(EdtCdFornecedor), static_cast<QWidget*>(EdtCdProduto), static_cast<QWidget*>(EdtPedido),
                       static_cast<QWidget*>(CbxFornecedor)})
        w->installEventFilter(this);
}

QSize TFrmItensPedidosCompra::sizeHint() const { return {900, 560}; }

// Prepares the screen in two steps: the supplier list is filled at once, while the focus and the
// first query wait for the event loop.
void TFrmItensPedidosCompra::FormCreate()
{
    TListaCodigos::de(CbxFornecedor)->preenche(ListasFiltro::pessoasFornecedor(ConexaoAtual()), TListaCodigos::OfereceTodos::Escolhido);
    // Drops any earlier column sort; the first query takes its order from the option selected in
    // RgOrdem.
    m_ordem.clear();
    Timer1->start();
    QTimer::singleShot(0, this, [this] {
        CbxFornecedor->setFocus();
        FornecedorChange();
    });
}

// Brings the code field, the product list and the grid in line with the entry chosen in the
// supplier list. Supplier 42 puts "42" in the field and loads only its products; an entry without
// a positive code empties the field and loads the products of all suppliers. The product list goes
// before the query because rebuilding it empties the product code that the query reads.
void TFrmItensPedidosCompra::FornecedorChange()
{
    const int codigo = TListaCodigos::de(CbxFornecedor)->codigoOu(0);
    EdtCdFornecedor->setText(codigo > 0 ? QString::number(codigo) : QString());
    MontaComboProdutos(codigo > 0 ? QString::number(codigo) : QStringLiteral("-1"));
    MontaConsultaItens();
}

// Does the reverse of FornecedorChange(): takes the typed code and selects its entry in the list.
// A known code such as 42 is selected; 0 selects all suppliers and empties the field; an unknown
// code is refused with a warning; an empty field selects all suppliers and warns only when Enter
// was pressed. Every one of these paths ends by rebuilding the product list and running the query.
void TFrmItensPedidosCompra::assentaFornecedor(bool porEnter)
{
    // A code of no supplier (0 or a text) stands for "<<TODOS>>".
    TListaCodigos* fornecedores = TListaCodigos::de(CbxFornecedor);
    const int codigo = EdtCdFornecedor->text().toInt();
    // Starts as "something was typed" and, for a code other than 0, becomes "the list has this
    // code".
    bool achou = !EdtCdFornecedor->text().isEmpty();
    if (achou && codigo == 0) {
        // "<<TODOS>>" lists every supplier's items: no code is left to filter by.
        fornecedores->escolheTodos();
        EdtCdFornecedor->clear();
    } else if (achou) {
        achou = fornecedores->escolhe(codigo);
    } else {
        fornecedores->escolheTodos(); // an erased code filters by nobody
        // Leaving the field empty with Tab or a click is a normal way to drop the filter, so only
        // Enter brings the warning. The test below requires a non-empty text, so the message does
        // not appear twice.
        if (porEnter)
            zv::mensagens().avisa(QStringLiteral("Fornecedor não encontrado"));
    }
    if (!achou && !EdtCdFornecedor->text().isEmpty()) {
        // The name and the code never disagree: a code of nobody is refused and leaves no supplier.
        fornecedores->escolheTodos();
        // Emptied before the warning, so the refused code is no longer in the field while the
        // message is up.
        EdtCdFornecedor->clear();
        zv::mensagens().avisa(QStringLiteral("Fornecedor não encontrado"));
    }
    MontaComboProdutos(EdtCdFornecedor->text().isEmpty() ? QStringLiteral("-1") : EdtCdFornecedor->text());
    MontaConsultaItens();
}

// Reloads the products offered for a supplier, or for all of them when the code is zero, negative
// or not a number. It leaves no product selected and the code field empty, so a caller that also
// runs the item query must call this first.
void TFrmItensPedidosCompra::MontaComboProdutos(const QString& codigoFornecedor)
{
    const int fornecedor = codigoFornecedor.toInt();
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT P.nmProduto, P.cdProduto FROM Produto P JOIN Aliquotas A ON "
                                                      "A.dsCodTributacao = P.dsCodTributacao AND A.dsFlag = 'C' WHERE P.dsAtivo = 'S' "
                                                      "AND (:todos = 1 OR P.cdPessoa = :fornecedor) ORDER BY zv_ordem(P.nmProduto), P.cdProduto"));
    q.executa({{"todos", fornecedor > 0 ? 0 : 1}, {"fornecedor", fornecedor}});
    CbxProduto->clear();
    // Cleared and filled together with the combo: entry i of the list is the product whose code is
    // m_produtos[i].
    m_produtos.clear();
    while (q.proxima()) {
        CbxProduto->addItem(q.valor(0).toString());
        m_produtos.append(q.valor(1).toInt());
    }
    // QComboBox selects the first entry added to an empty list; this undoes that, so no product
    // looks chosen.
    CbxProduto->setCurrentIndex(-1);
    EdtCdProduto->clear();
}

// Takes the fields as they stand at the moment of the call, for the grid and for the print alike.
// The codes go as text, and an empty one is passed on as empty.
zv::compras::FiltroItens TFrmItensPedidosCompra::filtro() const
{
    zv::compras::FiltroItens f;
    f.de = DtInicial->date();
    f.ate = DtFinal->date();
    f.cdFornecedor = EdtCdFornecedor->text();
    f.cdProduto = EdtCdProduto->text();
    f.nrLancto = EdtPedido->text();
    // An ItemIndex of -1, no option marked, is read as the first option.
    f.situacao = static_cast<zv::compras::FiltroItens::Situacao>(std::max(0, RgOpcoes->ItemIndex()));
    f.ordem = m_ordem;
    return f;
}

// Runs the query with the current filter and rebuilds the grid from nothing, formatting each
// column by its position. It ends on the first row, or with no current row when nothing was found.
void TFrmItensPedidosCompra::MontaConsultaItens()
{
    // In the order of RgOrdem's options: index 1 sorts by T.cdProduto. The prefixes are table
    // aliases of the query built by consultaItens, so the two must agree.
    static const QString ordens[] = {QStringLiteral("L.nrLancto"), QStringLiteral("T.cdProduto"), QStringLiteral("T.nmProduto")};
    // After a click on a column heading no option is marked, and m_ordem keeps the order that
    // ordenaPelaColuna() gave it.
    if (RgOrdem->ItemIndex() >= 0)
        m_ordem = ordens[RgOrdem->ItemIndex()];
    auto q = zv::compras::consultaItens(filtro()).cria(ConexaoAtual());
    q->executa();
    // The old rows go only after the query has run.
    DbGrid->setRowCount(0);
    int r = 0;
    while (q->proxima()) {
        DbGrid->insertRow(r);
        for (int c = 0; c < Colunas.size(); ++c) {
            const QVariant v = q->valor(Colunas[c].first);
            // Ordered, arrived and their difference (columns 4 to 6) at the configured quantity decimals.
            const QString texto = c >= 4 && c <= 6 ? zv::casas::formataQtd(v.toDouble())
                                  : c >= 3         ? zv::formataNumero(v.toDouble(), 2)
                                                   : v.toString();
            auto* item = new QTableWidgetItem(texto);
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0) {
                // The first cell carries the order's dates and supplier, which have no column of
                // their own; MostraPedidoAtual() reads them back by the same roles without another
                // query.
                item->setData(Qt::UserRole, dia(q->valor(QStringLiteral("Emissao"))));
                item->setData(Qt::UserRole + 1, dia(q->valor(QStringLiteral("Chegada"))));
                item->setData(Qt::UserRole + 2, q->valor(QStringLiteral("Fornecedor")).toString());
            }
            DbGrid->setItem(r, c, item);
        }
        ++r;
    }
    DbGrid->resizeColumnsToContents();
    if (r > 0)
        DbGrid->setCurrentCell(0, 0);
    // Needed when the result is empty: no first row is selected then, and the labels would keep
    // the previous order.
    MostraPedidoAtual();
}

// Shows the order of the current row above the grid. With no current row, or while the row's first
// cell is not yet set, only the captions remain.
void TFrmItensPedidosCompra::MostraPedidoAtual()
{
    const int r = DbGrid->currentRow();
    QTableWidgetItem* i = r >= 0 ? DbGrid->item(r, 0) : nullptr;
    LblPedido->setText(QStringLiteral("Pedido: ") + (i ? i->text() : QString()));
    LblEmissao->setText(QStringLiteral("Emissão: ") + (i ? i->data(Qt::UserRole).toString() : QString()));
    LblChegada->setText(QStringLiteral("Chegada: ") + (i ? i->data(Qt::UserRole + 1).toString() : QString()));
    LblFornecedor->setText(QStringLiteral("Fornecedor: ") + (i ? i->data(Qt::UserRole + 2).toString() : QString()));
}

void TFrmItensPedidosCompra::ordenaPelaColuna(int coluna)
{
    // Unmarked before the query runs; otherwise MontaConsultaItens() would replace the column's
    // order with that of the marked option.
    RgOrdem->setItemIndex(-1);
    m_ordem = zv::compras::ordemDaColuna(Colunas.value(coluna).first);
    // Goes by way of the supplier, so besides running the query it reloads the product list and
    // empties the product code.
    FornecedorChange();
}

// Joins the option's wording and, unless all suppliers are chosen, the supplier: with code 42 the
// text ends in " do fornecedor: 42 - " and the name in capitals.
QString TFrmItensPedidosCompra::linhaFiltros() const
{
    QString f = FiltrosImpressos.value(std::max(0, RgOpcoes->ItemIndex()));
    if (!TListaCodigos::de(CbxFornecedor)->todos())
        f += QStringLiteral(" do fornecedor: ") + EdtCdFornecedor->text() + QStringLiteral(" - ") + CbxFornecedor->currentText().toUpper();
    return f;
}

// The filter is read again at the click and includes m_ordem, so a sort chosen on a column heading
// also holds in print. The report is a local object and is destroyed when this method returns.
void TFrmItensPedidosCompra::BtnImprimirClick()
{
    TFrmRelPedidosCompra rel;
    rel.preenche(filtro(),
                 QStringLiteral("Relação de pedidos de compra do período de: ") + DtInicial->date().toString(QStringLiteral("dd/MM/yyyy"))
                     + QStringLiteral(" a ") + DtFinal->date().toString(QStringLiteral("dd/MM/yyyy")),
                 linhaFiltros());
    rel.Preview();
}

// Takes the product picked in the look-up. It is matched in the list by its description; if that
// is not there, findText() gives -1 and the list shows nothing while the code stays in the field.
// The grid is not refreshed here: Enter in the field runs the query.
void TFrmItensPedidosCompra::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    EdtCdProduto->setText(QString::number(produto.codigo));
    CbxProduto->setCurrentIndex(CbxProduto->findText(produto.descricao));
}

// Esc in the product look-up: the product code is emptied and focused.
void TFrmItensPedidosCompra::cancelaConsulta()
{
    EdtCdProduto->clear();
    EdtCdProduto->setFocus();
}

// Restores the window to its normal size and puts the focus back on the product code, ready for
// Enter.
void TFrmItensPedidosCompra::consultaFechada()
{
    if (QWidget* w = window())
        w->showNormal();
    EdtCdProduto->setFocus();
}

// Handles the focus changes first and lets them go on to the widget, then the keys. A key that is
// dealt with here returns true and does not reach the field.
bool TFrmItensPedidosCompra::eventFilter(QObject* o, QEvent* e)
{
    // Entering the supplier list drops the order number, so the next query goes by supplier and
    // not by a number typed earlier.
    if (e->type() == QEvent::FocusIn && o == CbxFornecedor)
        EdtPedido->clear();
    if (e->type() == QEvent::FocusOut && o == EdtCdFornecedor) {
        // A code typed and left (Tab, a click, a button) names its supplier as Enter does: the list,
        // the grid and the print all go by the same supplier.
        const int escolhido = TListaCodigos::de(CbxFornecedor)->codigoOu(0);
        // Compares the typed code with the selected entry: "50" over supplier 42 is settled, while
        // "42" over 42, or an empty field with no supplier chosen, is not and only reloads the
        // product list.
        if (EdtCdFornecedor->text().trimmed() != (escolhido > 0 ? QString::number(escolhido) : QString()))
            zv::protege(this, [this] { assentaFornecedor(false); });
        else
            MontaComboProdutos(EdtCdFornecedor->text().isEmpty() ? QStringLiteral("-1") : EdtCdFornecedor->text());
    }
    if (e->type() != QEvent::KeyPress)
        return TTelaMdi::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = zv::ehEnter(k);
    // Must come before the digit test below, which would refuse the asterisk with a beep.
    if (o == EdtCdProduto && k->text() == QLatin1String("*")) {
        zv::cadprodutos::AbreConsultaProduto(this, this, 12);
        return true;
    }
    // Keys that carry no text, such as the arrows, pass; a letter is refused.
    if (o == EdtCdProduto && !k->text().isEmpty() && !k->text().at(0).isDigit() && k->key() != Qt::Key_Backspace && !enter) {
        QApplication::beep();
        return true;
    }
    if (!enter)
        return TTelaMdi::eventFilter(o, e);
    if (o == EdtCdFornecedor) {
        assentaFornecedor(true);
        // Selected so that the next code typed replaces this one.
        EdtCdFornecedor->selectAll();
        return true;
    }
    if (o == EdtCdProduto) {
        // An empty field converts to 0, so emptiness is tested as well and does not count as a
        // product code.
        const int i = m_produtos.indexOf(EdtCdProduto->text().toInt());
        if (i >= 0 && !EdtCdProduto->text().isEmpty())
            CbxProduto->setCurrentIndex(i);
        else
            zv::mensagens().avisa(QStringLiteral("Produto não encontrado"));
        EdtCdProduto->selectAll();
        // Selecting the entry in code does not emit activated, so the query is run here; it also
        // runs after the warning.
        MontaConsultaItens();
        return true;
    }
    // The number is not checked here; the query simply runs with it along with the other fields.
    if (o == EdtPedido) {
        MontaConsultaItens();
        return true;
    }
    return TTelaMdi::eventFilter(o, e);
}

#include "moc_ItensPedidosCompra.cpp"
