// Purchase-order operations of the store look-ups.
#include "LojaTeste.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

// Checks how a goods receipt is taken back from its purchase order: the received quantities are
// subtracted from what the order's items show as arrived, and the order's flag changes. An invoice
// is identified by number, person and type together, and the tests set up near matches that must
// stay untouched. A reversal that would go below zero is refused as a whole, and one without an
// order must leave the caller's transaction usable.
class Operacoes : public LojaTeste {};

TEST_F(Operacoes, EstornoDoPedidoDeCompra)
{
    semeiaCadastros();
    insere(QStringLiteral("PedidoCompra"), {{QStringLiteral("nrLancto"), 7}, {QStringLiteral("dsFlag"), QStringLiteral("S")}});
    insere(QStringLiteral("PedidoCompra"), {{QStringLiteral("nrLancto"), 8}, {QStringLiteral("dsFlag"), QStringLiteral("S")}});
    const auto itemPedido = [&](int pedido, int produto, double chegou) {
        insere(QStringLiteral("ItePedComp"), {{QStringLiteral("nrLancto"), pedido}, {QStringLiteral("cdProduto"), produto},
                                              {QStringLiteral("nrQtd"), 20.0}, {QStringLiteral("nrQtdChegada"), chegou}});
    };
    // Arrived so far: 12.5 of product 1 and 5 of product 4 on order 7, and 9 of product 1 on order
    // 8. The figures leave a remainder after one reversal but not enough for a second.
    itemPedido(7, 1, 12.5);
    itemPedido(7, 4, 5);
    itemPedido(8, 1, 9);
    lancamento(QStringLiteral("NF1"), 100, QStringLiteral("C"), QDate(2026, 3, 3), {{1, 10, 5}, {4, 2.5, 20}},
               {{QStringLiteral("nrPedidoCompra"), 7}});
    lancamento(QStringLiteral("V1"), 300, QStringLiteral("E"), QDate(2026, 3, 3), {{1, 1, 2}},
               {{QStringLiteral("nrPedidoCompra"), 8}});
    // Another supplier's invoice of the same number, received against order 8.
    lancamento(QStringLiteral("NF1"), 101, QStringLiteral("C"), QDate(2026, 3, 3), {{1, 6, 5}},
               {{QStringLiteral("nrPedidoCompra"), 8}});
    const auto chegou = [&](int pedido, int produto) {
        return zv::db::escalar(db(), QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = :p AND cdProduto = :c"),
                               {{"p", pedido}, {"c", produto}})
            .toDouble();
    };
    const auto flag = [&](int pedido) {
        return zv::db::escalar(db(), QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = :p"), {{"p", pedido}})
            .toString();
    };

    // Were the type ignored, this sale of one unit would lower order 8 from 9 to 8.
    TNEGLojaConsultas::EstornaQtdChegouPedidoCompra({QStringLiteral("V1"), 300, QStringLiteral("E")}); // a sale, not a goods receipt
    EXPECT_DOUBLE_EQ(chegou(8, 1), 9);
    EXPECT_EQ(flag(8), QStringLiteral("S"));

    TNEGLojaConsultas::EstornaQtdChegouPedidoCompra({QStringLiteral("NF1"), 100, QStringLiteral("C")});
    // 12.5 arrived less the 10 on the invoice.
    EXPECT_DOUBLE_EQ(chegou(7, 1), 2.5);
    EXPECT_DOUBLE_EQ(chegou(7, 4), 2.5); // a fractional quantity taken off as a number
    EXPECT_EQ(flag(7), QStringLiteral("N"));
    // Matching by number alone would also take off the 6 units of supplier 101 and leave 3.
    EXPECT_DOUBLE_EQ(chegou(8, 1), 9); // the other supplier's invoice of that number gives nothing back here
    EXPECT_EQ(flag(8), QStringLiteral("S"));

    // Given back again, order 7 would hold less than nothing of product 1: refused whole.
    EXPECT_EQ(TNEGLojaConsultas::recusaEstornoPedidoCompra({QStringLiteral("NF1"), 100, QStringLiteral("C")}),
              QStringLiteral("O estorno deixaria negativa a quantidade chegada do produto 1 no pedido de compra 7: chegaram 2,5 "
                             "e o estorno é de 10. Nada foi alterado."));
    // The query above only reports the reason as text; the operation itself checks again and
    // throws.
    EXPECT_THROW(TNEGLojaConsultas::EstornaQtdChegouPedidoCompra({QStringLiteral("NF1"), 100, QStringLiteral("C")}),
                 TDAOPedidoCompra::ChegadaNegativa);
    EXPECT_DOUBLE_EQ(chegou(7, 1), 2.5);
    // Product 4 alone could be reversed, 2.5 less 2.5 being zero, but the refusal for product 1
    // holds it back too.
    EXPECT_DOUBLE_EQ(chegou(7, 4), 2.5);
    // Empty text means the reversal is allowed: 9 less 6 leaves 3.
    EXPECT_TRUE(TNEGLojaConsultas::recusaEstornoPedidoCompra({QStringLiteral("NF1"), 101, QStringLiteral("C")}).isEmpty());

    EXPECT_FALSE(TNEGLojaConsultas::isNumeroPedidoUtilizado(QStringLiteral("PED1")));
    lancamento(QStringLiteral("PED1"), 300, QStringLiteral("F"), QDate(2026, 3, 3), {});
    EXPECT_TRUE(TNEGLojaConsultas::isNumeroPedidoUtilizado(QStringLiteral("PED1")));
    // NF1 exists, but as type "C"; only the type "F" entry made the number count as used.
    EXPECT_FALSE(TNEGLojaConsultas::isNumeroPedidoUtilizado(QStringLiteral("NF1")));
}

// The invoice names no purchase order, so there is nothing to give back, and the call must return
// normally inside a transaction the caller opened.
TEST_F(Operacoes, EstornoSemPedidoNaoDerrubaATransacaoDeQuemChama)
{
    semeiaCadastros();
    lancamento(QStringLiteral("NF2"), 100, QStringLiteral("C"), QDate(2026, 3, 3), {{1, 1, 5}});
    {
        // The inner block ends the transaction before the count below is read.
        zv::db::Transacao externa(db());
        TNEGLojaConsultas::EstornaQtdChegouPedidoCompra({QStringLiteral("NF2"), 100, QStringLiteral("C")});
        // Work done after the reversal belongs to the same outer transaction and has to survive
        // its confirmation.
        zv::db::executa(db(), QStringLiteral("DELETE FROM IteLcto WHERE dsLancamento = :l"), {{"l", QStringLiteral("NF2")}});
        externa.confirma();
    }
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = :l"),
                              {{"l", QStringLiteral("NF2")}})
                  .toInt(),
              0);
}
