#include "purchasing/cotacao/MoCotacao.h"
#include "platform/ui/ColunasFixas.h"

#include "domain/compras/DAOCotacao.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "purchasing/cotacao/DelegadoNumero.h"
#include "purchasing/cotacao/FrmSelecionaProdutos.h"
#include "purchasing/cotacao/PedidosCotacao.h"
#include "purchasing/cotacao/RelResult_Cotacao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <cmath>

namespace {

using zv::mensagens;
using namespace zv::compras;

enum Coluna { cCodigo, cReferencia, cDescricao, cQtd, cPrimeiroFornecedor };
enum ColunaFornecedor { fLetra, fCodigo, fNome, fIcms };

QString dois(double v) { return zv::formataNumero(v, 2, false); }
double numero(const QString& texto) { return zv::leNumeroTexto(texto.trimmed()).value_or(0); }
QString seisDigitos(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

QLineEdit* campo(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(1, static_cast<int>(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->setVisible(false);
    return g;
}

const QStringList TitulosResultado{QStringLiteral("Cód"),         QStringLiteral("Referência"), QStringLiteral("Descrição"),
                                   QStringLiteral("Quantd"),      QStringLiteral("IPI"),        QStringLiteral("Preço"),
                                   QStringLiteral("Preço + IPI"), QStringLiteral("Créd ICMS"),  QStringLiteral("Fornecedor"),
                                   QStringLiteral("Cód Fornecedor")};

} // namespace

TFrmCotacao::TFrmCotacao(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmCotacao"));
    setWindowTitle(QStringLiteral("Cotação de preços"));
    m_pedeTexto = [this](const QString& titulo, const QString& rotulo) { return zv::pedeTextoNaTela(this, titulo, rotulo); };
    m_escolheArquivo = [this] {
        const zv::SemEnterParaTab semEnter;
        return QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Arquivos do excel"), QString(), QStringLiteral("Excel (*.xlsx)"));
    };
    m_arquivoPlanilha = [] {
        QTemporaryFile f(QDir::temp().filePath(QStringLiteral("Cotacao_XXXXXX.xlsx")));
        f.setAutoRemove(false);
        f.open();
        return f.fileName();
    };
    montaTela();
}

QSize TFrmCotacao::sizeHint() const { return {1000, 640}; }

void TFrmCotacao::montaTela()
{
    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    auto* topo = new QHBoxLayout;
    RgTipo = new TGrupoOpcoes(QStringLiteral("RgTipo"), QString(), {QStringLiteral("&Novo"), QStringLiteral("&Alterar/Consultar")}, this);
    RgTipo->setItemIndex(0);
    topo->addWidget(RgTipo);
    EdtLancamento = campo(this, "EdtLancamento");
    EdtLancamento->setToolTip(QStringLiteral("Número da cotação"));
    EdtLancamento->setMaximumWidth(90);
    EdtLancamento->setValidator(nullptr);
    topo->addWidget(RotuloCampo(this, "LblLancamento", QStringLiteral("Cotação"), EdtLancamento));
    topo->addWidget(EdtLancamento);
    DtLancto = CampoDataTela(this, "DtLancto");
    DtLancto->setToolTip(QStringLiteral("Data do inicio desta cotação"));
    DtLancto->setEnabled(false);
    topo->addWidget(RotuloCampo(this, "LblData", QStringLiteral("Data"), DtLancto));
    topo->addWidget(DtLancto);
    topo->addStretch();
    esquerda->addLayout(topo);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* coleta = new QWidget(PageControl1);
    coleta->setObjectName(QStringLiteral("TabColeta"));
    auto* c = new QGridLayout(coleta);
    StringGrid2 = grade(coleta, "StringGrid2", {QString(), QStringLiteral("Cód"), QStringLiteral("Fornecedor"), QStringLiteral("ICMS")});
    StringGrid2->setToolTip(QStringLiteral("Fornecedores que responderam a cotação"));
    StringGrid2->setRowCount(zv::cotacao::MaxFornecedores);
    for (int k = 0; k < zv::cotacao::MaxFornecedores; ++k)
        DefineCelulaGrid(StringGrid2, fLetra, k + 1, zv::cotacao::Letras.mid(k, 1));
    StringGrid2->setMaximumHeight(140);
    CbxFornecedor = new QComboBox(coleta);
    CbxFornecedor->setObjectName(QStringLiteral("CbxFornecedor"));
    CbxFornecedor->setEditable(true);
    BtnAdd = BotaoTela(coleta, "BtnAdd", QStringLiteral("Add"));
    auto* linhaForn = new QHBoxLayout;
    linhaForn->addWidget(RotuloCampo(coleta, "LblFornecedor", QStringLiteral("Fornecedor"), CbxFornecedor));
    linhaForn->addWidget(CbxFornecedor, 1);
    linhaForn->addWidget(BtnAdd);
    c->addLayout(linhaForn, 0, 0);
    c->addWidget(StringGrid2, 1, 0);

    auto* linhaProd = new QHBoxLayout;
    EdtCdProduto = campo(coleta, "EdtCdProduto");
    EdtCdProduto->setMaximumWidth(80);
    CbxProduto = new QComboBox(coleta);
    CbxProduto->setObjectName(QStringLiteral("CbxProduto"));
    CbxProduto->setEditable(true);
    EdtReferencia = campo(coleta, "EdtReferencia");
    EdtReferencia->setReadOnly(true);
    EdtEstoque = campo(coleta, "EdtEstoque");
    EdtEstoque->setReadOnly(true);
    EdtEstoque->setMaximumWidth(80);
    EdtQtd = campo(coleta, "EdtQtd");
    EdtQtd->setText(QStringLiteral("0,00"));
    EdtQtd->setMaximumWidth(80);
    EdtQtd->setToolTip(QStringLiteral("Quantidade para cotação (opcional, pode deixar com o valor zerado 0,00)"));
    BitBtn2 = BotaoTela(coleta, "BitBtn2", QStringLiteral("A&dd"));
    linhaProd->addWidget(RotuloCampo(coleta, "LblProduto", QStringLiteral("Produto"), EdtCdProduto));
    linhaProd->addWidget(EdtCdProduto);
    linhaProd->addWidget(CbxProduto, 1);
    linhaProd->addWidget(RotuloCampo(coleta, "LblReferencia", QStringLiteral("Referência"), EdtReferencia));
    linhaProd->addWidget(EdtReferencia);
    linhaProd->addWidget(RotuloCampo(coleta, "LblEstoque", QStringLiteral("Estoque Real"), EdtEstoque));
    linhaProd->addWidget(EdtEstoque);
    linhaProd->addWidget(RotuloCampo(coleta, "LblQtd", QStringLiteral("Quantd"), EdtQtd));
    linhaProd->addWidget(EdtQtd);
    linhaProd->addWidget(BitBtn2);
    c->addLayout(linhaProd, 2, 0);
    StringGrid1 = grade(coleta, "StringGrid1", {QStringLiteral("Cód"), QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Quantd")});
    StringGrid1->setToolTip(QStringLiteral("Produtos a serem cotados"));
    StringGrid1->setItemDelegate(new DelegadoNumero(StringGrid1));
    c->addWidget(StringGrid1, 3, 0);
    auto* opcoes = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir a coluna quantidade"), coleta);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Travar"),
                                   {QStringLiteral("3 colunas na grade dos produtos"), QStringLiteral("5 colunas na grade dos produtos")}, coleta);
    RadioGroup1->setItemIndex(0);
    CkbExcel = new QCheckBox(QStringLiteral("Exportar para o excel"), coleta);
    CkbExcel->setObjectName(QStringLiteral("CkbExcel"));
    CkbExcel->setVisible(false);
    opcoes->addWidget(CheckBox1);
    opcoes->addWidget(RadioGroup1);
    opcoes->addWidget(CkbExcel);
    opcoes->addStretch();
    c->addLayout(opcoes, 4, 0);
    PageControl1->addTab(coleta, QStringLiteral("Coleta de preços"));
    const struct {
        QTableWidget** grade;
        const char* nome;
        const char* titulo;
    } paginas[] = {{&StringGrid3, "StringGrid3", "Coleta 1º menor preço"},
                   {&StringGrid4, "StringGrid4", "Coleta do 2º menor preço"},
                   {&StringGrid5, "StringGrid5", "Coleta 3º menor preço"}};
    for (const auto& p : paginas) {
        auto* pg = new QWidget(PageControl1);
        auto* l = new QVBoxLayout(pg);
        *p.grade = grade(pg, p.nome, TitulosResultado);
        (*p.grade)->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->addWidget(*p.grade);
        PageControl1->addTab(pg, QString::fromUtf8(p.titulo));
    }
    esquerda->addWidget(PageControl1, 1);
    raiz->addLayout(esquerda, 1);

    auto* botoes = new QVBoxLayout;
    SBF5 = BotaoTela(this, "SBF5", QStringLiteral("&Atualiza F5"));
    SBF5->setToolTip(QStringLiteral("Atualiza lista de produtos"));
    BtnCompra = BotaoTela(this, "BtnCompra", QStringLiteral("&G Pedido"));
    BtnAprazo = BotaoTela(this, "BtnAprazo", QStringLiteral("&Excluir"));
    BtnConfirmar = BotaoTela(this, "BtnConfirmar", QStringLiteral("Con&firmar"));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    BtnExportar = BotaoTela(this, "BtnExportar", QStringLiteral("E&xportar"));
    btnImportar = BotaoTela(this, "btnImportar", QStringLiteral("Im&portar"));
    BtnCartao = BotaoTela(this, "BtnCartao", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    for (QPushButton* b : {SBF5, BtnCompra, BtnAprazo, BtnConfirmar, BtnCancelar, BtnExportar, btnImportar, BtnCartao, BtnSair})
        botoes->addWidget(b);
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setVisible(false);
    botoes->addWidget(Label7);
    botoes->addStretch();
    raiz->addLayout(botoes);
    BtnCompra->setEnabled(false);

    connect(RgTipo, &TGrupoOpcoes::clicado, this, [this] { RgTipoClick(); });
    connect(BtnAdd, &QPushButton::clicked, this, [this] { BtnAddClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BtnConfirmar, &QPushButton::clicked, this, [this] { BtnConfirmarClick(); });
    connect(BtnAprazo, &QPushButton::clicked, this, [this] { BtnAprazoClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    connect(BtnCompra, &QPushButton::clicked, this, [this] { BtnCompraClick(); });
    connect(BtnExportar, &QPushButton::clicked, this, [this] { BtnExportarClick(); });
    connect(BtnCartao, &QPushButton::clicked, this, [this] { BtnCartaoClick(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    connect(SBF5, &QPushButton::clicked, this, [] {});
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) { PageControl1Change(p); });
    connect(CbxFornecedor, &QComboBox::currentTextChanged, this, [this] { CbxFornecedorChange(); });
    connect(CbxProduto, &QComboBox::currentTextChanged, this, [this] { CbxProdutoChange(); });
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int r, int) {
        StringGrid1->setToolTip(QStringLiteral("Produto: ") + CelulaGrid(StringGrid1, cDescricao, r + 1) + QStringLiteral("  Ref.: ")
                                + CelulaGrid(StringGrid1, cReferencia, r + 1));
    });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { StringGrid1DblClick(r + 1); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        const auto naGrade = [this](QWidget* w) { return w && (w == StringGrid1 || StringGrid1->isAncestorOf(w)); };
        if (naGrade(antes) && !naGrade(agora))
            StringGrid1Exit();
    });
    // "Travar": code, reference and description (or also the quantity) stay while the supplier
    // columns scroll sideways.
    m_colunasFixas = new zv::ColunasFixas(StringGrid1);
    m_colunasFixas->defineQuantidade(3);
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, [this](int i) { m_colunasFixas->defineQuantidade(i == 1 ? 4 : 3); });
    Ajuda1 = new QAction(QStringLiteral("Ajuda"), this);
    Ajuda1->setObjectName(QStringLiteral("Ajuda1"));
    Ajuda1->setShortcut(QKeySequence(Qt::Key_F1));
    Ajuda1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Ajuda1);
    connect(Ajuda1, &QAction::triggered, this, [] { TFrmMdCadastro::ajudas().executa(91); });
    SelecionaProdutos1 = new QAction(QStringLiteral("Seleciona produtos..."), this);
    SelecionaProdutos1->setObjectName(QStringLiteral("SelecionaProdutos1"));
    SelecionaProdutos1->setShortcut(QKeySequence(Qt::Key_F11));
    SelecionaProdutos1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(SelecionaProdutos1);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(SelecionaProdutos1, &QAction::triggered, this, [this] { SelecionaProdutosClick(); });
    for (QWidget* w : {static_cast<QWidget*>(EdtLancamento), static_cast<QWidget*>(EdtCdProduto), static_cast<QWidget*>(EdtQtd)})
        w->installEventFilter(this);
}

void TFrmCotacao::FormCreate()
{
    DtLancto->setDate(zv::db::Relogio::dataExecucao());
    m_listaFornecedores = fornecedoresCotacao(ConexaoAtual());
    m_listaProdutos = produtosCotacao(ConexaoAtual());
    QStringList nomes;
    for (const TFornecedorLista& f : m_listaFornecedores)
        nomes << f.nmPessoa;
    CbxFornecedor->addItems(nomes);
    CbxFornecedor->setCurrentIndex(-1);
    nomes.clear();
    for (const TProdutoLista& p : m_listaProdutos)
        nomes << p.nmProduto;
    CbxProduto->addItems(nomes);
    CbxProduto->setCurrentIndex(-1);
    ProximaCotacao();
    EdtLancamento->setEnabled(false);
    aplicaBotoes();
    if (m_listaFornecedores.isEmpty())
        mensagens().avisa(QStringLiteral("Para cadastrar os produtos você deverá cadastrar primeiro pelo menos um fornecedor!\r \r"
                                         "Acesse o menu de cadastro e selecione a opção Fornecedores e ou Fabricantes"));
    if (m_listaProdutos.isEmpty())
        mensagens().avisa(QStringLiteral("Para cadastrar os produtos você deverá cadastrar primeiro pelo menos um produto!\r \r"
                                         "Acesse o menu de cadastro e selecione a opção Produtos e ou Serviços"));
}

void TFrmCotacao::ProximaCotacao()
{
    EdtLancamento->setText(seisDigitos(TDAOCotacao::proximoNumero(ConexaoAtual())));
}

int TFrmCotacao::numeroMostrado() const { return EdtLancamento->text().trimmed().toInt(); }

int TFrmCotacao::fornecedores() const
{
    int n = 0;
    while (n < zv::cotacao::MaxFornecedores && !CelulaGrid(StringGrid2, fCodigo, n + 1).isEmpty())
        ++n;
    return n;
}

void TFrmCotacao::aplicaBotoes()
{
    btnImportar->setEnabled(fornecedores() > 0);
}

void TFrmCotacao::LimpaTela()
{
    for (QTableWidget* g : {StringGrid3, StringGrid4, StringGrid5}) {
        g->setRowCount(1);
        g->clearContents();
    }
    StringGrid1->setColumnCount(cPrimeiroFornecedor);
    StringGrid1->setRowCount(1);
    StringGrid1->clearContents();
    for (int k = 1; k <= zv::cotacao::MaxFornecedores; ++k)
        for (int col : {fCodigo, fNome, fIcms})
            DefineCelulaGrid(StringGrid2, col, k, QString());
    RadioGroup1->setItemIndex(0);
    m_colunasFixas->defineQuantidade(3);
    CheckBox1->setChecked(true);
    DtLancto->setDate(zv::db::Relogio::agoraEstacao().date());
    m_resultado = {};
}

void TFrmCotacao::RgTipoClick()
{
    LimpaTela();
    m_carregada = 0;
    if (RgTipo->ItemIndex() == 0) {
        ProximaCotacao();
        EdtLancamento->setEnabled(false);
        DtLancto->setDate(zv::db::Relogio::dataExecucao());
        EdtCdProduto->setFocus();
    } else {
        EdtLancamento->setEnabled(true);
        EdtLancamento->clear();
        EdtLancamento->setFocus();
    }
    aplicaBotoes();
}

void TFrmCotacao::adicionaColunasFornecedor(int k)
{
    const QString letra = zv::cotacao::Letras.mid(k, 1);
    const int col = cPrimeiroFornecedor + 2 * k;
    if (StringGrid1->columnCount() < col + 2)
        StringGrid1->setColumnCount(col + 2);
    StringGrid1->setHorizontalHeaderItem(col, new QTableWidgetItem(letra));
    StringGrid1->setHorizontalHeaderItem(col + 1, new QTableWidgetItem(QStringLiteral(" IPI - ") + letra));
    for (int r = 1; r < PrimeiraLinhaVaziaGrid(StringGrid1) || (PrimeiraLinhaVaziaGrid(StringGrid1) == 0 && r < LinhasGrid(StringGrid1)); ++r) {
        DefineCelulaGrid(StringGrid1, col, r, QStringLiteral("0,00"));
        DefineCelulaGrid(StringGrid1, col + 1, r, QStringLiteral("0,00"));
    }
}

void TFrmCotacao::adicionaProduto(int cdProduto, const QString& referencia, const QString& descricao, double qtd)
{
    int linha = PrimeiraLinhaVaziaGrid(StringGrid1);
    if (linha == 0) {
        linha = LinhasGrid(StringGrid1);
        DefineLinhasGrid(StringGrid1, linha + 1);
    }
    DefineLinhasGrid(StringGrid1, std::max(LinhasGrid(StringGrid1), linha + 2)); // the last row stays empty
    DefineCelulaGrid(StringGrid1, cCodigo, linha, QString::number(cdProduto));
    DefineCelulaGrid(StringGrid1, cReferencia, linha, referencia);
    DefineCelulaGrid(StringGrid1, cDescricao, linha, descricao);
    DefineCelulaGrid(StringGrid1, cQtd, linha, dois(qtd));
    for (int col = cPrimeiroFornecedor; col < StringGrid1->columnCount(); ++col)
        DefineCelulaGrid(StringGrid1, col, linha, QStringLiteral("0,00"));
}

TCotacao TFrmCotacao::cotacao() const
{
    TCotacao c;
    c.nrCotacao = m_carregada;
    c.dtData = DtLancto->date();
    const int n = fornecedores();
    for (int k = 0; k < n; ++k)
        c.fornecedores << TFornecedorCotacao{CelulaGrid(StringGrid2, fCodigo, k + 1).toInt(), CelulaGrid(StringGrid2, fNome, k + 1),
                                             numero(CelulaGrid(StringGrid2, fIcms, k + 1))};
    for (int r = 1; r < LinhasGrid(StringGrid1) && !CelulaGrid(StringGrid1, cCodigo, r).isEmpty(); ++r) {
        TProdutoCotacao p;
        p.cdProduto = CelulaGrid(StringGrid1, cCodigo, r).toInt();
        p.dsReferencia = CelulaGrid(StringGrid1, cReferencia, r);
        p.nmProduto = CelulaGrid(StringGrid1, cDescricao, r);
        p.nrQtd = numero(CelulaGrid(StringGrid1, cQtd, r));
        for (int k = 0; k < n; ++k)
            p.precos << TPrecoCotacao{numero(CelulaGrid(StringGrid1, cPrimeiroFornecedor + 2 * k, r)),
                                      numero(CelulaGrid(StringGrid1, cPrimeiroFornecedor + 2 * k + 1, r))};
        c.produtos << p;
    }
    return c;
}

void TFrmCotacao::mostra(const TCotacao& c)
{
    LimpaTela();
    if (c.dtData.isValid())
        DtLancto->setDate(c.dtData);
    for (qsizetype k = 0; k < c.fornecedores.size(); ++k) {
        DefineCelulaGrid(StringGrid2, fCodigo, int(k) + 1, QString::number(c.fornecedores[k].cdPessoa));
        DefineCelulaGrid(StringGrid2, fNome, int(k) + 1, c.fornecedores[k].nmPessoa);
        DefineCelulaGrid(StringGrid2, fIcms, int(k) + 1, dois(c.fornecedores[k].nrICMS));
        adicionaColunasFornecedor(int(k));
    }
    for (const TProdutoCotacao& p : c.produtos)
        adicionaProduto(p.cdProduto, p.dsReferencia, p.nmProduto, p.nrQtd);
    mostraPrecos(c);
    aplicaBotoes();
}

void TFrmCotacao::mostraPrecos(const TCotacao& c)
{
    for (qsizetype i = 0; i < c.produtos.size(); ++i)
        for (qsizetype k = 0; k < c.fornecedores.size(); ++k) {
            DefineCelulaGrid(StringGrid1, cPrimeiroFornecedor + 2 * int(k), int(i) + 1, dois(c.produtos[i].preco(k).vlPreco));
            DefineCelulaGrid(StringGrid1, cPrimeiroFornecedor + 2 * int(k) + 1, int(i) + 1, dois(c.produtos[i].preco(k).nrIPI));
        }
}

void TFrmCotacao::CarregaCotacao()
{
    if (EdtLancamento->text().trimmed().isEmpty())
        return;
    const int nr = numeroMostrado();
    EdtLancamento->setText(seisDigitos(nr));
    const std::optional<TCotacao> c = TDAOCotacao::carrega(ConexaoAtual(), nr);
    if (!c) {
        LimpaTela();
        m_carregada = 0;
        aplicaBotoes();
        btnImportar->setEnabled(false);
        mensagens().avisa(QStringLiteral("Cotação não encontrada!"));
        return;
    }
    m_carregada = nr;
    mostra(*c);
}

void TFrmCotacao::CbxFornecedorChange()
{
    const int i = IndiceItemLista(CbxFornecedor, CbxFornecedor->currentText());
    m_cdFornecedor = i >= 0 && CbxFornecedor->itemText(i) == CbxFornecedor->currentText() ? m_listaFornecedores[i].cdPessoa : 0;
    m_icmsFornecedor = m_cdFornecedor ? m_listaFornecedores[i].nrICMS : 0;
}

void TFrmCotacao::CbxProdutoChange()
{
    const int i = IndiceItemLista(CbxProduto, CbxProduto->currentText());
    if (i < 0 || CbxProduto->itemText(i) != CbxProduto->currentText()) {
        EdtCdProduto->clear();
        EdtReferencia->clear();
        return;
    }
    const TProdutoLista& p = m_listaProdutos[i];
    EdtCdProduto->setText(QString::number(p.cdProduto));
    EdtReferencia->setText(p.dsReferencia);
    EdtEstoque->setText(dois(p.nrQtdReal));
}

void TFrmCotacao::EdtCdProdutoEnter()
{
    const QString codigo = EdtCdProduto->text().trimmed();
    if (codigo.isEmpty())
        return;
    for (qsizetype i = 0; i < m_listaProdutos.size(); ++i)
        if (QString::number(m_listaProdutos[i].cdProduto) == codigo) {
            const QSignalBlocker b(CbxProduto);
            CbxProduto->setCurrentIndex(int(i));
            EdtReferencia->setText(m_listaProdutos[i].dsReferencia);
            EdtEstoque->setText(dois(m_listaProdutos[i].nrQtdReal));
            return;
        }
    const zv::SemEnterParaTab semEnter;
    mensagens().avisa(QStringLiteral("Produto não encontrado!"));
}

void TFrmCotacao::EdtQtdExit()
{
    double v = numero(EdtQtd->text());
    if (std::round(v) < 0)
        v = 0;
    EdtQtd->setText(dois(v));
}

void TFrmCotacao::BtnAddClick()
{
    CbxFornecedorChange();
    if (m_cdFornecedor <= 0) {
        mensagens().avisa(QStringLiteral("Selecione um fornecedor!"));
        return;
    }
    const int n = fornecedores();
    if (n >= zv::cotacao::MaxFornecedores) {
        mensagens().avisa(QStringLiteral("Quantidade de fornecedores esgotada!"));
        return;
    }
    for (int k = 1; k <= n; ++k)
        if (CelulaGrid(StringGrid2, fCodigo, k) == QString::number(m_cdFornecedor)) {
            mensagens().avisa(QStringLiteral("Este fornecedor já faz parte desta cotação!"));
            return;
        }
    DefineCelulaGrid(StringGrid2, fCodigo, n + 1, QString::number(m_cdFornecedor));
    DefineCelulaGrid(StringGrid2, fNome, n + 1, CbxFornecedor->currentText());
    DefineCelulaGrid(StringGrid2, fIcms, n + 1, dois(m_icmsFornecedor));
    adicionaColunasFornecedor(n);
    aplicaBotoes();
}

void TFrmCotacao::BitBtn2Click()
{
    const QString codigo = EdtCdProduto->text().trimmed();
    if (codigo.isEmpty()) {
        mensagens().avisa(QStringLiteral("Selecione um produto!"));
        return;
    }
    for (int r = 1; r < LinhasGrid(StringGrid1) && !CelulaGrid(StringGrid1, cCodigo, r).isEmpty(); ++r)
        if (CelulaGrid(StringGrid1, cCodigo, r) == codigo) {
            mensagens().avisa(QStringLiteral("Este produto já faz parte desta cotação!"));
            return;
        }
    EdtQtdExit();
    adicionaProduto(codigo.toInt(), EdtReferencia->text(), CbxProduto->currentText(), numero(EdtQtd->text()));
    EdtQtd->setText(QStringLiteral("0,00"));
    BtnAdd->setFocus();
}

void TFrmCotacao::StringGrid1Exit()
{
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        for (int c = cQtd; c < StringGrid1->columnCount(); ++c)
            if (QTableWidgetItem* i = StringGrid1->item(r, c); i && !i->text().trimmed().isEmpty())
                if (const std::optional<double> v = zv::leNumeroTexto(i->text().trimmed()))
                    i->setText(dois(*v));
}

void TFrmCotacao::StringGrid1DblClick(int linha)
{
    if (CelulaGrid(StringGrid1, cCodigo, linha).isEmpty())
        return;
    if (!mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?"))) {
        EdtCdProduto->setFocus();
        return;
    }
    ExcluiLinhaGrid(StringGrid1, linha, false);
    EdtCdProduto->setFocus();
}

bool TFrmCotacao::grava()
{
    if (CelulaGrid(StringGrid1, cCodigo, 1).isEmpty()) {
        mensagens().avisa(QStringLiteral("Não existe nenhum item nesta cotação!"));
        CbxFornecedor->setFocus();
        return false;
    }
    if (VerificaPermissao(QStringLiteral("80"), m_carregada > 0 ? QStringLiteral("A") : QStringLiteral("N")) != QLatin1String("S"))
        return false;
    int nr = 0;
    try {
        nr = TDAOCotacao::salva(ConexaoAtual(), cotacao(), EstadoLogin().cdUsuario.toInt());
    } catch (const std::exception& e) {
        mensagens().erro(QStringLiteral("Não foi possível salvar esta cotação!\rMotivo: ") + zv::mensagemDe(e));
        return false;
    }
    m_carregada = nr;
    EdtLancamento->setText(seisDigitos(nr));
    mensagens().informa(QStringLiteral("Lançamento OK!"));
    CarregaCotacao();
    return true;
}

void TFrmCotacao::BtnConfirmarClick() { grava(); }

void TFrmCotacao::BtnAprazoClick()
{
    if (EdtLancamento->text().trimmed().isEmpty())
        return;
    if (m_carregada <= 0) {
        // A number only shown (new mode, or typed and not found) may belong to another workstation's
        // quotation: only one loaded or saved here is deleted.
        mensagens().avisa(QStringLiteral("Cotação não encontrada!"));
        return;
    }
    if (!mensagens().pergunta(QStringLiteral("Tem certeza que deseja excluir esta cotação?")))
        return;
    if (VerificaPermissao(QStringLiteral("80"), QStringLiteral("E")) != QLatin1String("S"))
        return;
    try {
        TDAOCotacao::exclui(ConexaoAtual(), m_carregada, EstadoLogin().cdUsuario.toInt());
    } catch (const std::exception& e) {
        mensagens().avisa(QStringLiteral("Não é possível excluir esta cotação!\rMotivo: ") + zv::mensagemDe(e));
        return;
    }
    m_carregada = 0;
    mensagens().informa(QStringLiteral("Cotação excluída com sucesso!"));
    aplicaBotoes();
}

void TFrmCotacao::BtnCancelarClick()
{
    if (!mensagens().pergunta(QStringLiteral("Tem certeza que deseja limpar a tela?")))
        return;
    LimpaTela();
    aplicaBotoes();
}

void TFrmCotacao::mostraResultado(QTableWidget* g, const QList<TLinhaResultado>& linhas)
{
    g->setRowCount(int(linhas.size()) + 1);
    g->clearContents();
    int r = 0;
    for (const TLinhaResultado& l : linhas) {
        const QStringList textos{QString::number(l.cdProduto), l.dsReferencia, l.nmProduto, dois(l.nrQtd),
                                 l.temFornecedor() ? dois(l.nrIPI) : QString(), l.temFornecedor() ? dois(l.vlPreco) : QString(),
                                 dois(l.valor), l.temFornecedor() ? dois(l.nrICMS) : QString(), l.nmFornecedor,
                                 l.temFornecedor() ? QString::number(l.cdFornecedor) : QString()};
        for (int col = 0; col < textos.size(); ++col)
            g->setItem(r, col, new QTableWidgetItem(textos[col]));
        ++r;
    }
}

void TFrmCotacao::PageControl1Change(int pagina)
{
    const bool primeira = pagina == 0;
    for (QPushButton* b : {SBF5, BtnAprazo, BtnConfirmar, BtnCancelar})
        b->setEnabled(primeira);
    m_resultado = primeira ? TResultadoCotacao{} : calculaResultado(cotacao());
    const QTableWidget* grades[] = {StringGrid3, StringGrid4, StringGrid5};
    for (int i = 0; i < 3; ++i)
        mostraResultado(const_cast<QTableWidget*>(grades[i]), m_resultado.paginas[i]);
    Label7->setVisible(!primeira);
    if (!primeira)
        Label7->setText(QStringLiteral("Cotados: ") + QString::number(TResultadoCotacao::cotados(m_resultado.paginas[pagina - 1])));
    BtnCompra->setEnabled(pagina == 1);
}

void TFrmCotacao::BtnCompraClick()
{
    if (m_resultado.paginas[0].isEmpty()) {
        mensagens().avisa(QStringLiteral("Não é possível gerar o pedido de compra pois nenhum item foi listado!"));
        return;
    }
    QList<int> numeros;
    try {
        numeros = geraPedidosCotacao(ConexaoAtual(), numeroMostrado(), m_resultado.paginas[0], EstadoLogin().cdUsuario.toInt());
    } catch (const std::exception& e) {
        mensagens().erro(QStringLiteral("Não foi possível gerar o pedido de comrpa!\rMotivo: ") + zv::mensagemDe(e));
        return;
    }
    mensagens().informa(mensagemPedidosGerados(numeros));
}

TCabecalhoPlanilha TFrmCotacao::cabecalho() const
{
    const auto& l = EstadoLogin();
    QString endereco = l.dsLogradouro;
    if (!l.dsNumero.isEmpty())
        endereco += QStringLiteral(", ") + l.dsNumero;
    if (!l.dsBairro.isEmpty())
        endereco += QStringLiteral(" - ") + l.dsBairro;
    return {l.nmEmpresa, endereco, numeroMostrado()};
}

void TFrmCotacao::BtnExportarClick()
{
    const int pagina = PageControl1->currentIndex();
    if (pagina > 0) {
        static const char* titulos[] = {"Coleta primeiro menor preço", "Coleta segundo menor preço", "Coleta terceorp menor preço"};
        const QString arquivo = m_arquivoPlanilha();
        exportaResultado(arquivo, QString::fromUtf8(titulos[pagina - 1]), cabecalho(), m_resultado.paginas[pagina - 1]);
        TNEGLoja::AbrirPlanilha(arquivo);
        return;
    }
    if (CelulaGrid(StringGrid1, cCodigo, 1).isEmpty()) {
        mensagens().avisa(QStringLiteral("Adicione pelo menos um produto!"));
        return;
    }
    CkbExcel->setChecked(true);
    BtnCartaoClick();
}

void TFrmCotacao::exportaPrimeiraPagina()
{
    const bool todas = mensagens().pergunta(QStringLiteral("Deseja exibir todas as cotações?"), QStringLiteral("Confirmação"));
    const QString arquivo = m_arquivoPlanilha();
    const TCotacao c = cotacao();
    if (todas)
        exportaCotacoes(ConexaoAtual(), arquivo, cabecalho(), c);
    else
        exportaColeta(ConexaoAtual(), arquivo, cabecalho(), c, CheckBox1->isChecked());
    TNEGLoja::AbrirPlanilha(arquivo);
}

QList<TLinhaResultado> TFrmCotacao::linhasColeta() const
{
    QList<TLinhaResultado> r;
    for (const TProdutoCotacao& p : cotacao().produtos) {
        TLinhaResultado l;
        l.linha = static_cast<int>(r.size()) + 1;
        l.cdProduto = p.cdProduto;
        l.dsReferencia = p.dsReferencia;
        l.nmProduto = p.nmProduto;
        l.nrQtd = p.nrQtd;
        r << l;
    }
    return r;
}

void TFrmCotacao::BtnCartaoClick()
{
    if (CelulaGrid(StringGrid1, cCodigo, 1).isEmpty()) {
        mensagens().avisa(QStringLiteral("Adicione pelo menos um produto!"));
        return;
    }
    const int pagina = PageControl1->currentIndex();
    if (pagina == 0) {
        if (!grava())
            return;
        if (CkbExcel->isChecked()) {
            exportaPrimeiraPagina();
            return;
        }
        TFrmRel_Cotacao rel;
        rel.preenche(QStringLiteral("Coleta de Preços"), numeroMostrado(), linhasColeta(), true, CheckBox1->isChecked());
        rel.Preview();
        return;
    }
    static const char* titulos[] = {"Coleta do 1º menor Preço", "Coleta do 2º menor Preço", "Coleta do 3º menor Preço"};
    const QString titulo = QString::fromUtf8(titulos[pagina - 1]);
    const QList<TLinhaResultado>& linhas = m_resultado.paginas[pagina - 1];
    if (mensagens().pergunta(QStringLiteral("Clique \"Sim\" caso queira imprimir a cotação separada por fornecedor!"))) {
        QList<int> fornecedores;
        for (const TLinhaResultado& l : linhas)
            if (l.temFornecedor() && !fornecedores.contains(l.cdFornecedor))
                fornecedores << l.cdFornecedor;
        for (int cd : fornecedores) {
            TFrmRel_Cotacao rel;
            rel.preenche(titulo, numeroMostrado(), linhas, false, CheckBox1->isChecked(), cd);
            rel.Preview();
        }
        return;
    }
    if (mensagens().pergunta(QStringLiteral("Deseja exportar para o excel?"), QStringLiteral("Confirmação"))) {
        const QString arquivo = m_arquivoPlanilha();
        exportaResultado(arquivo, titulo, cabecalho(), linhas);
        TNEGLoja::AbrirPlanilha(arquivo);
    }
    TFrmRel_Cotacao rel;
    rel.preenche(titulo, numeroMostrado(), linhas, false, CheckBox1->isChecked());
    rel.Preview();
}

void TFrmCotacao::btnImportarClick()
{
    if (fornecedores() == 0) {
        mensagens().avisa(QStringLiteral("Adicione pelo menos um fornecedor!"));
        return;
    }
    const std::optional<QString> letra = m_pedeTexto(QStringLiteral("Importando Preços..."), QStringLiteral("Informe a Letra correspondente ao fornecedor"));
    if (!letra || letra->trimmed().isEmpty())
        return;
    const int k = zv::cotacao::posicaoLetra(letra->trimmed().at(0));
    if (k < 0 || k >= fornecedores()) {
        mensagens().avisa(QStringLiteral("Digite uma Letra que represente um Fornecedor!"));
        return;
    }
    const QString arquivo = m_escolheArquivo();
    if (arquivo.isEmpty())
        return;
    TCotacao c = cotacao();
    const TImportacaoPrecos r = importaPrecos(arquivo, c, k);
    mostraPrecos(c);
    if (!r.desconhecidos.isEmpty()) {
        QStringList codigos;
        for (int cd : r.desconhecidos)
            codigos << QString::number(cd);
        mensagens().avisa(QStringLiteral("Os produtos de código %1 da planilha não fazem parte desta cotação e foram ignorados.")
                              .arg(codigos.join(QStringLiteral(", "))));
    }
}

void TFrmCotacao::SelecionaProdutosClick()
{
    const zv::SemEnterParaTab semEnter;
    TFrmSelecionaProd dialogo([this](const TProdutoSelecao& p) { importaSelecionado(p); }, this);
    dialogo.exec();
}

void TFrmCotacao::importaSelecionado(const TProdutoSelecao& p)
{
    for (int r = 1; r < LinhasGrid(StringGrid1) && !CelulaGrid(StringGrid1, cCodigo, r).isEmpty(); ++r)
        if (CelulaGrid(StringGrid1, cCodigo, r).toInt() == p.cdProduto)
            return;
    adicionaProduto(p.cdProduto, p.dsReferencia, p.nmProduto, 0);
}

void TFrmCotacao::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    EdtCdProduto->setText(QString::number(produto.codigo));
    const QSignalBlocker b(CbxProduto);
    CbxProduto->setCurrentText(produto.descricao);
    EdtReferencia->setText(produto.referencia);
    EdtEstoque->setText(dois(produto.estoque));
}

void TFrmCotacao::cancelaConsulta()
{
    EdtCdProduto->clear();
    CbxProduto->setCurrentText(QString());
}

void TFrmCotacao::consultaFechada()
{
    if (QMdiSubWindow* j = janelaMdi())
        j->showNormal();
    EdtCdProduto->setFocus();
}

bool TFrmCotacao::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == EdtCdProduto && k->text() == QLatin1String("*")) {
            if (QMdiSubWindow* j = janelaMdi())
                j->showMinimized();
            zv::cadprodutos::AbreConsultaProduto(this, this, 8);
            return true;
        }
        if (o == EdtCdProduto && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            EdtCdProdutoEnter();
        if (o == EdtLancamento && !k->text().isEmpty() && k->text().at(0).isPrint() && !k->text().at(0).isDigit())
            return true; // digits only
    } else if (e->type() == QEvent::FocusOut) {
        if (o == EdtLancamento && RgTipo->ItemIndex() == 1)
            CarregaCotacao();
        else if (o == EdtQtd)
            EdtQtdExit();
    }
    return TTelaMdi::eventFilter(o, e);
}
