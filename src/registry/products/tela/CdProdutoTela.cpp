// The controls of the product screen, page by page.
#include "products/tela/CdProduto.h"
#include "products/comum/NumeroTela.h"
#include "products/tela/paginas/PaginaGeral.h"
#include "products/tela/paginas/PaginaPreco.h"
#include "products/tela/paginas/PaginaSped.h"
#include "products/tela/paginas/PaginaTributos.h"

#include "frame/forms/CampoFixo.h"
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

// A heading field the user never edits nor reaches with Tab, drawn as any field until the
// record's state paints the locked ones.
QLineEdit* cabecalho(const char* nome)
{
    auto* e = edit(nome);
    fixaCampo(e, Qt::NoFocus);
    pintaSomenteLeitura(e, false);
    return e;
}

QLabel* rotulo(const char* nome, const QString& texto)
{
    return nomeia(new QLabel(texto), nome);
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

void TFrmCdProduto::montaTela()
{
    setObjectName(QStringLiteral("FrmCdProduto"));
    setWindowTitle(QStringLiteral("Cadastro de produtos"));

    PgCtrolDadosProdutos = nomeia(new QTabWidget(TBSheetMdCadastroDados), "PgCtrolDadosProdutos");
    // The pages that have their own class build their controls themselves (monta) and wire
    // their handlers once all are built (liga, from ligaSinais).
    TbSheetGeral = pgGeral = new zv::cadprodutos::PaginaGeral(*this);
    TabSheetInfoTributaria = pgTributos = new zv::cadprodutos::PaginaTributos(*this);
    TabSheetComposicaoPreco = pgPreco = new zv::cadprodutos::PaginaPreco(*this);
    TbShtSped = pgSped = new zv::cadprodutos::PaginaSped(*this);
    m_paginas = {pgGeral, pgTributos, pgPreco, pgSped};
    TbSheetMdEspecificacao = nomeia(new QWidget, "TbSheetMdEspecificacao");
    TabSheFormula = nomeia(new QWidget, "TabSheFormula");
    TbSheetIngredientes = nomeia(new QWidget, "TbSheetIngredientes");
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

    for (zv::cadprodutos::PaginaProduto* p : paginas())
        p->monta();
    montaEspecificacao();
    montaFormulaIngredientes();
    montaImpressao();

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

    resize(1060, 700);
}

void TFrmCdProduto::montaEspecificacao()
{
    auto* g = new QGridLayout(TbSheetMdEspecificacao);
    g->setVerticalSpacing(3);

    // Headings of the product.
    LblCod = rotulo("LblCod", QString());
    LblProduto = rotulo("LblProduto", QString());
    LblRefer = rotulo("LblRefer", QString());
    LblCdBarras = rotulo("LblCdBarras", QString());
    LblUnd = rotulo("LblUnd", QString());
    LblForn = rotulo("LblForn", QString());
    LblFab = rotulo("LblFab", QString());
    LblAlterou = rotulo("LblAlterou", QStringLiteral("Preço alterado por: "));
    QFont negrito = LblProduto->font();
    negrito.setBold(true);
    LblCod->setFont(negrito);
    LblProduto->setFont(negrito);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(LblCod);
    titulo->addWidget(LblProduto, 1);
    g->addLayout(titulo, 0, 0, 1, 6);
    par(g, 1, 0, QStringLiteral("Referência:"), LblRefer);
    par(g, 1, 1, QStringLiteral("Cód Barras:"), LblCdBarras);
    par(g, 1, 2, QStringLiteral("Und:"), LblUnd);
    par(g, 1, 3, QStringLiteral("Fornecedor:"), LblForn);
    par(g, 1, 4, QStringLiteral("Fabricante:"), LblFab);
    g->addWidget(LblAlterou, 2, 0, 1, 3);

    EdtPedidoEspecifc = cabecalho("EdtPedidoEspecifc");
    EdtEstoqueEspecifc = cabecalho("EdtEstoqueEspecifc");
    DtCadastro = campoData("DtCadastro");
    DtCadastro->setProperty("somenteLeitura", true);
    par(g, 2, 3, QStringLiteral("Pedido"), EdtPedidoEspecifc);
    par(g, 2, 4, QStringLiteral("Estoque"), EdtEstoqueEspecifc);
    par(g, 2, 5, QStringLiteral("Data Cadastro"), DtCadastro);

    SgCodigos = grade("SgCodigos", QStringList(7, QStringLiteral("Código")));
    SgCodigos->setMaximumHeight(SgCodigos->horizontalHeader()->sizeHint().height() + SgCodigos->rowHeight(0) + 6);
    par(g, 3, 0, QStringLiteral("Códigos Adicionais"), SgCodigos, 6);

    Memo1 = nomeia(new QPlainTextEdit, "Memo1");
    Memo1->setMinimumHeight(90);
    par(g, 4, 0, QStringLiteral("Especificações (até 800 caracteres)"), Memo1, 6);

    edtANP = edit("edtANP", 90, 9);
    edtDiasValidade = edit("edtDiasValidade", 60, 4);
    AplicaFiltro(edtDiasValidade, Filtro::SoDigito);
    cbxPesoVariado = marca("cbxPesoVariado", QStringLiteral("Peso variado"));
    RgImpressoraComanda = new TGrupoOpcoes(QStringLiteral("RgImpressoraComanda"), QStringLiteral("Impressora da comanda"),
                                           {QStringLiteral("Nenhum"), QStringLiteral("Local"), QStringLiteral("Bar"),
                                            QStringLiteral("Cozinha")},
                                           TbSheetMdEspecificacao);
    RgImpressoraComanda->hide();
    par(g, 5, 0, QStringLiteral("Cód. ANP"), edtANP);
    par(g, 5, 1, QStringLiteral("Dias de validade"), edtDiasValidade);
    g->addWidget(cbxPesoVariado, 5, 2, Qt::AlignBottom);
    g->addWidget(RgImpressoraComanda, 5, 3, 1, 3);
    SpdBProdutoTipCli = nomeia(new QPushButton(QStringLiteral("Tipos de Cliente...")), "SpdBProdutoTipCli");
    SpdBProdutoTipCli->setToolTip(QStringLiteral("Vincular Produto ao Tipo de Cliente"));
    g->addWidget(SpdBProdutoTipCli, 6, 3, Qt::AlignLeft);

    // Health codes: veterinary and hospital supplies only.
    lbGeap = rotulo("lbGeap", QStringLiteral("GEAP"));
    lbSus = rotulo("lbSus", QStringLiteral("SUS"));
    lbUnimed = rotulo("lbUnimed", QStringLiteral("Unimed"));
    lbSimpro = rotulo("lbSimpro", QStringLiteral("Simpro"));
    lbSaoLucas = rotulo("lbSaoLucas", QStringLiteral("São Lucas"));
    lblCodigoMS = rotulo("lblCodigoMS", QStringLiteral("Registro MS"));
    Label96 = rotulo("Label96", QStringLiteral("Cód. Anvisa"));
    LblUnidade = rotulo("LblUnidade", QStringLiteral("Códigos de convênios:"));
    edtGeap = edit("edtGeap", 90, 15);
    edtSUS = edit("edtSUS", 90, 15);
    edtUnimed = edit("edtUnimed", 90, 15);
    edtSimpro = edit("edtSimpro", 90, 15);
    edtSaoLucas = edit("edtSaoLucas", 90, 15);
    EdtCodigoMS = edit("EdtCodigoMS", 120, 20);
    EdtAnvisa = edit("EdtAnvisa", 110, 13);
    AplicaFiltro(EdtAnvisa, Filtro::SoDigito);
    chkAnvisa = marca("chkAnvisa", QStringLiteral("Anvisa"));
    g->addWidget(LblUnidade, 6, 0, 1, 2);
    par(g, 7, 0, lbGeap, edtGeap);
    par(g, 7, 1, lbSus, edtSUS);
    par(g, 7, 2, lbUnimed, edtUnimed);
    par(g, 7, 3, lbSimpro, edtSimpro);
    par(g, 7, 4, lbSaoLucas, edtSaoLucas);
    par(g, 8, 0, lblCodigoMS, EdtCodigoMS);
    par(g, 8, 1, Label96, EdtAnvisa);
    g->addWidget(chkAnvisa, 8, 2, Qt::AlignBottom);
    for (QWidget* w : std::initializer_list<QWidget*>{edtGeap, edtSUS, edtUnimed, edtSimpro, edtSaoLucas, EdtCodigoMS,
                                                       chkAnvisa, EdtAnvisa, lbGeap, lbSus, lbUnimed, LblUnidade, lbSimpro,
                                                       lbSaoLucas, lblCodigoMS, Label96})
        w->hide();
    g->setRowStretch(9, 1);
}

void TFrmCdProduto::montaFormulaIngredientes()
{
    montaPaginaFormula();

    auto* gi = new QGridLayout(TbSheetIngredientes);
    EdtCodigoProduto = cabecalho("EdtCodigoProduto");
    EdtDescricaoProduto = cabecalho("EdtDescricaoProduto");
    gi->addWidget(codigoNome(EdtCodigoProduto, nullptr, EdtDescricaoProduto), 0, 0);
    SgIngredienteProduto = grade("SgIngredienteProduto", {QStringLiteral("Código"), QStringLiteral("Ingrediente")});
    gi->addWidget(SgIngredienteProduto, 1, 0);
    gi->setRowStretch(1, 1);
}
