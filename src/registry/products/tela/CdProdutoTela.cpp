// The controls of the product screen, page by page.
#include "products/tela/CdProduto.h"
#include "products/tela/AcoesMassaProduto.h"
#include "products/tela/paginas/PaginaEspecificacao.h"
#include "products/tela/paginas/PaginaFormula.h"
#include "products/tela/paginas/PaginaImpressao.h"
#include "products/tela/paginas/PaginaIngredientes.h"
#include "products/comum/NumeroTela.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

template <class T>
T* nomeia(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QLineEdit* edit(const char* nome, int largura = 0, int maximo = 0)
{
    auto* e = nomeia(new QLineEdit, nome);
    if (largura > 0)
        e->setMinimumWidth(largura);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// A number edit: right-aligned, the value-edit key filter.
QLineEdit* valor(const char* nome)
{
    auto* e = edit(nome);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(80);
    AplicaFiltro(e, Filtro::SoNumero);
    return e;
}

QLineEdit* cabecalho(const char* nome)
{
    auto* e = edit(nome);
    e->setReadOnly(true);
    e->setProperty("somenteLeitura", true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel* rotulo(const char* nome, const QString& texto)
{
    return nomeia(new QLabel(texto), nome);
}

// A caption that holds a value of the cost composition.
QLabel* valorRotulo(const char* nome)
{
    auto* l = rotulo(nome, QStringLiteral("0,00"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(70);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

QComboBox* combo(const char* nome, const QStringList& itens = {}, int largura = 0)
{
    auto* c = nomeia(new QComboBox, nome);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    if (largura > 0)
        c->setMinimumWidth(largura);
    return c;
}

QCheckBox* marca(const char* nome, const QString& texto)
{
    return nomeia(new QCheckBox(texto), nome);
}

QDateEdit* campoData(const char* nome)
{
    auto* d = nomeia(new QDateEdit, nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QPushButton* botaoBusca(const char* nome, const QString& dica)
{
    auto* b = nomeia(new QPushButton(QStringLiteral("...")), nome);
    b->setToolTip(dica);
    b->setFixedWidth(28);
    return b;
}

// Caption above the control, in a grid cell.
void par(QGridLayout* g, int linha, int coluna, QLabel* r, QWidget* w, int colunas = 1)
{
    auto* caixa = new QVBoxLayout;
    caixa->setSpacing(1);
    if (r) {
        r->setBuddy(w);
        caixa->addWidget(r);
    }
    caixa->addWidget(w);
    g->addLayout(caixa, linha, coluna, 1, colunas);
}

void par(QGridLayout* g, int linha, int coluna, const QString& texto, QWidget* w, int colunas = 1)
{
    par(g, linha, coluna, new QLabel(texto), w, colunas);
}

// Code, look-up button and name in one row.
QWidget* codigoNome(QWidget* codigo, QPushButton* busca, QWidget* nome)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    codigo->setMaximumWidth(80);
    l->addWidget(codigo);
    if (busca)
        l->addWidget(busca);
    l->addWidget(nome, 1);
    return w;
}

QTableWidget* grade(const char* nome, const QStringList& titulos)
{
    auto* g = nomeia(new QTableWidget(1, int(titulos.size())), nome);
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

QList<zv::cadprodutos::PaginaProduto*> TFrmCdProduto::paginasProprias() const
{
    return {pgEspecificacao, pgFormula, pgIngredientes, pgImpressao};
}

void TFrmCdProduto::montaTela()
{
    setObjectName(QStringLiteral("FrmCdProduto"));
    setWindowTitle(QStringLiteral("Cadastro de produtos"));

    PgCtrolDadosProdutos = nomeia(new QTabWidget(TBSheetMdCadastroDados), "PgCtrolDadosProdutos");
    TbSheetGeral = nomeia(new QWidget, "TbSheetGeral");
    TabSheetInfoTributaria = nomeia(new QWidget, "TabSheetInfoTributaria");
    TabSheetComposicaoPreco = nomeia(new QWidget, "TabSheetComposicaoPreco");
    TbShtSped = nomeia(new QWidget, "TbShtSped");
    TbSheetMdEspecificacao = pgEspecificacao = new zv::cadprodutos::PaginaEspecificacao(*this);
    TabSheFormula = pgFormula = new zv::cadprodutos::PaginaFormula(*this);
    TbSheetIngredientes = pgIngredientes = new zv::cadprodutos::PaginaIngredientes(*this);
    // The print page fills the base form's report page.
    pgImpressao = new zv::cadprodutos::PaginaImpressao(*this);
    {
        auto* l = new QVBoxLayout(TBSheetMdCdRelatorio);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(pgImpressao);
    }
    PgCtrolDadosProdutos->addTab(TbSheetGeral, QStringLiteral("Geral"));
    PgCtrolDadosProdutos->addTab(TabSheetInfoTributaria, QStringLiteral("Info. Tributárias de Venda"));
    PgCtrolDadosProdutos->addTab(TabSheetComposicaoPreco, QStringLiteral("Composição de Preço"));
    PgCtrolDadosProdutos->addTab(TbShtSped, QStringLiteral("SPED"));
    PgCtrolDadosProdutos->addTab(TbSheetMdEspecificacao, QStringLiteral("Especificações"));
    PgCtrolDadosProdutos->addTab(TabSheFormula, QStringLiteral("Composição de produtos"));
    PgCtrolDadosProdutos->addTab(TbSheetIngredientes, QStringLiteral("Ingredientes"));
    auto* dados = new QVBoxLayout(TBSheetMdCadastroDados);
    dados->setContentsMargins(2, 2, 2, 2);
    dados->addWidget(PgCtrolDadosProdutos);

    montaGeral();
    montaTributacao();
    montaPreco();
    montaSped();
    for (zv::cadprodutos::PaginaProduto* p : paginasProprias())
        p->monta();

    // The screen's context menu, after the base's help item (position 0).
    menuProduto = PopupMenu1;
    const auto item = [this](const char* nome, const QString& texto) {
        QAction* a = PopupMenu1->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    // The help item stays out of this menu; F1 still opens the screen's help.
    Help1->setVisible(false);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this, this, [this] { Help1Click(); }, Qt::WidgetWithChildrenShortcut);
    f1->setObjectName(QStringLiteral("AtalhoAjuda"));
    aaaa1 = item("aaaa1", QStringLiteral("Pedido"));
    CustodeMercadorias1 = item("CustodeMercadorias1", QStringLiteral("Consulta Custo do Produto..."));
    GravaTrasf1 = item("GravaTrasf1", QStringLiteral("Recalcular markup e margens"));
    ColarMVAdocadastrodeestadossomentepAutopeas1 = item("ColarMVAdocadastrodeestadossomentepAutopeas1",
                                                        QStringLiteral("Colar MVA do cadastro de estados ( somente para Autopeças)"));
    ImprimirEtiquetas1 = item("ImprimirEtiquetas1", QStringLiteral("Imprimir Etiquetas..."));
    Listarentradasdoproduto1 = item("Listarentradasdoproduto1", QStringLiteral("Listar Entradas do Produto..."));
    Resetaaordermdascolunas1 = item("Resetaaordermdascolunas1", QStringLiteral("Reseta a ordem das colunas..."));
    CustodeMercadorias1->setVisible(false);
    // The bulk actions and the cost view of the menu.
    massa = new zv::cadprodutos::AcoesMassaProduto(*this);

    resize(1060, 700);
}

void TFrmCdProduto::montaGeral()
{
    auto* g = new QGridLayout(TbSheetGeral);
    g->setVerticalSpacing(4);

    EdtCodProd = edit("EdtCodProd", 70, 6);
    EdtDescricao = edit("EdtDescricao", 300, 40);
    EdtNotaFiscal = edit("EdtNotaFiscal", 300, 50);
    EdtCodFabrica = edit("EdtCodFabrica", 120, 15);
    EdtcEAN = edit("EdtcEAN", 120, 14);
    EdtReferencia = edit("EdtReferencia", 120, 20);
    EdtCodigoDic = edit("EdtCodigoDic", 100, 20);
    EdtPrateleira = edit("EdtPrateleira", 80, 10);
    EdtEmbalagem = edit("EdtEmbalagem", 80, 15);
    EdtCodPedidoOnline = edit("EdtCodPedidoOnline", 70, 6);
    AplicaFiltro(EdtCodPedidoOnline, Filtro::SoDigito);
    edtCdNutricionalBalanca = edit("edtCdNutricionalBalanca", 70, 10);
    EdtUnd = combo("EdtUnd", {}, 80);
    DtCompra = campoData("DtCompra");
    CkbAtivosD = marca("CkbAtivosD", QStringLiteral("Ativo"));

    MarcaObrigatorio(EdtDescricao);
    MarcaObrigatorio(EdtNotaFiscal);
    MarcaObrigatorio(EdtUnd);

    par(g, 0, 0, QStringLiteral("Código"), EdtCodProd);
    par(g, 0, 1, QStringLiteral("Descrição"), EdtDescricao, 3);
    par(g, 0, 4, QStringLiteral("Und"), EdtUnd);
    g->addWidget(CkbAtivosD, 0, 5, Qt::AlignBottom);
    par(g, 1, 0, QStringLiteral("Cód. Pedido Online"), EdtCodPedidoOnline);
    par(g, 1, 1, QStringLiteral("Descrição Nota Fiscal"), EdtNotaFiscal, 3);
    par(g, 1, 4, QStringLiteral("Data Compra"), DtCompra, 2);
    par(g, 2, 0, QStringLiteral("Cód Barras"), EdtCodFabrica);
    par(g, 2, 1, QStringLiteral("cEAN (Und. Compra)"), EdtcEAN);
    par(g, 2, 2, QStringLiteral("Referência Fábrica"), EdtReferencia);
    par(g, 2, 3, QStringLiteral("Referência Interna"), EdtCodigoDic);
    par(g, 2, 4, QStringLiteral("Prateleira"), EdtPrateleira);
    par(g, 2, 5, QStringLiteral("Embalagem"), EdtEmbalagem);

    // Supplier, maker, group and subgroup: code, look-up and name.
    CbxCdFornecedor = edit("CbxCdFornecedor", 60, 6);
    CbxFornecedor = cabecalho("CbxFornecedor");
    Edt_Uf_Forneced = cabecalho("Edt_Uf_Forneced");
    Edt_Uf_Forneced->setMaximumWidth(40);
    BtnFornecedor = botaoBusca("BtnFornecedor", QStringLiteral("Procurar fornecedor"));
    EdtCdFabricante = edit("EdtCdFabricante", 60, 6);
    CbxFabricante = combo("CbxFabricante");
    BtnFabricante = botaoBusca("BtnFabricante", QStringLiteral("Procurar fabricante"));
    EdtCdGrupo = edit("EdtCdGrupo", 60, 6);
    CbGrupo = cabecalho("CbGrupo");
    BtnGrupo = botaoBusca("BtnGrupo", QStringLiteral("Procurar grupo"));
    EdtcdSubGrupo = edit("EdtcdSubGrupo", 60, 6);
    CmbSubGrupo = cabecalho("CmbSubGrupo");
    BtnSubGrupo = botaoBusca("BtnSubGrupo", QStringLiteral("Procurar sub-grupo"));
    for (QLineEdit* e : {CbxCdFornecedor, EdtCdFabricante, EdtCdGrupo, EdtcdSubGrupo}) {
        AplicaFiltro(e, Filtro::SoNumero);
        MarcaObrigatorio(e);
    }
    auto* fornecedor = codigoNome(CbxCdFornecedor, BtnFornecedor, CbxFornecedor);
    fornecedor->layout()->addWidget(Edt_Uf_Forneced);
    par(g, 3, 0, QStringLiteral("Fornecedor"), fornecedor, 3);
    par(g, 3, 3, QStringLiteral("Fabricante"), codigoNome(EdtCdFabricante, BtnFabricante, CbxFabricante), 3);
    par(g, 4, 0, QStringLiteral("Grupo"), codigoNome(EdtCdGrupo, BtnGrupo, CbGrupo), 3);
    par(g, 4, 3, QStringLiteral("Sub-Grupo"), codigoNome(EdtcdSubGrupo, BtnSubGrupo, CmbSubGrupo), 3);

    // Stock, weights and quantities.
    EdtQtdMinima = valor("EdtQtdMinima");
    EdtQtdMaxima = valor("EdtQtdMaxima");
    EdtQtdReal = valor("EdtQtdReal");
    EdtQtdContabil = valor("EdtQtdContabil");
    EdtPeso = valor("EdtPeso");
    EdtPesoBruto = valor("EdtPesoBruto");
    EdtFatorAtacarejo = valor("EdtFatorAtacarejo");
    EdtFatorAtacarejo->setToolTip(QStringLiteral("Fator que define se o preço será de atacado no ato da venda. Somente para "
                                                 "empresa que vende como atacarejo."));
    for (QLineEdit* e : {EdtQtdReal, EdtQtdContabil})
        e->setProperty("somenteLeitura", true);
    LblQtdREal = rotulo("LblQtdREal", QStringLiteral("Pedido"));
    LblQtdContabil = rotulo("LblQtdContabil", QStringLiteral("Estoque"));
    BtnIteLote = nomeia(new QPushButton(QStringLiteral("Lotes")), "BtnIteLote");
    BtnIteLote->setToolTip(QStringLiteral("Quantidades por lote"));
    par(g, 5, 0, QStringLiteral("Qtd Mínima"), EdtQtdMinima);
    par(g, 5, 1, QStringLiteral("Qtd Máxima"), EdtQtdMaxima);
    par(g, 5, 2, LblQtdREal, EdtQtdReal);
    par(g, 5, 3, LblQtdContabil, EdtQtdContabil);
    g->addWidget(BtnIteLote, 5, 4, Qt::AlignBottom);
    par(g, 6, 0, QStringLiteral("Peso Líquido"), EdtPeso);
    par(g, 6, 1, QStringLiteral("Peso Bruto"), EdtPesoBruto);
    par(g, 6, 2, QStringLiteral("Qtd Atacarejo"), EdtFatorAtacarejo);
    par(g, 6, 3, QStringLiteral("Cód. Nutricional Balança"), edtCdNutricionalBalanca);

    // SPED item type and the flags.
    CBxTpItem = combo("CBxTpItem",
                      {QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"),
                       QStringLiteral("02 - Embalagem"), QStringLiteral("03 - Produto em Processo"),
                       QStringLiteral("04 - Produto Acabado"), QStringLiteral("05 - Subproduto"),
                       QStringLiteral("06 - Produto Intermediário"), QStringLiteral("07 - Material de Uso e Consumo"),
                       QStringLiteral("08 - Ativo Imobilizado"), QStringLiteral("09 - Serviços"),
                       QStringLiteral("10 - Outros insumos"), QStringLiteral("99 - Outras"), QString()},
                      220);
    CBxIndicProducao = combo("CBxIndicProducao", {QStringLiteral("T - Terceiros"), QStringLiteral("P - Própria")}, 120);
    par(g, 7, 0, QStringLiteral("Tipo do Item"), CBxTpItem, 2);
    par(g, 7, 2, QStringLiteral("Indicador de Produção"), CBxIndicProducao);
    chkBxLotes = marca("chkBxLotes", QStringLiteral("Ocultar lotes nas vendas"));
    CbxExcluirProdutoFidelidade = marca("CbxExcluirProdutoFidelidade", QStringLiteral("Excluir do programa de fidelidade"));
    chkbxVenderApp = marca("chkbxVenderApp", QStringLiteral("Vender no e-commerce / aplicativo"));
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(chkBxLotes);
    marcas->addWidget(CbxExcluirProdutoFidelidade);
    marcas->addWidget(chkbxVenderApp);
    g->addLayout(marcas, 7, 3, 2, 1);

    // The picture.
    Image1 = rotulo("Image1", QStringLiteral("Imagem não inserida"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setMinimumSize(150, 120);
    lblLoadingImage = rotulo("lblLoadingImage", QStringLiteral("Carregando imagem..."));
    lblLoadingImage->hide();
    edtdsCaminho = cabecalho("edtdsCaminho");
    edtdsCaminho->hide();
    BtnFotos = nomeia(new QPushButton(QStringLiteral("Foto...")), "BtnFotos");
    BtnExFotos = nomeia(new QPushButton(QStringLiteral("Remover")), "BtnExFotos");
    spdbtnSyncProdutoFilial = nomeia(new QPushButton(QStringLiteral("Filiais")), "spdbtnSyncProdutoFilial");
    spdbtnSyncProdutoFilial->setToolTip(QStringLiteral("Ativa e desativa o produto nas filiais cadastradas."));
    auto* foto = new QVBoxLayout;
    foto->addWidget(Image1, 1);
    foto->addWidget(lblLoadingImage);
    foto->addWidget(edtdsCaminho); // hidden: the picture's path, owned by the page
    auto* botoesFoto = new QHBoxLayout;
    botoesFoto->addWidget(BtnFotos);
    botoesFoto->addWidget(BtnExFotos);
    foto->addLayout(botoesFoto);
    foto->addWidget(spdbtnSyncProdutoFilial);
    g->addLayout(foto, 5, 5, 4, 1);
    g->setRowStretch(9, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);

    TimerLoadImagem = new QTimer(this);
    TimerLoadImagem->setObjectName(QStringLiteral("TimerLoadImagem"));
    TimerLoadImagem->setInterval(250);
    TimerLoadImagem->setSingleShot(true);
}

void TFrmCdProduto::montaTributacao()
{
    auto* g = new QGridLayout(TabSheetInfoTributaria);
    Edit3 = cabecalho("Edit3");
    Edit4 = cabecalho("Edit4");
    g->addWidget(codigoNome(Edit3, nullptr, Edit4), 0, 0, 1, 4);

    edtcdclass = edit("edtcdclass", 60, 9);
    AplicaFiltro(edtcdclass, Filtro::SoNumero);
    EdtMercosul = edit("EdtMercosul", 90, 20);
    EdtMercosul->setProperty("somenteLeitura", true);
    EdtMercosul->setToolTip(QStringLiteral("Pressione * para obter a tabela de NCM (no caso de produto) ou Código "
                                           "Tributação no Município (no caso de serviço)"));
    BtnNCM = botaoBusca("BtnNCM", QStringLiteral("Procurar NCM"));
    edtCest = cabecalho("edtCest");
    EditRegimeTributario = cabecalho("EditRegimeTributario");
    // Required on the save of this page: the regime's name and the description copied in.
    MarcaObrigatorio(EditRegimeTributario);
    MarcaObrigatorio(Edit4);
    par(g, 1, 0, QStringLiteral("NCM / Cód. Serviço"), codigoNome(edtcdclass, BtnNCM, EdtMercosul), 2);
    par(g, 1, 2, QStringLiteral("CEST"), edtCest);
    par(g, 1, 3, QStringLiteral("Regime Tributário"), EditRegimeTributario);

    // The PIS/COFINS debit of the NCM (read only).
    auto* pis = nomeia(new QGroupBox(QStringLiteral("PIS/COFINS do débito")), "GrpPisCofins");
    auto* gp = new QGridLayout(pis);
    Edit8 = cabecalho("Edit8");
    Edit10 = cabecalho("Edit10");
    Edit9 = cabecalho("Edit9");
    Edit11 = cabecalho("Edit11");
    edtAliqCredPisCofins = cabecalho("edtAliqCredPisCofins");
    par(gp, 0, 0, QStringLiteral("CST"), Edit8);
    par(gp, 0, 1, QStringLiteral("Descrição"), Edit10, 3);
    par(gp, 1, 0, QStringLiteral("PIS %"), Edit9);
    par(gp, 1, 1, QStringLiteral("COFINS %"), Edit11);
    par(gp, 1, 2, QStringLiteral("Crédito PIS/COFINS %"), edtAliqCredPisCofins);
    g->addWidget(pis, 2, 0, 1, 4);

    PgCtrolTributacao = nomeia(new QTabWidget, "PgCtrolTributacao");
    g->addWidget(PgCtrolTributacao, 3, 0, 1, 4);
    g->setRowStretch(3, 1);

    // ICMS.
    auto* icms = nomeia(new QWidget, "TbShtIcms");
    PgCtrolTributacao->addTab(icms, QStringLiteral("Tributação do débito do ICMS"));
    auto* gi = new QGridLayout(icms);
    CbxTributacao = combo("CbxTributacao", {}, 70);
    CbxST = combo("CbxST", {}, 80);
    EditDescricaoCST = cabecalho("EditDescricaoCST");
    EdtValorImposto = cabecalho("EdtValorImposto");
    EdtReducao = cabecalho("EdtReducao");
    EdtMVAST = valor("EdtMVAST");
    EdtMVASTRET = valor("EdtMVASTRET");
    CkbMVAST = marca("CkbMVAST", QStringLiteral("MVA ST"));
    ckbFundoCombatePobreza = marca("ckbFundoCombatePobreza", QStringLiteral("Calcular FCP por estado"));
    EdtCFOPD = edit("EdtCFOPD", 60, 4);
    EdtCFOPF = edit("EdtCFOPF", 60, 4);
    edtCFOPentradaD = edit("edtCFOPentradaD", 60, 4);
    edtCFOPentradaF = edit("edtCFOPentradaF", 60, 4);
    edtCdControleFCI = edit("edtCdControleFCI", 200, 36);
    Label13 = rotulo("Label13", zv::cadprodutos::LegendaMercadoria);
    Label38 = rotulo("Label38", QStringLiteral("CST ICMS"));
    Label39 = rotulo("Label39", QStringLiteral("Descrição CST"));
    CbxTributacao->setToolTip(QStringLiteral("Código da alíquota de ICMS ou ISS cadastrada na Impressora Fiscal (PAF-ECF)"));
    EdtValorImposto->setToolTip(QStringLiteral("Alíquota de débito de ICMS ou ISS"));
    EdtReducao->setToolTip(QStringLiteral("Redução de ICMS ou ISS de débito do produto para o PAF-ECF"));
    CbxST->setToolTip(QStringLiteral("Código da Situação Tributária"));
    par(gi, 0, 0, QStringLiteral("Cód. Alíquota ECF"), CbxTributacao);
    par(gi, 0, 1, Label13, EdtValorImposto);
    par(gi, 0, 2, QStringLiteral("Redução %"), EdtReducao);
    par(gi, 0, 3, Label38, CbxST);
    par(gi, 1, 0, Label39, EditDescricaoCST, 4);
    lblMVAST = rotulo("lblMVAST", QStringLiteral("MVA"));
    lblMVA = rotulo("lblMVA", QStringLiteral("MVA%"));
    // The information sign as the style's picture: a font may have no glyph for it.
    Image2 = rotulo("Image2", QString());
    {
        const int lado = Image2->fontMetrics().height();
        Image2->setPixmap(Image2->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(lado, lado));
    }
    Image2->setToolTip(QStringLiteral("MVA RETIDO para calculo do ICMS Substituto ( caso não exista preencher com 0,00 )"));
    EdtMVAST->setToolTip(QStringLiteral("MVA para calculo do ICMS Substituto na emissão de NF-e ( caso não exista preencher "
                                        "com 0,00 )"));
    EdtMVASTRET->setToolTip(Image2->toolTip());
    CkbMVAST->setToolTip(QStringLiteral("Possibilita o calculo de MVA substituto na emissão de Nota Fiscal"));
    par(gi, 2, 0, lblMVAST, EdtMVAST);
    {
        auto* rotuloRetido = new QWidget;
        auto* rr = new QHBoxLayout(rotuloRetido);
        rr->setContentsMargins(0, 0, 0, 0);
        rr->setSpacing(3);
        rr->addWidget(lblMVA);
        rr->addWidget(Image2);
        rr->addStretch();
        auto* caixa = new QVBoxLayout;
        caixa->setSpacing(1);
        caixa->addWidget(rotuloRetido);
        caixa->addWidget(EdtMVASTRET);
        gi->addLayout(caixa, 2, 1);
    }
    gi->addWidget(CkbMVAST, 2, 2, Qt::AlignBottom);
    gi->addWidget(ckbFundoCombatePobreza, 2, 3, Qt::AlignBottom);
    par(gi, 3, 0, QStringLiteral("CFOP Venda no Estado"), EdtCFOPD);
    par(gi, 3, 1, QStringLiteral("CFOP Venda fora do Estado"), EdtCFOPF);
    par(gi, 3, 2, QStringLiteral("CFOP Compra no Estado"), edtCFOPentradaD);
    par(gi, 3, 3, QStringLiteral("CFOP Compra fora do Estado"), edtCFOPentradaF);
    par(gi, 4, 0, QStringLiteral("Nº de Controle da FCI"), edtCdControleFCI, 2);
    gi->setRowStretch(5, 1);

    // IPI.
    auto* ipi = nomeia(new QWidget, "TbShtIpi");
    PgCtrolTributacao->addTab(ipi, QStringLiteral("Tributação do débito do IPI"));
    auto* gipi = new QGridLayout(ipi);
    CbxTributacaoIPI = combo("CbxTributacaoIPI", {}, 70);
    CbxSitIPI = combo("CbxSitIPI", {}, 70);
    EdtValorIPI = cabecalho("EdtValorIPI");
    EdtStIPI = cabecalho("EdtStIPI");
    par(gipi, 0, 0, QStringLiteral("Cód. IPI"), CbxTributacaoIPI);
    par(gipi, 0, 1, QStringLiteral("Alíquota IPI %"), EdtValorIPI);
    par(gipi, 0, 2, QStringLiteral("CST IPI"), CbxSitIPI);
    par(gipi, 1, 0, QStringLiteral("Descrição CST IPI"), EdtStIPI, 4);
    gipi->setRowStretch(2, 1);
    gipi->setColumnStretch(3, 1);

    // Medicines.
    auto* med = nomeia(new QWidget, "TbShtMedicamentos");
    PgCtrolTributacao->addTab(med, QStringLiteral("Medicamentos"));
    auto* gm = new QGridLayout(med);
    CbxTpProduto = combo("CbxTpProduto",
                         {QStringLiteral("S - Similar"), QStringLiteral("G - Genérico"),
                          QStringLiteral("E - Ético ou de marca"), QStringLiteral("<Nenhum tipo>")},
                         180);
    CbxReferenciaST = combo("CbxReferenciaST",
                            {QStringLiteral("T - Tabelado ou preço máximo sugerido"),
                             QStringLiteral("A - Margem de valor agregado"), QStringLiteral("N - Lista negativa"),
                             QStringLiteral("P - Lista positiva"), QStringLiteral("U - Lista neutra"),
                             QStringLiteral("<Nenhum tipo>")},
                            260);
    edtPrecoMaxConsumidor = valor("edtPrecoMaxConsumidor");
    par(gm, 0, 0, QStringLiteral("Tipo do Produto"), CbxTpProduto);
    par(gm, 0, 1, QStringLiteral("Referência da base do ICMS ST"), CbxReferenciaST);
    par(gm, 0, 2, QStringLiteral("Preço Máx. Consumidor"), edtPrecoMaxConsumidor);
    gm->setRowStretch(1, 1);
}

void TFrmCdProduto::montaPreco()
{
    auto* g = new QGridLayout(TabSheetComposicaoPreco);
    g->setVerticalSpacing(3);
    Edit1 = cabecalho("Edit1");
    Edit2 = cabecalho("Edit2");
    EditRegimeTributario2 = cabecalho("EditRegimeTributario2");
    g->addWidget(codigoNome(Edit1, nullptr, Edit2), 0, 0, 1, 4);
    g->addWidget(EditRegimeTributario2, 0, 4, 1, 2);

    // Purchase side.
    auto* compra = nomeia(new QGroupBox(QStringLiteral("Custo de aquisição")), "GrpCompra");
    auto* gc = new QGridLayout(compra);
    EdtValCompra = valor("EdtValCompra");
    EdtIpi = valor("EdtIpi");
    EdtIcms = valor("EdtIcms");
    Edt_IcmsSub = valor("Edt_IcmsSub");
    EdtFrete = valor("EdtFrete");
    EdtRedIcmComp = valor("EdtRedIcmComp");
    EdtCustoMedio = valor("EdtCustoMedio");
    EdtVlCustoAvulso = valor("EdtVlCustoAvulso");
    LblIpi = valorRotulo("LblIpi");
    LblCompraIpi = valorRotulo("LblCompraIpi");
    LblIcms = valorRotulo("LblIcms");
    LblIcmsFrete = valorRotulo("LblIcmsFrete");
    LblFrete = valorRotulo("LblFrete");
    LblIcms_Sub = valorRotulo("LblIcms_Sub");
    LblIcms_Sub->setToolTip(QStringLiteral("Valor do ICMS Substituto (R$)"));
    lblCredPisCofins = valorRotulo("lblCredPisCofins");
    lblCredPisCofins->setToolTip(QStringLiteral("Crédito de PIS + COFINS (R$)."));
    Label28 = rotulo("Label28", QStringLiteral("( - )"));
    Label28->setStyleSheet(QStringLiteral("color: red;"));
    auto* credito = new QWidget;
    {
        auto* l = new QHBoxLayout(credito);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(3);
        l->addWidget(Label28);
        l->addWidget(LblIcms, 1);
    }
    par(gc, 0, 0, QStringLiteral("Preço Compra"), EdtValCompra);
    par(gc, 0, 1, QStringLiteral("IPI %"), EdtIpi);
    par(gc, 0, 2, QStringLiteral("Valor IPI"), LblIpi);
    par(gc, 0, 3, QStringLiteral("Compra + IPI"), LblCompraIpi);
    par(gc, 1, 0, QStringLiteral("ICMS Crédito %"), EdtIcms);
    par(gc, 1, 1, QStringLiteral("Valor ICMS"), credito);
    par(gc, 1, 2, QStringLiteral("Red. ICMS Compra %"), EdtRedIcmComp);
    par(gc, 1, 3, QStringLiteral("ICMS ST %"), Edt_IcmsSub);
    par(gc, 2, 0, QStringLiteral("Frete"), EdtFrete);
    par(gc, 2, 1, QStringLiteral("Valor Frete"), LblFrete);
    par(gc, 2, 2, QStringLiteral("ICMS Frete"), LblIcmsFrete);
    par(gc, 2, 3, QStringLiteral("Custo Médio"), EdtCustoMedio);
    // The loose cost and the theoretical margin are kept with the product but not shown.
    auto* rotAvulso = new QLabel(QStringLiteral("Custo Avulso"));
    par(gc, 3, 0, rotAvulso, EdtVlCustoAvulso);
    EdtVlCustoAvulso->setToolTip(QStringLiteral("Custo Final"));
    rotAvulso->hide();
    EdtVlCustoAvulso->hide();
    par(gc, 3, 1, QStringLiteral("Valor ICMS ST"), LblIcms_Sub);
    par(gc, 3, 2, QStringLiteral("Crédito PIS/COFINS"), lblCredPisCofins);
    g->addWidget(compra, 1, 0, 1, 6);

    // The composition: one column for retail, one for wholesale.
    auto* comp = nomeia(new QGroupBox(QStringLiteral("Composição do preço de venda")), "GrpComposicao");
    auto* gv = new QGridLayout(comp);
    gv->setVerticalSpacing(2);
    gv->addWidget(new QLabel(QStringLiteral("<b>Varejo</b>")), 0, 2);
    gv->addWidget(new QLabel(QStringLiteral("<b>Atacado</b>")), 0, 3);
    const auto linha = [gv](int l, QLabel* titulo, QWidget* taxa, QWidget* varejo, QWidget* atacado) {
        gv->addWidget(titulo, l, 0);
        if (taxa)
            gv->addWidget(taxa, l, 1);
        if (varejo)
            gv->addWidget(varejo, l, 2);
        if (atacado)
            gv->addWidget(atacado, l, 3);
    };
    Label33 = rotulo("Label33", QStringLiteral("Custo Aquisição"));
    Label16 = rotulo("Label16", QStringLiteral("="));
    LblAquisicao = valorRotulo("LblAquisicao");
    Label36 = rotulo("Label36", QStringLiteral("Impostos Federais detalhados"));
    Label110 = rotulo("Label110", QStringLiteral("PIS/COFINS"));
    lblAliqDebPisCofins = valorRotulo("lblAliqDebPisCofins");
    lblDebPisCofins = valorRotulo("lblDebPisCofins");
    lblDebPisCofins_A = valorRotulo("lblDebPisCofins_A");
    Label112 = rotulo("Label112", QStringLiteral("%"));
    Label111 = rotulo("Label111", QStringLiteral("IR/CSLL"));
    lblAliqDebIrCsll = valorRotulo("lblAliqDebIrCsll");
    lblDebIrCsll = valorRotulo("lblDebIrCsll");
    lblDebIrCsll_A = valorRotulo("lblDebIrCsll_A");
    Label113 = rotulo("Label113", QStringLiteral("%"));
    Label41 = rotulo("Label41", QStringLiteral("%"));
    Label37 = rotulo("Label37", QStringLiteral("Impostos Federais"));
    EdtOutrosImpostos = valor("EdtOutrosImpostos");
    EdtOutrosImpostos->setProperty("somenteLeitura", true);
    LblOutrosImpostos = valorRotulo("LblOutrosImpostos");
    LblOutrosImpostos_A = valorRotulo("LblOutrosImpostos_A");
    btnImpFederais = nomeia(new QPushButton(QStringLiteral("Visualizar impostos federais")), "btnImpFederais");
    Label34 = rotulo("Label34", QStringLiteral("Icms venda"));
    LblIcmsC01 = valorRotulo("LblIcmsC01");
    LblIcmsC02 = valorRotulo("LblIcmsC02");
    LblIcmsC02_A = valorRotulo("LblIcmsC02_A");
    Label40 = rotulo("Label40", QStringLiteral("%"));
    Label1 = rotulo("Label1", QStringLiteral("Custo Fixo + Var"));
    EdtCustoFixo = valor("EdtCustoFixo");
    LblCustoFixo = valorRotulo("LblCustoFixo");
    LblCustoFixo_A = valorRotulo("LblCustoFixo_A");
    auto* lblIpiVenda = rotulo("LabelIpiVenda", QStringLiteral("IPI venda"));
    lblpIpi = valorRotulo("lblpIpi");
    lblpIpi->setToolTip(QStringLiteral("IPI de débito em %"));
    lblvIpiVarejo = valorRotulo("lblvIpiVarejo");
    lblvIpiAtacado = valorRotulo("lblvIpiAtacado");
    auto* lblFinal = rotulo("LabelCustoFinal", QStringLiteral("<b>Custo Final</b>"));
    LblCustoFinal = valorRotulo("LblCustoFinal");
    LblCustoFinal_A = valorRotulo("LblCustoFinal_A");
    Label7 = rotulo("Label7", QStringLiteral("Margem Lucro"));
    Label72 = rotulo("Label72", QStringLiteral("Margem Lucro"));
    EdtMargem = valor("EdtMargem");
    EdtMargem_A = valor("EdtMargem_A");
    LblMargem = valorRotulo("LblMargem");
    LblMargem_A = valorRotulo("LblMargem_A");
    Label4 = rotulo("Label4", QStringLiteral("Markup"));
    Label71 = rotulo("Label71", QStringLiteral("Markup"));
    EdtMarkup = valor("EdtMarkup");
    EdtMarkup_A = valor("EdtMarkup_A");
    auto* lblSugerido = rotulo("LabelSugerido", QStringLiteral("Preço Sugerido"));
    LblPrecoSugerido = valorRotulo("LblPrecoSugerido");
    LblPrecoSugerido_A = valorRotulo("LblPrecoSugerido_A");
    LblPrecoSugeridoT = valorRotulo("LblPrecoSugeridoT");
    LblPrecoSugeridoT->hide();
    auto* margens = new QHBoxLayout;
    margens->addWidget(EdtMargem);
    margens->addWidget(LblMargem);
    auto* margensA = new QHBoxLayout;
    margensA->addWidget(EdtMargem_A);
    margensA->addWidget(LblMargem_A);
    auto* celMargem = new QWidget;
    celMargem->setLayout(margens);
    margens->setContentsMargins(0, 0, 0, 0);
    auto* celMargemA = new QWidget;
    celMargemA->setLayout(margensA);
    margensA->setContentsMargins(0, 0, 0, 0);
    auto* rotMargens = new QWidget;
    auto* rm = new QHBoxLayout(rotMargens);
    rm->setContentsMargins(0, 0, 0, 0);
    rm->addWidget(Label7);
    rm->addWidget(Label72);
    auto* rotMarkups = new QWidget;
    auto* rk = new QHBoxLayout(rotMarkups);
    rk->setContentsMargins(0, 0, 0, 0);
    rk->addWidget(Label4);
    rk->addWidget(Label71);
    Label72->hide();
    Label71->hide();

    linha(1, Label33, Label16, LblAquisicao, nullptr);
    linha(2, Label34, LblIcmsC01, LblIcmsC02, LblIcmsC02_A);
    gv->addWidget(Label40, 2, 4);
    linha(3, Label110, lblAliqDebPisCofins, lblDebPisCofins, lblDebPisCofins_A);
    gv->addWidget(Label112, 3, 4);
    linha(4, Label111, lblAliqDebIrCsll, lblDebIrCsll, lblDebIrCsll_A);
    gv->addWidget(Label113, 4, 4);
    linha(5, Label37, EdtOutrosImpostos, LblOutrosImpostos, LblOutrosImpostos_A);
    gv->addWidget(Label41, 5, 4);
    gv->addWidget(Label36, 6, 0, 1, 2);
    gv->addWidget(btnImpFederais, 6, 2);
    linha(7, Label1, EdtCustoFixo, LblCustoFixo, LblCustoFixo_A);
    linha(8, lblIpiVenda, lblpIpi, lblvIpiVarejo, lblvIpiAtacado);
    gv->addWidget(new QLabel(QStringLiteral("%")), 8, 4);
    linha(9, lblFinal, nullptr, LblCustoFinal, LblCustoFinal_A);
    gv->addWidget(rotMargens, 10, 0);
    gv->addWidget(celMargem, 10, 2);
    gv->addWidget(celMargemA, 10, 3);
    gv->addWidget(rotMarkups, 11, 0);
    gv->addWidget(EdtMarkup, 11, 2);
    gv->addWidget(EdtMarkup_A, 11, 3);
    linha(12, lblSugerido, LblPrecoSugeridoT, LblPrecoSugerido, LblPrecoSugerido_A);
    gv->setColumnStretch(6, 1);
    g->addWidget(comp, 2, 0, 1, 4);

    // Prices.
    auto* precos = nomeia(new QGroupBox(QStringLiteral("Preços")), "GrpPrecos");
    auto* gpr = new QGridLayout(precos);
    Label55 = rotulo("Label55", QStringLiteral("Preço Varejo"));
    Label46 = rotulo("Label46", QStringLiteral("Preço Atacado"));
    Label91 = rotulo("Label91", QStringLiteral("Prom."));
    Label90 = rotulo("Label90", QStringLiteral("Prom."));
    EdtValor = valor("EdtValor");
    edtValorNovo = valor("edtValorNovo");
    EdtVlatacado = valor("EdtVlatacado");
    edtVlAtacadoNovo = valor("edtVlAtacadoNovo");
    edtValorNovo->hide();
    edtVlAtacadoNovo->hide();
    edtPromocaoVarejo = valor("edtPromocaoVarejo");
    edtPromocaoAtacado = valor("edtPromocaoAtacado");
    // Opened with the other fields by a change or a new product.
    edtPromocaoVarejo->setEnabled(false);
    edtPromocaoAtacado->setEnabled(false);
    EdtMargemT = valor("EdtMargemT");
    const QString dicaMarca = QStringLiteral("Informe a remarcação do produto para que a alteração tenha efeito.");
    shpPrecoAlterado1 = nomeia(new QFrame, "shpPrecoAlterado1");
    shpPrecoAlterado2 = nomeia(new QFrame, "shpPrecoAlterado2");
    for (QFrame* f : {shpPrecoAlterado1, shpPrecoAlterado2}) {
        f->setFixedSize(12, 12);
        f->setStyleSheet(QStringLiteral("background: #e03030; border-radius: 6px;"));
        f->setToolTip(dicaMarca);
        f->hide();
    }
    auto* varejo = new QHBoxLayout;
    varejo->addWidget(EdtValor);
    varejo->addWidget(edtValorNovo);
    varejo->addWidget(shpPrecoAlterado1);
    auto* atacado = new QHBoxLayout;
    atacado->addWidget(EdtVlatacado);
    atacado->addWidget(edtVlAtacadoNovo);
    atacado->addWidget(shpPrecoAlterado2);
    gpr->addWidget(Label55, 0, 0);
    gpr->addLayout(varejo, 1, 0);
    gpr->addWidget(Label91, 0, 1);
    gpr->addWidget(edtPromocaoVarejo, 1, 1);
    gpr->addWidget(Label46, 2, 0);
    gpr->addLayout(atacado, 3, 0);
    gpr->addWidget(Label90, 2, 1);
    gpr->addWidget(edtPromocaoAtacado, 3, 1);
    auto* rotMargemT = new QLabel(QStringLiteral("Margem Teórica %"));
    par(gpr, 4, 0, rotMargemT, EdtMargemT);
    rotMargemT->hide();
    EdtMargemT->hide();
    gpr->setRowStretch(5, 1);
    g->addWidget(precos, 2, 4, 1, 2);
    g->setRowStretch(3, 1);
}

void TFrmCdProduto::montaSped()
{
    auto* g = new QGridLayout(TbShtSped);
    Edit14 = cabecalho("Edit14");
    Edit15 = cabecalho("Edit15");
    g->addWidget(codigoNome(Edit14, nullptr, Edit15), 0, 0, 1, 3);

    GBFator = nomeia(new QGroupBox(QStringLiteral("Especifiações para venda com fator e multiplicador")), "GBFator");
    auto* gf = new QGridLayout(GBFator);
    EdtFatorVenda = valor("EdtFatorVenda");
    EdtFatorVenda->setToolTip(QStringLiteral("Fator para venda do produto. (Será multiplicado pelo multiplicador para "
                                             "chegar no preço de venda)"));
    EdtMultiplicador = valor("EdtMultiplicador");
    EdtPVFator = cabecalho("EdtPVFator");
    EdtPVFator->setToolTip(QStringLiteral("Preço de venda do produto. (Fator x Multiplicador)"));
    par(gf, 0, 0, QStringLiteral("Fator"), EdtFatorVenda);
    par(gf, 0, 1, QStringLiteral("Multiplicador"), EdtMultiplicador);
    par(gf, 0, 2, QStringLiteral("Preço de Venda"), EdtPVFator);
    GBFator->hide();
    g->addWidget(GBFator, 1, 0, 1, 3);

    grpReducao = nomeia(new QGroupBox(QStringLiteral("Fora do estado")), "grpReducao");
    grpReducao->setToolTip(QStringLiteral("Estes dados não são alterados aqui ( somente visualização )"));
    auto* gr = new QGridLayout(grpReducao);
    edtDistRed = valor("edtDistRed");
    edtDistRed->setText(QStringLiteral("0,00"));
    edtDistRed->setFocusPolicy(Qt::ClickFocus);
    par(gr, 0, 0, QStringLiteral("Redução %"), edtDistRed);
    edtCSTfora = cabecalho("edtCSTfora");
    edtCSTfora->setText(QStringLiteral("020"));
    edtDescCST = cabecalho("edtDescCST");
    edtDescCST->setText(QStringLiteral("Redução de ICMS"));
    par(gr, 0, 1, QStringLiteral("CST"), edtCSTfora);
    par(gr, 0, 2, QStringLiteral("Descrição"), edtDescCST);
    grpReducao->hide();
    g->addWidget(grpReducao, 2, 0);
    g->setRowStretch(3, 1);
    g->setColumnStretch(2, 1);
}
