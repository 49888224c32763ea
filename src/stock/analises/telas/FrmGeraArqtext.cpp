/*
 * Shows a two-tab print screen and leaves the work of each tab to a page object. The constructor
 * creates the pages, then the buttons, and wires the pages once both sets exist. FormCreate and
 * the click methods reach through the page pointers, so they need the pages built first. Which
 * page prints depends on the index of the current tab, and so on the order of the addTab calls.
 */
#include "stock/analises/telas/FrmGeraArqtext.h"
#include "stock/analises/telas/paginas/PaginaContagemEstoque.h"
#include "stock/analises/telas/paginas/PaginaProdutosImpostos.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MenuAjuda.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zv::estoque;

TFrmArqText::TFrmArqText(QWidget* parent)
    : TelaArqText(parent)
{
    setObjectName(QStringLiteral("FrmArqText"));
    setWindowTitle(QStringLiteral("Impressão de Produtos"));
    auto* raiz = new QVBoxLayout(this);
    PgPaginas = new QTabWidget(this);
    PgPaginas->setObjectName(QStringLiteral("PgPaginas"));
    raiz->addWidget(PgPaginas);

    // The pages, each built once, in the Tab order; wired once the buttons below them are built.
    // First tab: the product list with taxes.
    pgProdutos = new PaginaProdutosImpostos(*this, PgPaginas);
    pgProdutos->monta();
    PgPaginas->addTab(pgProdutos, QStringLiteral("Relação de &Produtos com Impostos"));
    // Second tab: the stock-count sheet.
    pgContagem = new PaginaContagemEstoque(*this, PgPaginas);
    pgContagem->monta();
    PgPaginas->addTab(pgContagem, QStringLiteral("Relatório para &Contagem de Estoque"));

    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnMontaLista = BotaoTela(this, "BtnMontaLista", QStringLiteral("&Monta Lista"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    BtnMontaLista->setEnabled(false);
    raiz->addLayout(LinhaBotoes({BtnImprimir, BtnMontaLista, BtnSair}));

    pgProdutos->liga();
    pgContagem->liga();
    // Index 1 is the stock-count page because it is added second; another tab order would need
    // this test and the one in BtnImprimirClick changed together.
    connect(PgPaginas, &QTabWidget::currentChanged, this, [this](int i) { BtnMontaLista->setEnabled(i == 1); });
    connect(BtnMontaLista, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMontaListaClick(); }));
    new TImpressaoGuardada(BtnImprimir, [this] { BtnImprimirClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // The pop-up menu: help (F1, topic 21).
    criaMenuAjuda(this, 21);
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrmArqText::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtInicial->setDate(hoje);
    dtFinal->setDate(hoje);
    ckbLotes->setVisible(EstadoLogin().habilitaLoteValidade);
    // The tab widget already stands at 0 when nothing has moved it, and then no currentChanged
    // comes: the button's starting state is the one the constructor gave it.
    PgPaginas->setCurrentIndex(0);
    // Run by hand, without a click from the user, so that both pages open in the state their
    // handlers would leave.
    rgImprimirClick();
    BtnMontaListaClick();
}

void TFrmArqText::rgImprimirClick() { pgProdutos->rgImprimirClick(); }
void TFrmArqText::rgFiltrarClick() { pgProdutos->rgFiltrarClick(); }
FiltroListaProdutos TFrmArqText::filtroLista() const { return pgProdutos->filtroLista(); }
FiltroContagem TFrmArqText::filtroContagem() const { return pgContagem->filtroContagem(); }
void TFrmArqText::BtnMontaListaClick() { pgContagem->BtnMontaListaClick(); }

// Errors while building or previewing reach the message service through the button's guard: a
// failed print is never passed over in silence.
void TFrmArqText::BtnImprimirClick()
{
    // Emptied before either page prints, so that groups left from an earlier print do not carry
    // into this one.
    Grupos_Selecionados.clear();
    if (PgPaginas->currentIndex() == 0)
        pgProdutos->imprimeLista();
    else
        pgContagem->imprime();
}

#include "moc_FrmGeraArqtext.cpp"
