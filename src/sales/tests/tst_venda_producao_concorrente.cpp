// A sale and an assembly, and a sale and a production order, of the same products at the same
// time, each on a connection of its own on a thread of its own. All of them lock their products in
// code order before anything else (the sale, then the assembly, also before the document counter),
// so none waits on the other in a circle: the server never has to break a deadlock, none of them
// runs twice and the stock moves exactly once per document.
#include "GravacaoTeste.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Conexao.h"
#include "stock/producao/Industrializacao.h"
#include "stock/producao/MontagemProduto.h"

#include <QMutex>
#include <QSqlQuery>
#include <QThread>
#include <functional>

using namespace zv::vendas;

namespace {

constexpr int Rodadas = 15;

class VendaEProducao : public TesteGravacao {
protected:
    // How many deadlocks the server broke in this database (PostgreSQL; 0 on SQLite, whose write
    // transaction excludes every other writer).
    qint64 impassesDoServidor()
    {
        if (!emPostgres())
            return 0;
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()")));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT deadlocks FROM pg_stat_database WHERE datname = current_database()")));
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // Runs `Rodadas` sales of products 1 and 2 (2 + 1 units each) on one station and `Rodadas` runs
    // of `outro` on another, at the same time; answers the errors of both.
    QStringList concorre(const std::function<void(const QSqlDatabase&, int)>& outro)
    {
        const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
        QMutex mutex;
        QStringList erros;
        auto estacao = [&](const QString& nome, const std::function<void(const QSqlDatabase&, int)>& corpo) {
            return QThread::create([&, nome, corpo] {
                {
                    const QSqlDatabase c = zv::db::abre(nome, p);
                    DefineConexaoDaThread(nome);
                    try {
                        for (int n = 0; n < Rodadas; ++n)
                            corpo(c, n);
                    } catch (const std::exception& x) {
                        QMutexLocker l(&mutex);
                        erros << nome + QStringLiteral(": ") + zv::detalheDe(x);
                    }
                    // The server counts this session's deadlocks before it answers.
                    if (emPostgres())
                        QSqlQuery(c).exec(QStringLiteral("SELECT pg_stat_force_next_flush()"));
                    DefineConexaoDaThread(QString());
                }
                zv::db::fecha(nome);
            });
        };
        const TDadosSaida modelo = venda();
        std::unique_ptr<QThread> a(estacao(QStringLiteral("estacaoVenda"), [&modelo](const QSqlDatabase& c, int) {
            TPagamentoComposto pagamento(c);
            pagamento.valor = pagamento.dinheiro.valor = r(70);
            TDadosSaida d = modelo;
            d.pagamento = &pagamento;
            TGravacaoSaida::SalvaSaida(c, d);
        }));
        std::unique_ptr<QThread> b(estacao(QStringLiteral("estacaoProducao"), outro));
        a->start();
        b->start();
        a->wait();
        b->wait();
        return erros;
    }

    double estoque(int cd)
    {
        return um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = :cd"), {{"cd", cd}}).toDouble();
    }
};

// The assembly of product 3 from its items typed as 2 then 1, one of each per unit made.
TEST_F(VendaEProducao, MontagemEVendaNuncaSeTravamEmCirculo)
{
    produto(3, "KIT FRIOS", 60, 0);
    sql(QStringLiteral("UPDATE Sequencial SET nrFabRacao = 0 WHERE cdCodigo = 1"));
    const qint64 antes = impassesDoServidor();
    const int execucoesAntes = TGravacaoSaida::execucoes();
    const QStringList erros = concorre([](const QSqlDatabase& c, int) {
        zv::estoque::Montagem m;
        m.cdProduto = 3;
        m.qtdProducao = 1;
        m.data = QDate(2026, 3, 16);
        m.cdPessoa = 7;
        m.cdUsuario = 7;
        for (int cd : {2, 1}) {
            zv::estoque::ItemFormula i;
            i.cdProduto = cd;
            i.nrQtd = 1;
            i.nrCustoAquisicao = 10;
            m.itens << i;
        }
        zv::estoque::gravaMontagem(c, m);
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(impassesDoServidor() - antes, 0) << "o servidor desfez um impasse";
    EXPECT_EQ(TGravacaoSaida::execucoes() - execucoesAntes, Rodadas) << "uma venda foi refeita";
    EXPECT_DOUBLE_EQ(estoque(1), 100 - 3 * Rodadas);
    EXPECT_DOUBLE_EQ(estoque(2), 100 - 2 * Rodadas);
    EXPECT_DOUBLE_EQ(estoque(3), Rodadas);
    // Every assembly and every sale has a number of its own.
    EXPECT_EQ(um(QStringLiteral("SELECT nrFabRacao FROM Sequencial WHERE cdCodigo = 1")).toInt(), Rodadas);
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidos FROM Sequencial WHERE cdCodigo = 1")).toInt(), 122 + Rodadas);
}

// A production order finalised at once with inputs typed as 2 then 1 and product 3 made: each
// round opens an order and finalises it.
TEST_F(VendaEProducao, OrdemDeProducaoEVendaNuncaSeTravamEmCirculo)
{
    produto(3, "KIT FRIOS", 60, 0);
    const qint64 antes = impassesDoServidor();
    const int execucoesAntes = TGravacaoSaida::execucoes();
    const QStringList erros = concorre([](const QSqlDatabase& c, int) {
        zv::estoque::OrdemProducao o;
        o.dtInicio = QDate(2026, 3, 16);
        o.dtFim = QDate(2026, 3, 16);
        o.cdPessoa = 7;
        o.cdUsuario = 7;
        for (int cd : {2, 1})
            o.insumos << zv::estoque::ItemOrdem{cd, {}, {}, 1, QStringLiteral("MP"), 10, 0};
        o.acabados << zv::estoque::ItemOrdem{3, {}, {}, 1, QStringLiteral("PA"), 20, 60};
        zv::estoque::gravaOrdem(c, o);
    });
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(impassesDoServidor() - antes, 0) << "o servidor desfez um impasse";
    EXPECT_EQ(TGravacaoSaida::execucoes() - execucoesAntes, Rodadas) << "uma venda foi refeita";
    EXPECT_DOUBLE_EQ(estoque(1), 100 - 3 * Rodadas);
    EXPECT_DOUBLE_EQ(estoque(2), 100 - 2 * Rodadas);
    EXPECT_DOUBLE_EQ(estoque(3), Rodadas);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Industrializacao WHERE dtFim IS NOT NULL")).toInt(), Rodadas);
}

} // namespace
