#include "EstacoesNaFila.h"
#include "TesteBaixaData.h"
#include "domain/documentos/DAOLancto.h"
#include "frame/util/FuncoesTexto.h"
#include "payables/baixadata/GravaBaixaData.h"
#include "payables/baixadata/ListaBaixaData.h"
#include "platform/core/Erro.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace zv::pagar;

namespace {

class BaixaDataLista : public TesteBaixaData {
protected:
    // One document of each kind due on 31/03/2024, plus what no mode lists.
    void umDeCada()
    {
        pessoa(20, u("Distribuidora Alfa"));
        pessoa(30, u("Cliente Gama"));
        pessoa(50, u("Cartões Delta"));
        documento(u("P1"), 20, u("A"), 1, {{"10", QDate(2024, 3, 31)}});
        documento(u("Q1"), 20, u("A"), 1, {{"20", QDate(2024, 3, 31)}}, 50);
        documento(u("R1"), 30, u("B"), 2, {{"30", QDate(2024, 3, 31)}});
        documento(u("C1"), 30, u("F"), 2, {{"40", QDate(2024, 3, 31)}}, 50);
        documento(u("C2"), 30, u("X"), 2, {{"45", QDate(2024, 3, 31)}}, 51);
        // Paid, outside the range, customer credit: never listed.
        documento(u("P2"), 20, u("A"), 1, {{"11", QDate(2024, 3, 31), "11", QDate(2024, 3, 20)}});
        documento(u("P3"), 20, u("A"), 1, {{"12", QDate(2024, 4, 1)}});
        documento(u("Y1"), 30, u("Y"), 2, {{"13", QDate(2024, 3, 31)}});
    }
    QStringList lancamentos(const QString& tipo, const QString& cartao = {})
    {
        FiltroBaixaData f;
        f.vTipo = tipo;
        f.de = QDate(2024, 3, 31);
        f.ate = QDate(2024, 3, 31);
        f.codigoCartao = cartao;
        QStringList r;
        for (const LinhaBaixaData& l : listaBaixaData(db(), f))
            r << l.lancamento;
        return r;
    }
};

// Each mode lists its own side and card condition; mode "C" narrows to the receivables screen's
// card code when one is typed, and a code that is no whole number lists nothing.
TEST_F(BaixaDataLista, CadaModoListaOsSeus)
{
    umDeCada();
    const struct {
        const char* tipo;
        const char* cartao;
        QStringList esperado;
    } casos[] = {
        {"P", "", {u("P1")}},
        {"Q", "", {u("Q1")}},
        {"R", "", {u("R1")}},
        {"C", "", {u("C1"), u("C2")}},
        {"C", " 51 ", {u("C2")}},
        {"C", "51' OR 1=1", {}},
    };
    for (const auto& c : casos) {
        QStringList obtido = lancamentos(u(c.tipo), u(c.cartao));
        obtido.sort();
        EXPECT_EQ(obtido, c.esperado) << c.tipo << " " << c.cartao;
    }
    EXPECT_TRUE(modoPagamento(u("P")) && modoPagamento(u("Q")));
    EXPECT_FALSE(modoPagamento(u("R")) || modoPagamento(u("C")));
    EXPECT_TRUE(marcaAoListar(u("P")));
    EXPECT_FALSE(marcaAoListar(u("Q")) || marcaAoListar(u("R")) || marcaAoListar(u("C")));
}

// The row carries its twelve fields, one per column; a partly paid instalment shows what is left
// of it. The person's column is the creditor's when paying, the debtor's when receiving.
TEST_F(BaixaDataLista, CelulasDaLinhaComSaldoRestante)
{
    pessoa(20, u("Distribuidora Alfa"));
    documento(u("4711"), 20, u("A"), 1, {{"14.29", QDate(2024, 3, 31), "4.29"}, {"14.26", QDate(2024, 4, 30)}});
    FiltroBaixaData f{u("P"), QDate(2024, 3, 1), QDate(2024, 4, 30), {}};
    const QList<LinhaBaixaData> ls = listaBaixaData(db(), f);
    ASSERT_EQ(ls.size(), 2);
    const QStringList esperado{u("4711"), u("4711-1/2"), u("31/03/2024"), u("10,00"), u("01/03/2024"), u("20"),
                               u("Distribuidora Alfa"), u("A"), u("14,29"), u("0,00"), u("0,00"), u("001")};
    EXPECT_EQ(celulasBaixaData(ls[0]), esperado);
    for (const char* tipo : {"P", "Q", "R", "C"}) {
        const QStringList titulos = titulosBaixaData(u(tipo));
        ASSERT_EQ(titulos.size(), esperado.size()) << tipo;
        EXPECT_EQ(titulos[6], modoPagamento(u(tipo)) ? u("Credor") : u("Devedor")) << tipo;
    }
    EXPECT_EQ(somaBaixaData(ls), moeda("24.26"));
}

// Banks with an active account, one entry per bank and agency; the accounts of the entry with
// their description (or "Nenhuma descrição encontrada") and credit account.
TEST_F(BaixaDataLista, BancosEContasAtivos)
{
    contaBancaria();
    insere(u("Conta"), {{"cdConta", 3}, {"cdBanco", 341}, {"nrConta", u("22222-2")}, {"nrAgencia", 1234}, {"ativo", 1}});
    insere(u("Banco"), {{"cdBanco", 1}, {"nmBanco", u("BANCO DO BRASIL")}});
    const QStringList bancos = bancosBaixaData(db());
    EXPECT_EQ(bancos, QStringList{u("341 | ITAU | 1234")});
    EXPECT_EQ(contasBaixaData(db(), bancos[0]),
              (QStringList{u("12345-6 | Movimento | 1.1.02"), u("22222-2 | Nenhuma descrição encontrada | ")}));
}

class BaixaDataGrava : public TesteBaixaData {
protected:
    PedidoGravaBaixaData pedido(const QString& tipo, int forma, const QDate& de = QDate(2024, 3, 31))
    {
        FiltroBaixaData f{tipo, de, QDate(2024, 3, 31), {}};
        PedidoGravaBaixaData p;
        p.vTipo = tipo;
        p.linhas = listaBaixaData(db(), f);
        p.valorSelecionado = somaBaixaData(p.linhas);
        p.dtBaixa = QDate(2024, 4, 2);
        p.forma = forma;
        p.operador = 7;
        p.turno = 1;
        p.dtData = QDate(2024, 3, 31);
        return p;
    }
    void comConta(PedidoGravaBaixaData& p)
    {
        p.controleBancario = true;
        p.linhaBanco = u("341 | ITAU | 1234");
        p.linhaConta = u("12345-6 | Movimento | 1.1.02");
        p.contaDaLista = true;
    }
};

// The issue's batch: "Transferência" on a listed account writes, per instalment, a receipt of its
// own with one item, the instalment paid, a debit cash row and a bank movement naming the receipt
// and the creditor; the batch is logged once. Receipt numbers come from the insert itself, so a
// receipt with a larger number already stored is never mistaken for the new one.
TEST_F(BaixaDataGrava, TransferenciaPorParcela)
{
    contasDoDia();
    contaBancaria();
    insere(u("Recibo"), {{"nrRecibo", 900}, {"cdPessoa", 99}, {"dtEmissao", QDate(2024, 1, 1)}, {"vlValor", dinheiro("1")}});
    PedidoGravaBaixaData p = pedido(u("P"), 6);
    comConta(p);
    ASSERT_EQ(p.linhas.size(), 2);
    const QList<int> recibos = efetuaBaixaData(db(), p);
    ASSERT_EQ(recibos.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const LinhaBaixaData& l = p.linhas[i];
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Recibo WHERE nrRecibo = :r AND cdPessoa = :p AND vlValor = :v"),
                        {{"r", recibos[i]}, {"p", l.cdPessoa}, {"v", l.saldo.paraVariant()}}),
                  1);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM IteRecibo WHERE nrRecibo = :r AND dsDocumento = :d"), {{"r", recibos[i]}, {"d", l.documento}}), 1);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE nrRecibo = :r AND dsDeb_Cred = 'D' AND dsCaixa = 'Pagamento de Contas'"
                          " AND dsExtenso = :e AND dstPag = '18' AND cdParticipante = 341 AND dsContaCredito = '1.1.02'"
                          " AND cdPessoa_1 = 7 AND cdTurno = 1 AND dtData = :dt"),
                        {{"r", recibos[i]}, {"e", u("Depóst Bancário")}, {"dt", QDate(2024, 3, 31)}}),
                  1);
        EXPECT_EQ(um(u("SELECT dsHistorico FROM MovConta WHERE nrRecibo = :r AND nrConta = '12345-6' AND dstipo = 'D'"),
                     {{"r", QString::number(recibos[i])}})
                      .toString(),
                  u("PAG. DE CONTAS RECIBO: %1 Fornecedor: %2").arg(recibos[i]).arg(l.nmPessoa));
    }
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dtPagamento = :d"), {{"d", QDate(2024, 4, 2)}}), 2);
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsDocumento = '880-1/1'")), moeda("250"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 1);
    EXPECT_EQ(um(u("SELECT dsEvento FROM LogEventos")).toString(), u("Baixa contas a Pagar. Geral "));
    EXPECT_EQ(um(u("SELECT cdOpcao FROM LogEventos")).toString(), u("4"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM LogEventos")), moeda("264.29"));
}

// A second workstation confirming the list it read before the first settled: nothing is paid
// twice and nothing of its batch stays.
TEST_F(BaixaDataGrava, MesmaListaDuasVezesNaoPagaDeNovo)
{
    contasDoDia();
    const PedidoGravaBaixaData p = pedido(u("P"), 0);
    efetuaBaixaData(db(), p);
    const int antes = linhasGravadas();
    try {
        efetuaBaixaData(db(), p);
        ADD_FAILURE() << "a baixa repetida passou";
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(zv::detalheDe(e).contains(u("outra estação"))) << zv::detalheDe(e).toStdString();
    }
    EXPECT_EQ(linhasGravadas(), antes);
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsDocumento = '4711-1/7'")), moeda("14.29"));
}

// Two workstations settle the same two payables from lists in opposite orders while a third is
// still writing the first one's document: each batch takes its documents in key order before
// writing, so the second waits holding nothing, the first pays both and the second is refused by
// the instalment the first paid — never broken off by the server as a deadlock.
TEST_F(BaixaDataGrava, ListasEmOrdensOpostasNaoSeTravam)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite tem um só escritor por vez";
    contasDoDia();
    PedidoGravaBaixaData porChave = pedido(u("P"), 0);
    ASSERT_EQ(porChave.linhas.size(), 2);
    std::sort(porChave.linhas.begin(), porChave.linhas.end(),
              [](const LinhaBaixaData& a, const LinhaBaixaData& b) { return a.lancamento < b.lancamento; });
    PedidoGravaBaixaData aoContrario = porChave;
    std::reverse(aoContrario.linhas.begin(), aoContrario.linhas.end());
    const LinhaBaixaData primeira = porChave.linhas.first();
    const std::vector<QString> desfechos = zv::teste::estacoesNaFila(
        db(), zv::db::ParametrosConexao::deTexto(stringConexao()),
        [&] { TDAOLancto::carimba(db(), TChaveDocumento{primeira.lancamento, primeira.cdPessoa, primeira.status}); },
        {[&](const QSqlDatabase& c) { efetuaBaixaData(c, porChave); }, [&](const QSqlDatabase& c) { efetuaBaixaData(c, aoContrario); }});
    EXPECT_TRUE(desfechos[0].isNull()) << desfechos[0].toStdString();
    EXPECT_TRUE(desfechos[1].contains(u("foi baixada ou alterada em outra estação"))) << desfechos[1].toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Recibo")), 2);
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela WHERE dsDocumento = '880-1/1'")), moeda("250"));
}

// An instalment changed after listing (partly paid elsewhere) rolls the whole batch back, also
// the rows of the instalments before it.
TEST_F(BaixaDataGrava, ParcelaAlteradaDesfazOLote)
{
    contasDoDia();
    const PedidoGravaBaixaData p = pedido(u("P"), 0);
    zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = 5 WHERE dsDocumento = '880-1/1'"));
    EXPECT_THROW(efetuaBaixaData(db(), p), zv::Erro);
    EXPECT_EQ(linhasGravadas(), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dtPagamento IS NOT NULL")), 0);
}

// Card payables ("Q") are paid like the others: debit rows, "Pagamento de Contas", the payables
// event with option 4. Receivables ("R") are received: credit rows and the receivables history.
TEST_F(BaixaDataGrava, LadoDoDinheiroPorModo)
{
    pessoa(20, u("Distribuidora Alfa"));
    pessoa(30, u("Cliente Gama"));
    pessoa(50, u("Cartões Delta"));
    contaBancaria();
    documento(u("Q1"), 50, u("A"), 1, {{"20", QDate(2024, 3, 31)}}, 50);
    documento(u("R1"), 30, u("B"), 2, {{"30", QDate(2024, 3, 31)}});
    const struct {
        const char* tipo;
        const char* debCred;
        const char* caixa;
        const char* evento;
        const char* opcao;
        const char* historico;
    } casos[] = {
        {"Q", "D", "Pagamento de Contas", "Baixa contas a Pagar. Geral ", "4", "PAG. DE CONTAS RECIBO: %1 Fornecedor: Cartões Delta"},
        {"R", "C", "Recebimento de Contas", "Baixa contas a Receber. Geral ", "3", "RECEB. DE CONTAS RECIBO: %1 Credor: Cliente Gama"},
    };
    for (const auto& c : casos) {
        PedidoGravaBaixaData p = pedido(u(c.tipo), 3);
        comConta(p);
        ASSERT_EQ(p.linhas.size(), 1) << c.tipo;
        const int recibo = efetuaBaixaData(db(), p).value(0);
        const zv::db::Parametros r{{"r", recibo}};
        EXPECT_EQ(um(u("SELECT dsDeb_Cred FROM Caixa WHERE nrRecibo = :r"), r).toString(), u(c.debCred));
        EXPECT_EQ(um(u("SELECT dsCaixa FROM Caixa WHERE nrRecibo = :r"), r).toString(), u(c.caixa));
        EXPECT_EQ(um(u("SELECT dstPag FROM Caixa WHERE nrRecibo = :r"), r).toString(), u("16"));
        EXPECT_EQ(um(u("SELECT dstipo FROM MovConta WHERE nrRecibo = :r"), {{"r", QString::number(recibo)}}).toString(), u(c.debCred));
        EXPECT_EQ(um(u("SELECT dsHistorico FROM MovConta WHERE nrRecibo = :r"), {{"r", QString::number(recibo)}}).toString(),
                  u(c.historico).arg(recibo));
        EXPECT_EQ(um(u("SELECT cdOpcao FROM LogEventos WHERE dsEvento = :e"), {{"e", u(c.evento)}}).toString(), u(c.opcao)) << c.tipo;
    }
}

// Money forms without a bank: an account only typed writes no bank movement, but its third field
// is the cash row's credit account; a listed account moves the bank for any form.
TEST_F(BaixaDataGrava, ContaDigitadaNaoMovimentaBanco)
{
    pessoa(21, u("Papelaria Beta"));
    contaBancaria();
    documento(u("880"), 21, u("A"), 1, {{"250", QDate(2024, 3, 31)}});
    documento(u("881"), 21, u("A"), 1, {{"50", QDate(2024, 3, 30)}});
    PedidoGravaBaixaData p = pedido(u("P"), 0);
    p.controleBancario = true;
    p.linhaConta = u("777 | avulsa | 2.2.01");
    p.contaDaLista = false;
    const int recibo = efetuaBaixaData(db(), p).value(0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovConta")), 0);
    EXPECT_EQ(um(u("SELECT dsContaCredito FROM Caixa WHERE nrRecibo = :r"), {{"r", recibo}}).toString(), u("2.2.01"));
    EXPECT_TRUE(um(u("SELECT dstPag FROM Caixa WHERE nrRecibo = :r"), {{"r", recibo}}).isNull());
    EXPECT_EQ(um(u("SELECT dsExtenso FROM Caixa WHERE nrRecibo = :r"), {{"r", recibo}}).toString(), u("Dinheiro"));

    PedidoGravaBaixaData q = pedido(u("P"), 0, QDate(2024, 3, 30));
    comConta(q);
    ASSERT_EQ(q.linhas.size(), 1);
    efetuaBaixaData(db(), q);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovConta WHERE nrConta = '12345-6' AND dsCheque = '881-1/1'")), 1);
}

// A partly paid instalment is settled for what is left of it and gets its payment date; its
// discount and surcharge stay as they were.
TEST_F(BaixaDataGrava, ParcialmentePagaQuitaORestante)
{
    pessoa(20, u("Distribuidora Alfa"));
    documento(u("4711"), 20, u("A"), 1, {{"14.29", QDate(2024, 3, 31), "4.29"}});
    const PedidoGravaBaixaData p = pedido(u("P"), 0);
    ASSERT_EQ(p.linhas.size(), 1);
    const int recibo = efetuaBaixaData(db(), p).value(0);
    EXPECT_EQ(dinheiroDe(u("SELECT vlAmortizado FROM Parcela")), moeda("14.29"));
    EXPECT_EQ(zv::db::momentoDe(um(u("SELECT dtPagamento FROM Parcela"))).date(), QDate(2024, 4, 2));
    EXPECT_EQ(dinheiroDe(u("SELECT vlPagamento FROM IteRecibo WHERE nrRecibo = :r"), {{"r", recibo}}), moeda("10"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlValorParcela FROM IteRecibo WHERE nrRecibo = :r"), {{"r", recibo}}), moeda("14.29"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM Caixa WHERE nrRecibo = :r"), {{"r", recibo}}), moeda("10"));
    EXPECT_EQ(dinheiroDe(u("SELECT vlDesconto FROM Parcela")), moeda("0"));
}

// The refusals, in their order.
TEST_F(BaixaDataGrava, Recusas)
{
    const QString nenhum = u("Você deverá selecionar pelo menos um documento para baixa.");
    const QString forma = u("Você deverá selecionar uma forma de pagamento.");
    const QString conta = u("É obrigatório a seleção de uma conta corrente.");
    const struct {
        const char* valor;
        int forma;
        bool controle;
        const char* conta;
        bool daLista;
        QString esperado;
    } casos[] = {
        {"0", -1, true, "", false, nenhum},
        {"10", -1, true, "", false, forma},
        {"10", 6, true, "", false, conta},
        {"10", 5, true, "777 | digitada", false, conta}, // typed, not listed
        {"10", 3, true, "12345-6 | Movimento | 1.1.02", true, {}},
        {"10", 3, false, "", false, {}},
        {"10", 0, true, "", false, {}},
        {"10", 4, true, "777", false, {}},
    };
    for (const auto& c : casos) {
        ConferenciaBaixaData k;
        k.valorSelecionado = moeda(c.valor);
        k.forma = c.forma;
        k.controleBancario = c.controle;
        k.textoConta = u(c.conta);
        k.contaDaLista = c.daLista;
        EXPECT_EQ(recusaBaixaData(k), c.esperado) << c.forma << " " << c.conta;
    }
}

} // namespace
