// The controls of the product screen, page by page.
#include "products/tela/CdProduto.h"
#include "products/tela/AcoesMassaProduto.h"
#include "products/tela/paginas/PaginaEspecificacao.h"
#include "products/tela/paginas/PaginaFormula.h"
#include "products/tela/paginas/PaginaImpressao.h"
#include "products/tela/paginas/PaginaIngredientes.h"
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

// Returns the same pointer with its concrete type, so a control can be created, named and stored
// in one expression.
template <class T>
T* nomeia(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

} // namespace

// Needs montaTela to have run: liga is called on pages whose controls monta has already created.
void TFrmCdProduto::ligaPaginas()
{
    for (zv::cadprodutos::PaginaProduto* p : paginas())
        p->liga();
    // Kept out of the loop so that it runs only after the liga of every page, not just that of
    // pgGeral.
    pgGeral->ligaCodigos();
}

// Builds in a fixed order: page objects, their places in the tabs, their controls, then the menu.
// The base form's sheets, PopupMenu1 and Help1 must already exist, since they are used here
// without a check.
void TFrmCdProduto::montaTela()
{
    setObjectName(QStringLiteral("FrmCdProduto"));
    setWindowTitle(QStringLiteral("Cadastro de produtos"));

    // The tabs sit inside the base form's registration sheet, which is why mostraPaginaSalvar
    // brings that sheet forward before it picks a page here.
    PgCtrolDadosProdutos = nomeia(new QTabWidget(TBSheetMdCadastroDados), "PgCtrolDadosProdutos");
    // The pages that have their own class build their controls themselves (monta) and wire
    // their handlers once all are built (liga, from ligaSinais).
    TbSheetGeral = pgGeral = new zv::cadprodutos::PaginaGeral(*this);
    // Each page is kept under two pointers: the typed one reaches the page's own methods, as the
    // save does with pgTributos->edtCdControleFCIExit(), and the other serves as the plain tab
    // page.
    TabSheetInfoTributaria = pgTributos = new zv::cadprodutos::PaginaTributos(*this);
    TabSheetComposicaoPreco = pgPreco = new zv::cadprodutos::PaginaPreco(*this);
    TbShtSped = pgSped = new zv::cadprodutos::PaginaSped(*this);
    TbSheetMdEspecificacao = pgEspecificacao = new zv::cadprodutos::PaginaEspecificacao(*this);
    TabSheFormula = pgFormula = new zv::cadprodutos::PaginaFormula(*this);
    TbSheetIngredientes = pgIngredientes = new zv::cadprodutos::PaginaIngredientes(*this);
    // The print page fills the base form's report page.
    pgImpressao = new zv::cadprodutos::PaginaImpressao(*this);
    {
        auto* l = new QVBoxLayout(TBSheetMdCdRelatorio);
        l->setContentsMargins(0, 0, 0, 0);
        // The layout makes the report sheet the parent of the print page, so it is never added as
        // a tab below.
        l->addWidget(pgImpressao);
    }
    // Same order as the tabs, with the print page last because it has none.
    m_paginas = {pgGeral, pgTributos, pgPreco, pgSped, pgEspecificacao, pgFormula, pgIngredientes, pgImpressao};
    // The order of these calls fixes the tab indexes. Other code compares currentIndex() with
    // InfoTributaria and passes ComposicaoPreco to isTabVisible, so moving or inserting a tab must
    // keep those constants in step.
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

    // A separate pass after all the constructors, so every page pointer is already set when the
    // first monta runs.
    for (zv::cadprodutos::PaginaProduto* p : paginas())
        p->monta();

    // The screen's context menu, after the base's help item (position 0).
    menuProduto = PopupMenu1;
    // Appends to the end of the menu, so the order of the calls below is the order the user sees.
    const auto item = [this](const char* nome, const QString& texto) {
        QAction* a = PopupMenu1->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    // The help item stays out of this menu; F1 still opens the screen's help.
    Help1->setVisible(false);
    // A hidden action does not answer a shortcut, so F1 gets its own, active while the focus is
    // anywhere inside this form.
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
    // The action is still created, so its pointer stays valid while the entry is hidden.
    CustodeMercadorias1->setVisible(false);
    // The bulk actions and the cost view of the menu.
    massa = new zv::cadprodutos::AcoesMassaProduto(*this);

    // Only a starting size; it sets no minimum or maximum.
    resize(1060, 700);
}
