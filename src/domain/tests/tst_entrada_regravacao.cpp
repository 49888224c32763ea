// A receipt saved again: the average cost its stored items moved is taken back before the new copy
// moves it, and with batch control its batch movements are replaced; the batches a save writes.
#include "frame/session/EstadoLogin.h"
#include "EntradaTeste.h"

#include <gtest/gtest.h>

using zv::teste::EntradaTeste;

namespace {

class EntradaRegravacao : public EntradaTeste {
protected:
    void TearDown() override
    {
        EstadoLogin().habilitaLoteValidade = false;
        EntradaTeste::TearDown();
    }
    int lotes(const char* filtro)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE %1").arg(QLatin1String(filtro))).toInt();
    }
};

} // namespace

// Stock 10 at 5,00; 3 units at 6,00 then 2 at 8,00 of the same product make 5,60. Saving the same
// receipt again (or with another price) gives what one save gives, never an average over the
// average the stored copy already moved; a receipt that left the registry alone leaves the cost too.
TEST_F(EntradaRegravacao, CustoMedioNaoAcumulaAoGravarDeNovo)
{
    struct Caso {
        const char* segundo; // price of the second item on the second save
        bool alteraCadastro;
        double depois1, depois2;
        double estoque;
    };
    // From an empty stock the first item sets the cost to its own (6,00), which the removal keeps.
    const Caso casos[] = {{"8,00", true, 5.60, 5.60, 10}, {"10,00", true, 5.60, 5.87, 10}, {"8,00", false, 5.00, 5.00, 10},
                          {"8,00", true, 6.80, 6.80, 0},  {"10,00", true, 6.80, 7.60, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.segundo) + " estoque " + std::to_string(c.estoque));
        sql(QStringLiteral("DELETE FROM Lancto"));
        sql(QStringLiteral("DELETE FROM IteLcto"));
        sql(QStringLiteral("UPDATE Produto SET nrQtdContab = :q, nrQtdReal = :q, vlCustoMedio = 5 WHERE cdProduto = 1"), {{"q", c.estoque}});
        TEntrada n = nota(QStringLiteral("100"), {item(1, 3, "6,00"), item(1, 2, "8,00")});
        n.setalteraCadastro(c.alteraCadastro);
        salva(n);
        EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", 1), c.depois1);
        EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), c.estoque + 5);

        TEntrada nova = nota(QStringLiteral("100"), {item(1, 3, "6,00"), item(1, 2, c.segundo)});
        nova.setalteraCadastro(c.alteraCadastro);
        salva(nova, QStringLiteral("C"));
        EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", 1), c.depois2);
        EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), c.estoque + 5);
        EXPECT_EQ(conta("IteLcto"), 2);
    }
}

// The batches of a save: movement rows with the receipt's keys, and a batch's registry row only the
// first time it arrives. Saving again with batch control removes only this receipt's movements.
TEST_F(EntradaRegravacao, LotesDaEntradaSubstituidosAoGravarDeNovo)
{
    EstadoLogin().habilitaLoteValidade = true;
    const QList<TLoteRecebido> primeira = {{1, QStringLiteral("L1"), 5.004, QDate(2027, 1, 31), QDate(2026, 1, 2), QStringLiteral("1")},
                                           {1, QStringLiteral("L2"), 7, QDate(2027, 2, 28), QDate(2026, 1, 2), QStringLiteral("1")}};
    TEntrada n = nota(QStringLiteral("100"), {item(1, 12, "6,00")});
    salva(n);
    zv::db::comRetentativa(db(), [&] { TNEGEntrada::salvarLotes(primeira, QStringLiteral("100"), 10, QStringLiteral("C"), 2); });
    // Another supplier's receipt of batch L1.
    zv::db::comRetentativa(db(), [&] {
        TNEGEntrada::salvarLotes({{1, QStringLiteral("L1"), 3, {}, {}, QStringLiteral("1")}}, QStringLiteral("7"), 20, QStringLiteral("G"), 2);
    });
    EXPECT_EQ(lotes("dslancamento = '100' AND cdpessoa = 10 AND dsstatus = 'C'"), 2);
    EXPECT_EQ(lotes("cdpessoa = -1 AND nrqtd = 0 AND dslancamento = '' AND dsstatus = ''"), 2);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtd FROM IteLote WHERE nrLote = 'L1' AND cdpessoa = 10")).toDouble(), 5.0);
    EXPECT_EQ(um(QStringLiteral("SELECT cdIteLcto FROM IteLote WHERE nrLote = 'L2' AND cdpessoa = 10")).toString(), QStringLiteral("1"));

    salva(n, QStringLiteral("C"));
    EXPECT_EQ(lotes("dslancamento = '100' AND cdpessoa = 10"), 0);
    EXPECT_EQ(lotes("cdpessoa = -1"), 2);
    EXPECT_EQ(lotes("cdpessoa = 20"), 1);
}

// A receipt saved again CHANGED: a product's quantities and costs changed (two items of it, so its
// stock and cost move twice in each save), an item removed and an item added, with a purchase
// order. Every product ends as one save of the new copy over the registry as it stood before the
// first save: stock and average cost of the removed item's product back to where they were, its
// registry values (purchase and sale prices) as the first save left them. The values are worked out
// by hand from the fixture (stock 10 at 5,00):
//   first save   1: 10 × 6,00 then 5 × 8,00 → stock 25, cost (10×5 + 60)/20 = 5,50, (20×5,50 + 40)/25 = 6,00
//                2: 4 × 5,00 → stock 14, cost 5,00
//   saved again  1: 6 × 7,00 then 4 × 9,00 → stock 20, cost (10×5 + 42)/16 = 5,75, (16×5,75 + 36)/20 = 6,40
//                2: removed → stock 10, cost 5,00;  3: added, 5 × 4,00 → stock 15, cost 70/15 = 4,67
TEST_F(EntradaRegravacao, GravadaDeNovoAlteradaDeixaOsProdutosComoUmaSoGravacao)
{
    produto(3, "MILHO");
    insere("PedidoCompra", {{"nrLancto", 7}, {"dsFlag", "N"}});
    insere("ItePedComp", {{"nrLancto", 7}, {"cdIteLcto", 1}, {"cdProduto", 1}, {"nrQtd", 10.0}, {"nrQtdChegada", 0.0}});
    insere("ItePedComp", {{"nrLancto", 7}, {"cdIteLcto", 2}, {"cdProduto", 3}, {"nrQtd", 5.0}, {"nrQtdChegada", 0.0}});

    TEntrada primeira = nota(QStringLiteral("100"), {item(1, 10, "6,00"), item(2, 4, "5,00", "FEIJAO"), item(1, 5, "8,00")});
    primeira.setnrPedidoCompra(QStringLiteral("7"));
    primeira.setLogHistorico(QStringLiteral("primeira"));
    salva(primeira);
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 7")).toString(), QStringLiteral("N"));

    TEntrada segunda = nota(QStringLiteral("100"), {item(1, 6, "7,00"), item(3, 5, "4,00", "MILHO"), item(1, 4, "9,00")});
    segunda.setnrPedidoCompra(QStringLiteral("7"));
    segunda.setalteracaoEntrada(true);
    segunda.setLogHistorico(QStringLiteral("segunda"));
    salva(segunda, QStringLiteral("C"));

    struct Esperado {
        int cd;
        double contab, real, custo, compra, preco;
        const char* fornecedor;
    };
    const Esperado esperados[] = {{1, 20, 20, 6.40, 9, 12, "10"}, {2, 10, 10, 5.00, 5, 12, "10"}, {3, 15, 15, 4.67, 4, 12, "10"}};
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.cd);
        EXPECT_DOUBLE_EQ(coluna("nrQtdContab", e.cd), e.contab);
        EXPECT_DOUBLE_EQ(coluna("nrQtdReal", e.cd), e.real);
        EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", e.cd), e.custo);
        EXPECT_DOUBLE_EQ(coluna("vlCompra", e.cd), e.compra);
        EXPECT_DOUBLE_EQ(coluna("vlPreco", e.cd), e.preco);
        EXPECT_EQ(coluna("dsAtivo = 'S'", e.cd), 1);
        EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa FROM Produto WHERE cdProduto = :cd"), {{"cd", e.cd}}).toString(),
                  QString::fromLatin1(e.fornecedor));
    }

    // The stored receipt is the new copy only: its items in order, the order's arrivals (now complete,
    // so the order is closed), one history row with the new text, one cash row.
    QStringList itens;
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdProduto, nrQtd, vlUnitario FROM IteLcto WHERE dsLancamento = '100' "
                                            "ORDER BY CAST(cdIteLcto AS INTEGER)"));
    q.executa();
    while (q.proxima())
        itens << QStringLiteral("%1:%2:%3").arg(q.valor(0).toInt()).arg(q.valor(1).toDouble()).arg(q.valor(2).toDouble());
    EXPECT_EQ(itens.join(QLatin1Char(' ')), QStringLiteral("1:6:7 3:5:4 1:4:9"));
    EXPECT_EQ(conta("ImpressaoConferencia"), 3);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = 7 AND cdProduto = 1")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = 7 AND cdProduto = 3")).toDouble(), 5);
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 7")).toString(), QStringLiteral("S"));
    EXPECT_EQ(conta("LogEntrada"), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT dsTexto FROM LogEntrada WHERE dsLancamento = '100'")).toString(), QStringLiteral("segunda"));
    EXPECT_EQ(conta("Caixa"), 1);
    EXPECT_EQ(conta("Lancto"), 1);
}

// A receipt saved again through substituirEntrada writes each product row once; every row must be
// what the removal followed by the save wrote in two steps: every column of the products, the
// order's items and flag, the FCI numbers, the history. The cases are those that change how stock
// and cost move: a product on several items, items removed and added, fractional quantities, zero
// and negative stock, an order's invoice with re-marking, the excluded item type and none, no
// registry change, no fiscal document, another kind over the stored status with a removed line, and
// the same receipt unchanged (whose product rows are left as they are).
TEST_F(EntradaRegravacao, UmaEscritaPorProdutoGravaAsMesmasLinhasQueDoisPassos)
{
    produto(3, "MILHO", 7.25, 4.1);
    produto(4, "SACOLA", 3, 1, QStringLiteral("07"));
    produto(5, "OLEO", 0, 0);
    produto(6, "SAL", -2, 3);
    insere("PedidoCompra", {{"nrLancto", 7}, {"dsFlag", "N"}});
    for (int cd : {1, 3, 5})
        insere("ItePedComp", {{"nrLancto", 7}, {"cdIteLcto", cd}, {"cdProduto", cd}, {"nrQtd", 12.0}, {"nrQtdChegada", 1.5}});

    using Ajuste = void (*)(TEntrada&, bool segunda);
    struct Caso {
        const char* nome;
        QList<TItensEntrada> primeira, segunda;
        Ajuste ajusta;
    };
    const Caso casos[] = {
        {"compra com pedido",
         {item(1, 10, "6,00"), item(2, 4, "5,00", "FEIJAO"), item(1, 5, "8,00"), item(3, 2.3335, "3,33", "MILHO")},
         {item(1, 6, "7,00"), item(3, 5, "4,00", "MILHO"), item(1, 4, "9,00"), item(5, 3, "2,50", "OLEO")},
         [](TEntrada& n, bool) { n.setnrPedidoCompra(QStringLiteral("7")); }},
        {"nota de pedido com remarcação",
         {item(1, 3, "6,00"), item(4, 2, "1,00", "SACOLA"), item(6, 1, "3,00", "SAL")},
         {item(1, 2, "6,10"), item(4, 5, "1,00", "SACOLA"), item(6, 1.5, "3,00", "SAL"), item(1, 0.125, "6,20")},
         [](TEntrada& n, bool) {
             n.setnotaDePedido(true);
             n.setinformarRemarcacaoProduto(true);
         }},
        {"sem alterar o cadastro", {item(1, 3, "6,00"), item(2, 1, "2,00", "FEIJAO")}, {item(2, 2, "2,00", "FEIJAO")},
         [](TEntrada& n, bool) { n.setalteraCadastro(false); }},
        {"sem documento fiscal", {item(1, 3, "6,00"), item(5, 1, "1,00", "OLEO")}, {item(1, 1, "6,00")},
         [](TEntrada& n, bool) { n.setCFOP(QString()); }},
        {"outra natureza e linha removida", {item(1, 3, "6,00"), item(6, 2, "3,00", "SAL")},
         {item(1, 3, "7,00"), item(6, 2, "3,00", "ITEM EXCLUIDO")}, [](TEntrada& n, bool segunda) {
             if (segunda)
                 n.settpNaturezaOp(3);
         }},
        {"sem tipo excluído", {item(4, 2, "1,00", "SACOLA"), item(1, 1, "6,00")}, {item(4, 3, "1,00", "SACOLA")},
         [](TEntrada& n, bool) { n.settpItem(QString()); }},
        // Saved again unchanged: the products get back the values they hold, so no row is rewritten.
        {"a mesma nota", {item(1, 3, "6,25"), item(3, 1.5, "4,10", "MILHO")}, {item(1, 3, "6,25"), item(3, 1.5, "4,10", "MILHO")},
         [](TEntrada&, bool) {}},
    };
    const auto linhas = [&](const char* consulta) {
        QStringList r;
        zv::db::Consulta q(db(), QString::fromLatin1(consulta));
        q.executa();
        while (q.proxima()) {
            QStringList valores;
            for (int i = 0; i < q.registro().count(); ++i)
                valores << q.valor(i).toString();
            r << valores.join(QLatin1Char('|'));
        }
        return r;
    };
    const QStringList produtosAntes = linhas("SELECT * FROM Produto ORDER BY cdProduto");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList estado[2];
        for (int dois = 0; dois < 2; ++dois) {
            zv::db::Transacao fora(db());
            emDoisPassos = dois == 1;
            TEntrada primeira = nota(QStringLiteral("100"), c.primeira);
            c.ajusta(primeira, false);
            salva(primeira);
            TEntrada segunda = nota(QStringLiteral("100"), c.segunda);
            c.ajusta(segunda, true);
            salva(segunda, QStringLiteral("C"));
            estado[dois] = linhas("SELECT * FROM Produto ORDER BY cdProduto") + linhas("SELECT * FROM ItePedComp ORDER BY cdIteLcto")
                           + linhas("SELECT * FROM PedidoCompra") + linhas("SELECT * FROM FCI ORDER BY cdproduto")
                           + linhas("SELECT * FROM LogEntrada ORDER BY dsTexto")
                           + linhas("SELECT cdProduto, nrQtd, fl_Estoque, dsStatus FROM IteLcto ORDER BY cdProduto, nrQtd");
            fora.desfaz();
        }
        EXPECT_EQ(estado[0], estado[1]);
        // The case moved the products (the comparison is not of two untouched tables).
        EXPECT_NE(estado[0].mid(0, produtosAntes.size()), produtosAntes);
    }
}
