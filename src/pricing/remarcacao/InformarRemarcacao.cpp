/*
 * Builds the price re-marking screen from two tab pages and a button row shared by both. The
 * constructor depends on its order: each page is created, added as a tab and assembled, then the
 * shared buttons are built, the starting dates and button states are set, and the signals are
 * connected after that. From then on a tab change reruns the search and switches the buttons,
 * while the remaining methods pass their call straight to the page that does the work.
 */
#include "pricing/remarcacao/InformarRemarcacao.h"
#include "pricing/remarcacao/paginas/PaginaRemarcacaoManual.h"
#include "pricing/remarcacao/paginas/PaginaRemarcacoesFeitas.h"

#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zv::precos {

TfrmInformarRemarcacao::TfrmInformarRemarcacao(QWidget* parent)
    : TelaRemarcacao(parent)
{
    setObjectName(QStringLiteral("frmInformarRemarcacao"));
    setWindowTitle(QStringLiteral("Informar Remarcação dos Preços"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // The pages, each built once, in the Tab order; wired once the buttons below them are built.
    pgRealizadas = new PaginaRemarcacoesFeitas(*this, PageControl1);
    // tsRemarcacoes and tsManual point to the same widgets as pgRealizadas and pgManual; the tab
    // handler below compares the current page with tsManual.
    tsRemarcacoes = pgRealizadas;
    PageControl1->addTab(pgRealizadas, QStringLiteral("Remarcações realizadas"));
    pgRealizadas->monta();
    pgManual = new PaginaRemarcacaoManual(*this, PageControl1);
    tsManual = pgManual;
    PageControl1->addTab(pgManual, QStringLiteral("Remarcação manual"));
    pgManual->monta();

    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprime as remarcações que estão sendo exibidas na tela."));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnImprimir, btnSair}));

    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtpInicio->setDate(hoje);
    dtpFim->setDate(hoje);
    // The first tab added is the one shown, and the tab handler is not connected yet, so the state
    // it would give that page is set by hand: building the list and applying it are off.
    btnMontar->setEnabled(false);
    btnRemarcar->setEnabled(false);

    pgRealizadas->liga();
    // The page shown decides which buttons work; the list of re-markings is run again.
    connect(PageControl1, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
        PesquisaRemarcacoes();
        const bool manual = PageControl1->currentWidget() == tsManual;
        btnMontar->setEnabled(manual);
        btnRemarcar->setEnabled(manual);
        btnImprimir->setEnabled(!manual);
    }));
    pgManual->liga();
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { ImprimeRemarcacoes(); }));
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
    // Fills the first page without waiting for a tab change; it has to follow the lines that set
    // both dates to today.
    PesquisaRemarcacoes();
}

void TfrmInformarRemarcacao::PesquisaRemarcacoes() { pgRealizadas->PesquisaRemarcacoes(); }
void TfrmInformarRemarcacao::MostraItensDe(int linha) { pgRealizadas->MostraItensDe(linha); }
void TfrmInformarRemarcacao::ImprimeRemarcacoes() { pgRealizadas->ImprimeRemarcacoes(); }
void TfrmInformarRemarcacao::rgFiltroClick() { pgManual->rgFiltroClick(); }
void TfrmInformarRemarcacao::MontaLista() { pgManual->MontaLista(); }
void TfrmInformarRemarcacao::Remarcar() { pgManual->Remarcar(); }
void TfrmInformarRemarcacao::MarcaLinha(int linha) { pgManual->MarcaLinha(linha); }
void TfrmInformarRemarcacao::RecalculaMargem(int linha, std::optional<double> precoDigitado)
{
    pgManual->RecalculaMargem(linha, precoDigitado);
}
void TfrmInformarRemarcacao::ImprimeLista() { pgManual->ImprimeLista(); }

} // namespace zv::precos

#include "moc_InformarRemarcacao.cpp"
