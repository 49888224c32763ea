// The purchase-order item look-up of the goods receipt (F7): the open orders' items of the
// supplier, its search modes with bound values, and the item taken into the receipt's panel.
#include "EntradaTelaTeste.h"
#include "Tela.h"
#include "frame/forms/CampoNumero.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/db/Consulta.h"
#include "receipt/pedidos/ConsultaPedido.h"
#include "receipt/pedidos/cdConsultaPedido.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QSqlQueryModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

using namespace zv::recebimento;

namespace {

// The box shows its whole text: the text is no wider than the room the box gives it.
bool mostraInteiro(const QLineEdit* e)
{
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QRect area = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    // A line edit keeps two pixels clear on each side of its text.
    return QFontMetrics(e->font()).horizontalAdvance(e->text()) <= area.width() - 4;
}

} // namespace

class ConsultaPedidoTeste : public zv::teste::EntradaTelaTeste {
protected:
    void SetUp() override
    {
        EntradaTelaTeste::SetUp();
        produto(12, "PARAFUSO 12");
        produto(13, "PARAFUSO 13");
        produto(120, "ARRUELA LISA");
        produto(50, "PORCA SEXTAVADA");
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'FERRAGENS')"));
        sql(QStringLiteral("UPDATE Produto SET cdGrupo = 1, dsReferencia = 'REF-' || CAST(cdProduto AS VARCHAR(10)) WHERE cdProduto IN (50, 120)"));
        // Supplier 10: open orders 700 and 701, a closed one 702; supplier 11: open order 800.
        sql(QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag) VALUES (700, 10, 'N'), (701, 10, 'N'), (702, 10, 'S'), "
                           "(800, 11, 'N')"));
        // Each item takes the next line number of its order (an order's line numbers are unique).
        QHash<int, int> linhas;
        const auto ite = [&](int pedido, int cd, double qtd, double chegada, double preco) {
            zv::teste::insere(db(), QStringLiteral("ItePedComp"),
                              {{QStringLiteral("nrLancto"), pedido}, {QStringLiteral("cdIteLcto"), ++linhas[pedido]}, {QStringLiteral("cdProduto"), cd},
                               {QStringLiteral("nrQtd"), qtd}, {QStringLiteral("nrQtdChegada"), chegada}, {QStringLiteral("vlUnitario"), preco},
                               {QStringLiteral("nrIpi"), 5.0}, {QStringLiteral("nrIcms"), 12.0}, {QStringLiteral("nrFrete"), 0.0}});
        };
        ite(700, 12, 10, 4, 20);
        ite(700, 120, 5, 0, 3.5);
        ite(701, 13, 8, 0, 21);
        ite(701, 50, 2, 0, 1);
        ite(702, 1, 3, 0, 5);
        ite(800, 2, 3, 0, 5);
    }

    QStringList lista(FiltroConsultaPedido f)
    {
        zv::db::Consulta q(db());
        if (!MontaConsultaPedido(q, f))
            return {QStringLiteral("(sem consulta)")};
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(QStringLiteral("Lançamento")).toString() + QLatin1Char('/') + q.valor(QStringLiteral("Codigo")).toString();
        return r;
    }
};

TEST_F(ConsultaPedidoTeste, ItensDosPedidosAbertosDoFornecedorPorModo)
{
    const auto f = [](int modo, const char* texto, const char* pedido = "", const char* codigos = "0", const char* vinculado = "") {
        FiltroConsultaPedido r;
        r.modo = modo;
        r.texto = QString::fromUtf8(texto);
        r.nrPedido = QString::fromLatin1(pedido);
        r.pedidoVinculado = QString::fromLatin1(vinculado);
        r.cdFornecedor = 10;
        r.codigosSelecionados = QString::fromLatin1(codigos);
        return r;
    };
    const struct {
        FiltroConsultaPedido filtro;
        QStringList esperado;
    } casos[] = {
        // Both open orders of the supplier, by name; never the closed one nor another supplier's.
        {f(1, ""), {"700/120", "700/12", "701/13", "701/50"}},
        {f(1, "", "701"), {"701/13", "701/50"}},
        {f(1, "", "", "12,50"), {"700/120", "701/13"}},
        {f(1, "para"), {"700/12", "701/13"}},
        {f(0, "12"), {"700/12", "700/120"}},
        {f(3, "ref-5"), {"701/50"}},
        // Group name and the name containing the text (no statement ending in "and").
        {f(4, "ferr"), {"700/120", "701/50"}},
        {f(5, "sext"), {"701/50"}},
        {f(5, "' OR 1=1 --"), {}},
        // Once linked to an order only that order is listed, whatever is typed.
        {f(1, "", "701", "0", "700"), {"700/120", "700/12"}},
        {f(2, "789"), {"(sem consulta)"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(lista(c.filtro), c.esperado) << c.filtro.modo << " " << c.filtro.texto.toStdString();
    EXPECT_EQ(CasasPrecoConsulta(0), 2);
    EXPECT_EQ(CasasPrecoConsulta(6), 2);
    EXPECT_EQ(CasasPrecoConsulta(3), 3);
    // The pending quantity at the configured quantity decimals.
    for (const auto& [casas, texto] : {std::pair{2, "6,00"}, {3, "5,875"}}) {
        EstadoLogin().CasasQtd = casas;
        EXPECT_EQ(QtdPendente(10, casas == 2 ? 4 : 4.125), QString::fromLatin1(texto)) << casas;
    }
}

TEST_F(ConsultaPedidoTeste, F7TomaOItemNoPainelEVinculaOPedido)
{
    registraTela(QStringLiteral("TFrmCdConsultaPedido"), [](QWidget* pai) { return new TFrmCdConsultaPedido(pai); });
    EstadoLogin().CasasPreco = 9; // read as 2 by the list, left as it is for the program
    abre();
    tela->resize(1200, 760);
    tela->show();
    ASSERT_GE(item(13, QStringLiteral("1,000"), QStringLiteral("21,00")), 0);
    QAction* f7 = zv::teste::acha<QAction>(tela.get(), QStringLiteral("Localizapedidosdecompra1"));
    ASSERT_TRUE(f7->isEnabled());
    f7->trigger();
    QPointer<TFrmCdConsultaPedido> c;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* achada = qobject_cast<TFrmCdConsultaPedido*>(w); achada && achada->isVisible())
            c = achada;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Consulta Pedido"));
    // Product 13 is already on the receipt: not listed.
    EXPECT_EQ(c->ADOQryConsulta->rowCount(), 3);
    EXPECT_EQ(c->LblListados->text(), QStringLiteral("Listados--> 3"));
    EXPECT_EQ(c->LblForn->text(), QStringLiteral("Fornecedor: DISTRIBUIDORA ALFA"));
    EXPECT_EQ(EstadoLogin().CasasPreco, 9);
    zv::teste::foto(c, QStringLiteral("consulta_pedido.png"));
    // F6 Grupo in the radio group searches by the group's name.
    c->botoesModo->button(4)->click();
    c->edtConsulta->setText(QStringLiteral("FERR"));
    EXPECT_EQ(c->ADOQryConsulta->rowCount(), 2);
    // F4 Código de Barras: typing keeps the list.
    c->botoesModo->button(2)->click();
    c->edtConsulta->setText(QStringLiteral("7891"));
    EXPECT_EQ(c->ADOQryConsulta->rowCount(), 2);
    c->botoesModo->button(1)->click();
    c->edtConsulta->setText(QStringLiteral("PARAFUSO"));
    ASSERT_EQ(c->ADOQryConsulta->rowCount(), 1);
    c->DBGrid1->setCurrentIndex(c->ADOQryConsulta->index(0, 0));
    c->EdtConsultaKeyDown(Qt::Key_Return);
    zv::teste::processa();
    // Ordered 10, arrived 4: 6 outstanding (at the configured two quantity decimals); the receipt is
    // linked to order 700.
    EXPECT_EQ(tela->EdtCdCodigo->text(), QStringLiteral("12"));
    EXPECT_EQ(tela->EdtQtd->text(), QStringLiteral("6,00"));
    EXPECT_EQ(tela->EdtPCompra->text(), QStringLiteral("20,00"));
    EXPECT_EQ(tela->EdtAliquotaIcms->text(), QStringLiteral("12,00"));
    EXPECT_EQ(tela->EdtAliquotaIpi->text(), QStringLiteral("5,00"));
    EXPECT_EQ(tela->LblFabricante->text(), QStringLiteral("_____"));
    EXPECT_EQ(tela->vNrPedidoCompra, QStringLiteral("700"));
    EXPECT_EQ(tela->LblPedCompra->text(), QStringLiteral("Pedido de Compra: 700"));
    EXPECT_TRUE(!c || !c->isVisible());

    // Linked to order 700, the look-up lists that order only: a second order cannot relink it.
    f7->trigger();
    QPointer<TFrmCdConsultaPedido> outra;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* achada = qobject_cast<TFrmCdConsultaPedido*>(w); achada && achada->isVisible())
            outra = achada;
    ASSERT_NE(outra, nullptr);
    EXPECT_EQ(outra->EdtPedido->text(), QStringLiteral("700"));
    EXPECT_TRUE(outra->EdtPedido->isReadOnly());
    ASSERT_EQ(outra->ADOQryConsulta->rowCount(), 2);
    for (int l = 0; l < 2; ++l)
        EXPECT_EQ(outra->ADOQryConsulta->index(l, 0).data().toInt(), 700);
    // Escape takes nothing and leaves the link as it was.
    outra->EdtConsultaKeyDown(Qt::Key_Escape);
    zv::teste::processa();
    EXPECT_EQ(tela->EdtCodigo->text(), QString());
    EXPECT_EQ(tela->vNrPedidoCompra, QStringLiteral("700"));
}

// An order of 300 lines besides the four open ones: F7 counts every line it lists, past the first
// batch SQLite hands over.
TEST_F(ConsultaPedidoTeste, F7ContaAListaInteira)
{
    sql(QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag) VALUES (703, 10, 'N')"));
    sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                       "INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) "
                       "SELECT 703, i, 1, 1, 0, 5 FROM n"));
    registraTela(QStringLiteral("TFrmCdConsultaPedido"), [](QWidget* pai) { return new TFrmCdConsultaPedido(pai); });
    abre();
    tela->show();
    zv::teste::acha<QAction>(tela.get(), QStringLiteral("Localizapedidosdecompra1"))->trigger();
    QPointer<TFrmCdConsultaPedido> c;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* achada = qobject_cast<TFrmCdConsultaPedido*>(w); achada && achada->isVisible())
            c = achada;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ADOQryConsulta->rowCount(), 304);
    EXPECT_EQ(c->LblListados->text(), QStringLiteral("Listados--> 304"));
    c->EdtConsultaKeyDown(Qt::Key_Escape);
    zv::teste::processa();
}

// An order line of tens of millions: F7 takes its outstanding quantity with every decimal it has
// (12345678,375 at two configured quantity decimals, never cut by the box), and the package's and
// the unit's prices typed as a person types them show whole at five price decimals.
TEST_F(ConsultaPedidoTeste, F7TomaQuantidadeEPrecoInteiros)
{
    produto(77, "CHAPA GRANDE");
    sql(QStringLiteral("INSERT INTO PedidoCompra (nrLancto, cdPessoa_1, dsFlag) VALUES (704, 10, 'N')"));
    zv::teste::insere(db(), QStringLiteral("ItePedComp"),
                      {{QStringLiteral("nrLancto"), 704}, {QStringLiteral("cdIteLcto"), 1}, {QStringLiteral("cdProduto"), 77},
                       {QStringLiteral("nrQtd"), 12345678.375}, {QStringLiteral("nrQtdChegada"), 0.0},
                       {QStringLiteral("vlUnitario"), 12345678.99}, {QStringLiteral("nrIpi"), 0.0}, {QStringLiteral("nrIcms"), 0.0},
                       {QStringLiteral("nrFrete"), 0.0}});
    EstadoLogin().CasasQtd = 2;
    EstadoLogin().CasasPreco = 5;
    registraTela(QStringLiteral("TFrmCdConsultaPedido"), [](QWidget* pai) { return new TFrmCdConsultaPedido(pai); });
    abre();
    tela->resize(1200, 760);
    tela->show();
    QApplication::setActiveWindow(tela.get());
    zv::teste::acha<QAction>(tela.get(), QStringLiteral("Localizapedidosdecompra1"))->trigger();
    QPointer<TFrmCdConsultaPedido> c;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* achada = qobject_cast<TFrmCdConsultaPedido*>(w); achada && achada->isVisible())
            c = achada;
    ASSERT_NE(c, nullptr);
    c->botoesModo->button(1)->click();
    c->edtConsulta->setText(QStringLiteral("CHAPA"));
    ASSERT_EQ(c->ADOQryConsulta->rowCount(), 1);
    c->DBGrid1->setCurrentIndex(c->ADOQryConsulta->index(0, 0));
    c->EdtConsultaKeyDown(Qt::Key_Return);
    zv::teste::processa();
    EXPECT_EQ(tela->EdtQtd->text(), QStringLiteral("12345678,375"));
    EXPECT_EQ(tela->EdtQtdNota->text(), QStringLiteral("12345678,375"));
    EXPECT_DOUBLE_EQ(numeroDoCampo(tela->EdtQtd), 12345678.375);

    QApplication::setActiveWindow(tela.get());
    for (QLineEdit* e : {tela->EdtPrecoEmbalagem, tela->EdtPCompra}) {
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        zv::teste::digita(e, QStringLiteral("12345678,99"));
        zv::teste::tecla(e, Qt::Key_Tab);
        zv::teste::processa();
    }
    for (QLineEdit* e : {tela->EdtPrecoEmbalagem, tela->EdtPCompra}) {
        EXPECT_DOUBLE_EQ(numeroDoCampo(e), 12345678.99) << e->objectName().toStdString();
        EXPECT_TRUE(mostraInteiro(e)) << e->objectName().toStdString() << " " << e->text().toStdString();
    }
    zv::teste::foto(tela.get(), QStringLiteral("entrada_precos_inteiros.png"));
}

// The list was read before another station received more of the line, closed its order or deleted
// it: Enter takes the line as stored now (what is still outstanding), and an order no longer open
// or gone is refused with the list read again, the look-up left open and nothing taken.
TEST_F(ConsultaPedidoTeste, F7LeDeNovoALinhaEscolhida)
{
    const struct {
        const char* caso;
        QStringList comandos;
        const char* aviso; // none: the line is taken
        const char* qtd;
    } casos[] = {
        {"outra entrada recebeu 3", {QStringLiteral("UPDATE ItePedComp SET nrQtdChegada = 7 WHERE nrLancto = 700 AND cdProduto = 12")},
         nullptr, "3,00"},
        {"pedido encerrado", {QStringLiteral("UPDATE PedidoCompra SET dsFlag = 'S' WHERE nrLancto = 700")},
         "O pedido de compra 700 foi encerrado por outra estação. A lista foi atualizada.", ""},
        {"pedido excluído",
         {QStringLiteral("DELETE FROM ItePedComp WHERE nrLancto = 700"), QStringLiteral("DELETE FROM PedidoCompra WHERE nrLancto = 700")},
         "O item do pedido de compra 700 foi excluído por outra estação. A lista foi atualizada.", ""},
    };
    registraTela(QStringLiteral("TFrmCdConsultaPedido"), [](QWidget* pai) { return new TFrmCdConsultaPedido(pai); });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql(QStringLiteral("UPDATE PedidoCompra SET dsFlag = 'N' WHERE nrLancto = 700"));
        sql(QStringLiteral("UPDATE ItePedComp SET nrQtdChegada = 4 WHERE nrLancto = 700 AND cdProduto = 12"));
        mensagens().limpa();
        abre();
        tela->show();
        zv::teste::acha<QAction>(tela.get(), QStringLiteral("Localizapedidosdecompra1"))->trigger();
        QPointer<TFrmCdConsultaPedido> d;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* achada = qobject_cast<TFrmCdConsultaPedido*>(w); achada && achada->isVisible())
                d = achada;
        ASSERT_NE(d, nullptr);
        d->edtConsulta->setText(QStringLiteral("PARAFUSO 12"));
        ASSERT_EQ(d->ADOQryConsulta->rowCount(), 1);
        d->DBGrid1->setCurrentIndex(d->ADOQryConsulta->index(0, 0));
        for (const QString& comando : c.comandos)
            zv::db::executa(outraEstacao(), comando);
        zv::teste::tecla(d->edtConsulta, Qt::Key_Return);
        zv::teste::processa();
        if (!c.aviso) {
            EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(tela->EdtQtd->text(), QString::fromUtf8(c.qtd));
            EXPECT_EQ(tela->vNrPedidoCompra, QStringLiteral("700"));
            EXPECT_TRUE(!d || !d->isVisible());
        } else {
            EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.aviso)});
            ASSERT_TRUE(d && d->isVisible());
            EXPECT_EQ(d->ADOQryConsulta->rowCount(), 0);
            EXPECT_TRUE(tela->vNrPedidoCompra.isEmpty());
            EXPECT_TRUE(tela->EdtCodigo->text().isEmpty());
            d->EdtConsultaKeyDown(Qt::Key_Escape);
            zv::teste::processa();
        }
        tela.reset();
        zv::teste::processa();
    }
}
