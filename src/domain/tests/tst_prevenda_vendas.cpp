// The products bought together with a product over the last twelve months and the last sales of a
// product to a customer, from the sale launches, on both engines.
#include "platform/db/Consulta.h"
#include "PrevendaTeste.h"

#include <gtest/gtest.h>

using zv::teste::PrevendaTeste;

namespace {

class PrevendaVendas : public PrevendaTeste {
protected:
    struct Venda {
        const char* lancamento;
        const char* status;
        int cliente;
        QDate emissao;
        QVariant cancelado = {};
        int parcelas = 1;
        QVariant lancamento1 = {};
    };

    void venda(const Venda& v, const QList<int>& produtos, double preco = 10, double qtd = 1)
    {
        insere("Lancto", {{"dsLancamento", v.lancamento}, {"cdPessoa", v.cliente}, {"dsStatus", v.status},
                          {"dtEmissao", v.emissao}, {"dsCancelado", v.cancelado}, {"nrParcelas", v.parcelas},
                          {"dsLancamento_1", v.lancamento1}});
        int seq = 0;
        for (int p : produtos)
            itemVenda(v, ++seq, p, qtd, preco);
    }

    void itemVenda(const Venda& v, int seq, int produto, double qtd, double preco, QVariant cancelado = {})
    {
        insere("IteLcto", {{"dsLancamento", v.lancamento}, {"cdPessoa", v.cliente}, {"dsStatus", v.status},
                           {"cdIteLcto", QString::number(seq)}, {"cdProduto", produto}, {"nrQtd", qtd},
                           {"vlUnitario", preco}, {"dsCancelado", cancelado}});
    }
};

} // namespace

TEST_F(PrevendaVendas, VendidosJuntoNosUltimosDozeMeses)
{
    // The server's date is 16/03/2026: the sales from 16/03/2025 on count.
    produto(1, QStringLiteral("ARROZ"), 10, 10, 9);
    produto(2, QStringLiteral("FEIJAO"), 10, 8, 7.5);
    produto(3, QStringLiteral("SAL"), 10, 3, 2.5);
    produto(4, QStringLiteral("ACUCAR"), 10, 5, 4.5);
    // FEIJAO on retail promotion only, ACUCAR on wholesale promotion only.
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 7, vlAtacado = 6 WHERE cdProduto = 2"));
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocaoAtacado = 'S', vlPreco = 4.8, vlAtacado = 4 WHERE cdProduto = 4"));

    const Venda v1{"V1", "E", 20, QDate(2026, 3, 1)};
    venda(v1, {1, 2, 3});
    itemVenda(v1, 4, 2, 1, 8); // a second line of the same product is the same sale
    venda({"V2", "X", 20, QDate(2026, 1, 10)}, {1, 2});
    const Venda v3{"V3", "F", 21, QDate(2025, 6, 1)};
    venda(v3, {1});
    itemVenda(v3, 2, 3, 1, 3, "S");                                      // cancelled line
    venda({"V4", "E", 21, QDate(2025, 3, 16)}, {1, 4});                  // first day of the window
    venda({"V5", "E", 21, QDate(2025, 3, 15)}, {1, 2});                  // before it
    venda({"V6", "E", 20, QDate(2026, 2, 1), "S"}, {1, 2});              // cancelled sale
    venda({"V7", "O", 20, QDate(2026, 2, 1)}, {1, 2});                   // not a sale kind
    venda({"V8", "E", 20, QDate(2026, 2, 2)}, {2, 3});                   // without the product
    venda({"V9", "E", 20, QDate(2026, 2, 3), {}, 1, "V99"}, {1, 2});     // taken over by another launch
    venda({"V10", "E", 21, QDate(2026, 2, 4), "G"}, {1, 4});             // cancellation "G" still a sale
    venda({"V11", "E", 21, QDate(2026, 2, 5), "D", 2}, {1, 2});          // "D" with two installments: not
    venda({"V12", "E", 21, QDate(2026, 3, 17)}, {1, 2});                 // after today

    const std::optional<QList<TProdutoVendidoJunto>> lista = TNEGPrevenda::getProdutosVendidosJunto(1);
    ASSERT_TRUE(lista);
    // Sales holding ARROZ: V1, V2, V3, V4, V10.
    const struct {
        int codigo;
        const char* nome;
        int juntos;
        double frequencia, varejo, atacado;
    } esperado[] = {
        {4, "ACUCAR", 2, 0.4, 5, 4},   // V4, V10; wholesale promotion price
        {2, "FEIJAO", 2, 0.4, 7, 7.5}, // V1, V2; retail promotion price, normal wholesale
        {3, "SAL", 1, 0.2, 3, 2.5},    // V1 (V3's line is cancelled)
    };
    ASSERT_EQ(lista->size(), 3);
    for (int i = 0; i < 3; ++i) {
        const TProdutoVendidoJunto& p = lista->at(i);
        EXPECT_EQ(p.cdProduto(), esperado[i].codigo) << i;
        EXPECT_EQ(p.descricao(), QString::fromLatin1(esperado[i].nome)) << i;
        EXPECT_EQ(p.nrVezes_comprados_juntos(), esperado[i].juntos) << i;
        EXPECT_EQ(p.nrVezes_primario(), 5) << i;
        EXPECT_DOUBLE_EQ(p.frequencia(), esperado[i].frequencia) << i;
        EXPECT_DOUBLE_EQ(p.vlPreco(), esperado[i].varejo) << i;
        EXPECT_DOUBLE_EQ(p.vlAtacado(), esperado[i].atacado) << i;
    }
    // A product never sold has nobody sold with it.
    EXPECT_TRUE(TNEGPrevenda::getProdutosVendidosJunto(99)->isEmpty());
}

TEST_F(PrevendaVendas, UltimasVendasAoClienteMaisNovasPrimeiro)
{
    produto(5, QStringLiteral("CAFE"));
    venda({"A", "E", 20, QDate(2026, 1, 5)}, {5}, 10, 2);
    venda({"B", "X", 20, QDate(2026, 2, 5)}, {5}, 11, 1);
    venda({"C", "F", 20, QDate(2026, 3, 1)}, {5}, 12.5, 3);
    venda({"D", "E", 20, QDate(2026, 3, 10), "D", 1}, {5}, 13, 1); // "D" with one installment counts
    venda({"E", "E", 20, QDate(2025, 12, 1), "G"}, {5}, 9, 1);
    // Newer, but none of them counts.
    venda({"X1", "E", 21, QDate(2026, 3, 15)}, {5});              // another customer
    const Venda x2{"X2", "E", 20, QDate(2026, 3, 14)};
    venda(x2, {});
    itemVenda(x2, 1, 5, 1, 10, "S");                              // cancelled line
    venda({"X3", "E", 20, QDate(2026, 3, 13), "D", 2}, {5});      // "D" with two installments
    venda({"X4", "E", 20, QDate(2026, 3, 12), {}, 1, "Z1"}, {5}); // taken over by another launch
    venda({"X5", "O", 20, QDate(2026, 3, 11)}, {5});              // not a sale kind
    venda({"X6", "E", 20, QDate(2026, 3, 11), "S"}, {5});         // cancelled sale

    const QList<TVendaDeProduto> tres = TNEGPrevenda::getUltimasVendasDoProdutoAoCliente(5, 20, 3);
    ASSERT_EQ(tres.size(), 3);
    EXPECT_EQ(tres[0].lancamento(), QStringLiteral("D"));
    EXPECT_EQ(tres[0].dataLancamento().date(), QDate(2026, 3, 10));
    EXPECT_EQ(tres[0].precoVenda(), zv::Currency::deInteiro(13));
    EXPECT_EQ(tres[1].lancamento(), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(tres[1].quantidadeVendida(), 3);
    EXPECT_EQ(tres[1].precoVenda(), zv::Currency::deTexto(QStringLiteral("12,50")));
    EXPECT_EQ(tres[2].lancamento(), QStringLiteral("B"));

    QStringList todas;
    for (const TVendaDeProduto& v : TNEGPrevenda::getUltimasVendasDoProdutoAoCliente(5, 20, 10))
        todas << v.lancamento();
    EXPECT_EQ(todas, (QStringList{"D", "C", "B", "A", "E"}));
    // A sale without an issue date comes last on both engines, never as the newest.
    venda({"N", "E", 20, QDate()}, {5}, 7, 1);
    todas.clear();
    for (const TVendaDeProduto& v : TNEGPrevenda::getUltimasVendasDoProdutoAoCliente(5, 20, 10))
        todas << v.lancamento();
    EXPECT_EQ(todas, (QStringList{"D", "C", "B", "A", "E", "N"}));
    EXPECT_TRUE(TNEGPrevenda::getUltimasVendasDoProdutoAoCliente(5, 21, 0).isEmpty());
    EXPECT_TRUE(TNEGPrevenda::getUltimasVendasDoProdutoAoCliente(5, 22, 3).isEmpty());
}
