#include "NomeadosTeste.h"
#include "GravacaoTeste.h"

#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"
#include "sales/gravacao/DAOIteComposicao.h"
#include "sales/gravacao/ImpressaoSaida.h"
#include "sales/gravacao/LojaGravacao.h"

#include <QHash>
#include <functional>
#include <limits>

using namespace zv::vendas;

class GravacaoDaSaida : public TesteGravacao {
protected:
    // The card brands the sales below are paid with.
    void SetUp() override
    {
        TesteGravacao::SetUp();
        zv::teste::poePessoas(db(), {90, 91, 92, 93});
    }
};

TEST(NumeroDocumentoParcela, CortaNosDezUltimosCaracteres)
{
    struct Caso {
        const char* t;
        int m, n;
        const char* esperado;
    };
    for (const Caso& c : {Caso{"000123", 3, 2, "000123-2/3"}, Caso{"000123", 12, 10, "0123-10/12"},
                          Caso{"000123", 4, 1, "000123-1/4"}, Caso{"00000123", 2, 1, "0000123-1/2"}}) {
        const QString d = NumeroDocumentoParcela(QString::fromLatin1(c.t), c.m, c.n);
        EXPECT_EQ(d, QString::fromLatin1(c.esperado).right(10)) << c.t << " " << c.n << "/" << c.m;
        EXPECT_LE(d.size(), 10);
    }
}

TEST_F(GravacaoDaSaida, QuantidadeDeParcelasSomaOAVistaAsParcelasDoLancamento)
{
    struct Caso {
        double dinheiro;
        int crediario;  // instalments of 300 (0: none)
        int cartao;     // instalments of the first card of 150 (0: none)
        int tipo;
        int esperado;
    };
    for (const Caso& c : {Caso{100, 0, 0, 1, 1}, Caso{50, 0, 3, 1, 4}, Caso{0, 3, 0, 1, 3}, Caso{50, 3, 0, 1, 4},
                          Caso{50, 3, 2, 1, 4}, Caso{0, 0, 3, 1, 3}, Caso{0, 0, 0, 1, 1}, Caso{0, 0, 0, 5, 0}}) {
        pagamento = std::make_unique<TPagamentoComposto>(db());
        pagamento->dinheiro.valor = r(c.dinheiro);
        if (c.crediario)
            crediario(300, c.crediario);
        if (c.cartao)
            cartao(150, c.cartao);
        EXPECT_EQ(TGravacaoSaida::QuantidadeParcelas(c.tipo <= 1 ? pagamento.get() : nullptr, c.tipo), c.esperado)
            << c.dinheiro << " " << c.crediario << " " << c.cartao;
    }
}

TEST_F(GravacaoDaSaida, DescontoEAcrescimoDoLancamento)
{
    struct Caso {
        double s, t, d;
        const char* campo38;
        double valor, desconto, acrescimo, diferenca;
    };
    for (const Caso& c : {Caso{100, 100, 0, "0", 100, 0, 0, 0}, Caso{100, 90, 10, "0", 100, 10, 0, 10},
                          Caso{90, 100, -11.1, "0", 90, 0, 10, 10}, Caso{100, 90, 10, "1", 90, 0, 0, 10}}) {
        const auto v = TGravacaoSaida::valoresLancto(r(c.s), r(c.t), c.d, QString::fromLatin1(c.campo38));
        EXPECT_EQ(v.vlValor, r(c.valor)) << c.s << " " << c.t;
        EXPECT_EQ(v.vlDesconto, r(c.desconto)) << c.s << " " << c.t;
        EXPECT_EQ(v.vlAcrescimo, r(c.acrescimo)) << c.s << " " << c.t;
        EXPECT_EQ(v.diferenca, r(c.diferenca)) << c.s << " " << c.t;
    }
}

// The discount spread into the items: 10 % off three lines adding up to 10,00 gives unit prices
// whose rounded amounts add up to the total to the cent (the first line absorbs the difference).
TEST_F(GravacaoDaSaida, DescontoEspalhadoFechaNoTotal)
{
    TDadosSaida d = venda();
    d.ocultaDescontoDanfe = QStringLiteral("1");
    d.linhas = {linha(1, "1", "3,33"), linha(2, "1", "3,33"), linha(1, "1", "3,34")};
    d.subTotal = r(10);
    d.total = r(9);
    d.descontoPercentual = 10;
    const QList<TItemVenda> itens = TGravacaoSaida::itens(d);
    zv::Currency soma;
    for (const TItemVenda& i : itens) {
        soma += zv::Currency::arredondaCasas(i.nrQtd * i.vlUnitario, 2);
        EXPECT_EQ(i.vlUnitario, i.vlUnitario_Bruto);
        EXPECT_EQ(i.nrvalorDesconto.toString(), QStringLiteral("90.00000000000000"));
    }
    EXPECT_EQ(soma, r(9));
    EXPECT_NEAR(itens[0].vlUnitario, 2.987, 1e-9);
}

// The sale of the closing note: two items paid 50,00 in cash and 3 store-credit instalments.
TEST_F(GravacaoDaSaida, VendaComDinheiroECrediarioEmUmaTransacao)
{
    pagamento->valor = r(70);
    pagamento->dinheiro.valor = r(40);
    pagamento->dinheiro.recebido = r(50);
    crediario(30, 3);
    const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), venda());
    EXPECT_EQ(s.dsLancamento, QStringLiteral("000123"));
    EXPECT_EQ(s.nrParcelas, 4);
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 123);
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento, cdPessoa, dsStatus, cdComissao, nrParcelas, dsUf, cdTipo, "
                                    "cdCobranca, IND_PGTO, dsFlag, cdConvenio FROM Lancto")),
              QStringList{QStringLiteral("000123|40|F|30|4|SE|6|3|1|1|NULL")});
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlValor FROM Lancto")), r(70));
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdIteLcto, cdProduto, fl_Estoque FROM IteLcto ORDER BY cdIteLcto")),
              (QStringList{QStringLiteral("1|1|1"), QStringLiteral("2|2|1")}));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 98);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 2")).toDouble(), 99);
    const int recibo = um(QStringLiteral("SELECT nrRecibo FROM Recibo")).toInt();
    EXPECT_EQ(s.nrRecibo, recibo);
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsExtenso, dsCaixa, dsDeb_Cred, COALESCE(nrRecibo, 0), dsStatus, cdTurno, dsFlag "
                                    "FROM Caixa ORDER BY cdCaixa")),
              (QStringList{QStringLiteral("Dinheiro|Venda de Produtos|C|%1|F|1|F").arg(recibo),
                           QStringLiteral("Vend Prazo|Venda de Produtos|C|0|F|1|F")}));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlValor FROM Caixa WHERE dsExtenso = 'Dinheiro'")), r(40));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlValor FROM Caixa WHERE dsExtenso = 'Vend Prazo'")), r(30));
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrParcelas, dsDocumento, CASE WHEN dtPagamento IS NULL THEN 'aberta' ELSE 'paga' END "
                                    "FROM Parcela ORDER BY nrParcelas")),
              (QStringList{QStringLiteral("1|000123-1/4|paga"), QStringLiteral("2|000123-2/4|aberta"),
                           QStringLiteral("3|000123-3/4|aberta"), QStringLiteral("4|000123-4/4|aberta")}));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE nrParcelas = 1")), r(40));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT SUM(vlValor) FROM Parcela")), r(70));
    EXPECT_EQ(linhas(QStringLiteral("SELECT R.cdPessoa, R.cdPessoa_1, I.dsLancamento, I.dsDocumento FROM Recibo R "
                                    "INNER JOIN IteRecibo I ON I.nrRecibo = R.nrRecibo")),
              QStringList{QStringLiteral("40|30|000123|000123-1/4")});
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Pedido c financeiro. Zivavideze|15|7")});
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlValor FROM LogEventos")), r(70));
}

// The sale records its moment (the stock card, the stock by period and the reports by hour pick
// and order launches by it) and, on each item, the stock its product had before the item: two lines
// of one product find 100 and then 98.
TEST_F(GravacaoDaSaida, VendaGravaOMomentoEOEstoqueAnteriorDeCadaItem)
{
    const QDateTime momento(QDate(2026, 3, 10), QTime(14, 35, 20));
    zv::db::Relogio::fixaServidor(momento);
    pagamento->valor = r(130);
    pagamento->dinheiro.valor = r(130);
    pagamento->dinheiro.recebido = r(130);
    zv::vendas::TDadosSaida d = venda();
    d.subTotal = d.total = r(130);
    d.linhas = {linha(1, "2", "20,00"), linha(2, "1", "30,00"), linha(1, "3", "20,00")};
    TGravacaoSaida::SalvaSaida(db(), d);
    zv::db::Relogio::libera();
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdIteLcto, cdProduto, nrQtdReal_Anterior FROM IteLcto ORDER BY cdIteLcto")),
              (QStringList{QStringLiteral("1|1|100"), QStringLiteral("2|2|100"), QStringLiteral("3|1|98")}));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 95);
    const QDateTime gravado = zv::db::momentoDe(um(QStringLiteral("SELECT dtDataHora FROM Lancto")));
    ASSERT_TRUE(gravado.isValid());
    if (!qEnvironmentVariableIsSet("ZV_TEST_PG"))
        EXPECT_EQ(gravado, momento);  // SQLite reads the server clock the test fixed
}

// On PostgreSQL the sale's statements, kept prepared, run on the plan the server keeps for any
// values (a write transaction's statements do from their first run): no sale plans them again.
// (The session may come from an earlier test with statements of its own: the eight sales' runs count.)
TEST_F(GravacaoDaSaida, VendasSeguidasNaoPlanejamDeNovoOsSeusComandos)
{
    if (!emPostgres())
        GTEST_SKIP() << "SQLite keeps no statement on a server";
    const auto planos = [&] {
        QHash<QString, std::pair<int, int>> r;
        zv::db::Consulta q(db(), QStringLiteral("SELECT statement, generic_plans, custom_plans FROM pg_prepared_statements "
                                                "ORDER BY statement"));
        q.executa();
        while (q.proxima())
            r.insert(q.valor(0).toString(), {q.valor(1).toInt(), q.valor(2).toInt()});
        return r;
    };
    const QHash<QString, std::pair<int, int>> antes = planos();
    pagamento->dinheiro.valor = r(70);
    for (int i = 0; i < 8; ++i)
        TGravacaoSaida::SalvaSaida(db(), venda());
    int comandos = 0;
    QStringList planejadosSempre;
    const QHash<QString, std::pair<int, int>> depois = planos();
    for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
        const std::pair<int, int> anterior = antes.value(it.key(), {0, 0});
        const int genericos = it->first - anterior.first, porValores = it->second - anterior.second;
        if (genericos + porValores < 8)
            continue;
        ++comandos;
        if (porValores > 5)
            planejadosSempre << it.key().simplified().left(70);
    }
    planejadosSempre.sort();
    EXPECT_GE(comandos, 10);
    EXPECT_EQ(planejadosSempre.join(QLatin1Char('\n')).toStdString(), "");
}

// A sale to a customer with a long history reads on the server what a sale to a new one reads,
// whatever the statistics say of the tables (none yet, or taken before his history came): each of
// its statements reaches its rows by key. PostgreSQL counts the rows a transaction's statements
// read from each table; SQLite keeps no such count.
TEST_F(GravacaoDaSaida, VendaAClienteComHistoricoLeOQueLeAUmNovo)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite não conta as linhas que cada comando lê";
    // Launches H<primeiro + 1>… of the customer, of 4 instalments each, the first paid through a
    // receipt with its line and cash row.
    const auto historico = [&](int cliente, int primeiro) {
        pessoa(cliente, "CLIENTE ANTIGO");
        insere("Endereco", {{"cdPessoa", cliente}, {"dsUf", QStringLiteral("SE")}});
        zv::db::Transacao t(db());
        sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT CAST(:A AS INTEGER) UNION ALL SELECT i + 1 FROM n WHERE i < :N) "
                           "INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, nrParcelas, vlValor, nrVersao) "
                           "SELECT 'H' || substr(CAST(1000000 + i AS TEXT), 2), :P, 'F', 4, 100, i FROM n"),
            {{"A", primeiro + 1}, {"N", primeiro + 4000}, {"P", cliente}});
        sql(QStringLiteral("WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 4) "
                           "INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, vlAmortizado) "
                           "SELECT L.dsLancamento, L.cdPessoa, 'F', L.dsLancamento || '/' || CAST(k.j AS TEXT), k.j, 25, 0 "
                           "FROM Lancto L CROSS JOIN k WHERE L.cdPessoa = :P"),
            {{"P", cliente}});
        sql(QStringLiteral("INSERT INTO Recibo (cdPessoa, vlValor, dsObs) SELECT cdPessoa, 25, dsLancamento FROM Lancto "
                           "WHERE cdPessoa = :P"),
            {{"P", cliente}});
        sql(QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento) SELECT nrRecibo, dsObs, "
                           "dsObs || '/1', 25 FROM Recibo WHERE cdPessoa = :P"),
            {{"P", cliente}});
        sql(QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, nrRecibo, vlValor, dsDeb_Cred, dsCaixa) "
                           "SELECT dsObs, cdPessoa, 'F', nrRecibo, 25, 'C', 'Venda de Produtos' FROM Recibo WHERE cdPessoa = :P"),
            {{"P", cliente}});
        t.confirma();
    };
    // The rows a sale to `cliente` reads (40 cash, 30 in 3 store-credit instalments), rolled back.
    pagamento->valor = r(70);
    pagamento->dinheiro.valor = r(40);
    crediario(30, 3);
    const auto lidas = [&](int cliente) {
        zv::db::Transacao t(db());
        const auto contagem = [&] {
            return um(QStringLiteral("SELECT COALESCE(SUM(seq_tup_read), 0) + COALESCE(SUM(idx_tup_fetch), 0) "
                                     "FROM pg_stat_xact_user_tables WHERE schemaname = current_schema()"))
                .toLongLong();
        };
        const qint64 antes = contagem();
        TDadosSaida d = venda();
        d.cdCliente = QString::number(cliente);
        TGravacaoSaida::SalvaSaida(db(), d);
        return contagem() - antes;
    };
    // Each time a workstation that connects with the history there: no plan of its session was
    // made before.
    historico(41, 0);
    zv::db::reconecta(QStringLiteral("Conexao"));
    EXPECT_LE(lidas(41), lidas(40) + 10) << "estatísticas: nenhuma";
    for (const char* tabela : {"Lancto", "Parcela", "Recibo", "IteRecibo", "Caixa"})
        sql(QStringLiteral("ANALYZE %1").arg(QString::fromLatin1(tabela)));
    historico(42, 4000);
    zv::db::reconecta(QStringLiteral("Conexao"));
    EXPECT_LE(lidas(42), lidas(40) + 10) << "estatísticas de antes do histórico";
}

// Any failure inside the transaction, before the number is taken, in the statement that takes it
// or after it, leaves nothing behind: not the counter, the stock, the launch; and no number is shown.
TEST_F(GravacaoDaSaida, FalhaNoMeioDesfazTudo)
{
    pagamento->dinheiro.valor = r(70);
    for (const auto& [tabela, operacao] : {std::pair{"Recibo", "INSERT"}, std::pair{"Lancto", "INSERT"},
                                           std::pair{"LogEventos", "INSERT"}, std::pair{"Parcela", "UPDATE"}}) {
        SCOPED_TRACE(std::string(tabela) + " " + operacao);
        const QString t = QString::fromLatin1(tabela), o = QString::fromLatin1(operacao);
        recusa(t, o);
        TDadosSaida d = venda();
        QStringList mostrados;
        d.mostraNumero = [&](const QString& n) { mostrados << n; };
        EXPECT_THROW(TGravacaoSaida::SalvaSaida(db(), d), std::exception);
        sql(QStringLiteral("DROP TRIGGER tr_recusa_%1_%2%3").arg(t, o, emPostgres() ? QStringLiteral(" ON ") + t : QString()));
        EXPECT_TRUE(mostrados.isEmpty());
        EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 122);
        for (const char* t : {"Lancto", "IteLcto", "Parcela", "Caixa", "Recibo", "LogEventos"})
            EXPECT_EQ(conta(t), 0) << t;
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 100);
    }
}

// The number taken at the end reaches every row written before it under the provisional one: the
// instalment documents are "<number>-k/n" cut to their last 10 characters as with any number, also
// past twelve instalments and past six digits.
TEST_F(GravacaoDaSaida, NumeroTomadoNoFimChegaATodasAsLinhas)
{
    struct Caso {
        int contador;
        int parcelas; // store-credit instalments, after the one at sight
    };
    for (const Caso& c : {Caso{122, 3}, Caso{200, 11}, Caso{999999, 3}}) {
        SCOPED_TRACE(c.contador);
        sql(QStringLiteral("UPDATE Sequencial SET nrPedidos = :n WHERE cdCodigo = 1"), {{"n", c.contador}});
        pagamento = std::make_unique<TPagamentoComposto>(db());
        pagamento->valor = r(70);
        pagamento->dinheiro.valor = r(70 - 3 * c.parcelas);
        crediario(3 * c.parcelas, c.parcelas);
        const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), venda());
        const QString numero = QStringLiteral("%1").arg(c.contador + 1, 6, 10, QLatin1Char('0'));
        EXPECT_EQ(s.dsLancamento, numero);
        QStringList documentos;
        for (int k = 1; k <= c.parcelas + 1; ++k)
            documentos << NumeroDocumentoParcela(numero, c.parcelas + 1, k);
        EXPECT_EQ(linhas(QStringLiteral("SELECT dsDocumento FROM Parcela WHERE dsLancamento = :l ORDER BY nrParcelas"),
                         {{"l", numero}}),
                  documentos);
        EXPECT_EQ(linhas(QStringLiteral("SELECT dsDocumento FROM IteRecibo WHERE dsLancamento = :l"), {{"l", numero}}),
                  QStringList{documentos.first()});
        for (const char* t : {"Lancto", "IteLcto", "Caixa", "LogEventos"})
            EXPECT_GT(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE dsLancamento = :l").arg(QString::fromLatin1(t)),
                         {{"l", numero}}).toInt(), 0) << t;
        EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), c.contador + 1);
    }
    for (const char* t : {"Lancto", "IteLcto", "Caixa", "Parcela", "IteRecibo", "LogEventos"})
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE dsLancamento LIKE '#%'")
                         .arg(QString::fromLatin1(t))).toInt(), 0) << t;
}

// The number reaches the screen only once committed (the repaint runs outside the transaction, the
// counter row free), and it is the number the launch was saved under.
TEST_F(GravacaoDaSaida, NumeroMostradoDepoisDoCommit)
{
    pagamento->dinheiro.valor = r(70);
    TDadosSaida d = venda();
    QStringList mostrados;
    d.mostraNumero = [&](const QString& n) {
        EXPECT_FALSE(zv::db::Transacao::aberta(db()));
        EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), n.toInt());
        EXPECT_EQ(conta("Lancto"), 1);
        mostrados << n;
    };
    const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), d);
    EXPECT_EQ(mostrados, QStringList{QStringLiteral("000123")});
    EXPECT_EQ(s.dsLancamento, QStringLiteral("000123"));
}

// Cash and one card in instalments: the sale launch numbers its instalments 1 to 4 of 4, never
// "-4/3"; the card row carries no receipt.
TEST_F(GravacaoDaSaida, AVistaMaisCartaoParceladoNumeraAsParcelasDoLancamento)
{
    pagamento->dinheiro.valor = r(40);
    cartao(30, 3);
    const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), venda());
    EXPECT_EQ(s.nrParcelas, 4);
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrParcelas, cdConvenio, cdTipoCartao, IND_PGTO FROM Lancto")),
              QStringList{QStringLiteral("4|90|3|0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsDocumento FROM Parcela ORDER BY nrParcelas")),
              (QStringList{QStringLiteral("000123-1/4"), QStringLiteral("000123-2/4"), QStringLiteral("000123-3/4"),
                           QStringLiteral("000123-4/4")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsExtenso, COALESCE(nrRecibo, 0) FROM Caixa WHERE dsExtenso = 'Cartão'")),
              QStringList{QStringLiteral("Cartão|0")});
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT SUM(vlDesconto) FROM Parcela")), r(3));
}

// Cards the sale launch does not carry get launches of their own ("B").
TEST_F(GravacaoDaSaida, CartoesAlemDoPrimeiroTemLancamentosProprios)
{
    cartao(20, 2, 90);
    cartao(20, 2, 91);
    cartao(15, 1, 92);
    cartao(15, 1, 93);
    TGravacaoSaida::SalvaSaida(db(), venda());
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento, cdPessoa, dsEmitente, cdConvenio, nrParcelas FROM Lancto "
                                    "WHERE dsStatus = 'B' ORDER BY cdConvenio")),
              (QStringList{QStringLiteral("000123|40|P|91|2"), QStringLiteral("000123|92|P|92|1"),
                           QStringLiteral("0000123|93|P|93|1")}));
    // The second card (index 1) loses the first character of its documents.
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsDocumento FROM Parcela WHERE dsStatus = 'B' AND cdPessoa = 40 ORDER BY nrParcelas")),
              (QStringList{QStringLiteral("00123-1/2"), QStringLiteral("00123-2/2")}));
    EXPECT_EQ(conta("Caixa"), 4);
}

TEST_F(GravacaoDaSaida, CartaoComCrediarioTemLancamentoProprioSobOCliente)
{
    crediario(40, 2);
    cartao(30, 2, 90);
    TGravacaoSaida::SalvaSaida(db(), venda());
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsDocumento FROM Parcela WHERE dsStatus = 'B' ORDER BY nrParcelas")),
              (QStringList{QStringLiteral("000123-1/"), QStringLiteral("000123-2/")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdConvenio FROM Lancto WHERE dsStatus = 'F'")), QStringList{QStringLiteral("NULL")});
}

// The eighth card has no document of its own: the save refuses it before writing anything.
TEST_F(GravacaoDaSaida, OitavoCartaoRecusado)
{
    for (int i = 0; i < 8; ++i)
        cartao(5, 1, 90 + i);
    try {
        TGravacaoSaida::SalvaSaida(db(), venda());
        FAIL() << "oito cartões gravados";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Uma venda aceita no máximo 7 cartões."));
    }
    EXPECT_EQ(conta("Lancto"), 0);
}

// Credit documents of the customer ("Y"): launch, document, value, due date.
class CreditoNaVenda : public TesteGravacao {
protected:
    void SetUp() override
    {
        TesteGravacao::SetUp();
        credito("C1", 50, hoje().addDays(-20));
        credito("C2", 40, hoje().addDays(-10));
        credito("C3", 60, hoje().addDays(-5));
    }
    void credito(const char* lancto, double valor, const QDate& vencimento)
    {
        const QString l = QString::fromLatin1(lancto);
        insere("Lancto", {{"dsLancamento", l}, {"cdPessoa", 40}, {"dsStatus", QStringLiteral("Y")}});
        insere("Parcela", {{"dsLancamento", l}, {"cdPessoa", 40}, {"dsStatus", QStringLiteral("Y")},
                           {"dsDocumento", l + QStringLiteral("-C")}, {"nrParcelas", 1}, {"vlValor", valor},
                           {"vlAmortizado", 0}, {"dtVencimento", vencimento}});
    }
    zv::Currency amortizado(const char* lancto)
    {
        return dinheiro(QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = :l"),
                        {{"l", QString::fromLatin1(lancto)}});
    }
    TCredito escolhido(const char* lancto, double valor)
    {
        TCredito c;
        c.lancamento = QString::fromLatin1(lancto);
        c.documento = c.lancamento + QStringLiteral("-C");
        c.valor = r(valor);
        return c;
    }
};

// Automatic mode: the credit is spent from the oldest document on, in the sale's transaction.
TEST_F(CreditoNaVenda, AutomaticoConsomeDoMaisAntigo)
{
    pagamento->credito.valor = r(70);
    TGravacaoSaida::SalvaSaida(db(), venda());
    EXPECT_EQ(amortizado("C1"), r(50));
    EXPECT_EQ(amortizado("C2"), r(20));
    EXPECT_EQ(amortizado("C3"), r(0));
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsExtenso FROM Caixa")), QStringList{QStringLiteral("Credito")});
    // The consumption receipt and the sale's at-sight receipt.
    EXPECT_EQ(conta("Recibo"), 2);
}

// Selective mode ("D", and "N" that the dialog treats alike): exactly the documents chosen are spent,
// so the same credit cannot pay twice.
TEST_F(CreditoNaVenda, SeletivoConsomeSoOsEscolhidos)
{
    aceitaOrfaos(); // its fixture removes launches with bare statements
    for (const char* modo : {"D", "N"}) {
        sql(QStringLiteral("DELETE FROM Lancto WHERE dsStatus <> 'Y'"));
        sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = 0, dtPagamento = NULL WHERE dsStatus = 'Y'"));
        sql(QStringLiteral("DELETE FROM Parcela WHERE dsStatus <> 'Y'"));
        pagamento = std::make_unique<TPagamentoComposto>(db());
        pagamento->credito.valor = r(70);
        pagamento->credito.listaDeCredito = {escolhido("C3", 60), escolhido("C2", 10)};
        TDadosSaida d = venda();
        d.usoCreditoVenda = QString::fromLatin1(modo);
        TGravacaoSaida::SalvaSaida(db(), d);
        EXPECT_EQ(amortizado("C1"), r(0)) << modo;
        EXPECT_EQ(amortizado("C2"), r(10)) << modo;
        EXPECT_EQ(amortizado("C3"), r(60)) << modo;
        EXPECT_TRUE(um(QStringLiteral("SELECT dtPagamento FROM Parcela WHERE dsLancamento = 'C3'")).isValid());
        EXPECT_TRUE(um(QStringLiteral("SELECT dtPagamento FROM Parcela WHERE dsLancamento = 'C2'")).isNull());
    }
    // Chosen again after being spent: the balance is gone, the second sale is refused.
    pagamento = std::make_unique<TPagamentoComposto>(db());
    pagamento->credito.valor = r(60);
    pagamento->credito.listaDeCredito = {escolhido("C3", 60)};
    EXPECT_THROW(TGravacaoSaida::SalvaSaida(db(), venda()), zv::Erro);
}

// A credit part above the documents' balances is refused and nothing is spent.
TEST_F(CreditoNaVenda, CreditoInsuficienteDesfazAVenda)
{
    for (bool seletivo : {false, true}) {
        pagamento = std::make_unique<TPagamentoComposto>(db());
        pagamento->credito.valor = r(seletivo ? 70 : 170);
        if (seletivo)
            pagamento->credito.listaDeCredito = {escolhido("C1", 50), escolhido("C2", 20)};
        if (seletivo)
            sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = 25 WHERE dsLancamento = 'C2'"));
        // A sale of as much as the credit part, so that only the balance falls short.
        TDadosSaida d = venda();
        if (!seletivo) {
            d.linhas = {linha(1, "1", "170,00")};
            d.subTotal = d.total = r(170);
        }
        try {
            TGravacaoSaida::SalvaSaida(db(), d);
            FAIL() << "crédito insuficiente aceito";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), seletivo ? QStringLiteral("Crédito insuficiente. Valor de crédito disponível : R$ 65,00")
                                             : QStringLiteral("Crédito insuficiente. Valor de crédito disponível : R$ 150,00"));
        }
        EXPECT_EQ(amortizado("C1"), r(0));
        EXPECT_EQ(conta("Recibo"), 0);
        EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 122);
    }
}

// Cheques and transfers at sight share the receipt; a transfer into an account moves the bank.
TEST_F(GravacaoDaSaida, ChequesETransferencias)
{
    insere("Pessoa", {{"cdPessoa", 60}, {"nmPessoa", QStringLiteral("BANCO")}, {"Ser", QStringLiteral("F")}});
    for (int i = 0; i < 3; ++i) {
        TCheque c;
        c.numeroCheque = QStringLiteral("10%1").arg(i);
        c.numeroBanco = QStringLiteral("1");
        c.valor = r(10);
        c.data = i == 0 ? hoje() : hoje().addDays(30 * i);
        pagamento->cheque.cheques.append(c);
    }
    pagamento->cheque.valor = r(30);
    zv::teste::poeConta(db(), QStringLiteral("12345"));
    pagamento->addPagamentoEmTransferencia(r(25), QStringLiteral("12345"), QStringLiteral("17"), QStringLiteral("60"));
    pagamento->addPagamentoEmTransferencia(r(15), QString(), QStringLiteral("16"), QString());
    const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), venda());
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsExtenso, nrRecibo, COALESCE(dstPag, ''), COALESCE(cdParticipante, 0) FROM Caixa ORDER BY cdCaixa")),
              (QStringList{QStringLiteral("Depóst Bancário|%1|17|60").arg(s.nrRecibo),
                           QStringLiteral("Depóst Bancário|%1|16|0").arg(s.nrRecibo),
                           QStringLiteral("Ch a Vista|%1||0").arg(s.nrRecibo), QStringLiteral("Ch a Prazo|%1||0").arg(s.nrRecibo),
                           QStringLiteral("Ch a Prazo|%1||0").arg(s.nrRecibo)}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrCodigo, dsCheque, dsStatus, dsDeb_Cred, cdPessoa, dsNota FROM Cheque ORDER BY nrCodigo")),
              (QStringList{QStringLiteral("1|100|A|C|40|000123"), QStringLiteral("2|101|A|C|40|000123"),
                           QStringLiteral("3|102|A|C|40|000123")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT nrConta, dstipo, dsCheque, dsHistorico, nrRecibo FROM MovConta")),
              QStringList{QStringLiteral("12345|C|000123|Transferencia/PIX no ato da venda|%1").arg(s.nrRecibo)});
    // The sale writes no event row per cheque: only its own.
    EXPECT_EQ(eventos().size(), 1);
}

// Outgoings without payment: one cash row outside the totals, no instalment, no receipt.
TEST_F(GravacaoDaSaida, SaidasSemPagamento)
{
    struct Caso {
        int tipo;
        bool nota;
        const char* caixa;
        const char* status;
        const char* evento;
    };
    int n = 123;
    for (const Caso& c : {Caso{5, false, "Saída para Doação", "R", "Saída doação. Zivavideze"},
                          Caso{7, true, "Devolução Fornecedor", "M", "Devolução Fornecedor c Nota Fiscal. Zivavideze"},
                          Caso{7, false, "Devolução Fornecedor", "M", "Devolução p Fornecedor. Zivavideze"}}) {
        TDadosSaida d = venda();
        d.tipo = c.tipo;
        d.devolucaoComNota = c.nota;
        d.motivo = QStringLiteral("DOADO");
        d.linhas = {linha(1, "1", "20,00")};
        d.total = d.subTotal = r(20);
        const double contabil = um(QStringLiteral("SELECT COALESCE(nrQtdContab, 0) FROM Produto WHERE cdProduto = 1")).toDouble();
        const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), d);
        const QString l = QStringLiteral("%1").arg(n++, 6, 10, QLatin1Char('0'));
        EXPECT_EQ(s.dsLancamento, l);
        EXPECT_EQ(linhas(QStringLiteral("SELECT dsStatus, nrParcelas, IND_PGTO, dsFlag, COALESCE(dsCFOP, ''), dsObs, cdTipo "
                                        "FROM Lancto WHERE dsLancamento = :l"), {{"l", l}}),
                  QStringList{QStringLiteral("%1|0|2|%2|%3|DOADO|%4")
                                  .arg(QString::fromLatin1(c.status), c.nota ? QStringLiteral("2") : QStringLiteral("1"),
                                       c.nota ? QStringLiteral("0000") : QString())
                                  .arg(c.tipo + 5)});
        EXPECT_EQ(linhas(QStringLiteral("SELECT dsExtenso, dsCaixa, dsDeb_Cred, COALESCE(nrRecibo, 0) FROM Caixa WHERE dsLancamento = :l"),
                         {{"l", l}}),
                  QStringList{QStringLiteral("Não|%1|N|0").arg(QString::fromUtf8(c.caixa))});
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlValor FROM Caixa WHERE dsLancamento = :l"), {{"l", l}}), r(20));
        EXPECT_EQ(um(QStringLiteral("SELECT fl_Estoque FROM IteLcto WHERE dsLancamento = :l"), {{"l", l}}).toInt(), c.nota ? 2 : 1);
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT COALESCE(nrQtdContab, 0) FROM Produto WHERE cdProduto = 1")).toDouble(),
                         contabil - (c.nota ? 1 : 0));
        EXPECT_EQ(eventos().last(), QStringLiteral("%1|15|7").arg(QString::fromUtf8(c.evento)));
    }
    EXPECT_EQ(conta("Parcela"), 0);
    EXPECT_EQ(conta("Recibo"), 0);
}

// Stock: services keep their stock, kits lower their components, batches lower their balance.
TEST_F(GravacaoDaSaida, EstoqueDeServicoKitELote)
{
    produto(3, "INSTALACAO", 50, 10, "", "UN", 0, "SV");
    produto(4, "KIT", 40, 0, "", "UN", 2);
    insere("Formula", {{"cdProduto", 4}, {"cdProdFormula", 1}, {"nrQtd", 2}});
    insere("Formula", {{"cdProduto", 4}, {"cdProdFormula", 2}, {"nrQtd", 0.5}});
    insere("IteLote", {{"cdProduto", 2}, {"nrLote", QStringLiteral("L1")}, {"nrqtd", 10}, {"dslancamento", QString(QLatin1String(""))},
                       {"cdpessoa", -1}, {"dsstatus", QString(QLatin1String(""))}});
    pagamento->dinheiro.valor = r(180);
    TDadosSaida d = venda();
    d.linhas = {linha(3, "1", "50,00"), linha(4, "3", "40,00"), linha(2, "2", "5,00", "L1")};
    d.subTotal = d.total = r(180);
    TGravacaoSaida::SalvaSaida(db(), d);
    auto estoque = [this](int cd) {
        return um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = :c"), {{"c", cd}}).toDouble();
    };
    EXPECT_DOUBLE_EQ(estoque(3), 10);
    EXPECT_DOUBLE_EQ(estoque(4), 0);
    EXPECT_DOUBLE_EQ(estoque(1), 94);
    EXPECT_DOUBLE_EQ(estoque(2), 100 - 1.5 - 2);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtd FROM IteLote WHERE nrLote = 'L1'")).toDouble(), 8);
}

// The grid holds only a composite's components: the composites themselves are recorded with the
// launch's key, one row per product (the same composite taken twice summed). A row left under the
// key by a launch deleted without it is replaced, not added to; a composite read from the screen
// that is not a code is refused naming it.
TEST_F(GravacaoDaSaida, ProdutosCompostosGravadosComOLancamento)
{
    insere("IteComposicao", {{"dsLancamento", QStringLiteral("000123")}, {"cdPessoa", 40}, {"dsStatus", QStringLiteral("F")},
                             {"cdProduto", 9}, {"nrqtd", 5}, {"vlTotal", 50}});
    pagamento->dinheiro.valor = r(70);
    TDadosSaida d = venda();
    produto(6, "KIT CAFE", 30, 10);
    produto(7, "KIT LANCHE", 12.5, 10);
    d.compostos = leCompostosDaSaida({{QStringLiteral("7"), 1, 12.5}, {QStringLiteral("6"), 1, 30}, {QStringLiteral("7"), 2, 25}});
    const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), d);
    EXPECT_EQ(s.dsLancamento, QStringLiteral("000123"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento, cdPessoa, dsStatus, cdProduto, nrqtd FROM IteComposicao "
                                    "ORDER BY cdProduto")),
              (QStringList{QStringLiteral("000123|40|F|6|1"), QStringLiteral("000123|40|F|7|3")}));
    const QList<TLinhaIteComposicao> lidas = TDAOIteComposicao::le(db(), {s.dsLancamento, 40, QStringLiteral("F")});
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0].vlTotal, r(30));
    EXPECT_EQ(lidas[1].vlTotal, r(37.5));

    try {
        leCompostosDaSaida({{QStringLiteral("6"), 1, 30}, {QStringLiteral("x"), 1, 30}});
        ADD_FAILURE() << "lido";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O valor de \"Código (produto composto 2)\" (x) não é um número inteiro válido."));
    }
}

// Returnable containers: one loan per launch holding every container line, dated by the server.
TEST_F(GravacaoDaSaida, EmprestimoDeVasilhames)
{
    produto(5, "BOTIJAO", 100, 50, "", "CXR");
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2001, 1, 1), QTime(8, 0)));
    pagamento->dinheiro.valor = r(490);
    TDadosSaida d = venda();
    d.linhas = {linha(5, "2,7", "100,00"), linha(1, "1", "20,00"), linha(5, "2", "100,00")};
    d.subTotal = d.total = r(490);
    TGravacaoSaida::SalvaSaida(db(), d);
    EXPECT_EQ(TLojaGravacao::emprestimo(db(), QStringLiteral("000123")), std::make_pair(40, 4));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtEmprestimo FROM EmprestimoVasilhames"))).date(),
              zv::db::Relogio::agoraServidor(db()).date());
    EXPECT_EQ(eventos().count(QStringLiteral("INCLUSÃO DE VASILHAME NO MOMENTO DA VENDA|27|7")), 2);
    // The walk-in customer 1 borrows nothing.
    pessoa(1, "CONSUMIDOR");
    d.cdCliente = QStringLiteral("1");
    TGravacaoSaida::SalvaSaida(db(), d);
    EXPECT_EQ(conta("EmprestimoVasilhames"), 1);
}

// A pre-sale (kind 0) is sold under its own number, once: a second desk that loaded it too is refused.
TEST_F(GravacaoDaSaida, PreVendaFechadaUmaSoVez)
{
    prevenda(777, 40, 30, {{1, 2, 20, 20}, {2, 1, 30, 30}});
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2001, 1, 1), QTime(8, 0)));
    pagamento->dinheiro.valor = r(70);
    TDadosSaida d = venda();
    d.tipo = 0;
    d.lanctoTela = QStringLiteral("777");
    const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), d);
    EXPECT_EQ(s.dsLancamento, QStringLiteral("000777"));
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 122);
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsImpresso, dsLancamento_1, dsEmUso FROM Orcamento WHERE nrOrcamento = 777")),
              QStringList{QStringLiteral("S|000777|N")});
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtEntrega FROM Orcamento WHERE nrOrcamento = 777"))).date(),
              zv::db::Relogio::agoraServidor(db()).date());
    try {
        TGravacaoSaida::SalvaSaida(db(), d);
        FAIL() << "pré-venda vendida duas vezes";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("A pré-venda 777 já foi finalizada em outra venda."));
    }
    EXPECT_EQ(conta("Lancto"), 1);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 98);
}

// Commission by group (rate by payment option) and by manufacturer.
TEST_F(GravacaoDaSaida, ComissaoPorGrupoEPorFabricante)
{
    insere("Grupo", {{"cdGrupo", 1}, {"nmGrupo", QStringLiteral("FRIOS")}, {"vlComissao", 1.0}, {"vlComissao1", 2.0},
                     {"vlComissao2", 3.0}});
    sql(QStringLiteral("UPDATE Produto SET cdGrupo = 1"));
    pagamento->dinheiro.valor = r(70);
    TDadosSaida d = venda();
    d.descontoPercentual = 10;
    EXPECT_NEAR(TGravacaoSaida::SalvaSaida(db(), d).vlComissao.paraDouble(), 0.63, 1e-9); // 1 % of 63
    insere("Pessoa", {{"cdPessoa", 70}, {"nmPessoa", QStringLiteral("FABRICA")}, {"Ser", QStringLiteral("B")},
                      {"vlComissao", 5.0}});
    sql(QStringLiteral("UPDATE Produto SET cdPessoa_1 = 70 WHERE cdProduto = 1"));
    d.padraoComissao = QStringLiteral("1");
    // Product 1 by its manufacturer (5 % of 36), product 2 by the salesman's own rate (2 % of 27).
    const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), d);
    EXPECT_NEAR(s.vlComissao.paraDouble(), 1.8 + 0.54, 1e-9);
    EXPECT_NEAR(um(QStringLiteral("SELECT vlComissao FROM Lancto WHERE dsLancamento = :l"), {{"l", s.dsLancamento}}).toDouble(),
                2.34, 1e-9);
}

// The screen spreads a whole-sale discount into the lines before the payment: the commission is the
// rate of the lines' amounts as they then stand, the discount taken off once (1 % of 63,00, not of
// 56,70).
TEST_F(GravacaoDaSaida, ComissaoDeVendaComDescontoEspalhadoNasLinhas)
{
    insere("Grupo", {{"cdGrupo", 1}, {"nmGrupo", QStringLiteral("FRIOS")}, {"vlComissao", 1.0}, {"vlComissao1", 1.0},
                     {"vlComissao2", 1.0}});
    sql(QStringLiteral("UPDATE Produto SET cdGrupo = 1"));
    TItensSaida itens;
    itens.linhas = {celulas(1, "2", "20,00"), celulas(2, "1", "30,00")};
    itens.subTotal = QStringLiteral("70,00");
    itens.total = QStringLiteral("63,00");
    itens.desconto = QStringLiteral("10,00000");
    itens.distribuiDesconto(true);
    pagamento->dinheiro.valor = r(63);
    TDadosSaida d = venda();
    d.linhas = leLinhasDaSaida(itens.linhas);
    d.total = r(63);
    d.descontoPercentual = 10;
    EXPECT_NEAR(TGravacaoSaida::SalvaSaida(db(), d).vlComissao.paraDouble(), 0.63, 1e-9);
}

// Store credit and three cards, the last two of one brand: each card gets its own launch (documents
// L, L and 0L), so the sale is saved instead of failing on a repeated key.
TEST_F(GravacaoDaSaida, CrediarioETresCartoesDeUmaBandeiraGravam)
{
    pagamento->dinheiro.valor = {};
    pagamento->crediario.valor = r(10);
    pagamento->crediario.parcelas = {parcela(10, hoje().addDays(30))};
    const auto cartao = [](int codigo) {
        TCartao c;
        c.codigo = codigo;
        c.valor = r(20);
        c.parcelas = {parcela(20, hoje().addDays(30))};
        return c;
    };
    pagamento->cartao.cartoes = {cartao(90), cartao(91), cartao(91)};
    pagamento->cartao.valor = r(60);
    TDadosSaida d = venda();
    const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), d);
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento, cdPessoa FROM Lancto WHERE dsStatus = 'B' ORDER BY cdPessoa, dsLancamento")),
              (QStringList{QStringLiteral("%1|40").arg(s.dsLancamento), QStringLiteral("0%1|91").arg(s.dsLancamento),
                           QStringLiteral("%1|91").arg(s.dsLancamento)}));
}

// Hostile and inconsistent values reach the save from the screen's texts or from a caller: each is
// refused before the transaction, naming the field, and nothing is written (no launch, no counter
// step, no stock, no event).
TEST_F(GravacaoDaSaida, ValoresHostisRecusadosSemGravarNada)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* nome;
        std::function<void(TDadosSaida&, TPagamentoComposto&)> altera;
        const char* mensagem;
    };
    const QString lote21(21, QLatin1Char('L'));
    // A sale of 20,00 paid in cash and customer credit.
    const auto vendaDe20 = [](double dinheiro, double credito) {
        return [=](TDadosSaida& d, TPagamentoComposto& p) {
            d.linhas = {linha(1, "1", "20,00")};
            d.subTotal = d.total = r(20);
            p.dinheiro.valor = r(dinheiro);
            p.credito.valor = r(credito);
        };
    };
    const Caso casos[] = {
        {"quantidade NaN", [&](TDadosSaida& d, TPagamentoComposto&) { d.linhas[0].qtd = nan; },
         "O valor de \"Quantidade (item 1)\" não é um número válido."},
        {"quantidade infinita", [&](TDadosSaida& d, TPagamentoComposto&) { d.linhas[1].qtd = inf; },
         "O valor de \"Quantidade (item 2)\" não é um número válido."},
        {"quantidade negativa num pedido", [](TDadosSaida& d, TPagamentoComposto&) { d.linhas[0].qtd = -5; },
         "O valor de \"Quantidade (item 1)\" (-5) deve ser maior que zero."},
        {"quantidade negativa na devolução ao fornecedor",
         [](TDadosSaida& d, TPagamentoComposto&) {
             d.tipo = 7;
             d.linhas[0].qtd = -5;
         },
         "O valor de \"Quantidade (item 1)\" (-5) deve ser maior que zero."},
        {"quantidade zero", [](TDadosSaida& d, TPagamentoComposto&) { d.linhas[0].qtd = 0; },
         "O valor de \"Quantidade (item 1)\" (0) deve ser maior que zero."},
        {"preço 1e308", [](TDadosSaida& d, TPagamentoComposto&) { d.linhas[0].precoVenda = 1e308; },
         "O valor de \"Preço de venda (item 1)\" (1e+308) ultrapassa o limite de 922.337.203.685.477,00."},
        {"preço negativo", [](TDadosSaida& d, TPagamentoComposto&) { d.linhas[1].precoVenda = -10; },
         "O valor de \"Preço de venda (item 2)\" não pode ser negativo (-10)."},
        {"preço bruto negativo", [](TDadosSaida& d, TPagamentoComposto&) { d.linhas[0].precoBruto = -10; },
         "O valor de \"Preço bruto (item 1)\" não pode ser negativo (-10)."},
        {"total da linha negativo", [](TDadosSaida& d, TPagamentoComposto&) { d.linhas[0].total = -r(40); },
         "O valor de \"Total (item 1)\" não pode ser negativo (-40)."},
        {"custo NaN", [&](TDadosSaida& d, TPagamentoComposto&) { d.linhas[0].nrCustoAquisicao = nan; },
         "O valor de \"Aquisição (item 1)\" não é um número válido."},
        {"custo de venda além do limite", [](TDadosSaida& d, TPagamentoComposto&) { d.linhas[0].nrCustoAquisicao = 9e14; },
         "O valor de \"Custo de venda (item 1)\" (1,8e+15) ultrapassa o limite de 922.337.203.685.477,00."},
        {"desconto NaN", [&](TDadosSaida& d, TPagamentoComposto&) { d.descontoPercentual = nan; },
         "O valor de \"Desconto (%)\" não é um número válido."},
        {"lote maior que a coluna", [&](TDadosSaida& d, TPagamentoComposto&) { d.linhas[0].lote = lote21; },
         "O texto de \"Lote (item 1)\" tem 21 caracteres; o máximo é 20."},
        {"CFOP maior que a coluna", [](TDadosSaida& d, TPagamentoComposto&) { d.linhas[1].cfop = QStringLiteral("51020"); },
         "O texto de \"CFOP (item 2)\" tem 5 caracteres; o máximo é 4."},
        {"lançamento de 10,00 com itens de 70,00",
         [](TDadosSaida& d, TPagamentoComposto& p) {
             d.subTotal = d.total = r(10);
             p.dinheiro.valor = r(10);
         },
         "A soma de \"Itens\" (70,00) difere de \"Subtotal\" (10,00)."},
        {"dinheiro negativo", vendaDe20(-10, 30), "O valor de \"Dinheiro\" não pode ser negativo (-10)."},
        {"formas de pagamento acima do total", vendaDe20(10, 30),
         "A soma de \"Formas de pagamento\" (40,00) difere de \"Total\" (20,00)."},
        {"formas de pagamento abaixo do total", [](TDadosSaida&, TPagamentoComposto& p) { p.dinheiro.valor = r(69.99); },
         "A soma de \"Formas de pagamento\" (69,99) difere de \"Total\" (70,00)."},
        {"parcelas do crediário que não somam a parte",
         [](TDadosSaida&, TPagamentoComposto& p) {
             p.crediario.valor = r(70);
             p.crediario.parcelas = {parcela(10, hoje().addDays(30)), parcela(10, hoje().addDays(60))};
         },
         "A soma de \"Parcelas do crediário\" (20,00) difere de \"Crediário\" (70,00)."},
        {"parcela de cartão negativa",
         [](TDadosSaida&, TPagamentoComposto& p) {
             TCartao c;
             c.codigo = 90;
             c.valor = r(70);
             c.parcelas = {parcela(80, hoje().addDays(30)), parcela(-10, hoje().addDays(60))};
             p.cartao.cartoes = {c};
             p.cartao.valor = r(70);
         },
         "O valor de \"Parcela 2 do cartão 1\" não pode ser negativo (-10)."},
        {"produto composto sem quantidade",
         [](TDadosSaida& d, TPagamentoComposto&) { d.compostos = {{6, 1, r(30)}, {7, 0, r(10)}}; },
         "O valor de \"Quantidade (produto composto 2)\" (0) deve ser maior que zero."},
        {"produto composto de valor negativo",
         [](TDadosSaida& d, TPagamentoComposto&) { d.compostos = {{6, 1, -r(30)}}; },
         "O valor de \"Valor (produto composto 1)\" não pode ser negativo (-30)."},
        {"tipo de pagamento da transferência maior que a coluna",
         [](TDadosSaida&, TPagamentoComposto& p) {
             p.addPagamentoEmTransferencia(r(70), QString(), QStringLiteral("170"), QString());
         },
         "O texto de \"Tipo de pagamento da transferência 1\" tem 3 caracteres; o máximo é 2."},
    };
    for (const Caso& c : casos) {
        pagamento = std::make_unique<TPagamentoComposto>(db());
        pagamento->dinheiro.valor = r(70);
        TDadosSaida d = venda();
        d.pagamento = pagamento.get();
        pagamento->dinheiro.valor = r(70);
        c.altera(d, *pagamento);
        try {
            TGravacaoSaida::SalvaSaida(db(), d);
            ADD_FAILURE() << "gravado: " << c.nome;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem)) << c.nome;
        }
        for (const char* t : {"Lancto", "IteLcto", "IteComposicao", "Parcela", "Caixa", "Recibo", "LogEventos"})
            EXPECT_EQ(conta(t), 0) << c.nome << " " << t;
        EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 122) << c.nome;
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 100) << c.nome;
    }
}

// The grid's texts are read once, at the screen's edge: a cell that is not a number is refused
// naming the item and the field (it used to become a 0-quantity item still charged); an empty
// commission is 0, and the costs keep their rule (0 when not a number).
TEST_F(GravacaoDaSaida, TextoDaGradeQueNaoENumeroRecusadoNomeandoOCampo)
{
    struct Caso {
        ColunaSaida coluna;
        const char* texto;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{ColQtd, "nan", "O valor de \"Quantidade (item 3)\" não é um número válido."},
                          Caso{ColQtd, "inf", "O valor de \"Quantidade (item 3)\" não é um número válido."},
                          Caso{ColQtd, "abc", "O valor de \"Quantidade (item 3)\" não é um número válido."},
                          Caso{ColQtd, "", "O valor de \"Quantidade (item 3)\" não é um número válido."},
                          Caso{ColPVenda, "1e999", "O valor de \"Preço de venda (item 3)\" não é um número válido."},
                          Caso{ColPVenda, "1e308", "O valor de \"Preço de venda (item 3)\" (1e+308) ultrapassa o limite de "
                                                   "922.337.203.685.477,00."},
                          Caso{ColTotal, "dez", "O valor de \"Total (item 3)\" não é um número válido."},
                          Caso{ColComissao, "x", "O valor de \"Comissão (item 3)\" não é um número válido."},
                          Caso{ColCodigo, "1a", "O valor de \"Código (item 3)\" (1a) não é um número inteiro válido."}}) {
        LinhaSaida l = celulas(1, "2", "20,00");
        l[c.coluna] = QString::fromLatin1(c.texto);
        try {
            leLinhaDaSaida(l, 3);
            ADD_FAILURE() << "lido: " << c.texto;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem)) << c.texto;
        }
    }
    LinhaSaida l = celulas(1, "1.234,5", "20,00");
    l[ColCompra] = QStringLiteral("?");
    l[ColComissao].clear();
    const TLinhaDaSaida t = leLinhaDaSaida(l, 1);
    EXPECT_DOUBLE_EQ(t.qtd, 1234.5);
    EXPECT_EQ(t.total, r(24690));
    EXPECT_EQ(t.comissao, zv::Currency());
    EXPECT_EQ(t.vlCompra, 0);
    // The lines end at the first row without a code.
    EXPECT_EQ(leLinhasDaSaida({l, LinhaSaida{}, l}).size(), 1);
}

// The subtotal is the screen's running sum rounded to the cent after each line: lines of 3,333
// give 9,99 where the exact sum is 9,999, and the sale is saved.
TEST_F(GravacaoDaSaida, SubtotalArredondadoPelaTelaAceito)
{
    pagamento->dinheiro.valor = r(9.99);
    TDadosSaida d = venda();
    d.linhas = {linha(1, "1", "3,333"), linha(2, "1", "3,333"), linha(1, "1", "3,333")};
    d.subTotal = d.total = r(9.99);
    TGravacaoSaida::SalvaSaida(db(), d);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlValor FROM Lancto")), r(9.99));
}
