// The goods receipt's per-item product updates on both engines: the average cost, the stock by
// document kind and item type, the prices with and without re-marking, barcodes, the FCI number,
// the purchase-order arrivals and closing, and the messages of a failed item.
#include "EntradaTeste.h"

#include <gtest/gtest.h>

using zv::teste::EntradaTeste;
using zv::teste::erroDe;

namespace {

using EntradaEstoque = EntradaTeste;

} // namespace

// The new average cost: (Q × old average + line cost) / (Q + qtd), Q the book stock before the item
// or 0 when it is 0 or less (the first purchase of a product costs what it was bought for); only
// purchases, other entries and transfers recompute it.
TEST_F(EntradaEstoque, CustoMedio)
{
    struct Caso {
        int tipo;
        double estoque, custo, qtd;
        const char* bruto;
        const char* ipi;
        const char* frete;
        double esperado;
    };
    const Caso casos[] = {
        {0, 10, 5, 10, "6,00", "0,00", "0,00", 5.5},
        {0, 3, 5.01, 3, "5,005", "0,00", "0,00", 5.01},  // (15,03 + 15,02) / 6 = 5,0083 → 5,01
        {0, 0, 0, 10, "38,00", "0,00", "0,00", 38},     // a new product: 10 × 38,00 cost 38,00, not 380 / 11
        {0, 0, 5, 1, "7,00", "0,00", "0,00", 7},
        {3, -4, 5, 1, "7,00", "0,00", "0,00", 7},        // a negative stock counts as none
        {4, -2.5, 9, 4, "5,00", "2,00", "1,00", 5.75},  // unit cost 2/4 + 5 + 1/4
        {4, 10, 5, 10, "5,00", "10,00", "5,00", 5.75},   // unit cost 10/10 + 5 + 5/10 = 6,50: (50 + 65) / 20
        {1, 10, 5, 10, "9,00", "0,00", "0,00", 5},      // an order keeps the average cost
        {2, 10, 5, 10, "9,00", "0,00", "0,00", 5},      // so does a customer return
        {0, 10, 5, 0, "9,00", "0,00", "0,00", 5},       // no quantity, no new average
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(++numero);
        sql(QStringLiteral("UPDATE Produto SET nrQtdContab = :q, vlCustoMedio = :c WHERE cdProduto = 1"), {{"q", c.estoque}, {"c", c.custo}});
        TItensEntrada i = item(1, c.qtd, c.bruto);
        i.setvlIPI(moeda(c.ipi));
        i.setvlFrete(moeda(c.frete));
        TNEGEntrada::alterarCadastro(nota(QStringLiteral("1"), {i}, c.tipo), 0);
        EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", 1), c.esperado);
    }
}

// Which stock moves, by fiscal document, order invoice and the "do not change stock" box, and which
// products get none: the excluded item type only (a product without an item type is not of it).
TEST_F(EntradaEstoque, EstoquePorDocumentoETipoDeItem)
{
    struct Caso {
        const char* cfop;
        bool pedido, altera;
        QVariant tipoProduto;
        const char* tpItem;
        double contab, real;
        bool ativo;
    };
    const Caso casos[] = {
        {"", false, true, QStringLiteral("00"), "07", 10, 13, true},
        {"1102", false, true, QStringLiteral("00"), "07", 13, 13, true},
        {"1102", true, true, QStringLiteral("00"), "07", 13, 10, true},
        {"1102", false, false, QStringLiteral("00"), "07", 10, 10, true},
        {"1102", false, true, QStringLiteral("07"), "07", 10, 10, false},
        {"1102", false, true, QVariant(), "07", 13, 13, true},
        {"1102", false, true, QStringLiteral(""), "", 13, 13, true},
        {"1102", false, true, QStringLiteral("07"), "", 13, 13, true},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(++numero);
        sql(QStringLiteral("UPDATE Produto SET nrQtdContab = 10, nrQtdReal = 10, dsAtivo = 'N', dsTIPO_ITEM = :t WHERE cdProduto = 1"),
            {{"t", c.tipoProduto}});
        TEntrada n = nota(QStringLiteral("1"), {item(1, 3, "6,00")});
        n.setCFOP(QString::fromLatin1(c.cfop));
        n.setnotaDePedido(c.pedido);
        n.setalteraQtdEstoque(c.altera);
        n.settpItem(QString::fromLatin1(c.tpItem));
        TNEGEntrada::inserirEstoque(n, 0);
        EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), c.contab);
        EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), c.real);
        EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Produto WHERE cdProduto = 1")).toString(), c.ativo ? QStringLiteral("S") : QStringLiteral("N"));
    }

    // Fractions to three decimals, without binary noise.
    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 0.1, dsTIPO_ITEM = '00' WHERE cdProduto = 1"));
    TEntrada n = nota(QStringLiteral("1"), {item(1, 0.2, "6,00")});
    n.setCFOP({});
    TNEGEntrada::inserirEstoque(n, 0);
    EXPECT_EQ(coluna("nrQtdReal", 1), 0.3);
}

// An invoice of goods received before as an order raises only the book stock, and saving it again
// takes back just that.
TEST_F(EntradaEstoque, NotaDePedidoGravadaDeNovoDevolveSoOEstoqueContabil)
{
    TEntrada n = nota(QStringLiteral("100"), {item(1, 4, "6,00")});
    n.setnotaDePedido(true);
    salva(n);
    EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), 14);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 10);
    salva(n, QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), 14);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 10);

    // A product of the excluded item type got no stock, and loses none when saved again.
    sql(QStringLiteral("UPDATE Produto SET dsTIPO_ITEM = '07' WHERE cdProduto = 2"));
    TEntrada consumo = nota(QStringLiteral("101"), {item(2, 4, "6,00", "FEIJAO")});
    salva(consumo);
    salva(consumo, QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 2), 10);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), 10);
}

// Prices: replaced at once, or waiting for re-marking with the before-columns holding the row's old values.
TEST_F(EntradaEstoque, PrecosComESemRemarcacao)
{
    sql(QStringLiteral("UPDATE Produto SET nrMargem = 40, nrMargemAtacado = 30, nrCustofinal_v = 5.2, nrCustofinal_a = 5.1 WHERE cdProduto IN (1, 2)"));
    for (const bool remarcar : {false, true}) {
        SCOPED_TRACE(remarcar);
        const int cd = remarcar ? 2 : 1;
        TItensEntrada i = item(cd, 2, "6,00");
        i.setvlCustoFinalV(moeda("6,60"));
        i.setvlCustoFinalA(moeda("6,50"));
        i.setvlCustoAquisicao(moeda("6,40"));
        TEntrada n = nota(QStringLiteral("1"), {i});
        n.setinformarRemarcacaoProduto(remarcar);
        TNEGEntrada::alterarCadastro(n, 0);
        zv::db::Consulta q(db(), QStringLiteral(
            "SELECT vlPreco, vlAtacado, vlPrecoNovo, vlAtacadoNovo, vlCompra, dtCompra, nrMarkup_V, nrMargem_V_Antes, "
            "nrMargem_A_Antes, vlCompra_Antes, nrMarkup_V_Antes, nrCustofinal_v, nrCustoFinal_V_Antes, nrCustoFinal_A_Antes, "
            "nrMargem, nrIcms, dsAtivo, cdPessoa FROM Produto WHERE cdProduto = :cd"));
        q.executa({{"cd", cd}});
        ASSERT_TRUE(q.proxima());
        EXPECT_DOUBLE_EQ(q.valor("vlPreco").toDouble(), remarcar ? 10 : 12);
        EXPECT_DOUBLE_EQ(q.valor("vlAtacado").toDouble(), remarcar ? 9 : 11);
        EXPECT_DOUBLE_EQ(q.valor("vlPrecoNovo").toDouble(), 12);
        EXPECT_DOUBLE_EQ(q.valor("vlAtacadoNovo").toDouble(), 11);
        EXPECT_DOUBLE_EQ(q.valor("vlCompra").toDouble(), 6);
        EXPECT_EQ(zv::db::momentoDe(q.valor("dtCompra")).date(), QDate(2026, 3, 16));
        EXPECT_DOUBLE_EQ(q.valor("nrMarkup_V").toDouble(), 100);
        EXPECT_DOUBLE_EQ(q.valor("nrMargem_V_Antes").toDouble(), remarcar ? 40 : 50);
        EXPECT_DOUBLE_EQ(q.valor("nrMargem_A_Antes").toDouble(), remarcar ? 30 : 45.45);
        EXPECT_DOUBLE_EQ(q.valor("vlCompra_Antes").toDouble(), remarcar ? 5 : 6);
        EXPECT_DOUBLE_EQ(q.valor("nrCustofinal_v").toDouble(), 6.6);
        EXPECT_DOUBLE_EQ(q.valor("nrCustoFinal_V_Antes").toDouble(), remarcar ? 5.2 : 6.6);
        EXPECT_DOUBLE_EQ(q.valor("nrCustoFinal_A_Antes").toDouble(), remarcar ? 5.1 : 6.5);
        EXPECT_DOUBLE_EQ(q.valor("nrMargem").toDouble(), 50); // the tax data of a fiscal document
        EXPECT_EQ(q.valor("dsAtivo").toString(), QStringLiteral("S"));
        EXPECT_EQ(q.valor("cdPessoa").toInt(), 10); // the supplier becomes the product's
    }
}

// A customer return changes neither prices nor average cost; a 100 % discount, or a receipt that
// does not change the registry, moves only the purchase date.
TEST_F(EntradaEstoque, DevolucaoEDescontoTotalNaoMexemNosPrecos)
{
    TEntrada devolucao = nota(QStringLiteral("1"), {item(1, 2, "6,00")}, 2);
    devolucao.setPessoa(pessoa(20));
    TNEGEntrada::alterarCadastro(devolucao, 0);
    EXPECT_DOUBLE_EQ(coluna("vlPreco", 1), 10);
    EXPECT_DOUBLE_EQ(coluna("vlCompra", 1), 5);
    EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", 1), 5);
    EXPECT_EQ(coluna("cdPessoa IS NULL", 1), 1);

    TItensEntrada brinde = item(2, 2, "6,00");
    brinde.setpercDesconto(100);
    TEntrada n = nota(QStringLiteral("2"), {brinde});
    n.setListaItensNotaEntrada({brinde});
    TNEGEntrada::alterarCadastro(n, 0);
    TEntrada semCadastro = nota(QStringLiteral("3"), {item(1, 2, "7,00")});
    semCadastro.setalteraCadastro(false);
    semCadastro.setdtRecebimento(QDateTime(QDate(2026, 3, 20), QTime()));
    TNEGEntrada::alterarCadastro(semCadastro, 0);
    for (int cd : {1, 2}) {
        SCOPED_TRACE(cd);
        EXPECT_DOUBLE_EQ(coluna("vlPreco", cd), 10);
        EXPECT_DOUBLE_EQ(coluna("vlCompra", cd), 5);
        EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", cd), 5);
    }
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtCompra FROM Produto WHERE cdProduto = 2"))).date(), QDate(2026, 3, 16));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtCompra FROM Produto WHERE cdProduto = 1"))).date(), QDate(2026, 3, 20));
    EXPECT_EQ(coluna("dsAtivo = 'N'", 2), 1);
}

// The barcode and GTIN only fill empty ones, never with "SEM GTIN".
TEST_F(EntradaEstoque, CodigosDeBarrasSoPreenchemVazios)
{
    struct Caso {
        const char* barrasProduto;
        const char* eanTrib;
        const char* esperado;
    };
    const Caso casos[] = {{"", "7891000100103", "7891000100103"}, {"", "SEM GTIN", ""}, {"7890000000001", "7891000100103", "7890000000001"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.eanTrib);
        sql(QStringLiteral("UPDATE Produto SET cdFabricante = :b, cEAN = :b2 WHERE cdProduto = 1"),
            {{"b", QString::fromLatin1(c.barrasProduto)}, {"b2", QString::fromLatin1(c.barrasProduto)}});
        TItensEntrada i = item(1, 1, "6,00");
        TDOMProduto p = *i.produto();
        p.setcodigoBarras(QString::fromLatin1(c.barrasProduto));
        p.setcEAN(QString::fromLatin1(c.barrasProduto));
        i.setproduto(p);
        i.setcEANTrib(QString::fromLatin1(c.eanTrib));
        i.setcEAN(QString::fromLatin1(c.eanTrib));
        TNEGEntrada::alterarCadastro(nota(QStringLiteral("1"), {i}), 0);
        EXPECT_EQ(um(QStringLiteral("SELECT cdFabricante FROM Produto WHERE cdProduto = 1")).toString(), QString::fromLatin1(c.esperado));
        EXPECT_EQ(um(QStringLiteral("SELECT cEAN FROM Produto WHERE cdProduto = 1")).toString(), QString::fromLatin1(c.esperado));
    }
}

// The conference row keeps the registry values the item was filled with beside the new ones; the
// FCI number of a product keeps the one it replaced.
TEST_F(EntradaEstoque, ConferenciaEFCI)
{
    TItensEntrada i = item(1, 2, "6,00");
    i.setcodigoFCI(QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE"));
    TEntrada n = nota(QStringLiteral("1"), {i});
    TNEGEntrada::salvarImpressaoConferencia(n, 0);
    zv::db::Consulta q(db(), QStringLiteral("SELECT dsStatus, cdProduto, nmProduto, ValorCompraAntes, ValorCompraDepois, PrecoVarejoAntes, "
                                            "PrecoVarejoDepois, MarkupAtacadoAntes, MarkupAtacadoDepois FROM ImpressaoConferencia"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor("dsStatus").toString(), QStringLiteral("C"));
    EXPECT_EQ(q.valor("nmProduto").toString(), QStringLiteral("ARROZ"));
    EXPECT_DOUBLE_EQ(q.valor("ValorCompraAntes").toDouble(), 5);
    EXPECT_DOUBLE_EQ(q.valor("ValorCompraDepois").toDouble(), 6);
    EXPECT_DOUBLE_EQ(q.valor("PrecoVarejoAntes").toDouble(), 10);
    EXPECT_DOUBLE_EQ(q.valor("PrecoVarejoDepois").toDouble(), 12);
    EXPECT_DOUBLE_EQ(q.valor("MarkupAtacadoAntes").toDouble(), 80);
    EXPECT_DOUBLE_EQ(q.valor("MarkupAtacadoDepois").toDouble(), 83.33);

    TNEGEntrada::salvarFCI(n, 0);
    i.setcodigoFCI(QStringLiteral("C02F70AF-10BF-4B1F-848C-65FF57F616FE"));
    n.setListaItensNotaEntrada({i});
    TNEGEntrada::salvarFCI(n, 0);
    i.setcodigoFCI({});
    n.setListaItensNotaEntrada({i});
    TNEGEntrada::salvarFCI(n, 0); // no number: nothing changes
    zv::db::Consulta fci(db(), QStringLiteral("SELECT cdControleFCI, cdControleFCIOLD FROM FCI WHERE cdproduto = 1"));
    fci.executa();
    ASSERT_TRUE(fci.proxima());
    EXPECT_EQ(fci.valor(0).toString(), QStringLiteral("C02F70AF-10BF-4B1F-848C-65FF57F616FE"));
    EXPECT_EQ(fci.valor(1).toString(), QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM FCI")).toInt(), 1);
}

// The last missing units close the order; one unit missing of one product keeps it open.
TEST_F(EntradaEstoque, PedidoDeCompraFechaQuandoTudoChegou)
{
    insere("PedidoCompra", {{"nrLancto", 7}, {"dsFlag", "N"}});
    insere("PedidoCompra", {{"nrLancto", 8}, {"dsFlag", "N"}});
    insere("ItePedComp", {{"nrLancto", 7}, {"cdProduto", 1}, {"nrQtd", 10.0}, {"nrQtdChegada", 7.0}});
    insere("ItePedComp", {{"nrLancto", 7}, {"cdProduto", 2}, {"nrQtd", 0.3}, {"nrQtdChegada", 0.0}});
    insere("ItePedComp", {{"nrLancto", 8}, {"cdProduto", 1}, {"nrQtd", 10.0}, {"nrQtdChegada", 0.0}});
    insere("ItePedComp", {{"nrLancto", 8}, {"cdProduto", 2}, {"nrQtd", 5.0}, {"nrQtdChegada", 0.0}});
    for (int pedido : {7, 8}) {
        SCOPED_TRACE(pedido);
        TEntrada n = nota(QStringLiteral("1"), {item(1, pedido == 7 ? 3 : 10, "6,00"), item(2, pedido == 7 ? 0.1 : 4, "5,00", "FEIJAO"),
                                                item(2, 0.2, "5,00", "FEIJAO")});
        n.setnrPedidoCompra(QString::number(pedido));
        for (int i = 0; i < 3; ++i)
            TNEGEntrada::salvarPedidoDeCompra(n, i);
        TNEGEntrada::salvarPedidoDeCompra(n);
    }
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 7")).toString(), QStringLiteral("S"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 8")).toString(), QStringLiteral("N"));
}

// A failed item names the product (registry) or the conference; the caller's transaction is doomed.
TEST_F(EntradaEstoque, MensagensDeFalha)
{
    TEntrada n = nota(QStringLiteral("1"), {item(1, 1, "6,00")});
    EXPECT_EQ(erroDe([&] { TNEGEntrada::salvarImpressaoConferencia(n, 3); }),
              QStringLiteral("Ocorreu um erro ao salvar a conferência da nota.\nMotivo: Item 4 fora da lista de itens da entrada."));

    TItensEntrada i = item(1, 1, "6,00");
    TVeiculo v;
    v.setespVeic(QStringLiteral("X"));
    i.setveic(v);
    n.setListaItensNotaEntrada({i});
    zv::db::Transacao t(db());
    EXPECT_EQ(erroDe([&] { TNEGEntrada::alterarCadastro(n, 0); }), QStringLiteral("Erro ao salvar o produto --> 1 - ARROZ"));
}
