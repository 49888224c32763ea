// The quantity of a product still to arrive through its open purchase orders.
#include "LojaTeste.h"
#include "domain/loja/DAOLojaConsultas.h"

class QtdAChegar : public LojaTeste {
protected:
    void linha(int pedido, int item, int produto, double pedida, const QVariant& chegada)
    {
        insere(QStringLiteral("ItePedComp"), {{QStringLiteral("nrLancto"), pedido}, {QStringLiteral("cdIteLcto"), item},
                                              {QStringLiteral("cdProduto"), produto}, {QStringLiteral("nrQtd"), pedida},
                                              {QStringLiteral("nrQtdChegada"), chegada}});
    }
};

// Only what still lacks counts, order by order: a product arrived in full or in excess in an
// order that another product keeps open adds nothing and takes nothing off; less than half a
// thousandth left is nothing; two lines of one product in one order add up; a line without an
// arrived quantity lacks all of it.
TEST_F(QtdAChegar, SomaOQueFaltaNosPedidosAbertos)
{
    linha(7, 1, 1, 10, 4);      // lacks 6
    linha(7, 2, 2, 5, 5);
    linha(8, 1, 1, 3, 3);       // arrived in full
    linha(8, 2, 2, 7, 2);       // keeps order 8 open: lacks 5
    linha(9, 1, 1, 2, 5);       // arrived in excess
    linha(9, 2, 3, 4, 0);       // keeps order 9 open
    linha(10, 1, 1, 1, 0.9996); // nothing left
    linha(11, 1, 1, 2, QVariant());
    linha(11, 2, 1, 3, 1);      // 2 + 2 lack
    const struct { int produto; double aChegar; } casos[] = {{1, 10}, {2, 5}, {3, 4}, {4, 0}};
    for (const auto& c : casos)
        EXPECT_NEAR(TNEGLojaConsultas::QtdAChegarPedidoCompra(c.produto), c.aChegar, 1e-9) << c.produto;
}
