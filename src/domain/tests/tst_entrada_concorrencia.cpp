// Two workstations save goods receipts of the same products listed in opposite orders, each through
// a connection of its own. Every writer of stock locks its products in code order before its first
// change, so the second one waits for the first instead of both waiting on each other (which the
// engine would break by failing one of them).
#include "EntradaTeste.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Conexao.h"

#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using zv::teste::EntradaTeste;

namespace {

using EntradaConcorrente = EntradaTeste;

} // namespace

TEST_F(EntradaConcorrente, ProdutosEmOrdemInversaNaoSeEsperamEmCirculo)
{
    const bool servidor = emPostgres();
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    std::atomic<int> tentativas{0}, noMeio{0};
    QStringList erros;
    QMutex mutex;
    // Saves item 0, waits until the other station is half-way too (or is waiting for a lock), then
    // saves item 1: the item-by-item protocol, whose stock updates follow the list order.
    auto estacao = [&](const QString& nome, const TEntrada n) {
        return QThread::create([&, nome, n] {
            try {
                const QSqlDatabase c = zv::db::abre(nome, p);
                DefineConexaoDaThread(nome);
                bool primeira = true;
                zv::db::comRetentativa(c, [&] {
                    ++tentativas;
                    TNEGEntrada::salvarLancamentoEntrada(n);
                    for (int i = 0; i < 2; ++i) {
                        TNEGEntrada::salvarIteLcto(n, i);
                        TNEGEntrada::alterarCadastro(n, i);
                        TNEGEntrada::inserirEstoque(n, i);
                        if (i == 0 && primeira) {
                            primeira = false;
                            ++noMeio;
                            for (int espera = 0; noMeio < 2 && espera < (servidor ? 1000 : 40); ++espera) {
                                if (servidor && zv::db::escalar(c, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity "
                                                                                  "WHERE wait_event_type = 'Lock' AND datname = current_database()")).toInt() > 0)
                                    break;
                                QThread::msleep(5);
                            }
                        }
                    }
                });
            } catch (const std::exception& x) {
                QMutexLocker l(&mutex);
                erros << zv::detalheDe(x);
            }
            DefineConexaoDaThread(QString());
            zv::db::fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(QStringLiteral("estacaoA"), nota(QStringLiteral("100"), {item(1, 10, "6,00"), item(2, 3, "7,00", "FEIJAO")})));
    std::unique_ptr<QThread> b(estacao(QStringLiteral("estacaoB"), nota(QStringLiteral("200"), {item(2, 5, "7,00", "FEIJAO"), item(1, 2, "6,00")})));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tentativas.load(), 2) << "uma gravação foi desfeita pelo banco para desfazer um impasse";
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 22);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), 18);
    EXPECT_EQ(conta("IteLcto", QStringLiteral("100")) + conta("IteLcto", QStringLiteral("200")), 4);
}

// A clerk saves purchase order 7 (a note added, its items rewritten) while a goods receipt of it is
// being saved on another workstation: the order's transaction is still open when the receipt
// reaches the order. The receipt waits for the order and records its arrivals on the order's new
// items; none is lost.
TEST_F(EntradaConcorrente, EntradaGravadaEnquantoOPedidoEAlteradoNaoPerdeAChegada)
{
    const bool servidor = emPostgres();
    insere("PedidoCompra", {{"nrLancto", 7}, {"dsFlag", "N"}, {"cdPessoa_1", 10}, {"ds_Frete", "CIF"}, {"nrDesconto", 0.0}});
    insere("ItePedComp", {{"nrLancto", 7}, {"cdIteLcto", 1}, {"cdProduto", 1}, {"nrQtd", 15.0}, {"nrQtdChegada", 0.0}});
    insere("ItePedComp", {{"nrLancto", 7}, {"cdIteLcto", 2}, {"cdProduto", 2}, {"nrQtd", 4.0}, {"nrQtdChegada", 0.0}});
    std::optional<TPedidoCompra> pedido = TDAOPedidoCompra::carrega(db(), 7);
    ASSERT_TRUE(pedido);
    pedido->dsObs = QStringLiteral("ENTREGAR PELA MANHA");

    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    QSemaphore gravouPedido;
    QString erroPedido;
    std::unique_ptr<QThread> balcao(QThread::create([&] {
        {
            const QSqlDatabase c = zv::db::abre(QStringLiteral("pedido"), p);
            try {
                zv::db::Transacao t(c);
                TDAOPedidoCompra::salva(c, *pedido);
                gravouPedido.release();
                // The order's transaction stays open until the receipt is seen waiting for it.
                for (int espera = 0; espera < (servidor ? 400 : 40); ++espera) {
                    if (servidor && zv::db::escalar(c, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                                                      "wait_event_type = 'Lock' AND datname = current_database()"))
                                            .toInt()
                            > 0)
                        break;
                    QThread::msleep(5);
                }
                t.confirma();
            } catch (const std::exception& x) {
                erroPedido = zv::detalheDe(x);
                gravouPedido.release();
            }
        }
        zv::db::fecha(QStringLiteral("pedido"));
    }));
    balcao->start();
    gravouPedido.acquire();
    TEntrada n = nota(QStringLiteral("100"), {item(1, 10, "6,00"), item(2, 4, "5,00", "FEIJAO")});
    n.setnrPedidoCompra(QStringLiteral("7"));
    salva(n);
    balcao->wait();

    EXPECT_TRUE(erroPedido.isEmpty()) << erroPedido.toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT dsObs FROM PedidoCompra WHERE nrLancto = 7")).toString(), QStringLiteral("ENTREGAR PELA MANHA"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = 7 AND cdProduto = 1")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = 7 AND cdProduto = 2")).toDouble(), 4);
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 7")).toString(), QStringLiteral("N"));
}
