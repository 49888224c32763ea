// Two workstations save goods receipts of the same products listed in opposite orders, each through
// a connection of its own. Every writer of stock locks its products in code order before its first
// change, so the second one waits for the first instead of both waiting on each other (which the
// engine would break by failing one of them).
#include "EntradaTeste.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Conexao.h"

#include <QMutex>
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
