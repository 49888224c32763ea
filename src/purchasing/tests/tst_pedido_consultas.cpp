// The purchase-order look-up, the printed order's items, its totals and the items consultation.
#include "LojaTeste.h"
#include "PreviaRelatorio.h"
#include "platform/report/Modelo.h"
#include "platform/report/Verificacao.h"
#include "purchasing/orders/ConsultasPedido.h"
#include "purchasing/orders/RelPedidoCompra.h"
#include "purchasing/orders/TotaisPedidoCompra.h"

namespace {

using zv::compras::FiltroItens;
using zv::compras::FiltroPedidos;

// Checks the purchase-order queries and the printed order against rows inserted straight into the
// test database. The fixture supplies people and products, and each test adds its own orders and
// items through the helpers. For the look-ups, a filter becomes a prepared statement that is run
// and its rows compared in order. For the printed order, a header is passed to the report, which
// is then laid out and its texts read by component name. The people and products are shared by the
// tests, so changing one can alter several expected results.
class PedidoConsultas : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        pessoa(40, QStringLiteral("ALFA DISTRIBUIDORA"), true);
        pessoa(41, QStringLiteral("BETA LIVROS"), true);
        pessoa(3, QStringLiteral("JOANA COMPRADORA"), false);
        pessoa(60, QStringLiteral("FABRICA X"), false);
        insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("nmProduto"), QStringLiteral("AGUA")},
                                           {QStringLiteral("cdPessoa_1"), 60}, {QStringLiteral("dsReferencia"), QStringLiteral("F-1")}});
        // This product has no cdPessoa_1 on purpose: a query that required a manufacturer would
        // lose it from the printed order.
        insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 2}, {QStringLiteral("nmProduto"), QStringLiteral("BOLO")}});
        insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 3}, {QStringLiteral("nmProduto"), QStringLiteral("CAFE")},
                                           {QStringLiteral("cdPessoa_1"), 60}});
    }
    // A supplier needs both the "F" mark and a row in Fornecedor; anyone else gets "P" and the
    // Pessoa row alone.
    void pessoa(int codigo, const QString& nome, bool fornecedor)
    {
        insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), codigo}, {QStringLiteral("nmPessoa"), nome},
                                          {QStringLiteral("Ser"), fornecedor ? QStringLiteral("F") : QStringLiteral("P")}});
        if (fornecedor)
            insere(QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), codigo}});
    }
    // Stores an order header without items. In this table cdPessoa_1 is the supplier and cdPessoa
    // the employee, which are easy to swap. The discount is always 10 percent, and the printed
    // totals depend on it.
    void pedido(int nr, int fornecedor, const QDate& emissao, const QString& flag = QStringLiteral("N"), int funcionario = 3)
    {
        insere(QStringLiteral("PedidoCompra"), {{QStringLiteral("nrLancto"), nr},
                                                {QStringLiteral("cdPessoa_1"), fornecedor},
                                                {QStringLiteral("cdPessoa"), funcionario},
                                                {QStringLiteral("dtEmissao"), emissao},
                                                {QStringLiteral("dsFlag"), flag},
                                                {QStringLiteral("nrDesconto"), 10.0}});
    }
    // The IPI and ICMS arguments are percentages of the line, while the freight is an amount added
    // once per line, whatever the quantity. The arrived quantity may exceed the ordered one, which
    // the arrival filters need.
    void item(int nr, int seq, int produto, double qtd, double chegou, double preco, double ipi = 0, double icms = 0, double frete = 0)
    {
        insere(QStringLiteral("ItePedComp"), {{QStringLiteral("nrLancto"), nr},         {QStringLiteral("cdIteLcto"), seq},
                                              {QStringLiteral("cdProduto"), produto},   {QStringLiteral("nrQtd"), qtd},
                                              {QStringLiteral("nrQtdChegada"), chegou}, {QStringLiteral("vlUnitario"), preco},
                                              {QStringLiteral("nrIpi"), ipi},           {QStringLiteral("nrIcms"), icms},
                                              {QStringLiteral("nrFrete"), frete}});
    }
    // Runs the statement and returns one column in the order the rows come, so comparing the list
    // checks the sorting as well as the selection.
    QList<int> numeros(const ConsultaPreparada& c, const char* coluna = "nrLancto")
    {
        auto q = c.cria(db());
        q->executa();
        QList<int> r;
        while (q->proxima())
            r << q->valor(QString::fromLatin1(coluna)).toInt();
        return r;
    }
};

// "F2 Lançamento" with "12" lists 12, 120 and 1234 by number; "F3 Fornecedor" matches a name prefix
// in any case; "Listar:" and the period (its last day included) narrow the list.
TEST_F(PedidoConsultas, ConsultaPorNumeroFornecedorSituacaoEPeriodo)
{
    // A fixed date keeps the period from depending on the day the test runs.
    const QDate hoje(2026, 3, 16);
    // The numbers go in unsorted, so the ascending result has to come from the query. 112 contains
    // "12" without starting with it, and 21 belongs to the other supplier.
    for (int nr : {1234, 12, 112, 120, 21})
        pedido(nr, nr == 21 ? 41 : 40, hoje);
    pedido(125, 40, hoje, QStringLiteral("S"));
    // Forty days back is 4 February, before the period's start on 14 February, so 126 stays out
    // although its number begins with "12".
    pedido(126, 40, hoje.addDays(-40));
    FiltroPedidos f;
    f.de = hoje.addDays(-30);
    f.ate = hoje;
    f.pesquisa = FiltroPedidos::Lancamento;
    f.listar = FiltroPedidos::Todos;
    f.texto = QStringLiteral("12");
    // The order is numeric: sorted as text, 1234 would come before 125.
    EXPECT_EQ(numeros(zv::compras::consultaPedidos(f)), (QList<int>{12, 120, 125, 1234}));
    f.listar = FiltroPedidos::Abertos;
    EXPECT_EQ(numeros(zv::compras::consultaPedidos(f)), (QList<int>{12, 120, 1234}));
    f.listar = FiltroPedidos::Fechados;
    EXPECT_EQ(numeros(zv::compras::consultaPedidos(f)), (QList<int>{125}));
    f.listar = FiltroPedidos::Todos;
    f.pesquisa = FiltroPedidos::Fornecedor;
    f.texto = QStringLiteral("beta");
    EXPECT_EQ(numeros(zv::compras::consultaPedidos(f)), (QList<int>{21}));
    // The text must be taken as a name prefix, which no supplier has. Were it joined into the
    // statement, its OR condition could list orders here.
    f.texto = QStringLiteral("%' OR 1=1 --");
    EXPECT_TRUE(numeros(zv::compras::consultaPedidos(f)).isEmpty());
}

// The printed order lists an item without a manufacturer and an order whose employee is gone; its
// totals: 10 % off goods of 1000, IPI 50, ICMS 180 give 950,00 and 1.130,00, freight apart, the
// same on a second layout; the packing list shows no value.
TEST_F(PedidoConsultas, PedidoImpressoComTotaisEItensSemFabricante)
{
    pedido(7, 40, QDate(2026, 3, 16), QStringLiteral("N"), 999); // employee 999 does not exist
    item(7, 1, 1, 10, 4, 50, 5, 18, 3);  // 500, IPI 25, ICMS 90
    item(7, 2, 2, 5, 0, 60, 5, 18, 2);   // no manufacturer: 300, IPI 15, ICMS 54
    item(7, 3, 3, 4, 0, 50, 5, 18, 0);   // 200, IPI 10, ICMS 36
    // Requiring the employee to exist would drop all three rows, and requiring a manufacturer
    // would drop product 2.
    EXPECT_EQ(numeros(zv::compras::consultaImpressaoPedido(7, false), "cdProduto"), (QList<int>{1, 2, 3}));

    TFrmRelPedidoCompra rel;
    zv::compras::CabecalhoImpressao c;
    c.nrLancto = 7;
    c.cdFornecedor = 40;
    c.fornecedor = QStringLiteral("ALFA DISTRIBUIDORA");
    rel.preenche(c);
    auto m = rel.QRMdRel.monta();
    // The totals have to start again on each pass; sums carried over from the first would print
    // the goods as 2.000,00.
    m = rel.QRMdRel.monta(); // a page-count pass, then the preview
    const QStringList textos = m->textos();
    // The discount touches the goods only: 1000 - 100 + 50 = 950. IPI is taken on the full line
    // values; on discounted ones it would be 45 and the total 945,00.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTotal")), QStringList{QStringLiteral("950,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTotalICMSSub")), QStringList{QStringLiteral("1.130,00")});
    // The freight is the plain sum 3 + 2 + 0 and enters neither total above.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTotalFrete")), QStringList{QStringLiteral("5,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblSubTotal")), QStringList{QStringLiteral("1.000,00")});
    EXPECT_TRUE(textos.contains(QStringLiteral("BOLO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Documento sem valor fiscal")));
    zv::teste::fotoPagina(*m, 0, QStringLiteral("pedido_compra.png"));

    TFrmRelPedidoCompra romaneio;
    c.romaneio = true;
    romaneio.preenche(c);
    const auto r = romaneio.QRMdRel.monta();
    // The value components must be absent from the packing list, not merely blank, while
    // QRLblCaixa still appears once for each of the three items.
    EXPECT_TRUE(r->textosDe(QStringLiteral("QRLblTotal")).isEmpty());
    EXPECT_TRUE(r->textosDe(QStringLiteral("QRExprTotal")).isEmpty());
    EXPECT_EQ(r->textosDe(QStringLiteral("QRLblCaixa")).size(), 3);
    EXPECT_TRUE(r->textos().contains(QStringLiteral("Romaneio de Compra")));
}

// The items consultation's arrival filters, and a supplier, product and order restriction.
TEST_F(PedidoConsultas, ItensPorSituacaoDeChegada)
{
    const QDate hoje(2026, 3, 16);
    pedido(1, 40, hoje);
    item(1, 1, 1, 10, 0, 1);  // none arrived
    item(1, 2, 2, 10, 4, 1);  // partly
    item(1, 3, 3, 10, 10, 1); // all
    pedido(2, 41, hoje);
    item(2, 1, 1, 5, 7, 1);   // more than ordered
    FiltroItens f;
    f.de = hoje.addDays(-30);
    f.ate = hoje;
    f.ordem = QStringLiteral("L.nrLancto");
    // Sets only the situation in the shared filter, so a supplier, product or order set outside
    // stays in force. Each row reads order/product:difference, where the difference is ordered
    // minus arrived: 10 - 4 gives "1/2:6" and 5 - 7 gives "2/1:-2".
    const auto linhas = [&](FiltroItens::Situacao s) {
        f.situacao = s;
        auto q = zv::compras::consultaItens(f).cria(db());
        q->executa();
        QStringList r;
        while (q->proxima())
            r << QStringLiteral("%1/%2:%3").arg(q->valor(QStringLiteral("Pedido")).toInt()).arg(q->valor(QStringLiteral("Codigo")).toInt())
                     .arg(q->valor(QStringLiteral("Diferenca")).toDouble());
        return r.join(QLatin1Char(' '));
    };
    // The situations overlap: items to arrive include both the untouched and the partly arrived
    // ones. An excess is not counted as fully arrived, which needs a difference of exactly zero.
    const struct {
        FiltroItens::Situacao s;
        const char* esperado;
    } casos[] = {
        {FiltroItens::AChegar, "1/1:10 1/2:6"},
        {FiltroItens::ChegaramTotalmente, "1/3:0"},
        {FiltroItens::ChegaramParcialmente, "1/2:6"},
        {FiltroItens::NaoChegaram, "1/1:10"},
        {FiltroItens::ChegaramAMais, "2/1:-2"},
        {FiltroItens::TodosItens, "1/1:10 1/2:6 1/3:0 2/1:-2"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linhas(c.s), QString::fromLatin1(c.esperado)) << c.esperado;
    f.cdFornecedor = QStringLiteral("41");
    EXPECT_EQ(linhas(FiltroItens::TodosItens), QStringLiteral("2/1:-2"));
    // Each restriction is cleared before the next is set, so each is tested alone.
    f.cdFornecedor.clear();
    f.cdProduto = QStringLiteral("2");
    EXPECT_EQ(linhas(FiltroItens::TodosItens), QStringLiteral("1/2:6"));
    f.cdProduto.clear();
    f.nrLancto = QStringLiteral("2");
    EXPECT_EQ(linhas(FiltroItens::TodosItens), QStringLiteral("2/1:-2"));
    // only the program's sort texts reach the statement
    f.nrLancto.clear();
    f.ordem = QStringLiteral("1; DELETE FROM ItePedComp");
    // Rows are joined by single spaces, so three spaces mean four rows: the unknown sort text
    // neither stops the query nor filters it.
    EXPECT_EQ(linhas(FiltroItens::TodosItens).count(QLatin1Char(' ')), 3);
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM ItePedComp")).toInt(), 4);
}


// "Sub Total R$:" is the sum of the line totals printed above it (two lines of 1 x 0,125 print
// 0,13 each: 0,26, not 0,25), an amount in the tens of millions prints whole, and the store's
// alphanumeric CNPJ prints in its mask.
TEST_F(PedidoConsultas, SubTotalSomaAsLinhasImpressas)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET dsCgc = '12ABC34501DE35', dsInscricao = '123'"));
    pedido(8, 40, QDate(2026, 3, 16));
    // 0.125 is exact in binary, so this is a true half cent, and it must round up to 0,13.
    item(8, 1, 1, 1, 0, 0.125);
    item(8, 2, 2, 1, 0, 0.125);
    // The product is 15241576.52797, printed as ,53. Adding the printed lines gives ,79, whereas
    // rounding only the final sum would give ,78.
    item(8, 3, 3, 12345.678, 0, 1234.5678);
    TFrmRelPedidoCompra rel;
    zv::compras::CabecalhoImpressao c;
    c.nrLancto = 8;
    c.cdFornecedor = 40;
    c.casasPreco = 4;
    rel.preenche(c);
    const auto m = rel.QRMdRel.monta();
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotal")),
              (QStringList{QStringLiteral("0,13"), QStringLiteral("0,13"), QStringLiteral("15.241.576,53")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblSubTotal")), QStringList{QStringLiteral("15.241.576,79")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblCnpj")), QStringList{QStringLiteral("CNPJ: 12.ABC.345/01DE-35     I.E.: 123")});
    EXPECT_TRUE(zv::rel::problemas(*m).isEmpty()) << zv::rel::problemas(*m).join(QLatin1Char('\n')).toStdString();
}

// Each column of the printed order holds its largest value whole: a shelf of its 20 characters, a
// reference of 20, a name of 40, amounts in the millions (the shelf used to lose its last digits).
TEST_F(PedidoConsultas, ColunasDoPedidoImpressoCabemInteiras)
{
    pedido(9, 40, QDate(2026, 3, 16));
    // The texts fill their columns to the last character; shortening them would weaken the check.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = 'MANTEIGA C SAL MAMAO MORANGO MOUSSE 5KGM', "
                                         "dsReferencia = 'REF-ABC-1234567890XY', dsPrateleira = 'CORREDOR 12 PRAT B30' WHERE cdProduto = 1"));
    // The line total comes to about 152 billion, which tests the width of the total column too.
    item(9, 1, 1, 123456.789, 0, 1234567.8912, 18.5, 18.5, 3);
    // The item helper does not set this column, so the update must follow the insert or it would
    // match no row.
    zv::db::executa(db(), QStringLiteral("UPDATE ItePedComp SET dsReferForn = 'FORN-123456789A' WHERE nrLancto = 9"));
    TFrmRelPedidoCompra rel;
    zv::compras::CabecalhoImpressao c;
    c.nrLancto = 9;
    c.cdFornecedor = 40;
    c.casasPreco = 4;
    rel.preenche(c);
    const auto m = rel.QRMdRel.monta();
    EXPECT_TRUE(m->textos().contains(QStringLiteral("CORREDOR 12 PRAT B30")));
    EXPECT_EQ(zv::rel::problemas(*m), QStringList());
}

} // namespace
