// The purchase-order store: numbering, saving, arrivals recorded meanwhile, settling, deleting and
// the sharing of book orders among school-book pre-sales.
#include "NomeadosTeste.h"
#include "LojaTeste.h"
#include "TesteDominio.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "domain/compras/QuitacaoPedido.h"
#include "frame/session/Configuracao.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/db/Relogio.h"

#include <QMutex>
#include <QThread>
#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>

namespace {

class PedidoCompraStore : public LojaTeste {
protected:
    // The supplier and the products of the orders below.
    void SetUp() override
    {
        LojaTeste::SetUp();
        zv::teste::poePessoas(db(), {40});
        zv::teste::poeProdutos(db(), {1, 2, 3, 101, 102});
    }
    QVariant um(const QString& sql, zv::db::Parametros p = {}) { return zv::db::escalar(db(), sql, p); }
    int conta(const QString& sql, zv::db::Parametros p = {}) { return um(sql, p).toInt(); }

    static TItemPedidoCompra item(int produto, double qtd, double preco, double chegada = 0)
    {
        TItemPedidoCompra i;
        i.cdProduto = produto;
        i.nrQtd = qtd;
        i.vlUnitario = zv::Currency::paraQuatroCasas(preco);
        i.nrQtdChegada = chegada;
        i.nrIpi = 5;
        i.nrIcms = 18;
        i.dsReferForn = QStringLiteral("ab-1");
        return i;
    }
    static TPedidoCompra pedido(QList<TItemPedidoCompra> itens)
    {
        TPedidoCompra p;
        p.cdPessoa = 3;
        p.cdPessoa_1 = 40;
        p.dtEmissao = QDate(2026, 1, 2); // a new order takes the server's date instead
        p.dtChegada = QDate(2026, 3, 30);
        p.dsFormaPgto = QStringLiteral("30/60 DIAS");
        p.dsFrete = QStringLiteral("FOB");
        p.nrDesconto = 10;
        p.itens = std::move(itens);
        return p;
    }
};

// A new order takes the next number, the server's date, items numbered 1..n, the supplier reference
// in capitals and one event row; it is settled only when nothing is left to arrive.
TEST_F(PedidoCompraStore, NovoPedidoNumeraGravaItensEAssentaQuandoNadaFalta)
{
    insere(QStringLiteral("PedidoCompra"), {{QStringLiteral("nrLancto"), 41}, {QStringLiteral("dsFlag"), QStringLiteral("N")}});
    const struct {
        const char* caso;
        double chegada;
        const char* flag;
    } casos[] = {{"nada chegou", 0, "N"}, {"parte chegou", 2, "N"}, {"tudo chegou", 4, "S"}};
    int esperado = 42;
    for (const auto& c : casos) {
        const auto g = TDAOPedidoCompra::salva(db(), pedido({item(1, 3, 10), item(2, 1, 5.5, c.chegada), item(3, 1, 2, 1)}));
        // three products: the second one's arrival decides (3 + 1 + 1 ordered)
        EXPECT_EQ(g.nrLancto, esperado) << c.caso;
        esperado++;
    }
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 42")).toString(), QStringLiteral("N"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 43")).toString(), QStringLiteral("N"));
    // 3 + 1 + 1 ordered, 0 + 4 + 1 arrived: nothing left in total
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 44")).toString(), QStringLiteral("S"));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtEmissao FROM PedidoCompra WHERE nrLancto = 42"))).date(),
              zv::teste::momentoPadrao().date());
    EXPECT_EQ(um(QStringLiteral("SELECT ds_Frete || '|' || dsFormaPgto || '|' || CAST(cdPessoa_1 AS VARCHAR(5)) FROM PedidoCompra "
                                "WHERE nrLancto = 42"))
                  .toString(),
              QStringLiteral("FOB|30/60 DIAS|40"));
    EXPECT_TRUE(um(QStringLiteral("SELECT cdTransp FROM PedidoCompra WHERE nrLancto = 42")).isNull());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePedComp WHERE nrLancto = 42 AND cdIteLcto IN (1, 2, 3)")), 3);
    EXPECT_EQ(um(QStringLiteral("SELECT dsReferForn FROM ItePedComp WHERE nrLancto = 42 AND cdIteLcto = 2")).toString(),
              QStringLiteral("AB-1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '5' AND dsLancamento = '42' AND dsDocumento = '42' "
                                   "AND dsEvento = :e"),
                    {{"e", QStringLiteral("Alteracão/Inclusão de pedido de compra.")}}),
              1);
}

// A save of a changed order after a goods receipt added arrivals is refused and loses none; loaded
// again, the order saves, keeps the receipt's arrivals and renumbers its items.
TEST_F(PedidoCompraStore, AlteracaoNaoApagaChegadasGravadasDepoisDaCarga)
{
    const int nr = TDAOPedidoCompra::salva(db(), pedido({item(1, 10, 3), item(2, 5, 4)})).nrLancto;
    auto carregado = TDAOPedidoCompra::carrega(db(), nr);
    ASSERT_TRUE(carregado.has_value());
    // a goods receipt on another workstation records 6 of product 1
    zv::db::executa(db(), QStringLiteral("UPDATE ItePedComp SET nrQtdChegada = COALESCE(nrQtdChegada, 0) + 6 "
                                         "WHERE nrLancto = :n AND cdProduto = 1"),
                    {{"n", nr}});
    carregado->itens[1].nrQtd = 7; // the buyer changed a quantity meanwhile
    const QString erro = zv::teste::erroDe([&] { TDAOPedidoCompra::salva(db(), *carregado); });
    EXPECT_TRUE(erro.contains(QStringLiteral("quantidades chegadas"))) << erro.toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = :n AND cdProduto = 1"), {{"n", nr}})
                         .toDouble(),
                     6);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePedComp WHERE nrLancto = :n"), {{"n", nr}}), 2);

    auto denovo = TDAOPedidoCompra::carrega(db(), nr);
    ASSERT_TRUE(denovo.has_value());
    ASSERT_EQ(denovo->itens.size(), 2);
    denovo->itens.removeAt(1); // product 2 out, product 1 kept with its arrival
    denovo->dtEmissao = QDate(2026, 2, 1);
    TDAOPedidoCompra::salva(db(), *denovo);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = :n AND cdIteLcto = 1"), {{"n", nr}})
                         .toDouble(),
                     6);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePedComp WHERE nrLancto = :n"), {{"n", nr}}), 1);
    // a changed order keeps the issue date the screen shows
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtEmissao FROM PedidoCompra WHERE nrLancto = :n"), {{"n", nr}})).date(),
              QDate(2026, 2, 1));
}

// What a save refuses before it writes anything.
TEST_F(PedidoCompraStore, RecusasAntesDeGravar)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* caso;
        std::function<void(TPedidoCompra&)> muda;
        const char* trecho;
    } casos[] = {
        {"sem fornecedor", [](TPedidoCompra& p) { p.cdPessoa_1 = 0; }, "Selecione um fornecedor!"},
        {"sem itens", [](TPedidoCompra& p) { p.itens.clear(); }, "Não existe nenhum item neste pedido!"},
        {"quantidade NaN", [&](TPedidoCompra& p) { p.itens[0].nrQtd = nan; }, "Quantidade"},
        {"quantidade zero", [](TPedidoCompra& p) { p.itens[0].nrQtd = 0; }, "Quantidade"},
        {"preço negativo", [](TPedidoCompra& p) { p.itens[0].vlUnitario = zv::Currency::deInteiro(-1); }, "Preço de compra"},
        {"desconto acima de 100", [](TPedidoCompra& p) { p.nrDesconto = 150; }, "Desconto"},
        {"referência longa", [](TPedidoCompra& p) { p.itens[0].dsReferForn = QString(21, QLatin1Char('X')); }, "Ref. Fornecedor"},
        {"forma de pagamento longa", [](TPedidoCompra& p) { p.dsFormaPgto = QString(21, QLatin1Char('X')); }, "Forma de Pagamento"},
    };
    for (const auto& c : casos) {
        TPedidoCompra p = pedido({item(1, 2, 3)});
        c.muda(p);
        const QString erro = zv::teste::erroDe([&] { TDAOPedidoCompra::salva(db(), p); });
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << c.caso << ": " << erro.toStdString();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PedidoCompra")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePedComp")), 0);
}

// Two workstations saving new orders at the same time never take the same number.
TEST_F(PedidoCompraStore, DuasEstacoesNumeramSemRepetir)
{
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    constexpr int vezes = 8;
    QList<int> numeros;
    QStringList erros;
    QMutex mutex;
    auto estacao = [&](const QString& nome) {
        return QThread::create([&, nome] {
            try {
                const QSqlDatabase c = zv::db::abre(nome, p);
                for (int i = 0; i < vezes; ++i) {
                    const int n = TDAOPedidoCompra::salva(c, pedido({item(1, 1, 1)})).nrLancto;
                    QMutexLocker l(&mutex);
                    numeros << n;
                }
            } catch (const std::exception& x) {
                QMutexLocker l(&mutex);
                erros << zv::detalheDe(x);
            }
            zv::db::fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(QStringLiteral("estacaoA"))), b(estacao(QStringLiteral("estacaoB")));
    a->start();
    b->start();
    a->wait();
    b->wait();
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    std::sort(numeros.begin(), numeros.end());
    QList<int> esperados;
    for (int i = 1; i <= 2 * vezes; ++i)
        esperados << i;
    EXPECT_EQ(numeros, esperados);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePedComp")), 2 * vezes);
}

// Settling by hand, deleting, and the quantity still to arrive on open orders.
TEST_F(PedidoCompraStore, BaixaTotalExclusaoEQuantidadeAChegar)
{
    const int a = TDAOPedidoCompra::salva(db(), pedido({item(1, 10, 3, 4), item(2, 5, 4)})).nrLancto;
    const int b = TDAOPedidoCompra::salva(db(), pedido({item(1, 2.5, 3)})).nrLancto;
    EXPECT_DOUBLE_EQ(TDAOPedidoCompra::quantidadeAChegar(db(), 1), 8.5);
    EXPECT_FALSE(TDAOPedidoCompra::totalmenteRecebido(db(), a));

    TDAOPedidoCompra::baixaTotal(db(), a, 3);
    EXPECT_TRUE(TDAOPedidoCompra::totalmenteRecebido(db(), a));
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = :n"), {{"n", a}}).toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(TDAOPedidoCompra::quantidadeAChegar(db(), 1), 2.5);

    TDAOPedidoCompra::exclui(db(), b, 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ItePedComp WHERE nrLancto = :n"), {{"n", b}}), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PedidoCompra WHERE nrLancto = :n"), {{"n", b}}), 0);
    EXPECT_TRUE(TDAOPedidoCompra::totalmenteRecebido(db(), b)); // no item: nothing left
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '5' AND dsEvento IN (:a, :b)"),
                    {{"a", QStringLiteral("Baixa no pedido de compra.")}, {"b", QStringLiteral("Exclusão de pedido de compra.")}}),
              2);
}

// The two judgements of a settled order: by the order's sum (the order screen) and by product (the
// goods receipt). A product delivered beyond its order covers another one's lack only in the sum;
// less than half a ten-thousandth (sum) or a thousandth (product) left is nothing left.
TEST_F(PedidoCompraStore, QuitadoPelaSomaEPorProduto)
{
    struct Linha {
        int produto;
        double qtd;
        double chegada;
    };
    const struct {
        const char* caso;
        QList<Linha> linhas;
        bool pelaSoma;
        bool porProduto;
    } casos[] = {
        {"sem itens", {}, true, true},
        {"tudo chegou", {{1, 10, 10}, {2, 5, 5}}, true, true},
        {"falta um produto", {{1, 10, 10}, {2, 5, 4}}, false, false},
        {"um produto veio a mais e cobre a falta do outro", {{1, 10, 11}, {2, 5, 4}}, true, false},
        {"o mesmo produto em duas linhas se compensa", {{1, 10, 11}, {1, 5, 4}}, true, true},
        {"menos de um milesimo por produto", {{1, 10, 9.9996}, {2, 5, 5.0004}}, true, true},
        {"menos de um milesimo, mas falta na soma", {{1, 10, 9.9996}}, false, true},
    };
    int nr = 100;
    for (const auto& c : casos) {
        ++nr;
        int n = 0;
        for (const Linha& l : c.linhas)
            insere(QStringLiteral("ItePedComp"), {{QStringLiteral("nrLancto"), nr}, {QStringLiteral("cdIteLcto"), ++n},
                                                  {QStringLiteral("cdProduto"), l.produto}, {QStringLiteral("nrQtd"), l.qtd},
                                                  {QStringLiteral("nrQtdChegada"), l.chegada}});
        EXPECT_EQ(zv::compras::quitadoPelaSoma(db(), nr), c.pelaSoma) << c.caso;
        EXPECT_EQ(zv::compras::quitadoPorProduto(db(), nr), c.porProduto) << c.caso;
    }
}

class LivrosPedido : public PedidoCompraStore {
protected:
    void SetUp() override
    {
        PedidoCompraStore::SetUp();
        zv::configuracao::gravaColunas(db(), {qMakePair(QStringLiteral("dsPedidoLivros"), QVariant(QStringLiteral("S"))),
                                              qMakePair(QStringLiteral("nrPrimeiraPrevendaEscolar"), QVariant(500)),
                                              qMakePair(QStringLiteral("dtInicioPedidoLivros"), QVariant(QDate(2026, 1, 1)))});
        // two printed pre-sales asking for 2 and 4 copies of book 101; one too old, one not printed
        prevenda(500, QDate(2026, 2, 1), 2);
        prevenda(501, QDate(2026, 2, 3), 4);
        prevenda(490, QDate(2026, 2, 1), 9);                       // before the first school-book pre-sale
        prevenda(502, QDate(2025, 12, 1), 9);                      // issued before the start date
        prevenda(503, QDate(2026, 2, 5), 9, QStringLiteral("N")); // not printed
    }
    void prevenda(int nr, const QDate& emissao, double qtd, const QString& impresso = QStringLiteral("S"))
    {
        insere(QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), nr},
                                             {QStringLiteral("dtEmissao"), emissao},
                                             {QStringLiteral("dsImpresso"), impresso}});
        insere(QStringLiteral("IteOrcamento"), {{QStringLiteral("nrOrcamento"), nr},
                                                {QStringLiteral("cdIteLcto"), 1},
                                                {QStringLiteral("cdProduto"), 101},
                                                {QStringLiteral("nrQtd"), qtd},
                                                {QStringLiteral("SOLICITADO"), 0.0},
                                                {QStringLiteral("RECEBIDO"), 0.0}});
    }
    QString livros(int pedido)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT nrOrcamento, solicitado, recebido FROM LivroPedido WHERE nrLancto = :n "
                                                "ORDER BY nrOrcamento"));
        q.executa({{"n", pedido}});
        QStringList l;
        while (q.proxima())
            l << QStringLiteral("%1:%2/%3").arg(q.valor(0).toInt()).arg(q.valor(1).toDouble()).arg(q.valor(2).toDouble());
        return l.join(QLatin1Char(' '));
    }
    QString prevendas()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT nrOrcamento, SOLICITADO, RECEBIDO FROM IteOrcamento ORDER BY nrOrcamento"));
        q.executa();
        QStringList l;
        while (q.proxima())
            l << QStringLiteral("%1:%2/%3").arg(q.valor(0).toInt()).arg(q.valor(1).toDouble()).arg(q.valor(2).toDouble());
        return l.join(QLatin1Char(' '));
    }
};

// Five copies against pre-sales needing 2 and 4 (oldest first): (2, 0) and (3, 0). Then 4 arrive and
// the order shrinks to 4: one request goes back from the newer pre-sale and the 4 copies are shared
// 2 and 2; the expected arrival becomes the workstation's date.
TEST_F(LivrosPedido, PedidoDeLivrosSolicitaERepartePelasPrevendasMaisAntigas)
{
    const auto g = TDAOPedidoCompra::salva(db(), pedido({item(101, 5, 30)}), true);
    EXPECT_EQ(livros(g.nrLancto), QStringLiteral("500:2/0 501:3/0"));
    EXPECT_EQ(prevendas(), QStringLiteral("490:0/0 500:2/0 501:3/0 502:0/0 503:0/0"));
    EXPECT_EQ(g.prevendasSolicitadas, (QStringList{QStringLiteral("500"), QStringLiteral("501")}));

    auto p = TDAOPedidoCompra::carrega(db(), g.nrLancto);
    ASSERT_TRUE(p.has_value());
    p->itens[0].nrQtd = 4;
    p->itens[0].nrQtdChegada = 4;
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
    const auto r = TDAOPedidoCompra::salva(db(), *p, true);
    EXPECT_EQ(livros(g.nrLancto), QStringLiteral("500:2/2 501:2/2"));
    EXPECT_EQ(prevendas(), QStringLiteral("490:0/0 500:2/2 501:2/2 502:0/0 503:0/0"));
    EXPECT_EQ(r.prevendasRecebidas, (QStringList{QStringLiteral("500"), QStringLiteral("501")}));
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtChegada FROM PedidoCompra WHERE nrLancto = :n"), {{"n", g.nrLancto}})).date(),
              QDate(2026, 3, 20));
}

// A changed order that requests more of a pre-sale it already serves adds to its one row, and a
// later arrival adds to what that row received: nothing is counted twice or lost.
TEST_F(LivrosPedido, MaisDaMesmaPrevendaSomaNaMesmaLinha)
{
    const auto g = TDAOPedidoCompra::salva(db(), pedido({item(101, 1, 30)}), true);
    EXPECT_EQ(livros(g.nrLancto), QStringLiteral("500:1/0"));
    auto p = TDAOPedidoCompra::carrega(db(), g.nrLancto);
    ASSERT_TRUE(p.has_value());
    p->itens[0].nrQtd = 2;
    p->itens[0].nrQtdChegada = 1;
    TDAOPedidoCompra::salva(db(), *p, true);
    EXPECT_EQ(livros(g.nrLancto), QStringLiteral("500:2/1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LivroPedido")), 1);

    p = TDAOPedidoCompra::carrega(db(), g.nrLancto);
    ASSERT_TRUE(p.has_value());
    p->itens[0].nrQtdChegada = 2;
    TDAOPedidoCompra::salva(db(), *p, true);
    EXPECT_EQ(livros(g.nrLancto), QStringLiteral("500:2/2"));
    EXPECT_EQ(prevendas(), QStringLiteral("490:0/0 500:2/2 501:0/0 502:0/0 503:0/0"));
}

// An order of 7 against pre-sales needing 2 and 4 holds 1 copy placed nowhere. One copy arrives and
// the order shrinks to it: the unplaced copy goes first, then the newer pre-sale's 4, then 1 of the
// older's 2, so the arrived copy goes to the pre-sale still waiting for it.
TEST_F(LivrosPedido, EncolherOPedidoTiraPrimeiroOQueNaoFoiColocado)
{
    const auto g = TDAOPedidoCompra::salva(db(), pedido({item(101, 7, 30)}), true);
    EXPECT_EQ(livros(g.nrLancto), QStringLiteral("500:2/0 501:4/0"));
    auto p = TDAOPedidoCompra::carrega(db(), g.nrLancto);
    ASSERT_TRUE(p.has_value());
    p->itens[0].nrQtd = 1;
    p->itens[0].nrQtdChegada = 1;
    TDAOPedidoCompra::salva(db(), *p, true);
    EXPECT_EQ(livros(g.nrLancto), QStringLiteral("500:1/1"));
    EXPECT_EQ(prevendas(), QStringLiteral("490:0/0 500:1/1 501:0/0 502:0/0 503:0/0"));
}

// Two orders serve pre-sale 500: the second holds only the copy it added, and lowering it gives back
// its own requests, never the first order's.
TEST_F(LivrosPedido, SegundoPedidoDaMesmaPrevendaDevolveSoOQueEleSolicitou)
{
    const auto x = TDAOPedidoCompra::salva(db(), pedido({item(101, 1, 30)}), true);
    const auto y = TDAOPedidoCompra::salva(db(), pedido({item(101, 5, 30)}), true);
    EXPECT_EQ(livros(x.nrLancto), QStringLiteral("500:1/0"));
    EXPECT_EQ(livros(y.nrLancto), QStringLiteral("500:1/0 501:4/0"));
    auto p = TDAOPedidoCompra::carrega(db(), y.nrLancto);
    ASSERT_TRUE(p.has_value());
    p->itens[0].nrQtd = 1;
    TDAOPedidoCompra::salva(db(), *p, true);
    EXPECT_EQ(livros(y.nrLancto), QStringLiteral("500:1/0"));
    EXPECT_EQ(prevendas(), QStringLiteral("490:0/0 500:2/0 501:0/0 502:0/0 503:0/0"));
}

// A book added to a stored order (its stored quantity is the typed one, as the grid keeps it) is
// requested from the waiting pre-sales like the items of a new order.
TEST_F(LivrosPedido, LivroAcrescentadoAUmPedidoGravadoESolicitado)
{
    const auto g = TDAOPedidoCompra::salva(db(), pedido({item(102, 1, 30)}), true);
    auto p = TDAOPedidoCompra::carrega(db(), g.nrLancto);
    ASSERT_TRUE(p.has_value());
    TItemPedidoCompra novo = item(101, 3, 30);
    novo.nrQtdBanco = 3;
    p->itens.append(novo);
    TDAOPedidoCompra::salva(db(), *p, true);
    EXPECT_EQ(livros(g.nrLancto), QStringLiteral("500:2/0 501:1/0"));
    EXPECT_EQ(prevendas(), QStringLiteral("490:0/0 500:2/0 501:1/0 502:0/0 503:0/0"));
}

// Without book-order mode nothing of the pre-sales changes.
TEST_F(LivrosPedido, SemOModoNadaMudaNasPrevendas)
{
    TDAOPedidoCompra::salva(db(), pedido({item(101, 5, 30)}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LivroPedido")), 0);
    EXPECT_EQ(prevendas(), QStringLiteral("490:0/0 500:0/0 501:0/0 502:0/0 503:0/0"));
}

} // namespace
