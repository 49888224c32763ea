/*
 * Builds a product report in memory and drives its preview window as a user would, with clicks and
 * keys. relatorioDeProdutos() fills the data and the bands, monta() lays them out as a page model,
 * and Visualizador shows that model. The tests follow the window through navigation, zoom and
 * saving, then through its two ways of opening: visualiza(), which blocks until the window closes,
 * and visualizaSemBloquear(), which returns at once. Events must be processed between an action
 * and a measurement, since sizes settle only then.
 */
#include "Tela.h"
#include "PreviaRelatorio.h"
#include "TesteBanco.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/report/Pintor.h"
#include "platform/report/Relatorio.h"
#include "platform/report/Visualizador.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace zv::rel;
using namespace zv::teste;

namespace {


// The caller picks the length by n: 120 rows for several pages, 30 for a short preview, and 0 for
// a report with nothing to show.
std::unique_ptr<Relatorio> relatorioDeProdutos(int n)
{
    Dados d({QStringLiteral("grupo"), QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("preco"), QStringLiteral("cadastro")});
    // Integer division puts 25 rows in a group: rows 0 to 24 fall in "Grupo 1", row 25 opens
    // "Grupo 2", and 120 rows make five groups. Rows of one group come out next to each other, so
    // the group field changes value only at a real break.
    for (int i = 0; i < n; ++i)
        d.acrescenta({QStringLiteral("Grupo %1").arg(i / 25 + 1), QStringLiteral("%1").arg(7891000100000LL + i), QStringLiteral("Produto número %1").arg(i + 1),
                      QVariant::fromValue(zv::Currency::deBruto(1990000 + i * 12345)), QDate(2026, 1, 1).addDays(i)});
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Lista de produtos");
    r->momento = momentoPadrao();
    r->defineDados(d);
    // Right-hand positions derive from the usable width, so they follow the paper and margins. A
    // box 60 wide starting at l - 62 ends 2 short of the frame's right edge, and a price column
    // starting at 150 with width l - 150 ends exactly on it.
    const double l = r->larguraUtil();
    Banda& cab = r->banda(TipoBanda::CabecalhoPagina, 16);
    cab.retangulo(0, 0, l, 14, 0.3);
    cab.texto(2, 1, 120, 6, QStringLiteral("Lista de produtos")).negrito().tamanhoFonte(12);
    cab.sistema(l - 62, 1, 60, 5, Sistema::PaginaDeTotal).aDireita().chamado(QStringLiteral("lblPagina"));
    cab.sistema(l - 62, 7, 60, 5, Sistema::DataHora).aDireita();
    Banda& col = r->banda(TipoBanda::CabecalhoColunas, 6);
    col.texto(0, 0, 35, 5, QStringLiteral("Código")).negrito();
    col.texto(38, 0, 80, 5, QStringLiteral("Nome")).negrito();
    col.texto(120, 0, 25, 5, QStringLiteral("Cadastro")).negrito();
    col.texto(150, 0, l - 150, 5, QStringLiteral("Preço")).negrito().aDireita();
    col.linha(0, 5.5, l, 5.5);
    Grupo& g = r->grupo(QStringLiteral("grupo"));
    g.cabecalho(7).campo(0, 1, 80, 5, QStringLiteral("grupo")).negrito().tamanhoFonte(10);
    Banda& rod = g.rodape(8);
    rod.linha(150, 0.5, l, 0.5);
    rod.texto(100, 1, 45, 5, QStringLiteral("Total do grupo:")).aDireita();
    // The same sum over "preco" appears again in the summary band; the band that holds it makes it
    // a group total here and the grand total there.
    rod.total(150, 1, l - 150, 5, Agregado::Soma, QStringLiteral("preco")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    // The detail fields repeat the left positions of the column titles (0, 38, 120 and 150), so a
    // column moved in one band must move in the other.
    Banda& det = r->banda(TipoBanda::Detalhe, 5);
    det.campo(0, 0, 35, 5, QStringLiteral("codigo"));
    det.campo(38, 0, 80, 5, QStringLiteral("nome"));
    det.campo(120, 0, 25, 5, QStringLiteral("cadastro")).comMascara(QStringLiteral("dd/mm/yyyy"));
    det.campo(150, 0, l - 150, 5, QStringLiteral("preco")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    Banda& res = r->banda(TipoBanda::Resumo, 10);
    res.texto(100, 2, 45, 5, QStringLiteral("Total geral:")).negrito().aDireita();
    res.total(150, 2, l - 150, 5, Agregado::Soma, QStringLiteral("preco")).comMascara(QStringLiteral("#,##0.00")).negrito().aDireita();
    res.codigoBarras(0, 0, 50, 10, TipoBarras::Code128).texto = QStringLiteral("LISTA-0001");
    return r;
}

} // namespace

class VisualizadorRelatorio : public TesteTela {};

TEST_F(VisualizadorRelatorio, MaximizadoNaLarguraDaPaginaENavegaPelasPaginas)
{
    auto r = relatorioDeProdutos(120);
    auto modelo = r->monta();
    // With more than two pages, the page reached by the next button is neither the first nor the
    // last, so each navigation step below lands on a different page.
    ASSERT_GT(modelo->quantidadePaginas(), 2);
    Visualizador v(modelo);
    v.show();
    processa(50);
    EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(v.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(v.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(v.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(v.zoom(), Visualizador::Zoom::LarguraPagina);
    auto* area = acha<QScrollArea>(&v, QStringLiteral("scbPaginas"));
    auto* folha = acha<QWidget>(&v, QStringLiteral("Folha1"));
    // The sheet is 32 pixels narrower than the viewport, with 2 pixels of tolerance for rounding.
    EXPECT_NEAR(folha->width(), area->viewport()->width() - 32, 2) << "page width fills the view";
    auto* lbl = acha<QLabel>(&v, QStringLiteral("lblPagina"));
    const QString total = QString::number(modelo->quantidadePaginas());
    EXPECT_EQ(lbl->text(), QStringLiteral("Página 1 de ") + total);
    foto(&v);

    clica(acha<QToolButton>(&v, QStringLiteral("btnProxima")));
    // paginaAtual() counts from 0 while the label counts from 1, so index 1 reads "Página 2".
    EXPECT_EQ(v.paginaAtual(), 1);
    EXPECT_EQ(lbl->text(), QStringLiteral("Página 2 de ") + total);
    tecla(&v, Qt::Key_End);
    EXPECT_EQ(v.paginaAtual(), modelo->quantidadePaginas() - 1);
    clica(acha<QToolButton>(&v, QStringLiteral("btnPrimeira")));
    EXPECT_EQ(v.paginaAtual(), 0);

    v.defineZoom(Visualizador::Zoom::PaginaInteira);
    processa(20);
    // folha was looked up before the zoom changed, so the preview has to resize the same sheet
    // widget rather than replace it.
    EXPECT_LE(folha->height(), area->viewport()->height());

    QTemporaryDir tmp;
    v.salvaComo(tmp.filePath(QStringLiteral("lista.xlsx")));
    v.salvaComo(tmp.filePath(QStringLiteral("lista.pdf")));
    EXPECT_GT(QFile(tmp.filePath(QStringLiteral("lista.xlsx"))).size(), 0);
    EXPECT_GT(QFile(tmp.filePath(QStringLiteral("lista.pdf"))).size(), 0);
    // The file extension selects the format: xlsx and pdf are written, and doc raises zv::Erro.
    EXPECT_THROW(v.salvaComo(tmp.filePath(QStringLiteral("lista.doc"))), zv::Erro);

    // A page of the model as it goes to PDF and paper, for a person to look at.
    zv::teste::fotoPagina(*modelo, 0, QStringLiteral("relatorio-pagina1.png"));
    zv::teste::fotoPagina(*modelo, modelo->quantidadePaginas() - 1, QStringLiteral("relatorio-ultima.png"));
}

TEST_F(VisualizadorRelatorio, VisualizaAbreOPreviewModalEMaximizaTodos)
{
    auto r = relatorioDeProdutos(30);
    bool viu = false;
    // visualiza() does not return while the dialog is open, so the checks are queued first and run
    // inside its event loop.
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<Visualizador*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        // Leaving the maximised state first gives maximizaTodos() something to change; otherwise
        // the check would pass without it.
        v->setWindowState(Qt::WindowNoState);
        Visualizador::maximizaTodos();
        viu = v->isVisible() && (v->windowState() & Qt::WindowMaximized);
        // Closing the dialog lets visualiza() return; viu is read before this, while the window is
        // still visible.
        v->accept();
    });
    EXPECT_TRUE(r->visualiza());
    EXPECT_TRUE(viu);
}

// The preview that leaves its owner usable: it returns at once with the window open over the
// owner, nothing modal, the report freed already; closing the window frees it. With nothing to
// show no window opens.
TEST_F(VisualizadorRelatorio, VisualizaSemBloquearDeixaODonoUsavel)
{
    QWidget dono;
    dono.show();
    // A QPointer turns null when its window is destroyed, which is how the test sees the window
    // being freed.
    QPointer<Visualizador> v;
    {
        // The report dies at the end of this block, so the checks after it prove that the window
        // keeps its page model without it.
        auto r = relatorioDeProdutos(30);
        v = zv::teste::previaSemBloquear([&] { EXPECT_TRUE(r->visualizaSemBloquear(&dono)); },
                                         QStringLiteral("relatorio-sem-bloquear.png"));
    }
    ASSERT_FALSE(v.isNull());
    EXPECT_FALSE(v->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(v->parentWidget(), &dono);
    EXPECT_GT(v->modelo().quantidadePaginas(), 0);
    v->close();
    zv::teste::processa();
    // Deferred deletions wait for an event loop to take control, and the test body runs none at
    // this point, so they are delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());

    // As a normal window: not maximised, the whole first page in view.
    {
        auto r = relatorioDeProdutos(30);
        v = zv::teste::previaSemBloquear([&] { EXPECT_TRUE(r->visualizaSemBloquear(&dono, JanelaPrevia::Normal)); },
                                         QStringLiteral("relatorio-janela-normal.png"));
    }
    ASSERT_FALSE(v.isNull());
    EXPECT_FALSE(v->isMaximized());
    EXPECT_EQ(v->zoom(), Visualizador::Zoom::PaginaInteira);
    processa(20);
    EXPECT_LE(acha<QWidget>(v, QStringLiteral("Folha1"))->height(), acha<QScrollArea>(v, QStringLiteral("scbPaginas"))->viewport()->height());
    v->close();
    zv::teste::processa();

    // With no rows the call returns false and the helper hands back a null pointer.
    auto vazio = relatorioDeProdutos(0);
    EXPECT_EQ(zv::teste::previaSemBloquear([&] { EXPECT_FALSE(vazio->visualizaSemBloquear(&dono)); },
                                           QStringLiteral("relatorio-sem-bloquear-vazio.png")),
              nullptr);
}
