#include "pricing/etiquetas/FrmImpEtiqueta.h"

#include "pricing/etiquetas/InstalacaoEtiquetas.h"
#include "pricing/etiquetas/RelEtiquetas.h"

#include "domain/produtos/DAOProduto.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/report/Relatorio.h"
#include "platform/text/Win1252.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "products/consulta/ProdutosSimilares.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::precos {

namespace et = etiquetas;

namespace {

constexpr int PapelCodigo = Qt::UserRole;
constexpr int PapelQuantidade = Qt::UserRole + 1;
const QString TituloQuantidade = QStringLiteral("Quantidade de etiquetas");

QCheckBox* caixa(QWidget* pai, const char* nome, const QString& texto, bool marcada = false)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

QStringList linhasDoEditor(const QPlainTextEdit* e)
{
    QStringList l = e->toPlainText().split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

TFrmImpEtiqueta::EscolheArquivo& TFrmImpEtiqueta::salvaComo()
{
    static EscolheArquivo f = [](QWidget* pai, const QString& proposto) {
        return QFileDialog::getSaveFileName(pai, QStringLiteral("Salvar etiquetas"), proposto,
                                            QStringLiteral("Plain text files (*.txt);;Rich text files (*.rtf);;All files (*)"));
    };
    return f;
}

TFrmImpEtiqueta::TFrmImpEtiqueta(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmImpEtiqueta"));
    setWindowTitle(QStringLiteral("Impressão de Etiquetas"));
    auto* raiz = new QHBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    const char* nomes[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
    const QString titulos[] = {QStringLiteral("&Direto Para Impressora"), QStringLiteral("&Específicas"),
                               QStringLiteral("&Gera Arquivo Texto"), QStringLiteral("&Arquivo Gerado")};
    QWidget* paginas[4];
    for (int i = 0; i < 4; ++i) {
        paginas[i] = new QWidget(PageControl1);
        paginas[i]->setObjectName(QString::fromLatin1(nomes[i]));
        PageControl1->addTab(paginas[i], titulos[i]);
    }

    auto* botoes = new QVBoxLayout;
    const auto botao = [&](const char* nome, const QString& texto) {
        QPushButton* b = BotaoTela(this, nome, texto);
        botoes->addWidget(b);
        return b;
    };
    BtnImprimir = botao("BtnImprimir", QStringLiteral("&Imprimir"));
    BtnGeraTexto = botao("BtnGeraTexto", QStringLiteral("&Gera Texto"));
    BtnGeraTexto->setToolTip(QStringLiteral("Gera o layout das etiquetas"));
    BtnClientes = botao("BtnClientes", QStringLiteral("&Clientes"));
    BtnClientes->setToolTip(QStringLiteral("Gera o layout das etiquetas"));
    BtnTlp = botao("BtnTlp", QStringLiteral("&TLP 2844"));
    BtnTlp->setToolTip(QStringLiteral("Gera o layout das etiquetas para a impressora Intermec Easy Coder C4"));
    BtnSalvaTexto = botao("BtnSalvaTexto", QStringLiteral("Sa&lva Texto"));
    BtnSalvaTexto->setToolTip(QStringLiteral("Salva o layout das etiquetas"));
    BtnPrimeiro = botao("BtnPrimeiro", QStringLiteral("&Primeiro"));
    BtnProximo = botao("BtnProximo", QStringLiteral("Pró&ximo"));
    BtnAnterior = botao("BtnAnterior", QStringLiteral("An&terior"));
    BtnUltimo = botao("BtnUltimo", QStringLiteral("Últi&mo"));
    botoes->addStretch();
    BtnAjuda = botao("BtnAjuda", QStringLiteral("Ajuda..."));
    BtnSair = botao("BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(botoes);

    montaDireto(paginas[0]);
    montaEspecificas(paginas[1]);
    montaSelecao(paginas[2]);
    montaArquivo(paginas[3]);

    for (QPushButton* b : {BtnImprimir, BtnGeraTexto, BtnSalvaTexto, BtnTlp, BtnClientes, BtnPrimeiro, BtnProximo, BtnAnterior, BtnUltimo})
        b->setEnabled(false);
    connect(PageControl1, &QTabWidget::currentChanged, this, zv::guardado(this, [this](int i) { PaginaMudou(i); }));
    connect(BtnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnImprimirClick(); }));
    connect(BtnGeraTexto, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnGeraTextoClick(); }));
    connect(BtnClientes, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnClientesClick(); }));
    connect(BtnTlp, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnTlpClick(); }));
    connect(BtnSalvaTexto, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnSalvaTextoClick(); }));
    const auto navega = [this](int passo) {
        const int n = ModeloPesquisa->rowCount();
        if (n == 0)
            return;
        int linha = DBGrid1->currentIndex().row();
        linha = passo == -2 ? 0 : passo == 2 ? n - 1 : std::clamp(linha + passo, 0, n - 1);
        DBGrid1->setCurrentIndex(ModeloPesquisa->index(linha, 0));
    };
    connect(BtnPrimeiro, &QPushButton::clicked, this, [navega] { navega(-2); });
    connect(BtnAnterior, &QPushButton::clicked, this, [navega] { navega(-1); });
    connect(BtnProximo, &QPushButton::clicked, this, [navega] { navega(1); });
    connect(BtnUltimo, &QPushButton::clicked, this, [navega] { navega(2); });
    const auto ajuda = [this] { TFrmMdCadastro::ajudas().executa(81); };
    connect(BtnAjuda, &QPushButton::clicked, this, zv::guardado(this, ajuda));
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, this, zv::guardado(this, ajuda), Qt::WidgetWithChildrenShortcut);
    f1->setObjectName(QStringLiteral("AtalhoAjuda"));
    // F2 to F8: the search options of page 2; on the other pages F2 searches the list by code.
    for (int k = 0; k < 7; ++k) {
        auto* atalho = new QShortcut(QKeySequence(Qt::Key_F2 + k), this, this, zv::guardado(this, [this, k] {
                                         if (PageControl1->currentIndex() == 1) {
                                             if (k == 6)
                                                 EdtPesquisa->clear();
                                             else
                                                 RgPesquisa->setItemIndex(k);
                                             EdtPesquisa->setFocus();
                                         } else if (k == 0) {
                                             PesquisaPorCodigo();
                                         }
                                     }),
                                     Qt::WidgetWithChildrenShortcut);
        atalho->setObjectName(QStringLiteral("AtalhoF%1").arg(k + 2));
    }
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    PageControl1->setCurrentIndex(0);
    cria();
}

// ---- Page 1 ----

void TFrmImpEtiqueta::montaDireto(QWidget* pagina)
{
    auto* l = new QVBoxLayout(pagina);
    RgOpcoesDireto = new TGrupoOpcoes(QStringLiteral("RgOpcoesDireto"), QStringLiteral("Opções"),
                                      {QStringLiteral("Produto Individual"), QStringLiteral("Produto Pequena"),
                                       QStringLiteral("Tipo de Cliente"), QStringLiteral("Cliente - Individual")},
                                      pagina, Qt::Vertical);
    l->addWidget(RgOpcoesDireto);
    auto* g = new QGridLayout;
    LblDireto = RotuloCampo(pagina, "LblDireto", QStringLiteral("Produto"));
    CbxCodigoDireto = new QComboBox(pagina);
    CbxCodigoDireto->setObjectName(QStringLiteral("CbxCodigoDireto"));
    CbxNomeDireto = new QComboBox(pagina);
    CbxNomeDireto->setObjectName(QStringLiteral("CbxNomeDireto"));
    CbxNomeDireto->setMinimumWidth(320);
    EdtQtdLinhas = new QLineEdit(pagina);
    EdtQtdLinhas->setObjectName(QStringLiteral("EdtQtdLinhas"));
    EdtQtdLinhas->setMaximumWidth(80);
    AplicaFiltro(EdtQtdLinhas, ::Filtro::SoDigito);
    g->addWidget(LblDireto, 0, 0);
    g->addWidget(CbxCodigoDireto, 1, 0);
    g->addWidget(CbxNomeDireto, 1, 1);
    QLabel* lblQtd = RotuloCampo(pagina, "LblQtdLinhas", QStringLiteral("Qtd. Linhas"), EdtQtdLinhas);
    g->addWidget(lblQtd, 2, 0);
    g->addWidget(EdtQtdLinhas, 2, 1, Qt::AlignLeft);
    l->addLayout(g);
    l->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(LblDireto), static_cast<QWidget*>(CbxCodigoDireto), static_cast<QWidget*>(CbxNomeDireto),
                       static_cast<QWidget*>(EdtQtdLinhas), static_cast<QWidget*>(lblQtd)})
        w->hide();
    connect(RgOpcoesDireto, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RgOpcoesDiretoClick(); }));
    connect(CbxCodigoDireto, &QComboBox::currentIndexChanged, CbxNomeDireto, &QComboBox::setCurrentIndex);
    connect(CbxNomeDireto, &QComboBox::currentIndexChanged, CbxCodigoDireto, &QComboBox::setCurrentIndex);
}

void TFrmImpEtiqueta::RgOpcoesDiretoClick()
{
    const int o = RgOpcoesDireto->ItemIndex();
    BtnImprimir->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(LblDireto), static_cast<QWidget*>(CbxCodigoDireto), static_cast<QWidget*>(CbxNomeDireto),
                       static_cast<QWidget*>(EdtQtdLinhas), findChild<QWidget*>(QStringLiteral("LblQtdLinhas"))})
        w->show();
    const QList<std::pair<int, QString>> itens = o <= 1 ? et::produtosDireto(db()) : o == 2 ? et::tiposCliente(db()) : et::clientesDireto(db());
    LblDireto->setText(o <= 1 ? QStringLiteral("Produto") : o == 2 ? QStringLiteral("Tipo de Cliente") : QStringLiteral("Cliente"));
    if (o <= 1)
        EdtQtdLinhas->clear();
    const QSignalBlocker b1(CbxCodigoDireto), b2(CbxNomeDireto);
    CbxCodigoDireto->clear();
    CbxNomeDireto->clear();
    for (const auto& [codigo, nome] : itens) {
        CbxCodigoDireto->addItem(QString::number(codigo), codigo);
        CbxNomeDireto->addItem(nome, codigo);
    }
    CbxCodigoDireto->setCurrentIndex(itens.isEmpty() ? -1 : 0);
    CbxNomeDireto->setCurrentIndex(itens.isEmpty() ? -1 : 0);
}

void TFrmImpEtiqueta::ImprimirDireto()
{
    if (EdtQtdLinhas->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("É preciso digitar a quantidade de etiquetas!"));
        EdtQtdLinhas->setFocus();
        return;
    }
    const int codigo = CbxCodigoDireto->currentData().toInt();
    switch (RgOpcoesDireto->ItemIndex()) {
    case 0: {
        // Previewed once, as the sister options do.
        const std::optional<et::ProdutoEtiqueta> p = et::produtoDigitado(db(), QString::number(codigo));
        et::folhaProduto(p.value_or(et::ProdutoEtiqueta{}))->visualiza(this);
        break;
    }
    case 1: {
        const bool descricao = zv::mensagens().pergunta(QStringLiteral("Clique \"Sim\" caso deseja imprimir a descrição. Clique "
                                                                       "\"Não\" caso deseja imprimir código!"));
        const bool preco = zv::mensagens().pergunta(QStringLiteral("Deseja imprimir o preço do produto?"));
        const std::optional<et::ProdutoEtiqueta> p = et::produtoDigitado(db(), QString::number(codigo));
        const int vezes = EdtQtdLinhas->text().toInt();
        for (int i = 0; i < vezes; ++i)
            et::folhaPequena(p.value_or(et::ProdutoEtiqueta{}), descricao, preco)->visualiza(this);
        break;
    }
    case 2:
        et::folhaEnderecos(et::clientesDoTipo(db(), codigo))->visualiza(this);
        break;
    case 3:
        // Previewed once, as the sister options do.
        et::folhaEnderecoDuplo(et::clienteDireto(db(), codigo).value_or(et::PessoaEtiqueta{}))->visualiza(this);
        break;
    default:
        break;
    }
}

// ---- Page 2 ----

void TFrmImpEtiqueta::montaEspecificas(QWidget* pagina)
{
    auto* l = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    RgPesquisa = new TGrupoOpcoes(QStringLiteral("RgPesquisa"), QStringLiteral("Pesquisar por"),
                                  {QStringLiteral("F2 Código"), QStringLiteral("F3 Descrição"), QStringLiteral("F4 Código de Barras"),
                                   QStringLiteral("F5 Referência"), QStringLiteral("F6 Grupo"), QStringLiteral("F7 Descrição Contendo"),
                                   QStringLiteral("F8 Prateleira")},
                                  pagina, Qt::Horizontal, 4);
    RgPesquisa->setItemIndex(1);
    topo->addWidget(RgPesquisa, 1);
    RgTipoEtiqueta = new TGrupoOpcoes(QStringLiteral("RgTipoEtiqueta"), QStringLiteral("Tipo de etiqueta"),
                                      {QStringLiteral("&1 Pequena"), QStringLiteral("&2 Preço"), QStringLiteral("&3 Sem Preço"),
                                       QStringLiteral("&4 Referência")},
                                      pagina, Qt::Vertical);
    RgTipoEtiqueta->setItemIndex(0);
    topo->addWidget(RgTipoEtiqueta);
    l->addLayout(topo);
    auto* busca = new QHBoxLayout;
    EdtPesquisa = new QLineEdit(pagina);
    EdtPesquisa->setObjectName(QStringLiteral("EdtPesquisa"));
    EdtPesquisa->setMaxLength(35);
    EdtPesquisa->setToolTip(QStringLiteral("Limpa texto para pesquisa"));
    ChkAtivos = caixa(pagina, "ChkAtivos", QStringLiteral("&Listar somete produtos ativos"), true);
    LblListados = RotuloCampo(pagina, "LblListados", QStringLiteral("Listados--> 0"));
    busca->addWidget(EdtPesquisa, 1);
    busca->addWidget(ChkAtivos);
    busca->addWidget(LblListados);
    l->addLayout(busca);
    ModeloPesquisa = new QStandardItemModel(this);
    DBGrid1 = new QTableView(pagina);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(ModeloPesquisa);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(DBGrid1, 2);
    auto* qtd = new QHBoxLayout;
    EdtQtdEtiquetas = new QLineEdit(QStringLiteral("0"), pagina);
    EdtQtdEtiquetas->setObjectName(QStringLiteral("EdtQtdEtiquetas"));
    EdtQtdEtiquetas->setMaximumWidth(80);
    AplicaFiltro(EdtQtdEtiquetas, ::Filtro::SoDigito);
    EdtQtdEtiquetas->installEventFilter(this);
    qtd->addWidget(RotuloCampo(pagina, "LblQtdEtiquetas", QStringLiteral("Qtd. Etiquetas"), EdtQtdEtiquetas));
    qtd->addWidget(EdtQtdEtiquetas);
    qtd->addStretch();
    l->addLayout(qtd);
    SgDados = new QTableWidget(2, 6, pagina);
    SgDados->setObjectName(QStringLiteral("SgDados"));
    SgDados->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Preço"),
                                        QStringLiteral("Referencia"), QStringLiteral("Cod. Fornecedor"), QStringLiteral("Qtd. Etiquetas")});
    SgDados->setRowCount(1);
    SgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(SgDados, 1);

    connect(EdtPesquisa, &QLineEdit::textChanged, this, zv::guardado(this, [this] {
                if (RgPesquisa->ItemIndex() != 2)
                    PesquisaEspecifica();
            }));
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, zv::guardado(this, [this] { PesquisaEspecifica(); }));
    connect(ChkAtivos, &QCheckBox::toggled, this, zv::guardado(this, [this] { PesquisaEspecifica(); }));
    connect(RgPesquisa, &TGrupoOpcoes::clicado, this, [this] { EdtPesquisa->setFocus(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        EdtQtdEtiquetas->setFocus();
        EdtQtdEtiquetas->selectAll();
    });
    connect(SgDados, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int linha, int) { ExcluiEspecifica(linha); }));
}

void TFrmImpEtiqueta::PesquisaEspecifica()
{
    zv::cadprodutos::ParametrosConsultaEstoque p;
    const QString t = EdtPesquisa->text();
    p.DSATIVO = ChkAtivos->isChecked() ? QVariant(QStringLiteral("S")) : QVariant();
    p.CDPRODUTO = p.NMPRODUTO = p.C_BARRAS = p.DSREFERENCIA = p.NMGRUPO = p.NMPRODUTO2 = QString();
    switch (RgPesquisa->ItemIndex()) {
    case 0: p.OPCAO = QStringLiteral("0"); p.CDPRODUTO = t; break;
    case 2: p.OPCAO = QStringLiteral("1"); p.C_BARRAS = t; break;
    case 3: p.OPCAO = QStringLiteral("3"); p.DSREFERENCIA = t; break;
    case 4: p.OPCAO = QStringLiteral("4"); p.NMGRUPO = t; break;
    case 5: p.OPCAO = QStringLiteral("1"); p.NMPRODUTO2 = t; break;
    case 6: p.OPCAO = QStringLiteral("7"); p.DSREFERENCIA = t; break;
    default: p.OPCAO = QStringLiteral("1"); p.NMPRODUTO = t; break;
    }
    auto q = zv::cadprodutos::ConsultaEstoqueVORN(db(), p);
    ModeloPesquisa->clear();
    const QStringList colunas = {QStringLiteral("Código"), QStringLiteral("Código_Barras"), QStringLiteral("Referência"),
                                 QStringLiteral("Descrição"), QStringLiteral("Fabricante"), QStringLiteral("Preco"),
                                 QStringLiteral("Valor"), QStringLiteral("Estoque"), QStringLiteral("Prateleira"),
                                 QStringLiteral("Unidade"), QStringLiteral("Embalagem"), QStringLiteral("Grupo"),
                                 QStringLiteral("Fornecedor"), QStringLiteral("Peso")};
    QStringList titulos = colunas;
    titulos[6] = QStringLiteral("Promoção");
    ModeloPesquisa->setHorizontalHeaderLabels(titulos);
    while (q->proxima()) {
        QList<QStandardItem*> linha;
        for (const QString& c : colunas) {
            const QVariant v = q->valor(c);
            QString texto = v.toString();
            if (c == QLatin1String("Estoque"))
                texto = formataNumero(v.toDouble(), 3, false);
            else if (c == QLatin1String("Preco") || c == QLatin1String("Valor"))
                texto = QString::number(v.toDouble()).replace(QLatin1Char('.'), QLatin1Char(','));
            linha << new QStandardItem(texto);
        }
        ModeloPesquisa->appendRow(linha);
    }
    DBGrid1->setColumnHidden(13, true);
    LblListados->setText(QStringLiteral("Listados--> %1").arg(ModeloPesquisa->rowCount()));
    if (ModeloPesquisa->rowCount() > 0)
        DBGrid1->setCurrentIndex(ModeloPesquisa->index(0, 0));
}

void TFrmImpEtiqueta::AdicionaEspecifica()
{
    const int folhas = EdtQtdEtiquetas->text().trimmed().toInt();
    EdtQtdEtiquetas->setText(QString::number(std::max(0, folhas)));
    const int atual = DBGrid1->currentIndex().row();
    if (folhas <= 0 || atual < 0) {
        EdtQtdEtiquetas->setText(QStringLiteral("0"));
        EdtPesquisa->clear();
        EdtPesquisa->setFocus();
        return;
    }
    const auto valor = [this, atual](int coluna) { return ModeloPesquisa->item(atual, coluna)->text(); };
    int linha = 0;
    while (linha < SgDados->rowCount() && SgDados->item(linha, 0) && !SgDados->item(linha, 0)->text().isEmpty())
        ++linha;
    if (linha >= SgDados->rowCount())
        SgDados->setRowCount(linha + 1);
    const QStringList celulas = {valor(0), valor(3), valor(5), valor(2), valor(12), QString::number(folhas)};
    for (int c = 0; c < celulas.size(); ++c)
        SgDados->setItem(linha, c, new QTableWidgetItem(celulas.at(c)));
    SgDados->setRowCount(SgDados->rowCount() + 1);
    EdtQtdEtiquetas->setText(QStringLiteral("0"));
    EdtPesquisa->setFocus();
}

void TFrmImpEtiqueta::ExcluiEspecifica(int linha)
{
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?")))
        return;
    const int linhas = SgDados->rowCount();
    SgDados->removeRow(linha);
    SgDados->setRowCount(linhas);
}

void TFrmImpEtiqueta::ImprimirEspecificas()
{
    if (RgOpcoesDireto->ItemIndex() >= 0 && RgOpcoesDireto->ItemIndex() <= 1 && EdtQtdLinhas->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("É preciso digitar a quantidade de etiquetas!"));
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja imprimir este tipo de etiqueta?")))
        return;
    const auto tipo = static_cast<et::TipoEspecifica>(std::max(0, RgTipoEtiqueta->ItemIndex()));
    const QString empresa = EstadoLogin().nmEmpresa;
    const auto celula = [this](int l, int c) { return SgDados->item(l, c) ? SgDados->item(l, c)->text() : QString(); };
    for (int l = 0; l < SgDados->rowCount() && !celula(l, 0).isEmpty(); ++l) {
        const et::LinhaEspecifica e{celula(l, 0), celula(l, 1), celula(l, 2), celula(l, 3), celula(l, 4), celula(l, 5).toInt()};
        for (int i = 0; i < e.folhas; ++i)
            et::folhaEspecifica(tipo, e, empresa)->visualiza(this);
    }
    SgDados->clearContents();
    SgDados->setRowCount(1);
    EdtPesquisa->clear();
    EdtPesquisa->setFocus();
}

// ---- Page 3 ----

void TFrmImpEtiqueta::montaSelecao(QWidget* pagina)
{
    auto* l = new QGridLayout(pagina);
    RgOpcoes = new TGrupoOpcoes(QStringLiteral("RgOpcoes"), QStringLiteral("Opções"),
                                {QStringLiteral("Todos os Produtos"), QStringLiteral("Escolher Produto"),
                                 QStringLiteral("Escolher Grupo de Produto"), QStringLiteral("Todos os Clientes/Funcionários/Fabricante"),
                                 QStringLiteral("Escolher Cliente / Funcionários"), QStringLiteral("Escolher Fabricante"),
                                 QStringLiteral("Todos os Clientes")},
                                pagina, Qt::Vertical);
    RgFiltrar = new TGrupoOpcoes(QStringLiteral("RgFiltrar"), QStringLiteral("Filtrar"),
                                 {QStringLiteral("&Todos"), QStringLiteral("&Ativos"), QStringLiteral("I&nativos")}, pagina, Qt::Vertical);
    RgFiltrar->setItemIndex(0);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(RgOpcoes);
    esquerda->addWidget(RgFiltrar);
    ChkPequenas = caixa(pagina, "ChkPequenas", QStringLiteral("Etiquetas &Pequenas"), true);
    ChkImprimePreco = caixa(pagina, "ChkImprimePreco", QStringLiteral("Imprimir o Preço dos produtos"), true);
    ChkPrecoPromocao = caixa(pagina, "ChkPrecoPromocao", QStringLiteral("Preço da promoção"));
    ChkSomentePromocao = caixa(pagina, "ChkSomentePromocao", QStringLiteral("Somente promoção"));
    ChkFisica = caixa(pagina, "ChkFisica", QStringLiteral("Pessoa Física"));
    ChkJuridica = caixa(pagina, "ChkJuridica", QStringLiteral("Pessoa Jurídica"));
    for (QCheckBox* c : {ChkPequenas, ChkImprimePreco, ChkPrecoPromocao, ChkSomentePromocao, ChkFisica, ChkJuridica})
        esquerda->addWidget(c);
    ChkAlterados = caixa(pagina, "ChkAlterados", QStringLiteral("Produtos alterados entre:"));
    ChkAlterados->setToolTip(QStringLiteral("Escolhe os produtos alterados no período selecionado"));
    DtInicio = CampoDataTela(pagina, "DtInicio");
    DtFim = CampoDataTela(pagina, "DtFim");
    LblA = RotuloCampo(pagina, "LblA", QStringLiteral("à"));
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicio->setDate(hoje);
    DtFim->setDate(hoje);
    auto* datas = new QHBoxLayout;
    datas->addWidget(ChkAlterados);
    datas->addWidget(DtInicio);
    datas->addWidget(LblA);
    datas->addWidget(DtFim);
    esquerda->addLayout(datas);
    esquerda->addStretch();
    l->addLayout(esquerda, 0, 0, 3, 1);

    EdtCodigo = new QLineEdit(pagina);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setToolTip(QStringLiteral("Pressione * para consultar os produtos"));
    EdtCodigo->setMaximumWidth(140);
    EdtCodigo->installEventFilter(this);
    ComboBox1 = new QComboBox(pagina);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setMinimumWidth(420);
    ComboBox1->installEventFilter(this);
    auto* escolha = new QHBoxLayout;
    escolha->addWidget(EdtCodigo);
    escolha->addWidget(ComboBox1, 1);
    l->addLayout(escolha, 0, 1);
    ListBox1 = new QListWidget(pagina);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSortingEnabled(true);
    QFont fixa(QStringLiteral("Monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    ListBox1->setFont(fixa);
    l->addWidget(ListBox1, 1, 1);
    ProgressBar1 = new QProgressBar(pagina);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    l->addWidget(ProgressBar1, 2, 1);
    l->setColumnStretch(1, 1);

    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Prateleira1 = new QAction(QStringLiteral("Selecionar todos os itens de uma determinada prateleira..."), ListBox1);
    Prateleira1->setObjectName(QStringLiteral("Prateleira1"));
    ListBox1->addAction(Prateleira1);

    for (QWidget* w : {static_cast<QWidget*>(ChkFisica), static_cast<QWidget*>(ChkJuridica), static_cast<QWidget*>(ChkSomentePromocao),
                       static_cast<QWidget*>(DtInicio), static_cast<QWidget*>(DtFim), static_cast<QWidget*>(LblA)})
        w->setEnabled(false);

    const auto refaz = zv::guardado(this, [this] { RgOpcoesClick(); });
    connect(RgOpcoes, &TGrupoOpcoes::clicado, this, refaz);
    connect(RgFiltrar, &TGrupoOpcoes::clicado, this, refaz);
    connect(ChkSomentePromocao, &QCheckBox::clicked, this, refaz);
    connect(ChkFisica, &QCheckBox::clicked, this, zv::guardado(this, [this] {
                if (ChkFisica->isChecked())
                    ChkJuridica->setChecked(false);
                RgOpcoesClick();
                ChkJuridica->setEnabled(!ChkFisica->isChecked());
            }));
    connect(ChkJuridica, &QCheckBox::clicked, this, zv::guardado(this, [this] {
                if (ChkJuridica->isChecked())
                    ChkFisica->setChecked(false);
                RgOpcoesClick();
                ChkFisica->setEnabled(!ChkJuridica->isChecked());
            }));
    connect(ChkImprimePreco, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado)
            ChkPrecoPromocao->setChecked(false);
    });
    connect(ChkAlterados, &QCheckBox::clicked, this, zv::guardado(this, [this] { ChkAlteradosClick(); }));
    connect(DtInicio, &QDateEdit::editingFinished, this, zv::guardado(this, [this] { DatasAlteradas(); }));
    connect(DtFim, &QDateEdit::editingFinished, this, zv::guardado(this, [this] { DatasAlteradas(); }));
    connect(ComboBox1, &QComboBox::activated, this, zv::guardado(this, [this](int i) { ComboBox1Escolha(i); }));
    connect(ListBox1, &QListWidget::itemChanged, this, zv::guardado(this, [this](QListWidgetItem* i) { EntradaMarcada(i); }));
    connect(Prateleira1, &QAction::triggered, this, zv::guardado(this, [this] { SelecionaPrateleira(); }));
}

et::Opcao TFrmImpEtiqueta::opcao() const
{
    const int i = RgOpcoes->ItemIndex();
    return i < 0 ? et::Opcao::Nenhuma : static_cast<et::Opcao>(i);
}

et::Filtro TFrmImpEtiqueta::filtro() const
{
    return static_cast<et::Filtro>(std::max(0, RgFiltrar->ItemIndex()));
}

QListWidgetItem* TFrmImpEtiqueta::novoItem(const QString& texto, int codigo)
{
    auto* item = new QListWidgetItem(texto);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(PapelCodigo, codigo);
    item->setData(PapelQuantidade, -1);
    return item;
}

void TFrmImpEtiqueta::adicionaMarcaTodos()
{
    const QSignalBlocker b(ListBox1);
    if (ListBox1->findItems(et::MarcaTodos, Qt::MatchExactly).isEmpty())
        ListBox1->addItem(novoItem(et::MarcaTodos, -1));
}

void TFrmImpEtiqueta::adicionaProdutos(const QList<et::ProdutoEtiqueta>& lista)
{
    const QSignalBlocker b(ListBox1);
    for (const et::ProdutoEtiqueta& p : lista) {
        QListWidgetItem* item = novoItem(et::entradaProduto(p), p.cdProduto);
        item->setData(Qt::UserRole + 2, et::entradaProduto(p));
        ListBox1->addItem(item);
    }
}

void TFrmImpEtiqueta::limpaSelecao()
{
    const QSignalBlocker b(ListBox1);
    ComboBox1->clear();
    ListBox1->clear();
    EdtCodigo->clear();
    Editor->clear();
    m_pessoas.clear();
    m_produtosCombo.clear();
    m_gruposCombo.clear();
}

void TFrmImpEtiqueta::RgOpcoesClick()
{
    limpaSelecao();
    for (QCheckBox* c : {ChkFisica, ChkSomentePromocao, ChkJuridica})
        c->setEnabled(false);
    if (RgOpcoes->isEnabled()) {
        const et::Opcao o = opcao();
        const bool escolhe = o == et::Opcao::EscolherProduto || o == et::Opcao::EscolherGrupo || o == et::Opcao::EscolherPessoa ||
                             o == et::Opcao::EscolherFabricante;
        EdtCodigo->setEnabled(escolhe);
        ComboBox1->setEnabled(escolhe);
        BtnClientes->setEnabled(o == et::Opcao::TodasPessoas || o == et::Opcao::TodosClientes);
        const QSignalBlocker b(ListBox1);
        switch (o) {
        case et::Opcao::TodosProdutos:
            ChkSomentePromocao->setEnabled(true);
            adicionaProdutos(et::produtos(db(), filtro(), ChkSomentePromocao->isChecked()));
            break;
        case et::Opcao::EscolherProduto:
            ChkSomentePromocao->setEnabled(true);
            m_produtosCombo = et::produtos(db(), filtro(), ChkSomentePromocao->isChecked());
            for (const et::ProdutoEtiqueta& p : m_produtosCombo)
                ComboBox1->addItem(et::entradaProduto(p), p.cdProduto);
            break;
        case et::Opcao::EscolherGrupo:
            m_gruposCombo = et::grupos(db());
            for (const auto& [codigo, nome] : m_gruposCombo)
                ComboBox1->addItem(nome, codigo);
            break;
        case et::Opcao::TodasPessoas:
        case et::Opcao::TodosClientes:
            ChkFisica->setEnabled(!ChkJuridica->isChecked());
            ChkJuridica->setEnabled(!ChkFisica->isChecked());
            for (const et::PessoaEtiqueta& p : et::pessoas(db(), o, filtro(), ChkFisica->isChecked(), ChkJuridica->isChecked())) {
                m_pessoas.insert(p.cdPessoa, p);
                ListBox1->addItem(novoItem(p.nmPessoa, p.cdPessoa));
            }
            break;
        case et::Opcao::EscolherPessoa:
            for (const et::PessoaEtiqueta& p : et::pessoas(db(), o, filtro(), false, false)) {
                m_pessoas.insert(p.cdPessoa, p);
                ComboBox1->addItem(p.nmPessoa, p.cdPessoa);
            }
            break;
        case et::Opcao::EscolherFabricante:
            for (const auto& [codigo, nome] : et::fabricantes(db()))
                ComboBox1->addItem(nome, codigo);
            break;
        case et::Opcao::Nenhuma:
            break;
        }
        ComboBox1->setCurrentIndex(-1);
    }
    adicionaMarcaTodos();
}

void TFrmImpEtiqueta::EdtCodigoEnter()
{
    ComboBox1->setEditText(QString());
    const QString texto = EdtCodigo->text().trimmed();
    const et::Opcao o = opcao();
    if (texto.isEmpty() && o == et::Opcao::EscolherProduto)
        return;
    int indice = -1;
    if (o == et::Opcao::EscolherProduto) {
        if (const std::optional<et::ProdutoEtiqueta> p = et::produtoDigitado(db(), texto))
            indice = ComboBox1->findData(p->cdProduto);
        if (indice < 0)
            zv::mensagens().avisa(QStringLiteral("Produto não encontrado"));
    } else if (o == et::Opcao::EscolherGrupo || o == et::Opcao::EscolherPessoa || o == et::Opcao::EscolherFabricante) {
        bool ok = false;
        const int codigo = texto.toInt(&ok);
        indice = ok ? ComboBox1->findData(codigo) : -1;
        if (indice < 0)
            zv::mensagens().avisa(QStringLiteral("Código não encontrado"));
    }
    if (indice >= 0)
        ComboBox1->setCurrentIndex(indice);
    EdtCodigo->setFocus();
}

void TFrmImpEtiqueta::ComboBox1Escolha(int indice)
{
    if (indice < 0) {
        EdtCodigo->clear();
        return;
    }
    EdtCodigo->setText(QString::number(ComboBox1->itemData(indice).toInt()));
}

void TFrmImpEtiqueta::ComboBox1Enter()
{
    if (EdtCodigo->text().trimmed().isEmpty() || ComboBox1->currentIndex() < 0)
        return;
    const int codigo = ComboBox1->currentData().toInt();
    if (opcao() == et::Opcao::EscolherFabricante) {
        const QSignalBlocker b(ListBox1);
        ListBox1->clear();
        adicionaMarcaTodos();
        adicionaProdutos(et::produtosDoFabricante(db(), codigo, filtro(), ChkSomentePromocao->isChecked()));
        return;
    }
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Adicionar a lista?"), zv::Mensagens::Botao::Nao))
        return;
    {
        const QSignalBlocker b(ListBox1);
        QListWidgetItem* item = novoItem(ComboBox1->currentText(), codigo);
        if (opcao() == et::Opcao::EscolherProduto)
            item->setData(Qt::UserRole + 2, ComboBox1->currentText());
        ListBox1->addItem(item);
    }
    EdtCodigo->clear();
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    EdtCodigo->setFocus();
}

bool TFrmImpEtiqueta::perguntaQuantidade(QListWidgetItem* item)
{
    QString titulo = TituloQuantidade;
    if (et::contaEtiquetas()) {
        if (const auto contagem = TDAOProduto::EtiquetasEEstoque(db(), item->data(PapelCodigo).toInt()))
            titulo += QStringLiteral(" (%1/%2)").arg(contagem->first).arg(formataNumero(contagem->second, 3, false));
    }
    const std::optional<QString> resposta = et::pedeTexto()(this, titulo, QStringLiteral("Entre com a quantidade de etiquetas"));
    const et::RespostaQuantidade q = et::leQuantidade(resposta.value_or(QString()));
    if (!q.valida) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Quantidade inválida"), QStringLiteral("Atenção"));
        return false;
    }
    if (q.vazia) {
        item->setCheckState(Qt::Unchecked);
        zv::mensagens().informa(QStringLiteral("Selecione o produto novamente e logo após digite a quantidade a ser impressa!"));
        return false;
    }
    item->setData(PapelQuantidade, q.quantidade);
    item->setText(et::entradaComQuantidade(item->data(Qt::UserRole + 2).toString(), q.quantidade));
    return true;
}

void TFrmImpEtiqueta::EntradaMarcada(QListWidgetItem* item)
{
    if (m_marcando)
        return;
    m_marcando = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_marcando};
    const bool marcado = item->checkState() == Qt::Checked;
    const bool pedeQuantidade = et::ehOpcaoProduto(opcao()) || ChkAlterados->isChecked();
    if (item->text() == et::MarcaTodos) {
        if (!marcado || !pedeQuantidade) {
            for (int i = 0; i < ListBox1->count(); ++i)
                ListBox1->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
            return;
        }
        const std::optional<QString> resposta =
            et::pedeTexto()(this, TituloQuantidade, QStringLiteral("Entre com a quantidade de etiquetas"));
        const et::RespostaQuantidade q = et::leQuantidade(resposta.value_or(QString()));
        if (!q.valida) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Quantidade inválida"), QStringLiteral("Atenção"));
            item->setCheckState(Qt::Unchecked);
            return;
        }
        ListBox1->setEnabled(false);
        for (int i = 0; i < ListBox1->count(); ++i) {
            QListWidgetItem* outro = ListBox1->item(i);
            if (outro == item)
                continue;
            if (q.vazia) {
                zv::mensagens().informa(QStringLiteral("Selecione o produto novamente e logo após digite a quantidade a ser impressa!"));
                continue;
            }
            outro->setCheckState(Qt::Checked);
            outro->setData(PapelQuantidade, q.quantidade);
            outro->setText(et::entradaComQuantidade(outro->data(Qt::UserRole + 2).toString(), q.quantidade));
        }
        if (q.vazia)
            item->setCheckState(Qt::Unchecked);
        ListBox1->setEnabled(true);
        return;
    }
    if (marcado && pedeQuantidade)
        perguntaQuantidade(item);
}

QList<et::ItemMarcado> TFrmImpEtiqueta::marcados() const
{
    QList<et::ItemMarcado> r;
    for (int i = 0; i < ListBox1->count(); ++i) {
        const QListWidgetItem* item = ListBox1->item(i);
        if (item->text() != et::MarcaTodos && item->checkState() == Qt::Checked)
            r.append({item->data(PapelCodigo).toInt(), item->data(PapelQuantidade).toInt()});
    }
    return r;
}

void TFrmImpEtiqueta::PesquisaPorCodigo()
{
    const std::optional<QString> resposta =
        et::pedeTexto()(this, QStringLiteral("Pesquisar por código"), QStringLiteral("Entre com o código do produto."));
    if (!resposta)
        return;
    bool ok = false;
    const int codigo = resposta->trimmed().toInt(&ok);
    if (!ok) {
        zv::mensagens().erro(QStringLiteral("'%1' não é um código válido.").arg(*resposta));
        return;
    }
    for (int i = 0; i < ListBox1->count(); ++i) {
        QListWidgetItem* item = ListBox1->item(i);
        if (item->text() == et::MarcaTodos || item->checkState() == Qt::Checked || item->data(PapelCodigo).toInt() != codigo)
            continue;
        ListBox1->setCurrentItem(item);
        item->setCheckState(Qt::Checked);
        return;
    }
}

void TFrmImpEtiqueta::SelecionaPrateleira()
{
    RgOpcoes->setItemIndex(-1);
    RgOpcoes->setEnabled(false);
    const std::optional<QString> resposta = et::pedeTexto()(this, QStringLiteral("Motrar lista de produtos de determinada prateleira"),
                                                        QStringLiteral("Entre com a descrição da prateleira do (s) produto (s)."));
    if (!resposta || resposta->isEmpty())
        return;
    const QList<et::ProdutoEtiqueta> achados = et::produtosDaPrateleira(db(), *resposta, filtro(), ChkSomentePromocao->isChecked());
    if (achados.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não foi encontrado nenhum produto para a parteleira ") + *resposta);
        return;
    }
    if (ListBox1->count() > 1 &&
        zv::mensagens().pergunta(QStringLiteral("Existe (m) item (s) na grade abaixo, deseja limpar antes de lançar os produtos da "
                                                "prateleira: ") + *resposta + QLatin1Char('?'))) {
        const QSignalBlocker b(ListBox1);
        ListBox1->clear();
    }
    adicionaMarcaTodos();
    adicionaProdutos(achados);
}

void TFrmImpEtiqueta::ChkAlteradosClick()
{
    const bool marcado = ChkAlterados->isChecked();
    {
        const QSignalBlocker b(ListBox1);
        ListBox1->clear();
    }
    if (marcado) {
        RgOpcoes->setItemIndex(-1);
        RgFiltrar->setItemIndex(0);
    }
    RgOpcoes->setEnabled(!marcado);
    RgFiltrar->setEnabled(!marcado);
    ComboBox1->setEnabled(!marcado);
    EdtCodigo->setReadOnly(marcado);
    for (QWidget* w : {static_cast<QWidget*>(DtInicio), static_cast<QWidget*>(DtFim), static_cast<QWidget*>(LblA)})
        w->setEnabled(marcado);
    if (marcado)
        DatasAlteradas();
}

void TFrmImpEtiqueta::DatasAlteradas()
{
    if (!ChkAlterados->isChecked())
        return;
    const QSignalBlocker b(ListBox1);
    ListBox1->clear();
    if (DtFim->date() < DtInicio->date()) {
        zv::mensagens().avisa(QStringLiteral("Data de início maior qua a data final!"));
        DtInicio->setDate(zv::db::Relogio::agoraEstacao().date());
        DtInicio->setFocus();
        return;
    }
    adicionaProdutos(et::produtosAlterados(db(), DtInicio->date(), DtFim->date()));
    adicionaMarcaTodos();
}

et::OpcoesLinhaProduto TFrmImpEtiqueta::opcoesLinha() const
{
    et::OpcoesLinhaProduto o;
    o.pequenas = ChkPequenas->isChecked();
    o.imprimePreco = ChkImprimePreco->isChecked();
    o.precoPromocao = ChkPrecoPromocao->isChecked();
    o.barras12 = et::cortaBarras12();
    return o;
}

void TFrmImpEtiqueta::mostraTexto(const QStringList& linhas, bool desabilitaClientes)
{
    Editor->setPlainText(linhas.isEmpty() ? QString() : linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const QSignalBlocker b(PageControl1);
    PageControl1->setCurrentIndex(3);
    BtnSalvaTexto->setEnabled(true);
    BtnGeraTexto->setEnabled(false);
    BtnTlp->setEnabled(false);
    if (desabilitaClientes)
        BtnClientes->setEnabled(false);
}

void TFrmImpEtiqueta::BtnGeraTextoClick()
{
    const et::Opcao o = opcao();
    QStringList linhas;
    ProgressBar1->show();
    try {
        if (o == et::Opcao::EscolherGrupo) {
            QList<int> codigos;
            for (const et::ItemMarcado& i : marcados())
                codigos << i.codigo;
            linhas = et::linhasGrupos(db(), codigos, filtro(), opcoesLinha());
        } else if (et::ehOpcaoPessoa(o)) {
            for (const et::ItemMarcado& i : marcados())
                if (m_pessoas.contains(i.codigo))
                    linhas << et::linhaEndereco(m_pessoas.value(i.codigo), o == et::Opcao::EscolherPessoa);
        } else {
            const bool conta = et::contaEtiquetas() && (o == et::Opcao::EscolherProduto || o == et::Opcao::Nenhuma);
            linhas = et::linhasProdutos(db(), marcados(), opcoesLinha(), conta, o == et::Opcao::Nenhuma);
        }
    } catch (const zv::Erro& e) {
        ProgressBar1->hide();
        if (e.mensagem() != et::SemProdutosSelecionados)
            throw;
        zv::mensagens().avisa(et::SemProdutosSelecionados);
        return;
    }
    ProgressBar1->hide();
    mostraTexto(linhas, false);
}

void TFrmImpEtiqueta::BtnClientesClick()
{
    QStringList linhas;
    if (opcao() == et::Opcao::TodasPessoas)
        for (const et::ItemMarcado& i : marcados())
            if (m_pessoas.contains(i.codigo))
                linhas << et::linhaDadosCliente(m_pessoas.value(i.codigo));
    mostraTexto(linhas, true);
}

void TFrmImpEtiqueta::BtnTlpClick()
{
    QStringList linhas;
    const et::Opcao o = opcao();
    if (const std::optional<et::LayoutTela> layout = et::layoutDaTela();
        layout && (o == et::Opcao::TodosProdutos || o == et::Opcao::EscolherProduto || ChkAlterados->isChecked()))
        linhas = et::blocosProdutos(db(), marcados(), *layout, et::textoLojaTela(*layout));
    mostraTexto(linhas, false);
}

// ---- Page 4 ----

void TFrmImpEtiqueta::montaArquivo(QWidget* pagina)
{
    auto* l = new QVBoxLayout(pagina);
    Editor = new QPlainTextEdit(pagina);
    Editor->setObjectName(QStringLiteral("Editor"));
    Editor->setReadOnly(true);
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixa(QStringLiteral("Monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    Editor->setFont(fixa);
    l->addWidget(Editor, 1);
    const std::pair<const char*, const char*> lembretes[] = {
        {"Salve as etiquetas pequenas de produto com o nome ---->", "EtiqPequena.txt"},
        {"Salve as etiquetas normais de produto com o nome ------->", "EtiqGrande.txt"},
        {"Salve as etiquetas de cliente/funcionário com o nome ---->", "EtiqCliente.txt"}};
    for (const auto& [texto, nome] : lembretes) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QString::fromUtf8(texto), pagina));
        linha->addWidget(RotuloTela(QString::fromLatin1(nome), pagina, true));
        linha->addStretch();
        l->addLayout(linha);
    }
}

void TFrmImpEtiqueta::BtnSalvaTextoClick()
{
    const QString nome = salvaComo()(this, PathName);
    if (nome.isEmpty())
        return;
    QFile f(nome);
    QByteArray bytes;
    for (const QString& linha : linhasDoEditor(Editor))
        bytes += zv::win1252::codifica(linha) + "\r\n";
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        zv::mensagens().erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(nome));
        return;
    }
    f.close();
    PathName = nome;
    setWindowTitle(QFileInfo(nome).fileName());
    Editor->document()->setModified(false);
    BtnImprimir->setEnabled(true);
}

void TFrmImpEtiqueta::ImprimirArquivo()
{
    try {
        et::entregaArquivoDados(linhasDoEditor(Editor), PathName);
    } catch (const zv::Erro& e) {
        zv::mensagens().erro(QStringLiteral("A impressão das etiquetas falhou: ") + e.mensagem());
    }
}

void TFrmImpEtiqueta::BtnImprimirClick()
{
    switch (PageControl1->currentIndex()) {
    case 0: ImprimirDireto(); break;
    case 1: ImprimirEspecificas(); break;
    case 3: ImprimirArquivo(); break;
    default: break;
    }
}

void TFrmImpEtiqueta::PaginaMudou(int pagina)
{
    BtnImprimir->setEnabled(pagina == 1);
    BtnGeraTexto->setEnabled(pagina == 2);
    BtnSalvaTexto->setEnabled(pagina == 3);
    BtnTlp->setEnabled(pagina == 2);
    for (QPushButton* b : {BtnPrimeiro, BtnProximo, BtnAnterior, BtnUltimo})
        b->setEnabled(pagina == 1);
    if (pagina == 2)
        Prateleira1->setVisible(true);
    else if (pagina == 1 || pagina == 3)
        Prateleira1->setVisible(false);
    if (pagina == 1) {
        PesquisaEspecifica();
        EdtPesquisa->setFocus();
    }
}

void TFrmImpEtiqueta::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    EdtCodigo->setText(QString::number(produto.codigo));
    const int indice = ComboBox1->findData(produto.codigo);
    if (indice >= 0)
        ComboBox1->setCurrentIndex(indice);
    else
        ComboBox1->setEditText(produto.descricao);
    EdtCodigo->selectAll();
    EdtCodigo->setFocus();
}

void TFrmImpEtiqueta::cancelaConsulta()
{
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    EdtCodigo->clear();
    EdtCodigo->setFocus();
}

void TFrmImpEtiqueta::consultaFechada()
{
    if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
        janela->showNormal();
    EdtCodigo->selectAll();
    EdtCodigo->setFocus();
}

bool TFrmImpEtiqueta::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == EdtCodigo && k->text() == QLatin1String("*") && opcao() == et::Opcao::EscolherProduto) {
            zv::protege(this, [this] {
                if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
                    janela->showMinimized();
                if (zv::cadprodutos::TFrmCdEstoque* consulta = zv::cadprodutos::AbreConsultaProduto(this, this, 10))
                    consulta->move(10, 20);
            });
            return true;
        }
        if (o == EdtCodigo && enter) {
            zv::protege(this, [this] { EdtCodigoEnter(); });
            return true;
        }
        if (o == ComboBox1 && enter) {
            zv::protege(this, [this] { ComboBox1Enter(); });
            return true;
        }
    }
    if (o == EdtQtdEtiquetas && e->type() == QEvent::FocusOut)
        zv::protege(this, [this] { AdicionaEspecifica(); });
    return TTelaMdi::eventFilter(o, e);
}

void TFrmImpEtiqueta::changeEvent(QEvent* e)
{
    // Whenever the screen comes to the front the changed-products box starts unchecked.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && ChkAlterados && ChkAlterados->isChecked()) {
        ChkAlterados->setChecked(false);
        ChkAlteradosClick();
    }
    TTelaMdi::changeEvent(e);
}

} // namespace zv::precos
