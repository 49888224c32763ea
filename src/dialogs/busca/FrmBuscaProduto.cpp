/*
 * Lists products while the user types or changes a setting, and hands the picked one to the
 * caller. parametrosAtuais turns the controls into one parameter set, and CarregaLista runs it: it
 * loads a first screen of rows and, when there are more, asks TContagemProdutos for the full
 * count, which arrives later in ContagemChegou. When the configured wait is on, a key release
 * starts a timer instead of a search, so commands that use the current row call AcertaPesquisa
 * first. The similar-products list uses the same loader and is marked by m_similares, which keeps
 * it from being taken for an outdated search. Settings are restored at the first show and saved
 * once on closing.
 */
#include "dialogs/busca/FrmBuscaProduto.h"
#include "platform/db/CopiaRegistro.h"
#include <QRegularExpression>
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"

#include "domain/produtos/ContagemProdutos.h"
#include "dialogs/busca/FrmConsultaEspecificacao2.h"
#include "domain/produtos/ListaProdutos.h"
#include "domain/comum/Dominio.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/ModeloInteiro.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "frame/forms/GrupoOpcoes.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/session/CasasDecimais.h"
#include "frame/store/NEGLoja.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/NavegacaoLista.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <limits>

QPointer<TFormBuscaProduto> FormBuscaProduto;

namespace {

const QString Secao = QStringLiteral("FormBuscaProduto");

// The position in this list is the mode number: OpcoesModo, the shortcut table in the constructor
// and the saved "RadioGroup1.ItemIndex" all rely on it. Moving an entry changes what a saved
// setting means.
const QStringList Modos = {
    QStringLiteral("Código - F2"),           QStringLiteral("Descrição - F3"),
    QStringLiteral("Código de Barras - F4"), QStringLiteral("Referência Fábrica - F5"),
    QStringLiteral("Cod Adicional - F6"),    QStringLiteral("Descrição Contendo - F7"),
    QStringLiteral("Referência Interna - F9"), QStringLiteral("Prateleira - Ctrl + P")};
// Maps the mode number to the OPCAO of the product list. The value 6 is skipped because
// ListaSimilares uses it for similar products, so mode 6 gives 7 and mode 7 gives 8.
const int OpcoesModo[] = {0, 1, 2, 3, 4, 5, 7, 8};

const QStringList TiposItem = TiposItemProduto();

// Columns of the list, in the order of ListaProdutosVORN.
enum Coluna {
    // The values are model columns and must follow the statement. NColunas closes the enum and
    // gives the size of the title table in CarregaLista, so a new column goes before it and needs
    // a title there.
    CCodigo, CBarras, CReferencia, CDescricao, CFabricante, CPreco, CValor, CRefInterna, CPrateleira, CEstoque,
    CPedido, CUnidade, CEmbalagem, CPeso, CGrupo, CFornecedor, CFlag, CPromocao, NColunas
};

const QColor CorFundo(0xFF, 0xFF, 0xE1);       // info-tip background
const QColor CorAtual(0xA6, 0xCA, 0xF0);       // sky blue
const QColor CorPromocao(0x00, 0x80, 0x00);    // green

// Whether two searches list the same rows.
bool mesmaPesquisa(const ParametrosListaProdutos& a, const ParametrosListaProdutos& b)
{
    // The row limit is not part of the comparison: a first screen and the whole list of one search
    // count as the same. A field that changes the rows must be compared here, or AcertaPesquisa
    // and RestauraEstado would keep a list that no longer fits the controls.
    return a.OPCAO == b.OPCAO && a.DSATIVO == b.DSATIVO && a.DSFLAG_S == b.DSFLAG_S && a.TIPO_PRODUTO == b.TIPO_PRODUTO
           && a.DESCONTO == b.DESCONTO && a.PESQUISA == b.PESQUISA && a.IS_INVENTARIO == b.IS_INVENTARIO
           && a.ANO_INVENTARIO == b.ANO_INVENTARIO && a.SOMENTE_EM_PREVENDA == b.SOMENTE_EM_PREVENDA;
}

// One replaceable input function for the whole process, created at first use. While it is empty,
// RegistraVendaPerdida shows its own input box.
std::function<std::optional<QString>(QWidget*)>& entradaQuantidade()
{
    static std::function<std::optional<QString>(QWidget*)> f;
    return f;
}

// Paints the list: the current row sky blue and bold; out-of-stock rows in red; otherwise prices
// of a product on promotion on green. Shows prices and stock with the configured decimals.
class DelegadoProdutos : public QStyledItemDelegate {
public:
    // The form is also the parent, so the delegate is destroyed with it and m_form stays valid for
    // as long as the delegate paints.
    explicit DelegadoProdutos(TFormBuscaProduto* form) : QStyledItemDelegate(form), m_form(form) {}

    QString displayText(const QVariant& valor, const QLocale& local) const override
    {
        return QStyledItemDelegate::displayText(valor, local);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        // The base fills text, font and palette from the model first; called later, it would
        // overwrite the changes made below.
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const QAbstractItemModel* m = indice.model();
        if (indice.column() == CPreco || indice.column() == CValor || indice.column() == CEstoque || indice.column() == CPedido)
            opcao->text = m_form->textoCelula(indice);
        // Stock and promotion are read from the row's own columns whichever cell is being painted,
        // so the whole row agrees on its colours.
        const QVariant estoque = m->index(indice.row(), CEstoque).data();
        // Compares rows, not cells, so the full row of the current cell is marked.
        const bool atual = m_form->DBGrid1->currentIndex().row() == indice.row();
        // An unknown (NULL) stock counts as none, like zero or a negative one.
        const bool semEstoque = estoque.isNull() || estoque.toDouble() <= 0;
        const bool promocao = m->index(indice.row(), CPromocao).data().toString() == QLatin1String("S");
        QColor fundo;
        if (atual) {
            fundo = CorAtual;
            opcao->font.setBold(true);
        }
        // Comes after the current-row colour so that it wins in the two price cells. For the
        // current row of a product on promotion with 5 in stock, the prices are green, the other
        // cells blue, and all of them bold.
        if (!semEstoque && promocao && (indice.column() == CPreco || indice.column() == CValor))
            fundo = CorPromocao;
        if (fundo.isValid())
            opcao->backgroundBrush = fundo;
        const QColor texto = semEstoque ? QColor(Qt::red) : QColor(Qt::black);
        // A selected cell is painted with Highlight and HighlightedText, not with the background
        // brush and Text. Both pairs are set so that selection does not hide the red or the green.
        opcao->palette.setColor(QPalette::Text, texto);
        opcao->palette.setColor(QPalette::HighlightedText, texto);
        opcao->palette.setColor(QPalette::Highlight, fundo.isValid() ? fundo : CorAtual);
    }

private:
    TFormBuscaProduto* m_form;
};

} // namespace

// Builds the controls, connects them and then runs the first search, which reads RadioGroup1,
// CBxTpItem and CheckBox1; it must therefore stay after their creation. A null resultado is
// allowed: the dialog then only shows products, and Escolhe hands nothing over.
TFormBuscaProduto::TFormBuscaProduto(QWidget* pai, std::optional<TDOMProduto>* resultado, const QString& cdOperador,
                                     const QString& tipoComposicao, bool somenteProdutos)
    : TFormBusca(pai, Opcoes{QStringLiteral("Pesquisar Produto"), {}, -1, {}, false, false, 35})
    , m_resultado(resultado)
    , m_cdOperador(cdOperador)
    , m_tipoComposicao(tipoComposicao)
    , m_somenteProdutos(somenteProdutos)
{
    setObjectName(QStringLiteral("FormBuscaProduto"));
    if (m_resultado)
        m_resultado->reset();
    m_casas = zv::casas::preco();
    // Chooses between two ways of searching: without the wait each change of the text searches at
    // once, with it the timer started in eventFilter does.
    m_espera = TNEGLoja::getConfiguracaoOtimizaBusca().left(1) == QLatin1String("S");

    // The product search has no filter-mode list of its own: RadioGroup1 takes its place.
    LblFiltrar->hide();
    CmbConsulta->hide();
    LblTexto->setText(QStringLiteral("Texto para Pesquisa"));

    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Pesquisar por"), Modos, this,
                                   Qt::Horizontal, 2);
    RadioGroup1->setItemIndex(1);
    LblTpItem = new QLabel(QStringLiteral("Tipo do Item"), this);
    LblTpItem->setObjectName(QStringLiteral("LblTpItem"));
    CBxTpItem = new QComboBox(this);
    CBxTpItem->setObjectName(QStringLiteral("CBxTpItem"));
    CBxTpItem->addItems(TiposItem);
    CBxTpItem->setCurrentIndex(TiposItem.size() - 1);
    LblTpItem->setBuddy(CBxTpItem);
    CheckBox1 = new QCheckBox(QStringLiteral("&Listar somente produtos ativos"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);

    auto* lateral = new QVBoxLayout;
    lateral->addWidget(LblTpItem);
    lateral->addWidget(CBxTpItem);
    lateral->addWidget(CheckBox1);
    lateral->addStretch(1);
    auto* topo = new QHBoxLayout;
    topo->setContentsMargins(0, 0, 0, 0);
    topo->addWidget(RadioGroup1, 1);
    topo->addLayout(lateral);
    // The cast is not checked: it requires the extra area's layout to be a QVBoxLayout, and the
    // same goes for the dialog's own layout where the buttons are added.
    static_cast<QVBoxLayout*>(areaExtra()->layout())->addLayout(topo);

    const auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Neither default nor focusable: Enter does not press one of these buttons, and a click
        // leaves the cursor in the text box so that typing can go on.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    BtnPrimeiro = botao("BtnPrimeiro", QStringLiteral("&Primeiro"));
    BtnAnterior = botao("BtnAnterior", QStringLiteral("An&terior"));
    BtnProximo = botao("BtnProximo", QStringLiteral("Pró&ximo"));
    BtnUltimo = botao("BtnUltimo", QStringLiteral("Últi&mo"));
    BtnSair = botao("BtnSair", QStringLiteral("Sai&r"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(BtnSair);
    static_cast<QVBoxLayout*>(layout())->addLayout(botoes);

    DBGrid1->setItemDelegate(new DelegadoProdutos(this));
    DBGrid1->verticalHeader()->show(); // row indicator
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // The delegate colours a whole row according to the current index, so a move repaints the full
    // viewport; otherwise cells of the row just left could keep the blue.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, DBGrid1->viewport(),
            qOverload<>(&QWidget::update));

    TimerRealizarPesquisa = new QTimer(this);
    TimerRealizarPesquisa->setObjectName(QStringLiteral("TimerRealizarPesquisa"));
    // Half a second. A text change stops the timer and the following key release starts it again,
    // so during steady typing the search runs only after a pause.
    TimerRealizarPesquisa->setInterval(500);
    TimerRealizarPesquisa->setSingleShot(true);

    // The pop-up menu; its shortcuts work anywhere in the dialog.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Adding the action to the dialog does two things: it makes the shortcut work, and it puts the
    // entry in the pop-up menu, which ActionsContextMenu builds from the dialog's actions in the
    // order they were added.
    const auto acao = [this](const char* nome, const QString& texto, const QKeySequence& tecla) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    const char* nomesModo[] = {"MiCodigo", "MiDescricao", "MiCodBarras", "MiRefFabrica",
                               "MiCodAdicional", "MiDescContendo", "MiRefInterna", "MiPrateleira"};
    const QStringList titulosModo = {QStringLiteral("Código"), QStringLiteral("Descrição"),
                                     QStringLiteral("Código de Barras"), QStringLiteral("Referência Interna"),
                                     QStringLiteral("Grupo"), QStringLiteral("Descrição Contendo"),
                                     QStringLiteral("Referencia de Fábrica"), QStringLiteral("Prateleira")};
    const QKeySequence teclasModo[] = {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_F3), QKeySequence(Qt::Key_F4),
                                       QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_F7),
                                       QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_P)};
    for (int i = 0; i < 8; ++i) {
        QAction* a = acao(nomesModo[i], titulosModo[i], teclasModo[i]);
        connect(a, &QAction::triggered, this, zv::guardado(this, [this, i] {
                    // The radio item is set first because ModoEscolhido ignores its argument, and
                    // the search reads the mode from RadioGroup1.
                    RadioGroup1->setItemIndex(i);
                    ModoEscolhido(i);
                }));
    }
    MiSimilares = acao("MiSimilares", QStringLiteral("Produtos similares"), QKeySequence(Qt::Key_F8));
    MiVendaPerdida = acao("MiVendaPerdida", QStringLiteral("Registra perda de venda por estoque insuficiente"),
                          QKeySequence(Qt::Key_F10));
    MiEspecificacao = acao("MiEspecificacao", QStringLiteral("Consulta Especificação"), QKeySequence(Qt::Key_F12));
    MiLimpaTexto = acao("MiLimpaTexto", QStringLiteral("Limpa texto para pesquisa"),
                        QKeySequence(Qt::ALT | Qt::Key_Backspace));
    acao("MiAjuda", QStringLiteral("Ajuda..."), QKeySequence(Qt::Key_F1));
    acao("MiProcuraVendas", QStringLiteral("ProcuraVendas"), QKeySequence(Qt::Key_F11));

    connect(MiSimilares, &QAction::triggered, this, zv::guardado(this, [this] { ListaSimilares(); }));
    connect(MiVendaPerdida, &QAction::triggered, this, zv::guardado(this, [this] { RegistraVendaPerdida(); }));
    connect(MiEspecificacao, &QAction::triggered, this, zv::guardado(this, [this] { ConsultaEspecificacao(); }));
    connect(MiLimpaTexto, &QAction::triggered, this, [this] { LimpaTexto(); });
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) { ModoEscolhido(i); }));
    // The activated signal comes from the user's choice, not from setCurrentIndex. RestauraEstado
    // therefore gets no search from restoring the type and has to check for one itself.
    connect(CBxTpItem, &QComboBox::activated, this, zv::guardado(this, [this] {
                FundoNormal();
                PesquisaProdutos();
                EdtConsulta->setFocus();
            }));
    // The clicked signal is also sent by click(), which RestauraEstado uses so that this handler
    // runs, but not by setChecked.
    connect(CheckBox1, &QCheckBox::clicked, this, zv::guardado(this, [this] {
                EdtConsulta->selectAll();
                EdtConsulta->setFocus();
                PesquisaProdutos();
            }));
    connect(TimerRealizarPesquisa, &QTimer::timeout, this, zv::guardado(this, [this] { EsperaTerminou(); }));
    // Over every row of the list of the text typed (a search still waiting runs first): the next
    // page, or every row for the last one, is read first, whether or not the count has arrived.
    const std::pair<QPushButton*, void (*)(QAbstractItemView*)> navegacao[] = {
        {BtnPrimeiro, zv::lista::primeira}, {BtnAnterior, zv::lista::anterior},
        {BtnProximo, zv::lista::proxima},   {BtnUltimo, zv::lista::ultima}};
    for (const auto& [botao, move] : navegacao)
        connect(botao, &QPushButton::clicked, this, zv::guardado(this, [this, move = move] {
                    AcertaPesquisa();
                    move(DBGrid1);
                }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { close(); });

    resize(1100, 560);
    PesquisaProdutos(); // the opening search: a failure reaches the caller
}

TFormBuscaProduto::~TFormBuscaProduto()
{
    m_contagem.reset(); // its thread ends before the dialog goes
    if (TimerRealizarPesquisa)
        TimerRealizarPesquisa->stop();
    // The wait cursor belongs to the whole application and would stay on screen after the dialog
    // is gone.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// A number outside 0 to 7, such as the -1 of no selection, falls back to option 1, the
// description.
int TFormBuscaProduto::opcaoDoModo(int indice) { return indice >= 0 && indice < 8 ? OpcoesModo[indice] : 1; }

// Formats by column for the delegate. A missing stock or order quantity gives an empty cell, so it
// can be told apart from a real zero.
QString TFormBuscaProduto::textoCelula(const QModelIndex& indice) const
{
    const QVariant v = indice.data();
    switch (indice.column()) {
    case CPreco:
    case CValor: return textoPreco(v, casasPreco());
    case CEstoque: return v.isNull() ? QString() : zv::casas::formataQtd(v.toDouble(), false, 3); // at least "#0.000"
    case CPedido: return v.isNull() ? QString() : zv::casas::formataQtd(v.toDouble(), false);
    default: return v.toString();
    }
}

// Accepts 1 to 7 decimals and uses 2 for the rest: 3 stays 3, while 0 and 8 become 2.
int TFormBuscaProduto::casasDoPreco(int casas) { return casas < 1 || casas > 7 ? 2 : casas; }

QString TFormBuscaProduto::textoPreco(const QVariant& valor, int casas)
{
    if (valor.isNull())
        return {};
    return zv::formataNumero(valor.toDouble(), casasDoPreco(casas), false);
}

// Returns nothing instead of throwing, whether the form does not match or numeroDigitado refuses
// the number, so the caller has one case to handle. With "12 cx" the first group takes "12" and
// the second " cx", giving 12.
std::optional<double> TFormBuscaProduto::quantidadeVendaPerdida(const QString& resposta)
{
    // The number the answer starts with, read by the one reader of typed numbers; text after it
    // is dropped ("2.5abc" is 2,5) as long as it holds no more digits: "1O,00" or "2 caixas de 12"
    // are no number, never the digits run together (1 or 212).
    static const QRegularExpression forma(QStringLiteral("^\\s*([0-9.,]+)(\\D*)$"));
    const QRegularExpressionMatch m = forma.match(resposta.left(14));
    if (!m.hasMatch())
        return std::nullopt;
    try {
        return zv::numeroDigitado(m.captured(1), {});
    } catch (const zv::Erro&) {
        return std::nullopt;
    }
}

// Replaces the input for every dialog of the process until it is set again; an empty function
// brings the input box back.
void TFormBuscaProduto::defineEntradaQuantidade(std::function<std::optional<QString>(QWidget*)> entrada)
{
    entradaQuantidade() = std::move(entrada);
}

// Takes a snapshot of the controls and changes nothing, so it serves both to run a search and to
// test whether the one shown is still up to date.
ParametrosListaProdutos TFormBuscaProduto::parametrosAtuais() const
{
    ParametrosListaProdutos p;
    p.OPCAO = opcaoDoModo(RadioGroup1->ItemIndex());
    // "%" is passed where the setting restricts nothing, here and for the item type.
    p.DSATIVO = CheckBox1->isChecked() ? QStringLiteral("S") : QStringLiteral("%");
    p.DSFLAG_S = m_somenteProdutos ? QVariant(QStringLiteral("C")) : QVariant();
    const QString tipo = CBxTpItem->currentText();
    // Only the first two characters of the entry go into the search, so the entries of
    // TiposItemProduto have to begin with the two characters that identify the type.
    p.TIPO_PRODUTO = tipo == QLatin1String("<<Todos>>") ? QStringLiteral("%") : tipo.left(2);
    p.DESCONTO = 1;
    // OPCAO must already be set, because the typed text is prepared according to it.
    p.PESQUISA = TextoPesquisaProdutos(p.OPCAO, EdtConsulta->text());
    p.IS_INVENTARIO = false;
    p.ANO_INVENTARIO = 1;
    p.SOMENTE_EM_PREVENDA = false;
    return p;
}

// Loads the list for p and brings count, titles, columns and current row into line with it. A
// limite of 0 asks for the whole list. When the grid needs more rows, the paging callback calls
// this method again with a larger limit; it holds its own copy of p, since it runs long after this
// call has returned.
void TFormBuscaProduto::CarregaLista(const ParametrosListaProdutos& p, int limite)
{
    // Remembered as the search on screen: AcertaPesquisa and RestauraEstado compare the controls
    // with it, and ListaSimilares starts from it.
    m_parametros = p;
    const QSqlDatabase db = zv::dominio::conexao();
    // A first screen of a longer list: the grid's navigation reads the rest through the model.
    if (auto* modelo = dynamic_cast<zv::db::ModeloInteiro*>(AdoQryConsulta))
        modelo->paginada(limite, [this, p](int linhas) {
            // Nothing past a list the count says is whole.
            if (!(totalConhecido() && AdoQryConsulta->rowCount() >= m_total))
                CarregaLista(p, linhas);
        });
    const int total = CarregaListaProdutos(AdoQryConsulta, db, p, limite);
    if (total >= 0) {
        // Every row is loaded: that is the count, and an answer still on its way is of no use.
        m_total = total;
        // Zero means that no count is awaited. Together with the cancel it covers an answer that
        // was already on its way, which ContagemChegou then drops.
        m_pedido = 0;
        if (m_contagem)
            m_contagem->cancela();
    } else {
        // For now the total is the number of rows loaded, shown with a "+" until the count
        // arrives.
        m_total = AdoQryConsulta->rowCount();
        // Created at the first list that needs it and then reused, so the signals are connected
        // once and one answer is not handled twice.
        if (!m_contagem) {
            m_contagem = std::make_unique<TContagemProdutos>(db);
            connect(m_contagem.get(), &TContagemProdutos::contado, this,
                    zv::guardado(this, [this](quint64 pedido, int n) { ContagemChegou(pedido, n); }));
            connect(m_contagem.get(), &TContagemProdutos::falhou, this, [](quint64, const QString& erro) {
                // The list stays as it is, with its "+"; only the log learns why.
                RegistraErro(QStringLiteral("TFormBuscaProduto.ContagemProdutos"), erro);
            });
        }
        // The number returned identifies the latest request. If request 4 follows 3, a late answer
        // to 3 no longer matches and is ignored.
        m_pedido = m_contagem->pede(p);
    }
    static const char* titulos[NColunas] = {"Código", "Código Barras", "Ref. Fábrica", "Descrição", "Fabricante",
                                            "Varejo", "Atacado", "Ref. Interna", "Prateleira", "Estoque", "Pedido",
                                            "Unidade", "Embalagem", "Peso", "Grupo", "Fornecedor", "dsFLAG",
                                            "dsPromocao"};
    // The titles go by model column. The second limit guards against a result with fewer columns
    // than the table has titles.
    for (int i = 0; i < NColunas && i < AdoQryConsulta->columnCount(); ++i)
        AdoQryConsulta->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(titulos[i]));
    for (int c : {CRefInterna, CPedido, CPeso, CFornecedor, CFlag, CPromocao})
        DBGrid1->setColumnHidden(c, true);
    // Shelf after the packing, as the list shows it. The header keeps its order across loads, so
    // the move is made once: made again, it would put the two back.
    QHeaderView* h = DBGrid1->horizontalHeader();
    if (!m_colunasOrdenadas && h->count() > CEmbalagem) {
        // Only the position on screen changes, with the shelf going from place 8 to place 12. The
        // model column stays CPrateleira, so the enum remains valid for widths, hiding and the
        // delegate.
        h->moveSection(h->visualIndex(CPrateleira), h->visualIndex(CEmbalagem));
        m_colunasOrdenadas = true;
    }
    static const int larguras[][2] = {{CCodigo, 60},     {CBarras, 130},    {CReferencia, 90}, {CDescricao, 270},
                                      {CFabricante, 150}, {CPreco, 70},      {CValor, 70},      {CEstoque, 70},
                                      {CUnidade, 60},    {CEmbalagem, 90},  {CPrateleira, 80}, {CGrupo, 110}};
    for (const auto& [coluna, largura] : larguras)
        DBGrid1->setColumnWidth(coluna, largura);
    // Makes the first row current so that the commands have a product to act on. An empty list
    // leaves none, and codigoAtual then returns -1.
    if (AdoQryConsulta->rowCount() > 0)
        DBGrid1->setCurrentIndex(AdoQryConsulta->index(0, 0));
    MostraTotal();
}

// Receives the count some time after the list was shown. The total replaces the provisional one
// only if it answers the latest request.
void TFormBuscaProduto::ContagemChegou(quint64 pedido, int total)
{
    if (pedido != m_pedido || m_pedido == 0)
        return; // the count of an earlier search
    // Cleared before MostraTotal, so the label is written with the request already settled.
    m_pedido = 0;
    m_total = total;
    MostraTotal();
    Q_EMIT totalContado(total);
}

// With 50 rows loaded and the count still pending the label reads "Listados--> 50+"; once 320 has
// arrived it reads "Listados--> 320".
void TFormBuscaProduto::MostraTotal()
{
    LblListados->setText(QStringLiteral("Listados--> ") + QString::number(m_total)
                         + (totalConhecido() ? QString() : QStringLiteral("+")));
}

void TFormBuscaProduto::PesquisaProdutos() { CarregaLista(parametrosAtuais(), LinhasPrimeiraTelaProdutos); }

void TFormBuscaProduto::MontaConsulta(zv::db::Consulta& consulta, int, const QString&, int)
{
    // TFormBusca::Pesquisa lists through here: the whole list of the current settings.
    PreparaListaProdutos(consulta, zv::dominio::conexao(), parametrosAtuais(), 0);
}

bool TFormBuscaProduto::podeEscolher(int codigo)
{
    // A product another station deleted after the list was read is not handed back as nothing: the
    // clerk is told, and the list shows what is stored.
    if (TNEGProduto::buscarProduto(codigo, false))
        return true;
    zv::mensagens().avisa(QStringLiteral("O produto %1 não está mais cadastrado.").arg(codigo));
    PesquisaProdutos();
    return false;
}

void TFormBuscaProduto::Escolhe(int codigo)
{
    // Reads the product again instead of keeping the one podeEscolher saw. If it can no longer be
    // found, the caller's result is left empty.
    std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(codigo, false);
    if (m_resultado)
        *m_resultado = std::move(p);
}

// Returns -1 both for no current row and for a row without a code; callers test for a negative
// value before they act.
int TFormBuscaProduto::codigoAtual() const
{
    const QVariant v = valorAtual(QStringLiteral("Código"));
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

QVariant TFormBuscaProduto::valorAtual(const QString& coluna) const
{
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0 || linha >= AdoQryConsulta->rowCount())
        return {};
    // The name is looked up among the statement's fields, not among the titles set in
    // CarregaLista, so changing a title does not affect it.
    return AdoQryConsulta->record(linha).value(coluna);
}

void TFormBuscaProduto::moveLinha(int passo)
{
    if (passo == 1) {
        zv::lista::proxima(DBGrid1);
        return;
    }
    // Calculated in 64 bits so that a very large step cannot overflow. No current row counts as
    // row 0. From row 3 a step of -10 gives -7, which is brought back to 0; from row 95 of 100
    // loaded, a step of 20 gives 115 and makes the rest be read before the limit is applied.
    const qint64 alvo = qint64(qMax(0, DBGrid1->currentIndex().row())) + passo;
    // Past the rows loaded: every row.
    if (alvo >= AdoQryConsulta->rowCount())
        zv::lista::leTudo(DBGrid1);
    zv::lista::vaiPara(DBGrid1, int(qBound(qint64(0), alvo, qint64(AdoQryConsulta->rowCount()) - 1)));
}

void TFormBuscaProduto::ModoEscolhido(int)
{
    // The text is cleared (which counts as a change of the text), selected and focused. An empty
    // text does not change by clearing it: the change is made here, so the list is the mode's.
    const bool vazio = EdtConsulta->text().isEmpty();
    // The old state had to be taken before this line, since afterwards the text is empty in either
    // case.
    EdtConsulta->clear();
    EdtConsulta->selectAll();
    EdtConsulta->setFocus();
    if (vazio)
        TextoAlterado();
}

void TFormBuscaProduto::ModoAlterado() { ModoEscolhido(RadioGroup1->ItemIndex()); }

// With the wait on, this only cancels a search that is due; the key release that follows starts
// the timer anew. A change made without the keyboard therefore lists nothing yet, and
// AcertaPesquisa catches up when a command needs the list.
void TFormBuscaProduto::TextoAlterado()
{
    FundoNormal();
    if (m_espera) {
        TimerRealizarPesquisa->stop();
        return;
    }
    PesquisaProdutos();
}

// Runs at the timer's end, and also early from AcertaPesquisa. In the early case the timer must be
// stopped here, or the same search would run a second time.
void TFormBuscaProduto::EsperaTerminou()
{
    TimerRealizarPesquisa->stop();
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    PesquisaProdutos();
}

void TFormBuscaProduto::AcertaPesquisa()
{
    // The wait still running, or a text changed without a key released (pasted with the mouse):
    // the list shown is not yet the text's. The similar products stay until the text changes.
    if (TimerRealizarPesquisa->isActive() || (!m_similares && !mesmaPesquisa(m_parametros, parametrosAtuais())))
        EsperaTerminou();
}

// Ends the similar-products state. Leaving early otherwise avoids setting the grid's palette again
// at every change of the text.
void TFormBuscaProduto::FundoNormal()
{
    if (!m_similares)
        return;
    m_similares = false;
    QPalette p = DBGrid1->palette();
    p.setColor(QPalette::Base, CorFundo);
    DBGrid1->setPalette(p);
}

// Lists the products similar to the current row's. The code is read after AcertaPesquisa, so it
// belongs to the text typed, and before CarregaLista, which replaces the rows.
void TFormBuscaProduto::ListaSimilares()
{
    AcertaPesquisa();
    ParametrosListaProdutos p = m_parametros;
    const int codigo = codigoAtual();
    p.OPCAO = 6;
    // Without a current row the search text is empty.
    p.PESQUISA = codigo >= 0 ? QString::number(codigo) : QString();
    // Similar products are limited to active ones and not restricted by flag, whatever the
    // dialog's own settings are.
    p.DSATIVO = QStringLiteral("S");
    p.DSFLAG_S = QVariant();
    CarregaLista(p, 0);
    // Set only after the list has loaded. From here on AcertaPesquisa accepts that the list
    // differs from the controls, until FundoNormal clears the mark.
    m_similares = true;
    QPalette pal = DBGrid1->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Light)); // the button-highlight colour
    DBGrid1->setPalette(pal);
}

// Asks for a quantity and records the lost sale for the current product. The code is fixed before
// the question, so the record does not depend on what happens to the list meanwhile.
void TFormBuscaProduto::RegistraVendaPerdida()
{
    AcertaPesquisa();
    const int codigo = codigoAtual();
    if (codigo < 0)
        return;
    std::optional<QString> resposta;
    {
        // Enter confirms the input box instead of moving to the next field.
        zv::SemEnterParaTab semTab;
        if (entradaQuantidade()) {
            resposta = entradaQuantidade()(this);
        } else {
            resposta = zv::pedeTextoNaTela(this, QStringLiteral("Registro de venda perdida"),
                                           QStringLiteral("Entre com a quantidade que o cliente solicitou do produto?"));
        }
    }
    // A cancelled box, or an answer in which SoNumerosVirgula finds nothing to keep, ends the
    // command silently. An answer that has digits but is no number, such as "1O,00", gets the
    // warning below.
    if (!resposta || SoNumerosVirgula(resposta->left(14)).isEmpty())
        return;
    const std::optional<double> quantidade = quantidadeVendaPerdida(*resposta);
    if (!quantidade) {
        zv::mensagens().avisa(QStringLiteral("Quantidade inválida!"));
        return;
    }
    bool operadorOk = false;
    // An operator text that is empty or not a number is recorded as no operator, not as operator
    // 0.
    const int operador = m_cdOperador.trimmed().toInt(&operadorOk);
    try {
        const QSqlDatabase db = zv::dominio::conexao();
        zv::db::Transacao t(db);
        // The date is asked through the connection, so a station whose clock is wrong does not put
        // the sale on another day.
        const QDate hoje = zv::db::Relogio::agoraServidor(db).date();
        TDAOProduto::RegistraVendaPerdida(t, codigo, *quantidade, hoje,
                                          operadorOk ? std::optional<int>(operador) : std::nullopt);
        // Reached only when the write has not thrown; on an exception the transaction is left
        // unconfirmed and a message follows.
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // Another station deleted the product after the list was read: no lost sale of nothing.
        zv::mensagens().avisa(QStringLiteral("O produto %1 não está mais cadastrado.").arg(codigo));
        PesquisaProdutos();
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Não foi possível salvar!"));
    }
}

void TFormBuscaProduto::ConsultaEspecificacao()
{
    // The similar-products list counts as valid here, so the details can be opened for one of its
    // rows too.
    AcertaPesquisa();
    if (codigoAtual() < 0)
        return;
    TFrmEspecificacao2::Abre(this);
}

void TFormBuscaProduto::LimpaTexto()
{
    EdtConsulta->clear();
    EdtConsulta->selectAll();
    EdtConsulta->setFocus();
}

void TFormBuscaProduto::showEvent(QShowEvent* e)
{
    // Calls QDialog directly and passes over TFormBusca::showEvent. The saved settings are
    // restored only at the first show, so showing the dialog again does not overwrite what the
    // user has typed since.
    QDialog::showEvent(e); // the opening search ran at creation
    if (m_mostrado)
        return;
    m_mostrado = true;
    RestauraEstado();
}

// The order matters: choosing the mode clears the text, so the saved text is put back after it. A
// value that cannot be read or is out of range falls back to mode 1 or to the last item type.
void TFormBuscaProduto::RestauraEstado()
{
    bool ok = false;
    int modo = LeIniQuillon(Secao, QStringLiteral("RadioGroup1.ItemIndex"), QStringLiteral("1")).toInt(&ok);
    if (!ok || modo < 0 || modo > 7)
        modo = 1;
    RadioGroup1->setItemIndex(modo);
    ModoEscolhido(modo);
    int tipo = LeIniQuillon(Secao, QStringLiteral("CBxTpItem.ItemIndex"), QStringLiteral("12")).toInt(&ok);
    if (!ok || tipo < 0 || tipo >= TiposItem.size())
        tipo = TiposItem.size() - 1;
    CBxTpItem->setCurrentIndex(tipo);
    // No key is released here, so with the wait on this text starts no search by itself; the
    // comparison further down takes care of it.
    EdtConsulta->setText(LeIniQuillon(Secao, QStringLiteral("EdtConsulta.Text")));
    const bool ativos =
        LeIniQuillon(Secao, QStringLiteral("CheckBox1.checked"), QStringLiteral("True")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    if (ativos != CheckBox1->isChecked())
        CheckBox1->click();
    // The list is what the dialog shows: a restored setting that ran no search of its own (the
    // product type; a text the mode's change had already left; any setting while the wait is on)
    // lists now.
    if (!mesmaPesquisa(m_parametros, parametrosAtuais())) {
        // Stopped so that a wait still running does not repeat the search about to be made.
        TimerRealizarPesquisa->stop();
        FundoNormal();
        PesquisaProdutos();
    }
    // GravaEstado writes an empty value when no product was current. That is no number, so ok is
    // false and the search for the row is left out.
    const int codigo = LeIniQuillon(Secao, QStringLiteral("cdproduto.setado"), QStringLiteral("-1")).toInt(&ok);
    if (ok && codigo >= 0) {
        // Past the first screen the product may lie further down: the list grows, a page at a time
        // (twice the rows each), until it holds the product or every row.
        int linha = -1;
        for (int i = 0; linha < 0; ++i) {
            // Reached when the loaded rows are used up. After growing from 100 to 200 rows the
            // loop goes on at row 100, so the rows already compared are not read again.
            if (i == AdoQryConsulta->rowCount()) {
                if (!zv::lista::incompleta(DBGrid1))
                    break;
                zv::lista::cresce(DBGrid1);
                // If growing brought no new row the loop ends; without this test it would read
                // past the end.
                if (i == AdoQryConsulta->rowCount())
                    break;
            }
            if (AdoQryConsulta->index(i, CCodigo).data().toInt() == codigo)
                linha = i;
        }
        if (linha >= 0)
            zv::lista::vaiPara(DBGrid1, linha);
    }
    EdtConsulta->setFocus();
    EdtConsulta->selectAll();
}

// Runs once per dialog. The mark is set before the writes, so a second call does nothing even if
// the first one failed halfway.
void TFormBuscaProduto::GravaEstado()
{
    if (m_estadoGravado)
        return;
    m_estadoGravado = true;
    GravaIniQuillon(Secao, QStringLiteral("RadioGroup1.ItemIndex"), QString::number(RadioGroup1->ItemIndex()));
    GravaIniQuillon(Secao, QStringLiteral("CBxTpItem.ItemIndex"), QString::number(CBxTpItem->currentIndex()));
    GravaIniQuillon(Secao, QStringLiteral("EdtConsulta.Text"), EdtConsulta->text());
    GravaIniQuillon(Secao, QStringLiteral("CheckBox1.checked"),
                    CheckBox1->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    const int codigo = codigoAtual();
    GravaIniQuillon(Secao, QStringLiteral("cdproduto.setado"), codigo >= 0 ? QString::number(codigo) : QString());
}

// Saves the settings while the controls and the current row are still in place, ends the wait, and
// releases the open details windows before the base closes the dialog.
void TFormBuscaProduto::done(int r)
{
    zv::protege(this, [this] { GravaEstado(); });
    TimerRealizarPesquisa->stop();
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Product details windows outlive the search.
    for (TFrmEspecificacao2* janela : findChildren<TFrmEspecificacao2*>(Qt::FindDirectChildrenOnly)) {
        if (!janela->isVisible())
            continue; // closed, about to be freed
        // setParent hides the window and may move it, so the position is kept and the window shown
        // again. Without a parent it is not destroyed along with this dialog.
        const QPoint onde = janela->pos();
        janela->setParent(nullptr, janela->windowFlags());
        janela->move(onde);
        janela->show();
    }
    TFormBusca::done(r);
}

bool TFormBuscaProduto::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtConsulta && e->type() == QEvent::KeyRelease && m_espera) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // The arrows move the cursor or the row and start no wait. While the timer is running, a
        // further release does not restart it; a change of the text stops it first, in
        // TextoAlterado.
        if (k != Qt::Key_Left && k != Qt::Key_Right && k != Qt::Key_Up && k != Qt::Key_Down
            && !TimerRealizarPesquisa->isActive()) {
            // Override cursors are stacked. Setting one only when there is none means that a
            // single restore is enough to remove it.
            if (!QApplication::overrideCursor())
                QApplication::setOverrideCursor(Qt::WaitCursor);
            TimerRealizarPesquisa->start();
        }
    }
    // Enter and the arrows act on the list of the text typed: a search still waiting runs first.
    if (alvo == EdtConsulta && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (zv::ehEnter(k) || k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)
            zv::protege(this, [this] { AcertaPesquisa(); });
    }
    // The base handles the key after AcertaPesquisa, so Enter picks from, and the arrows move in,
    // the refreshed list.
    const bool r = TFormBusca::eventFilter(alvo, e);
    if (e->type() == QEvent::KeyPress)
        DBGrid1->viewport()->update();
    return r;
}

#include "moc_FrmBuscaProduto.cpp"
