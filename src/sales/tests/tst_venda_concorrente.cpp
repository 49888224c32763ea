// Two workstations save sales of the same products at the same time, each through a connection of
// its own on a thread of its own, listing the products in opposite orders. Each sale locks its
// products in code order before lowering their stock and takes its number last, so neither waits
// on the other in a circle (which the engine would break by failing one of them), every sale gets
// a number of its own and the stock loses exactly what was sold.
#include "GravacaoTeste.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Conexao.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>

using namespace zv::vendas;

namespace {

class VendaConcorrente : public TesteGravacao {};

constexpr int Produtos = 6;
constexpr int VendasPorEstacao = 15;

} // namespace

TEST_F(VendaConcorrente, ProdutosEmOrdemInversaNumerosDistintosEEstoqueCerto)
{
    for (int cd = 3; cd <= Produtos; ++cd)
        produto(cd, "PRODUTO", 10, 100);
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    const int execucoesAntes = TGravacaoSaida::execucoes();
    QMutex mutex;
    QStringList erros, numeros;

    // Each sale: one unit of every product, in the station's order, paid in cash.
    auto estacao = [&](const QString& nome, bool crescente) {
        return QThread::create([&, nome, crescente] {
            try {
                const QSqlDatabase c = zv::db::abre(nome, p);
                DefineConexaoDaThread(nome);
                for (int n = 0; n < VendasPorEstacao; ++n) {
                    TPagamentoComposto pagamento(c);
                    pagamento.valor = pagamento.dinheiro.valor = r(10 * Produtos);
                    TDadosSaida d = venda();
                    d.pagamento = &pagamento;
                    d.subTotal = d.total = r(10 * Produtos);
                    d.linhas.clear();
                    for (int i = 0; i < Produtos; ++i)
                        d.linhas << linha(crescente ? i + 1 : Produtos - i, "1", "10,00");
                    const TSaidaSalva s = TGravacaoSaida::SalvaSaida(c, d);
                    QMutexLocker l(&mutex);
                    numeros << s.dsLancamento;
                }
            } catch (const std::exception& x) {
                QMutexLocker l(&mutex);
                erros << zv::detalheDe(x);
            }
            DefineConexaoDaThread(QString());
            zv::db::fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(QStringLiteral("estacaoA"), true));
    std::unique_ptr<QThread> b(estacao(QStringLiteral("estacaoB"), false));
    a->start();
    b->start();
    a->wait();
    b->wait();

    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(TGravacaoSaida::execucoes() - execucoesAntes, 2 * VendasPorEstacao)
        << "uma venda foi desfeita pelo banco para desfazer um impasse e feita de novo";
    // The numbers follow the counter from 123 without a gap or a repeat, each with its launch.
    std::sort(numeros.begin(), numeros.end());
    QStringList esperados;
    for (int n = 123; n < 123 + 2 * VendasPorEstacao; ++n)
        esperados << QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    EXPECT_EQ(numeros, esperados);
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento FROM Lancto ORDER BY dsLancamento")), esperados);
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 122 + 2 * VendasPorEstacao);
    // Each receipt item names its own sale, and every row of a sale its number (none the provisional one).
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(DISTINCT dsLancamento) FROM IteRecibo")).toInt(), 2 * VendasPorEstacao);
    for (const char* t : {"IteLcto", "Caixa", "Parcela", "IteRecibo"})
        EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT dsLancamento FROM %1 ORDER BY dsLancamento").arg(QString::fromLatin1(t))),
                  esperados) << t;
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsLancamento FROM LogEventos WHERE cdOpcao = '15' ORDER BY dsLancamento")), esperados);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsDocumento <> dsLancamento || '-1/1'")).toInt(), 0);
    for (int cd = 1; cd <= Produtos; ++cd)
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = :cd"), {{"cd", cd}}).toDouble(),
                         100 - 2 * VendasPorEstacao)
            << "produto " << cd;
}

// The order itself: another workstation holds product 4 while a sale lists 6 down to 1, and the
// rows lie in the table as 1, 2, 6, 5, 4, 3 (a scan in table order would take 6 and 5 before it
// waits). While the sale waits for product 4 it must hold exactly the products below it.
TEST_F(VendaConcorrente, EsperaPeloProdutoSeguranteSoComOsDeCodigoMenor)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite trava o banco inteiro: não há ordem de linhas a conferir";
    for (int cd = Produtos; cd >= 3; --cd)
        produto(cd, "PRODUTO", 10, 100);
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    const auto livres = [&](const QSqlDatabase& c) {
        QSqlQuery q(c);
        QList<int> cds;
        EXPECT_TRUE(q.exec(QStringLiteral("BEGIN")));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto <> 4 ORDER BY cdProduto "
                                          "FOR UPDATE SKIP LOCKED")));
        while (q.next())
            cds << q.value(0).toInt();
        q.exec(QStringLiteral("ROLLBACK"));
        return cds;
    };

    const QSqlDatabase segura = zv::db::abre(QStringLiteral("segura"), p);
    const QSqlDatabase olha = zv::db::abre(QStringLiteral("olha"), p);
    QSqlQuery q(segura);
    ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = 4 FOR UPDATE")));

    QString erro;
    std::unique_ptr<QThread> estacao(QThread::create([&] {
        try {
            const QSqlDatabase c = zv::db::abre(QStringLiteral("estacao"), p);
            DefineConexaoDaThread(QStringLiteral("estacao"));
            TPagamentoComposto pagamento(c);
            pagamento.valor = pagamento.dinheiro.valor = r(10 * Produtos);
            TDadosSaida d = venda();
            d.pagamento = &pagamento;
            d.subTotal = d.total = r(10 * Produtos);
            d.linhas.clear();
            for (int cd = Produtos; cd >= 1; --cd)
                d.linhas << linha(cd, "1", "10,00");
            TGravacaoSaida::SalvaSaida(c, d);
        } catch (const std::exception& x) {
            erro = zv::detalheDe(x);
        }
        DefineConexaoDaThread(QString());
        zv::db::fecha(QStringLiteral("estacao"));
    }));
    estacao->start();
    // Until the sale waits on a row lock (or ends without waiting, which fails below).
    QElapsedTimer relogio;
    relogio.start();
    bool esperando = false;
    while (!esperando && !estacao->isFinished() && relogio.elapsed() < 20000) {
        QSqlQuery e(olha);
        esperando = e.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                          "AND wait_event_type = 'Lock'"))
            && e.next() && e.value(0).toInt() > 0;
        if (!esperando)
            QThread::msleep(20);
    }
    const QList<int> soltos = esperando ? livres(olha) : QList<int>{};
    q.exec(QStringLiteral("ROLLBACK"));
    estacao->wait();
    zv::db::fecha(QStringLiteral("segura"));
    zv::db::fecha(QStringLiteral("olha"));

    ASSERT_TRUE(esperando) << "a venda não esperou pelo produto 4 " << erro.toStdString();
    EXPECT_EQ(soltos, (QList<int>{5, 6})) << "a venda travou produtos fora da ordem de código";
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    for (int cd = 1; cd <= Produtos; ++cd)
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = :cd"), {{"cd", cd}}).toDouble(), 99)
            << "produto " << cd;
}
