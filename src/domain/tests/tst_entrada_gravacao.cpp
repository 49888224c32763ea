// The goods-receipt save protocol on both engines: a receipt saved and saved again, the removal of a
// stored receipt (by its stored status, with everything its save wrote), the duplicate check, and
// the launch and item rows.
#include "platform/db/Referencias.h"
#include "NomeadosTeste.h"
#include "domain/entrada/CreditoFornecedor.h"
#include "EntradaTeste.h"

#include <gtest/gtest.h>

using zv::teste::EntradaTeste;
using zv::teste::erroDe;

namespace {

using EntradaProtocolo = EntradaTeste;
using EntradaLancamento = EntradaTeste;

} // namespace

// The check: two items saved through the screen's protocol, then saved again.
TEST_F(EntradaProtocolo, GravaEGravaDeNovoSemDuplicarLinhasNemEstoque)
{
    TEntrada n = nota(QStringLiteral("100"), {item(1, 10, "6,00"), item(2, 4, "5,00", "FEIJAO")});
    salva(n);

    const auto confere = [&](int logs) {
        EXPECT_EQ(conta("Lancto"), 1);
        EXPECT_EQ(conta("IteLcto"), 2);
        EXPECT_EQ(conta("ImpressaoConferencia"), 2);
        EXPECT_EQ(conta("Caixa"), 1);
        EXPECT_EQ(conta("LogEntrada"), logs);
        EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 20);
        EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), 20);
        EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), 14);
        EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 2), 14);
    };
    confere(1);
    // (10 × 5,00 + 10 × 6,00) / 20 and (10 × 5,00 + 4 × 5,00) / 14.
    EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", 1), 5.5);
    EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", 2), 5);
    EXPECT_EQ(coluna("dsAtivo = 'S'", 1), 1);

    salva(n, QStringLiteral("C"));
    confere(2);
}

// Saved again with its payment part and a purchase order: the installments, receipt, bank
// movement, cash rows and the order's arrivals of the first save are replaced, not added to.
TEST_F(EntradaProtocolo, GravarDeNovoComFinanceiroSubstituiParcelasReciboMovimentoEChegadas)
{
    insere("PedidoCompra", {{"nrLancto", 7}, {"dsFlag", "N"}});
    insere("ItePedComp", {{"nrLancto", 7}, {"cdIteLcto", 1}, {"cdProduto", 1}, {"nrQtd", 15.0}, {"nrQtdChegada", 0.0}});
    insere("ItePedComp", {{"nrLancto", 7}, {"cdIteLcto", 2}, {"cdProduto", 2}, {"nrQtd", 4.0}, {"nrQtdChegada", 0.0}});
    TEntrada n = nota(QStringLiteral("100"), {item(1, 10, "6,00"), item(2, 4, "5,00", "FEIJAO")});
    n.setnrPedidoCompra(QStringLiteral("7"));
    n.setopcaoFinanceiro(4);
    TFinanceiro f;
    f.setvlPix(moeda("30,00"));
    f.setvlChequePrazo(moeda("50,00"));
    QList<TParcela> parcelas;
    for (int p = 1; p <= 2; ++p) {
        TParcela parcela;
        parcela.setlancamento(QStringLiteral("100"));
        parcela.setpessoa(pessoa());
        parcela.setparcela(QString::number(p));
        parcela.setdocumento(QStringLiteral("100-%1").arg(QChar(u'A' + p - 1)));
        parcela.setvalor(moeda("40,00"));
        parcela.setvencimento(QDate(2026, 4, 16).addMonths(p - 1));
        parcelas.append(parcela);
    }
    f.setParcelas(parcelas);
    n.setFinanceiro(f);

    const auto confere = [&](int logs) {
        EXPECT_EQ(conta("Lancto"), 1);
        EXPECT_EQ(conta("IteLcto"), 2);
        EXPECT_EQ(conta("Parcela"), 2);
        EXPECT_EQ(conta("Caixa"), 2); // the PIX at sight and the rest on credit
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteRecibo WHERE dsLancamento = '100'")).toInt(), 1);
        EXPECT_EQ(conta("LogEntrada"), logs);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Recibo")).toInt(), 1);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM MovConta")).toInt(), 1);
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE cdProduto = 1")).toDouble(), 10);
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE cdProduto = 2")).toDouble(), 4);
        EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 7")).toString(), QStringLiteral("N"));
        EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 20);
    };
    zv::teste::poeConta(db(), QStringLiteral("12345-6"));
    salvaComFinanceiro(n, QStringLiteral("12345-6"));
    confere(1);
    salvaComFinanceiro(n, QStringLiteral("12345-6"), QStringLiteral("C"));
    confere(2);

    // The last 5 units of product 1 arrive with another receipt: the order closes. Saving that
    // receipt again takes its arrival back and gives it again: the order stays closed.
    TEntrada resto = nota(QStringLiteral("101"), {item(1, 5, "6,00")});
    resto.setnrPedidoCompra(QStringLiteral("7"));
    salva(resto);
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 7")).toString(), QStringLiteral("S"));
    resto.setListaItensNotaEntrada({item(1, 4, "6,00")});
    salva(resto, QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE cdProduto = 1")).toDouble(), 14);
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 7")).toString(), QStringLiteral("N"));
}

// A customer return saved again: its credit launch and installment are replaced too.
TEST_F(EntradaProtocolo, GravarDeNovoUmaDevolucaoSubstituiOCredito)
{
    TEntrada n = nota(QStringLiteral("55"), {item(1, 2, "10,00")}, 2);
    TPessoa cliente = pessoa(20);
    n.setPessoa(cliente);
    n.setcodigoExtornoComissao(5);
    salva(n, {}, true);
    salva(n, QStringLiteral("G"), true);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE cdPessoa = 20")).toInt(), 2); // the return and its credit
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE cdPessoa = 20 AND dsStatus = 'Y'")).toInt(), 1);
    EXPECT_EQ(TCreditoFornecedor::saldo(20), moeda("20,00"));
}

// The removal takes the receipt stored under the status it was stored with, and only that one: a
// receipt of another kind with the same number and person stays whole.
TEST_F(EntradaProtocolo, RemocaoPegaSoAEntradaDoStatusGravado)
{
    TEntrada compra = nota(QStringLiteral("100"), {item(1, 10, "6,00")}, 0);
    salva(compra);
    TEntrada outra = nota(QStringLiteral("100"), {item(2, 3, "5,00", "FEIJAO")}, 3);
    salva(outra);
    ASSERT_EQ(conta("Lancto"), 2);

    // The "other entries" receipt is reopened and its kind changed to an order before saving.
    outra.settpNaturezaOp(1);
    salva(outra, QStringLiteral("P"));

    zv::db::Consulta q(db(), QStringLiteral("SELECT dsStatus FROM Lancto WHERE dsLancamento = '100' ORDER BY dsStatus"));
    q.executa();
    QStringList status;
    while (q.proxima())
        status << q.valor(0).toString();
    EXPECT_EQ(status, (QStringList{"C", "D"}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '100' AND dsStatus = 'C'")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Caixa WHERE dsLancamento = '100' AND dsStatus = 'C'")).toInt(), 1);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 20); // the purchase's stock untouched
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), 13); // the other entry's 3 taken back and given again
}

// What each stored stock flag takes back; the launch, items, conference and cash rows go, the
// history and the FCI number stay. A receipt that is not stored removes nothing.
TEST_F(EntradaProtocolo, RemocaoDevolveOEstoqueQueCadaItemMoveu)
{
    struct Caso {
        int flag;
        double contab, real;
    };
    const Caso casos[] = {{0, 10, 10}, {1, 10, 7}, {2, 7, 7}, {3, 7, 10}, {9, 10, 10}};
    TEntrada n = nota(QStringLiteral("300"), {item(1, 3, "6,00")});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.flag);
        sql(QStringLiteral("UPDATE Produto SET nrQtdContab = 10, nrQtdReal = 10 WHERE cdProduto = 1"));
        insere("Lancto", {{"dsLancamento", "300"}, {"cdPessoa", 10}, {"dsStatus", "C"}, {"dsEmitente", "T"}});
        insere("IteLcto", {{"dsLancamento", "300"}, {"cdPessoa", 10}, {"dsStatus", "C"}, {"cdIteLcto", "1"}, {"cdProduto", 1},
                           {"nrQtd", 3.0}, {"fl_Estoque", c.flag}});
        insere("ImpressaoConferencia", {{"dsLancamento", "300"}, {"cdPessoa", 10}, {"dsStatus", "C"}, {"cdProduto", 1}});
        insere("Caixa", {{"dsLancamento", "300"}, {"cdPessoa", 10}, {"dsStatus", "C"}, {"vlValor", "18"}});
        insere("LogEntrada", {{"dsLancamento", "300"}, {"cdPessoa", 10}, {"NatOP", ""}});
        TNEGEntrada::excluirEntrada(n, QStringLiteral("C"));
        EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), c.contab);
        EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), c.real);
        EXPECT_EQ(conta("Lancto", QStringLiteral("300")), 0);
        EXPECT_EQ(conta("IteLcto", QStringLiteral("300")), 0);
        EXPECT_EQ(conta("ImpressaoConferencia", QStringLiteral("300")), 0);
        EXPECT_EQ(conta("Caixa", QStringLiteral("300")), 0);
    }
    EXPECT_EQ(conta("LogEntrada", QStringLiteral("300")), int(std::size(casos)));

    // Rows of a launch that is not a receipt's ("T") are not its to remove.
    insere("Lancto", {{"dsLancamento", "300"}, {"cdPessoa", 10}, {"dsStatus", "C"}, {"dsEmitente", "P"}});
    insere("IteLcto", {{"dsLancamento", "300"}, {"cdPessoa", 10}, {"dsStatus", "C"}, {"cdProduto", 1}, {"nrQtd", 3.0}, {"fl_Estoque", 2}});
    TNEGEntrada::excluirEntrada(n, QStringLiteral("C"));
    EXPECT_EQ(conta("Lancto", QStringLiteral("300")), 1);
    EXPECT_EQ(conta("IteLcto", QStringLiteral("300")), 1);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 10);
}

// The duplicate check answers by the row, also when its series is empty.
TEST_F(EntradaProtocolo, EntradaJaExistePelaLinha)
{
    insere("Lancto", {{"dsLancamento", "100"}, {"cdPessoa", 10}, {"dsStatus", "C"}, {"dsSerie", ""}});
    insere("Lancto", {{"dsLancamento", "101"}, {"cdPessoa", 10}, {"dsStatus", "C"}});
    EXPECT_TRUE(TNEGEntrada::getEntradaJaExiste(QStringLiteral("100"), QStringLiteral("C"), 10));
    EXPECT_TRUE(TNEGEntrada::getEntradaJaExiste(QStringLiteral("101"), QStringLiteral("C"), 10));
    EXPECT_FALSE(TNEGEntrada::getEntradaJaExiste(QStringLiteral("100"), QStringLiteral("D"), 10));
    EXPECT_FALSE(TNEGEntrada::getEntradaJaExiste(QStringLiteral("100"), QStringLiteral("C"), 20));
}

// Every save adds a history row; a receipt marked as changed rewrites the text of its rows instead.
TEST_F(EntradaProtocolo, HistoricoDaEntrada)
{
    TEntrada n = nota(QStringLiteral("100"), {item(1, 1, "6,00")});
    TNEGEntrada::salvarLogEntrada(n);
    TNEGEntrada::salvarLogEntrada(n);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEntrada WHERE dsLancamento = '100' AND cdPessoa = 10 AND NatOP = ''")).toInt(), 2);
    n.setalteracaoEntrada(true);
    n.setLogHistorico(QStringLiteral("PREÇO CORRIGIDO"));
    TNEGEntrada::salvarLogEntrada(n);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEntrada WHERE dsTexto = 'PREÇO CORRIGIDO'")).toInt(), 2);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEntrada")).toInt(), 2);
}

// The launch row: its gross total and discount, the access key, the kind's fixed values.
TEST_F(EntradaLancamento, ValoresDoLancamento)
{
    struct Caso {
        const char* numero;
        int tipo;
        bool percentual;
        const char* desconto;
        QString chave;
        const char* valor;        // vlValor stored
        const char* descontoGravado;
        int cdTipo;
        QVariant aidf;
    };
    const QString chave44(44, QLatin1Char('3'));
    const Caso casos[] = {
        {"1", 0, true, "10,00", chave44, "100,00", "10,00", 4, {}},
        {"2", 0, false, "10,00", QString(43, QLatin1Char('3')), "100,00", "10,00", 4, {}},
        {"3", 2, false, "0,00", QString(45, QLatin1Char('3')), "90,00", "0,00", 14, QStringLiteral("0.00")},
        {"4", 7, true, "0,00", {}, "90,00", "0,00", 18, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        TEntrada n = nota(QString::fromLatin1(c.numero), {item(1, 9, "10,00")}, c.tipo);
        n.setisDescontoPercentual(c.percentual);
        n.setvlDesconto(moeda(c.desconto));
        n.setchaveAcesso(c.chave);
        ASSERT_EQ(n.vlTotal(), moeda("90,00"));
        TNEGEntrada::salvarLancamentoEntrada(n);
        zv::db::Consulta q(db(), QStringLiteral(
            "SELECT vlValor, vlDesconto, nrChvAcesso, cdTipo, AIDF, nrParcelas, dsEmitente, dsUf, dtEmissao, Dt_Efefiva_E_S, "
            "dsFlag, dsDocContabil, IND_PGTO, nrFrete, cdConvenio, cdCobranca, nrPedidoCompra FROM Lancto WHERE dsLancamento = :n"));
        q.executa({{"n", QString::fromLatin1(c.numero)}});
        ASSERT_TRUE(q.proxima());
        EXPECT_EQ(zv::Currency::deVariant(q.valor("vlValor")), moeda(c.valor));
        EXPECT_EQ(zv::Currency::deVariant(q.valor("vlDesconto")), moeda(c.descontoGravado));
        EXPECT_EQ(q.valor("nrChvAcesso").isNull(), c.chave.size() != 44);
        EXPECT_EQ(q.valor("cdTipo").toInt(), c.cdTipo);
        EXPECT_EQ(q.valor("AIDF").isNull(), c.aidf.isNull());
        EXPECT_EQ(q.valor("AIDF").toString(), c.aidf.toString());
        EXPECT_EQ(q.valor("nrParcelas").toInt(), 1);
        EXPECT_EQ(q.valor("dsEmitente").toString(), QStringLiteral("T"));
        EXPECT_EQ(q.valor("dsUf").toString(), QStringLiteral("SP"));
        EXPECT_EQ(zv::db::momentoDe(q.valor("dtEmissao")).date(), QDate(2026, 3, 10));
        EXPECT_EQ(zv::db::momentoDe(q.valor("Dt_Efefiva_E_S")).date(), QDate(2026, 3, 16));
        EXPECT_EQ(q.valor("dsFlag").toString(), QStringLiteral("2"));
        EXPECT_EQ(q.valor("dsDocContabil").toString(), QStringLiteral("S"));
        EXPECT_EQ(q.valor("IND_PGTO").toString(), QStringLiteral("2"));
        EXPECT_EQ(q.valor("nrFrete").toString(), QStringLiteral("9"));
        EXPECT_TRUE(q.valor("cdConvenio").isNull());
        EXPECT_TRUE(q.valor("cdCobranca").isNull());
        EXPECT_TRUE(q.valor("nrPedidoCompra").isNull());
    }
}

// The item row: the stock flag (what the removal takes back), the entry IPI CST, the PIS/COFINS
// bases of CST 70 and the freight a freight bill replaces.
TEST_F(EntradaLancamento, ValoresDoItem)
{
    struct Caso {
        const char* numero;
        const char* cfop;
        bool altera, pedido;
        int flag;
        const char* cstIpi;
        const char* cstIpiGravado;
    };
    const Caso casos[] = {
        {"1", "", true, false, 1, "51", "49"},   {"2", "", false, false, 0, "50", "49"},
        {"3", "1102", true, false, 2, "99", "49"}, {"4", "1102", true, true, 3, "53", "03"},
        {"5", "1102", false, true, 0, "00", "00"}, {"6", "1102", false, false, 0, "55", "05"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        TItensEntrada i = item(1, 2, "6,00");
        i.setcstIPI(QString::fromLatin1(c.cstIpi));
        i.setcstPIS(QStringLiteral("70"));
        i.setbcPis(moeda("12,00"));
        i.setcstCofins(QStringLiteral("50"));
        i.setbcCofins(moeda("12,00"));
        i.setvlFrete(moeda("1,50"));
        i.setvlDespesasAcc(moeda("0,25"));
        TEntrada n = nota(QString::fromLatin1(c.numero), {i});
        n.setCFOP(QString::fromLatin1(c.cfop));
        n.setalteraQtdEstoque(c.altera);
        n.setnotaDePedido(c.pedido);
        if (c.flag == 3)
            n.setvlConhecimento(moeda("30,00"));
        TNEGEntrada::salvarIteLcto(n, 0);
        zv::db::Consulta q(db(), QStringLiteral("SELECT fl_Estoque, dsIPI_CST, BCpis, BCCOFINS, vlFrete, vlDespAcessorias, "
                                                "vlUnitarioSintegra, cdIteLcto, nrNumeroItem FROM IteLcto WHERE dsLancamento = :n"));
        q.executa({{"n", QString::fromLatin1(c.numero)}});
        ASSERT_TRUE(q.proxima());
        EXPECT_EQ(q.valor("fl_Estoque").toInt(), c.flag);
        EXPECT_EQ(q.valor("dsIPI_CST").toString(), QString::fromLatin1(c.cstIpiGravado));
        EXPECT_EQ(zv::Currency::deVariant(q.valor("BCpis")), zv::Currency());
        EXPECT_EQ(zv::Currency::deVariant(q.valor("BCCOFINS")), moeda("12,00"));
        EXPECT_EQ(zv::Currency::deVariant(q.valor("vlFrete")), c.flag == 3 ? zv::Currency() : moeda("1,50"));
        EXPECT_EQ(zv::Currency::deVariant(q.valor("vlDespAcessorias")), moeda("0,50"));
        EXPECT_EQ(zv::Currency::deVariant(q.valor("vlUnitarioSintegra")), moeda("12,00"));
        EXPECT_EQ(q.valor("cdIteLcto").toString(), QStringLiteral("1"));
        EXPECT_EQ(q.valor("nrNumeroItem").toString(), QStringLiteral("1"));
    }
    EXPECT_FALSE(erroDe([&] { TNEGEntrada::salvarIteLcto(nota(QStringLiteral("9"), {item(1, 1, "1,00")}), 1); }).isEmpty());
}

// A failed item rolls the caller's one transaction back whole (launch, first item, stock, average
// cost); the same connection then saves the receipt.
TEST_F(EntradaProtocolo, FalhaNumItemDesfazAEntradaInteira)
{
    TItensEntrada veiculo = item(2, 1, "9,00", "FEIJAO");
    TVeiculo v;
    v.setespVeic(QStringLiteral("carro"));
    veiculo.setveic(v);
    TEntrada n = nota(QStringLiteral("100"), {item(1, 10, "6,00"), veiculo});
    EXPECT_EQ(erroDe([&] { salva(n); }), QStringLiteral("Erro ao salvar o produto --> 2 - FEIJAO"));
    EXPECT_EQ(conta("Lancto"), 0);
    EXPECT_EQ(conta("IteLcto"), 0);
    EXPECT_EQ(conta("ImpressaoConferencia"), 0);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 10);
    EXPECT_DOUBLE_EQ(coluna("vlCustoMedio", 1), 5);

    n.setListaItensNotaEntrada({item(1, 10, "6,00"), item(2, 1, "9,00", "FEIJAO")});
    salva(n);
    EXPECT_EQ(conta("IteLcto"), 2);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), 11);
}

// The cost centre chosen on the payment form and deleted by another station before "Confirmar":
// the receipt's save is refused naming it, and neither the receipt's launch, its instalments nor
// its cash rows are written.
TEST_F(EntradaProtocolo, CentroDeCustoExcluidoEmOutraEstacaoRecusaOPagamento)
{
    aceitaOrfaos(); // the other station's bare delete
    TEntrada n = nota(QStringLiteral("100"), {item(1, 10, "10,00")});
    n.setopcaoFinanceiro(4);
    TFinanceiro f;
    f.setvlChequePrazo(moeda("100,00"));
    f.setcdCentroCusto(16);
    TParcela parcela;
    parcela.setlancamento(QStringLiteral("100"));
    parcela.setpessoa(pessoa());
    parcela.setparcela(QStringLiteral("1"));
    parcela.setdocumento(QStringLiteral("100-A"));
    parcela.setvalor(moeda("100,00"));
    parcela.setvencimento(QDate(2026, 4, 16));
    f.setParcelas({parcela});
    n.setFinanceiro(f);
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM TpLancto WHERE cdTipo = 16"));
    EXPECT_EQ(zv::teste::erroDe([&] { salvaComFinanceiro(n); }),
              zv::db::mensagemNomeadoExcluido(QStringLiteral("o lançamento"), QStringLiteral("16")));
    for (const char* t : {"Lancto", "Parcela", "Caixa", "IteLcto"})
        EXPECT_EQ(conta(t), 0) << t;
}
