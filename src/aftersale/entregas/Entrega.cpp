/*
 * Assembles the delivery screen from its three tab pages and passes calls between them. The
 * constructor runs in stages: the pages are built, then wired, then the tab handler is connected,
 * and last the data page is put into its idle state and the list is run for the first time. The
 * one-line methods after it hold no logic. They let one page reach another through this object, so
 * they work only once the three page pointers are set.
 */
#include "aftersale/entregas/Entrega.h"
#include "aftersale/entregas/paginas/PaginaDadosEntrega.h"
#include "aftersale/entregas/paginas/PaginaImpressaoEntrega.h"
#include "aftersale/entregas/paginas/PaginaListaEntrega.h"

#include "platform/ui/Guarda.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zv::posvenda;

TFrmEntrega::TFrmEntrega(QWidget* parent)
    : TelaEntrega(parent)
{
    setObjectName(QStringLiteral("FrmEntrega"));
    setWindowTitle(QStringLiteral("Entrega de mercadorias."));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);

    // The pages, each built once, in the Tab order; wired once all are built.
    pgLista = new PaginaListaEntrega(*this, PageControl1);
    pgLista->monta();
    PageControl1->addTab(pgLista, QStringLiteral("Consulta em &Lista"));
    pgDados = new PaginaDadosEntrega(*this, PageControl1);
    pgDados->monta();
    PageControl1->addTab(pgDados, QStringLiteral("&Dados"));
    pgImpressao = new PaginaImpressaoEntrega(*this, PageControl1);
    pgImpressao->monta();
    PageControl1->addTab(pgImpressao, QStringLiteral("Imprimir"));

    // Wiring waits for the last page because the forwarders below use pgLista, pgDados and
    // pgImpressao without a null check, and a handler of one page may reach another through them.
    pgLista->liga();
    pgDados->liga();
    pgImpressao->liga();
    // The list page runs the list again; the data page shows the current launch's grid.
    connect(PageControl1, &QTabWidget::currentChanged, this, zv::guardado(this, [this](int pagina) {
                // The numbers follow the order of the addTab calls: 0 is the list, 1 the data
                // page, and the print page needs nothing here. QTabWidget reports a change when
                // its first tab is added, so connecting only now keeps that signal from running
                // the list too early.
                if (pagina == 0)
                    AtualizaLista();
                else if (pagina == 1 && !m_atual.chave.dsLancamento.isEmpty())
                    EdtCodigo->setFocus();
            }));
    pgDados->habilitaEdicao(false);
    pgDados->botoesLinha();
    AtualizaLista();
}

TFiltroEntrega TFrmEntrega::filtro() const { return pgLista->filtro(); }
int TFrmEntrega::localEscolhido() const { return pgLista->localEscolhido(); }
void TFrmEntrega::carregaLancamento() { pgDados->carregaLancamento(); }
void TFrmEntrega::limpaLancamento() { pgDados->limpaLancamento(); }

void TFrmEntrega::AtualizaLista() { pgLista->AtualizaLista(); }
void TFrmEntrega::CarregaItens(int linha) { pgLista->CarregaItens(linha); }
void TFrmEntrega::escolheLancamento(int linha) { pgLista->escolheLancamento(linha); }
void TFrmEntrega::BitBtn1Click() { pgLista->BitBtn1Click(); }
void TFrmEntrega::BitBtn2Click() { pgImpressao->BitBtn2Click(); }
void TFrmEntrega::SpeedButton1Click() { pgDados->SpeedButton1Click(); }
void TFrmEntrega::EdtCodigoExit() { pgDados->EdtCodigoExit(); }
void TFrmEntrega::EdtQtdExit() { pgDados->EdtQtdExit(); }
void TFrmEntrega::EntregaTodos() { pgDados->EntregaTodos(); }
int TFrmEntrega::SalvaEntrega(bool imprime) { return pgDados->SalvaEntrega(imprime); }
void TFrmEntrega::BtnCancelarClick() { pgDados->BtnCancelarClick(); }
void TFrmEntrega::BtSalvarDataClick() { pgDados->BtSalvarDataClick(); }
void TFrmEntrega::btExcluirClick() { pgDados->btExcluirClick(); }
void TFrmEntrega::StringGrid1DblClick(int linha) { pgDados->StringGrid1DblClick(linha); }
void TFrmEntrega::ImprimeRomaneioLancamento() { pgDados->ImprimeRomaneioLancamento(); }

#include "moc_Entrega.cpp"
