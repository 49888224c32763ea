/*
 * Screen for choosing a product from the stock list and editing its list of similar products. It
 * is in one of two states, which estadoPesquisa switches: searching, where Pesquisa fills the
 * grid, and editing, which Montar starts for the current row. While editing, products move from
 * the candidates in ListBox1 to the similars in ListBox2; additions are stored by Salvar, whereas
 * the removal of a listed pair is stored at once. Cancelar is the common way back to searching,
 * also after a save. Items carry the product code as data, and the checks and the save work on
 * that code, not on the text.
 */
#include "products/consulta/Similares.h"
#include "platform/db/Transacao.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/ItemNaOrdem.h"
#include "platform/db/CopiaRegistro.h"

#include "products/consulta/ConsultaEstoque.h"
#include "platform/db/Consulta.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace zv::cadprodutos {

// --- Screen ---

namespace {

const QString Placeholder = QStringLiteral("Produtos similares");

// Numbers of the grid with a fixed number of decimals.
class Decimais : public QStyledItemDelegate {
public:
    Decimais(int casas, QObject* pai) : QStyledItemDelegate(pai), m_casas(casas) {}
    QString displayText(const QVariant& v, const QLocale&) const override
    {
        // A null stays blank instead of showing as zero. With two decimals 1234.5 appears as
        // "1.234,50".
        return v.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', m_casas);
    }
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override
    {
        // The base call fills the option from the model, alignment included, so the right
        // alignment has to be set after it.
        QStyledItemDelegate::initStyleOption(o, i);
        o->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    int m_casas;
};

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// A line of the similar lists: the product's text, its code kept whole in the line's data.
QListWidgetItem* linhaDoProduto(const ProdutoDaLista& p, int digitos)
{
    return TItemNaOrdem::comCodigo(ItemSimilar(p.nmProduto, p.cdProduto, p.dsReferencia, digitos), p.cdProduto);
}

QListWidget* lista(QWidget* pai, const char* nome, const QString& dica)
{
    auto* l = new QListWidget(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setToolTip(dica);
    // An added line goes to its sorted place, so a product moved from one list to the other is not
    // simply appended at the end.
    l->setSortingEnabled(true);
    l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Wide enough for the padded name, the code and a short reference.
    l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance(QString(60, QLatin1Char('0'))) + 24);
    return l;
}

} // namespace

TFrmCdSimilar::TFrmCdSimilar(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmCdSimilar"));
    setWindowTitle(QStringLiteral("Cadastro de similares"));

    // Price decimals of the store; anything outside 1…5 shows two (the store's setting stays).
    const int casas = zv::casas::preco();
    m_casasPreco = casas <= 5 ? casas : 2;
    // Decides for the whole screen whether EdtCodigo takes a reference or a code: its caption,
    // hint, length limit, check and search all follow this flag.
    m_porReferencia = EstadoLogin().campoEntradaProdutos == QLatin1String("2");

    // The position in this list is the search mode, 0 to 5. The menu actions, the hidden combo box
    // and the table of parameters in Pesquisa use the same order, so a new mode has to be added to
    // each of them.
    const QStringList modos{QStringLiteral("F2 Código"), QStringLiteral("F3 Descrição"), QStringLiteral("F4 Código de Barras"),
                            QStringLiteral("F5 Referência"), QStringLiteral("F6 Grupo"),
                            QStringLiteral("F7 Descrição Contendo")};
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Pesquisar por"), modos, this, Qt::Horizontal, 2);
    // Never shown: it holds the current mode, which Pesquisa reads from here and not from the
    // radio group. The two must therefore be set together, as here and in SelecionaModo.
    CmbConsulta = new QComboBox(this);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    CmbConsulta->addItems(modos);
    CmbConsulta->hide();
    RadioGroup1->setItemIndex(1);
    CmbConsulta->setCurrentIndex(1);

    EdtConsulta = new QLineEdit(this);
    EdtConsulta->setObjectName(QStringLiteral("EdtConsulta"));
    EdtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));
    EdtConsulta->setMaxLength(35);
    auto* lblTexto = new QLabel(QStringLiteral("Texto para pesquisa"), this);
    lblTexto->setBuddy(EdtConsulta);
    CheckBox1 = new QCheckBox(QStringLiteral("&Listar somete produtos ativos"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    LblListados = new QLabel(QStringLiteral("Listados--> 0"), this);
    LblListados->setObjectName(QStringLiteral("LblListados"));

    QryConsulta = new QSqlQueryModel(this);
    QryConsulta->setObjectName(QStringLiteral("QryConsulta"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(QryConsulta);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    // Columns by their position in ConsultaEstoqueVORN: 5 is the price and 6 the promotion price,
    // with the store's decimals; 7 is the stock, with three.
    DBGrid1->setItemDelegateForColumn(5, new Decimais(m_casasPreco, DBGrid1));
    DBGrid1->setItemDelegateForColumn(6, new Decimais(m_casasPreco, DBGrid1));
    DBGrid1->setItemDelegateForColumn(7, new Decimais(3, DBGrid1));

    BtnProximo = botao(this, "BtnProximo", QStringLiteral("Pró&ximo"));
    BtnAnterior = botao(this, "BtnAnterior", QStringLiteral("An&terior"));
    BtnMontar = botao(this, "BtnMontar", QStringLiteral("&Montar"));
    BtnSair = botao(this, "BtnSair", QStringLiteral("Sai&r"));
    BtnSalvar = botao(this, "BtnSalvar", QStringLiteral("&Salvar"));
    BtnCancelar = botao(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    BtnAdd = botao(this, "BtnAdd", QStringLiteral("Add"));
    BtnRemover = botao(this, "BtnRemover", QStringLiteral("Remover"));
    // The screen starts in the searching state, so these buttons and EdtCodigo begin disabled,
    // just as estadoPesquisa(true) would leave them.
    BtnSalvar->setEnabled(false);
    BtnAdd->setEnabled(false);
    BtnRemover->setEnabled(false);

    LblCodigo = new QLabel(m_porReferencia ? QStringLiteral("Referência") : QStringLiteral("Código"), this);
    LblCodigo->setObjectName(QStringLiteral("LblCodigo"));
    EdtCodigo = new QLineEdit(this);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setToolTip(m_porReferencia
                              ? QStringLiteral("Digite a referência do produto ou pressione a tecla * (asterisco) para "
                                               "localizar o produto")
                              : QStringLiteral("Digite o código do produto ou pressione a tecla * (asterisco) para "
                                               "localizar o produto"));
    EdtCodigo->setEnabled(false);
    if (m_porReferencia)
        limitaAColuna(EdtCodigo, QStringLiteral("Produto"), QStringLiteral("dsReferencia"));
    else
        limitaCodigoAColuna(EdtCodigo, QStringLiteral("Produto"), QStringLiteral("cdProduto"));
    LblCodigo->setBuddy(EdtCodigo);
    CbxDescricao = new QLineEdit(this);
    CbxDescricao->setObjectName(QStringLiteral("CbxDescricao"));
    CbxDescricao->setReadOnly(true);
    CbxDescricao->setFocusPolicy(Qt::NoFocus);
    ListBox1 = lista(this, "ListBox1",
                     QStringLiteral("Dê dois cliques para selecionar os produtos que são similares do produto selecionado acima"));
    ListBox2 = lista(this, "ListBox2", QStringLiteral("Produtos similares do produto selecionado acima"));
    ListBox2->addItem(Placeholder);

    // Layout: the search on top, the grid, the buttons, then the editing area.
    auto* texto = new QVBoxLayout;
    texto->addWidget(lblTexto);
    texto->addWidget(EdtConsulta);
    texto->addWidget(CheckBox1);
    texto->addWidget(LblListados);
    texto->addStretch(1);
    auto* topo = new QHBoxLayout;
    topo->addWidget(RadioGroup1);
    topo->addLayout(texto, 1);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnAnterior, BtnProximo, BtnMontar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(BtnSair);

    auto* produto = new QHBoxLayout;
    produto->addWidget(LblCodigo);
    produto->addWidget(EdtCodigo);
    produto->addWidget(CbxDescricao, 1);
    auto* meio = new QVBoxLayout;
    meio->addStretch(1);
    meio->addWidget(BtnAdd);
    meio->addWidget(BtnRemover);
    meio->addStretch(1);
    auto* listas = new QHBoxLayout;
    listas->addWidget(ListBox1, 1);
    listas->addLayout(meio);
    listas->addWidget(ListBox2, 1);
    auto* fim = new QHBoxLayout;
    fim->addStretch(1);
    fim->addWidget(BtnSalvar);
    fim->addWidget(BtnCancelar);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addWidget(DBGrid1, 1);
    raiz->addLayout(botoes);
    raiz->addLayout(produto);
    raiz->addLayout(listas, 1);
    raiz->addLayout(fim);
    setMinimumSize(980, 600);
    resize(1000, 640);

    // Pop-up menu and its keys.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto acao = [this](const QString& texto, const QKeySequence& tecla, auto funcao) {
        auto* a = new QAction(texto, this);
        a->setShortcut(tecla);
        // The keys work only while the focus is in this screen or one of its children, so other
        // open windows can use the same function keys.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, zv::guardado(this, funcao));
        addAction(a);
        return a;
    };
    acao(QStringLiteral("Ajuda..."), QKeySequence(Qt::Key_F1), [] { TFrmMdCadastro::ajudas().executa(44); });
    const QStringList nomes{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Código de Barras"),
                            QStringLiteral("Referência"), QStringLiteral("Grupo"), QStringLiteral("Descrição Contendo")};
    // Mode i gets the key F2 + i: 0 is F2 and 5 is F7, matching the captions of the radio group.
    for (int i = 0; i < nomes.size(); ++i)
        acao(nomes[i], QKeySequence(Qt::Key_F2 + i), [this, i] { SelecionaModo(i); });
    acao(QStringLiteral("Limpa texto para pesquisa"), QKeySequence(Qt::ALT | Qt::Key_Backspace), [this] {
        EdtConsulta->clear();
        EdtConsulta->selectAll();
        EdtConsulta->setFocus();
    });

    // Each change of the text searches again, including a clear() made by code. SelecionaModo and
    // the action that empties the text rely on this.
    connect(EdtConsulta, &QLineEdit::textChanged, this, zv::guardado(this, [this] { Pesquisa(); }));
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) { SelecionaModo(i); }));
    connect(CheckBox1, &QCheckBox::clicked, this, zv::guardado(this, [this] {
                Pesquisa();
                EdtConsulta->selectAll();
                EdtConsulta->setFocus();
            }));
    // Without a current row row() is -1, so a step forward selects row 0 and a step back gives -2
    // and is ignored. At either end of the list the selection stays where it is.
    const auto move = [this](int passo) {
        const int linha = DBGrid1->currentIndex().row() + passo;
        if (linha >= 0 && linha < QryConsulta->rowCount())
            DBGrid1->setCurrentIndex(QryConsulta->index(linha, 0));
    };
    connect(BtnProximo, &QPushButton::clicked, this, [move] { move(1); });
    connect(BtnAnterior, &QPushButton::clicked, this, [move] { move(-1); });
    connect(BtnMontar, &QPushButton::clicked, this, zv::guardado(this, [this] { Montar(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    connect(BtnSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { Salvar(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { Cancelar(); }));
    connect(BtnAdd, &QPushButton::clicked, this, zv::guardado(this, [this] { Adiciona(); }));
    connect(BtnRemover, &QPushButton::clicked, this, zv::guardado(this, [this] { Remover(); }));
    // Selecting a line is not enough: the button comes alive only while a product is being edited.
    // The same goes for ListBox2, whose placeholder line can be selected while searching.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this,
            [this] { BtnAdd->setEnabled(editando() && !ListBox1->selectedItems().isEmpty()); });
    connect(ListBox2, &QListWidget::itemSelectionChanged, this, [this] {
        BtnRemover->setEnabled(editando() && !ListBox2->selectedItems().isEmpty());
    });
    // Mouse events of a list reach its viewport and not the list widget, so the filter has to sit
    // there.
    ListBox1->viewport()->installEventFilter(this); // double clicks
    ListBox2->viewport()->installEventFilter(this);
    EdtCodigo->installEventFilter(this);
}

void TFrmCdSimilar::FormCreate()
{
    TTelaMdi::FormCreate();
    // Fills the grid for the first time, with the active products by description, since the
    // constructor only sets the mode and does not search.
    Pesquisa();
}

void TFrmCdSimilar::showEvent(QShowEvent* e)
{
    TTelaMdi::showEvent(e);
    // The search box is disabled while editing and could not take the focus, so a screen shown
    // again in that state goes to the candidates instead.
    if (EdtConsulta->isEnabled())
        EdtConsulta->setFocus();
    else
        ListBox1->setFocus();
}

void TFrmCdSimilar::SelecionaModo(int modo)
{
    // The function keys still arrive while a product is being edited. The disabled radio group
    // marks that state, and a new search then would change the row under the edit.
    if (!RadioGroup1->isEnabled())
        return;
    RadioGroup1->setItemIndex(modo);
    CmbConsulta->setCurrentIndex(modo);
    // Both paths search once. Emptying a filled box fires textChanged and so Pesquisa; an empty
    // box would fire nothing and needs the direct call. The mode must already be set, because that
    // search reads it.
    if (EdtConsulta->text().isEmpty())
        Pesquisa();
    else
        EdtConsulta->clear(); // searches
    EdtConsulta->setFocus();
}

void TFrmCdSimilar::Pesquisa()
{
    const int modo = CmbConsulta->currentIndex();
    ParametrosConsultaEstoque p;
    if (CheckBox1->isChecked())
        p.DSATIVO = QStringLiteral("S");
    const QString texto = EdtConsulta->text();
    // Puts the text in the parameter of the current mode and leaves the other five null. The order
    // is that of the modes: typing "cabo" in mode 5 fills NMPRODUTO2, and the query then looks for
    // it anywhere in the name.
    QVariant* destino[] = {&p.CDPRODUTO, &p.NMPRODUTO, &p.C_BARRAS, &p.DSREFERENCIA, &p.NMGRUPO, &p.NMPRODUTO2};
    *destino[qBound(0, modo, 5)] = texto;
    // Modes 1, 2 and 5 share option "1"; the query tells them apart by which parameter is filled.
    // With an empty text all three list the products by name.
    p.OPCAO = modo == 0 ? QStringLiteral("0") : modo == 3 ? QStringLiteral("3") : modo == 4 ? QStringLiteral("4")
                                                                                             : QStringLiteral("1");
    auto q = ConsultaEstoqueVORN(db(), p);
    // The model takes the query over, since q itself ends with this method.
    QryConsulta->setQuery(std::move(q->query()));
    // The model may load a long result in blocks. Fetching to the end makes rowCount() the true
    // total, which the counter below and the next and previous buttons depend on.
    while (QryConsulta->canFetchMore())
        QryConsulta->fetchMore();
    QryConsulta->setHeaderData(5, Qt::Horizontal, QStringLiteral("Preço"));
    QryConsulta->setHeaderData(6, Qt::Horizontal, QStringLiteral("Promoção"));
    // One width for each of the columns 0 to 11, with 20 pixels added: the code's 45 becomes 65.
    // The loop's limit must match the number of entries.
    static const int larguras[] = {45, 77, 71, 248, 156, 54, 54, 48, 32, 70, 66, 175};
    for (int c = 0; c < 12; ++c)
        DBGrid1->setColumnWidth(c, larguras[c] + 20);
    DBGrid1->setColumnHidden(12, true);
    // A current row is set at once so that "Montar" works without a click in the grid. An empty
    // result leaves none, and produtoAtual then answers 0.
    if (QryConsulta->rowCount() > 0)
        DBGrid1->setCurrentIndex(QryConsulta->index(0, 0));
    LblListados->setText(QStringLiteral("Listados--> ") + QString::number(QryConsulta->rowCount()));
}

int TFrmCdSimilar::produtoAtual() const
{
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0 || linha >= QryConsulta->rowCount())
        return 0;
    // Column 0 is the product code, whichever column the user clicked.
    return QryConsulta->index(linha, 0).data().toInt();
}

void TFrmCdSimilar::estadoPesquisa(bool pesquisando)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdtConsulta, BtnAnterior, BtnProximo, DBGrid1, RadioGroup1, CheckBox1, BtnMontar})
        w->setEnabled(pesquisando);
    BtnSalvar->setEnabled(!pesquisando);
    EdtCodigo->setEnabled(!pesquisando);
    // Going back to searching switches both buttons off. Entering the editing state does not
    // switch them on: that waits for a selection in the list concerned.
    if (pesquisando) {
        BtnAdd->setEnabled(false);
        BtnRemover->setEnabled(false);
    }
}

void TFrmCdSimilar::listaSimilares(int produto)
{
    // The similars shown and the copy the save compares with, of one read.
    const zv::db::LeituraUnica leitura(db());
    ListBox1->clear();
    ListBox2->clear();
    for (const ProdutoDaLista& p : CandidatosSimilares(db(), produto))
        ListBox1->addItem(linhaDoProduto(p, 5));
    // m_listados holds the products shown, paired in either direction, and tells Remover whether a
    // line is stored. m_carregados holds just the pairs stored from this product and is what the
    // save compares with. They can differ, so one cannot replace the other.
    m_listados.clear();
    for (const ProdutoDaLista& p : SimilaresDoProduto(db(), produto)) {
        ListBox2->addItem(linhaDoProduto(p, 6));
        m_listados << p.cdProduto;
    }
    m_carregados = SimilaresGravados(db(), produto);
}

void TFrmCdSimilar::Montar()
{
    const int produto = produtoAtual();
    if (produto == 0)
        return; // nothing listed: no product to edit
    // From here on the save and the removal use this code and not the grid's current row. The
    // state changes before the focus is set, because EdtCodigo is disabled until then.
    m_produto = produto;
    estadoPesquisa(false);
    listaSimilares(produto);
    EdtCodigo->setFocus();
}

void TFrmCdSimilar::EdtCodigoEnter()
{
    const QString texto = EdtCodigo->text().trimmed();
    if (texto.isEmpty())
        return;
    // Only codes are checked; any text can be a reference. After the warning the candidates stay
    // as they were and the text is selected, ready to be typed over.
    if (!m_porReferencia && !codigoDoTexto(texto)) {
        {
            // The inner block ends this object's life with the message, before the focus is set.
            const zv::SemEnterParaTab semEnter;
            zv::mensagens().avisa(mensagemCodigoInvalido(LblCodigo->text(), texto));
        }
        EdtCodigo->selectAll();
        EdtCodigo->setFocus();
        return;
    }
    // The matches replace the candidates, and a text that finds nothing leaves the list empty.
    // Inactive products and the edited product itself can turn up here, though CandidatosSimilares
    // leaves them out.
    ListBox1->clear();
    for (const ProdutoDaLista& p : ProdutosPorCodigo(db(), texto, m_porReferencia))
        ListBox1->addItem(linhaDoProduto(p, 5));
}

void TFrmCdSimilar::Adiciona(bool duploClique)
{
    QListWidgetItem* candidato = ListBox1->currentItem();
    // A line can stay current after it is deselected, so the button also asks for a selection. A
    // double click names its line itself and needs none.
    if (!editando() || !candidato || (!duploClique && !candidato->isSelected()))
        return;
    // The same check whether by "Add" or by a double click: a code already listed is refused, and
    // so is the product itself (typed in the product field, it is listed as any other).
    const qint64 codigo = codigoDoItem(candidato);
    if (codigo == m_produto) {
        {
            const zv::SemEnterParaTab semEnter;
            zv::mensagens().informa(QStringLiteral("Um produto não pode ser similar dele mesmo!"));
        }
        EdtCodigo->setFocus();
        return;
    }
    // Compares codes and not texts: the same product is written with 5 digits in one list and 6 in
    // the other, so "00123" and "000123" would not match.
    for (int i = 0; i < ListBox2->count(); ++i) {
        if (codigoDoItem(ListBox2->item(i)) == codigo) {
            {
                const zv::SemEnterParaTab semEnter;
                zv::mensagens().informa(QStringLiteral("Esse produto já está na lista dos similares!"));
            }
            EdtCodigo->setFocus();
            return;
        }
    }
    moveCandidato();
}

void TFrmCdSimilar::moveCandidato()
{
    // takeItem hands the line over without deleting it and addItem gives it to the other list, so
    // its code goes along. Adiciona has already made sure that there is a current line.
    QListWidgetItem* candidato = ListBox1->takeItem(ListBox1->currentRow());
    ListBox2->addItem(candidato);
    ListBox2->clearSelection();
    EdtCodigo->clear();
    CbxDescricao->clear();
    BtnAdd->setEnabled(false);
    EdtCodigo->setFocus();
}

void TFrmCdSimilar::Salvar()
{
    if (!editando())
        return;
    QList<int> codigos;
    // Lines without a valid code, such as a placeholder, are left out of what is saved.
    for (int i = 0; i < ListBox2->count(); ++i)
        if (const int c = int(codigoDoItem(ListBox2->item(i))); c > 0)
            codigos << c;
    try {
        // The failures end differently. When the copy is out of date, editing stops, because the
        // lists no longer describe what is stored. After another error the lists stay as they are,
        // and the user can try to save again.
        GravaSimilares(db(), m_produto, m_carregados, codigos,
                       QStringLiteral("os similares do produto %1").arg(m_produto));
    } catch (const zv::db::CopiaVencida& e) {
        zv::mensagens().avisa(zv::mensagemDe(e));
        Cancelar();
        return;
    } catch (const std::exception&) {
        zv::mensagens().avisa(QStringLiteral("Não foi possível lançar esses produtos!"));
        return;
    }
    zv::mensagens().informa(QStringLiteral("Produtos lançados com sucesso!"));
    Cancelar();
}

void TFrmCdSimilar::Remover()
{
    QListWidgetItem* item = ListBox2->currentItem();
    if (!editando() || !item)
        return;
    const int similar = int(codigoDoItem(item));
    // Keeps the placeholder line, which stands for no product, from being treated as a similar.
    if (similar <= 0)
        return;
    // A similar added in this session and not saved yet is only taken back out of the list: the
    // store has no pair of it, and the other unsaved additions stay.
    if (!m_listados.contains(similar)) {
        ListBox1->addItem(ListBox2->takeItem(ListBox2->row(item)));
        ListBox2->clearSelection();
        BtnRemover->setEnabled(false);
        zv::mensagens().informa(QStringLiteral("Produto removido da lista de similar!"));
        return;
    }
    const int produto = m_produto;
    bool removido = false;
    try {
        // Goes to the database straight away and does not wait for "Salvar", so a later "Cancelar"
        // does not bring the pair back. Both directions are deleted, which covers a line listed
        // only because the other product points to this one.
        removido = RemoveSimilar(db(), produto, similar);
    } catch (const std::exception&) {
        zv::mensagens().avisa(QStringLiteral("Não foi possível remover este produto!"));
        return;
    }
    // False is no error: the pair had already been deleted elsewhere. The result on the screen is
    // the same, so just the message differs and the lists are reloaded in both cases.
    if (removido)
        zv::mensagens().informa(QStringLiteral("Produto removido da lista de similar!"));
    else
        zv::mensagens().avisa(QStringLiteral("Outra estação já tinha removido este produto da lista de similares."));
    // Cancelar sets m_produto back to 0 and enables the grid without searching again, so its row
    // is unchanged and Montar finds the same product.
    Cancelar();
    BtnRemover->setEnabled(false);
    Montar(); // the grid still has the product current: editing again with fresh lists
}

void TFrmCdSimilar::Cancelar()
{
    ListBox1->clear();
    ListBox2->clear();
    ListBox2->addItem(Placeholder + QLatin1Char('!'));
    m_produto = 0;
    // The controls must be enabled before the last line, as a disabled search box would not accept
    // the focus.
    estadoPesquisa(true);
    EdtCodigo->clear();
    CbxDescricao->clear();
    EdtConsulta->setFocus();
}

void TFrmCdSimilar::recebeProduto(const ProdutoConsultado& produto)
{
    // Fills the fields and nothing more: the candidates change when the user presses Enter in
    // EdtCodigo. The flag picks the form of the product that this Enter will look up.
    EdtCodigo->setText(m_porReferencia ? produto.referencia : QString::number(produto.codigo));
    CbxDescricao->setText(produto.descricao);
}

// Esc in the look-up: the product field and its description are emptied.
void TFrmCdSimilar::cancelaConsulta()
{
    EdtCodigo->clear();
    CbxDescricao->clear();
    EdtCodigo->setFocus();
}

// The look-up's "Sair": the product field is emptied.
void TFrmCdSimilar::saiConsulta() { EdtCodigo->clear(); }

void TFrmCdSimilar::consultaFechada()
{
    // The field is enabled only while editing; in the searching state the focus is left alone.
    if (EdtCodigo->isEnabled())
        EdtCodigo->setFocus();
}

bool TFrmCdSimilar::eventFilter(QObject* alvo, QEvent* e)
{
    if ((alvo == ListBox1->viewport() || alvo == ListBox2->viewport()) && e->type() == QEvent::MouseButtonDblClick) {
        QListWidget* l = alvo == ListBox1->viewport() ? ListBox1 : ListBox2;
        QListWidgetItem* item = l->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        // A double click on the empty part of a list is consumed without acting on the line that
        // happens to be current.
        if (!item)
            return true;
        // Adiciona and Remover work on the current item, so the line under the mouse has to become
        // current first.
        l->setCurrentItem(item);
        zv::protege(this, [this, l] {
            if (l == ListBox1)
                Adiciona(true);
            else
                Remover();
        });
        return true;
    }
    if (alvo == EdtCodigo && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Compares the character typed and not the key, so the asterisk of the numeric keypad and
        // that of the main keyboard both open the look-up.
        if (k->text() == QLatin1String("*")) {
            zv::protege(this, [this] {
                AbreConsultaProduto(this, this, 9); // minimises this screen while it is open
            });
            return true; // the "*" is swallowed
        }
        // Enter searches for the product typed and is consumed here, so it has no further effect
        // in the field or the screen.
        if (zv::ehEnter(k)) {
            zv::protege(this, [this] { EdtCodigoEnter(); });
            return true;
        }
    }
    return TTelaMdi::eventFilter(alvo, e);
}

} // namespace zv::cadprodutos

#include "moc_Similares.cpp"
