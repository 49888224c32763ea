#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "domain/RegistroDominio.h"
#include "domain/loja/Inventario.h"
#include "frame/shell/Principal.h"
#include "TesteBanco.h"
#include "TesteDominio.h"
#include "TesteModulo.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <cmath>
#include <sqlite3.h>

using namespace zv::teste;

namespace {

// SQLite's busy handler of the second workstation: tells the test, once, that it is waiting for
// the lock, then keeps waiting as the connection's own 30-second time-out would.
int avisaEspera(void* dados, int vezes)
{
    if (vezes == 0)
        static_cast<QSemaphore*>(dados)->release();
    QThread::msleep(2);
    return vezes < 15000 ? 1 : 0;
}

} // namespace

class Inventario : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        zv::dominio::registraGanchos(); // the snapshots the main window takes at start-up
        m_principal = new TFormPrincipal;
        exec("INSERT INTO Aliquotas (dsCodTributacao, dsFlag) VALUES ('01', 'C'), ('02', 'S'), ('03', NULL)");
    }
    void TearDown() override
    {
        delete m_principal;
        TesteModulo::TearDown();
    }
    void exec(const QString& sql, zv::db::Parametros p = {}) { zv::db::executa(db(), sql, p); }
    QVariant um(const QString& sql, zv::db::Parametros p = {}) { return zv::db::escalar(db(), sql, p); }
    void produto(int cd, const char* tributacao, double qtd, double custoAquisicao = 1.5)
    {
        exec(QStringLiteral("INSERT INTO Produto (cdProduto, dsCodTributacao, nrQtdreal, nrQtdContab, vlCompra, vlPreco, "
                            "vlCustoMedio, nrIpi, nrFrete, nrCustofinal_v, nrCustofinal_a, nrMargem, nrIcms, nrReducao, "
                            "nrCustoAquisicao, MVAST, dsICMSCombatePobreza) VALUES (:cd, :trib, :qtd, 2, 3.25, 9.9, 2.0004, "
                            "1, 0.5, NULL, 4.4444, 30, 18, 0, :aq, 40.12345, 1)"),
             {{"cd", cd}, {"trib", QString::fromLatin1(tributacao)}, {"qtd", qtd}, {"aq", custoAquisicao}});
    }
    TFormPrincipal* m_principal = nullptr;
};

TEST_F(Inventario, ChavesDoMes)
{
    EXPECT_EQ(ChaveInventario(QDate(2024, 1, 15)), 122023);
    EXPECT_EQ(ChaveInventario(QDate(2023, 5, 2)), 42023);
    EXPECT_EQ(ChaveInventario(QDate(2023, 12, 31)), 112023);
    EXPECT_EQ(ChaveConsignacao(QDate(2024, 1, 15)), QStringLiteral("12024"));
    EXPECT_EQ(ChaveConsignacao(QDate(2023, 5, 2)), QStringLiteral("52023"));
    EXPECT_EQ(ChaveConsignacao(QDate(2023, 12, 1)), QStringLiteral("122023"));
}

TEST_F(Inventario, CopiaOsProdutosUmaVezPorMes)
{
    produto(1, "01", 10.12345);
    produto(2, "02", 5);              // ISS rate: not taken
    produto(3, "01", 7, 123456789.0); // a cost that does not fit: quantities and prices only
    produto(4, "99", 1);              // no rate row
    produto(5, "03", 1);              // rate without a flag: not taken
    produto(0, "01", 1);              // codes start at 1

    // The run date of the fixed clock is 16/03/2026: the snapshot is February's.
    m_principal->GeraInventario();
    m_principal->GeraInventario();
    EXPECT_TRUE(mensagens().registros().empty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Inventario")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM Inventario WHERE ANO = 22026")).toString(), QStringLiteral("N"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Ite_Inventario")).toInt(), 2);

    zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM Ite_Inventario WHERE ano = :a ORDER BY cdproduto"));
    q.executa({{"a", 22026}});
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(QStringLiteral("cdproduto")).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("nrqtdreal")).toDouble(), 10.123);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("vlcustomedio")).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("vlcompra")).toDouble(), 3.25);
    EXPECT_EQ(q.valor(QStringLiteral("dsalteracao")).toString(), QStringLiteral("N"));
    EXPECT_EQ(q.valor(QStringLiteral("dtdata")).toDateTime(), momentoPadrao());
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("nrcustofinal_v")).toDouble(), 0.0); // none taken as 0
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("nrcustofinal_a")).toDouble(), 4.444);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("MVAST")).toDouble(), 40.123);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("NRCUSTOFIXO")).toDouble(), 0.0);
    EXPECT_EQ(q.valor(QStringLiteral("DSICMSCOMBATEPOBREZA")).toInt(), 1);
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(QStringLiteral("cdproduto")).toInt(), 3);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("nrqtdreal")).toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("vlpreco")).toDouble(), 9.9);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("nrcustofinal_a")).toDouble(), 0.0);
    EXPECT_TRUE(q.valor(QStringLiteral("NRMARGEM")).isNull());
    EXPECT_TRUE(q.valor(QStringLiteral("NRCUSTOAQUISICAO")).isNull());
    EXPECT_TRUE(q.valor(QStringLiteral("DSICMSCOMBATEPOBREZA")).isNull());
}

TEST_F(Inventario, FalhaNaoDeixaOMesMarcado)
{
    // A quantity that does not fit stops the snapshot; nothing of it stays, so the next start retries.
    produto(1, "01", 1);
    produto(2, "01", 123456789.0);
    m_principal->GeraInventario();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não foi possível completar esta rotina!")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Inventario")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Ite_Inventario")).toInt(), 0);
    QFile log(CaminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("TFormPrincipal.GeraInventario")));

    exec("UPDATE Produto SET nrQtdreal = 3 WHERE cdProduto = 2");
    mensagens().limpa();
    m_principal->GeraInventario();
    EXPECT_TRUE(mensagens().registros().empty());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Ite_Inventario WHERE ano = 22026")).toInt(), 2);
}

TEST_F(Inventario, LinhaCorrigidaAMaoFica)
{
    produto(1, "01", 10);
    exec("INSERT INTO Ite_Inventario (cdproduto, ano, nrqtdreal, dsalteracao) VALUES (1, 22026, 99, 'A')");
    EXPECT_TRUE(GeraInventario(db(), 22026));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtdreal FROM Ite_Inventario WHERE ano = 22026 AND cdproduto = 1")).toDouble(), 99.0);
}

// Two workstations starting at once in a new month: the second finds the first one's snapshot.
// The first commits only once the second is seen waiting for its lock (PostgreSQL: a lock not yet
// granted to the second session; SQLite: the second connection's busy handler called), so the
// race is run every time, never replaced by one workstation after the other.
TEST_F(Inventario, DuasEstacoesAoMesmoTempo)
{
    produto(1, "01", 10);
    bool tirou = true;
    QString erro;
    QSemaphore pronta;       // the second workstation is connected (its session id is known)
    QSemaphore esperando;    // SQLite: the second workstation waits for the write lock
    std::atomic<int> sessao{0};
    {
        zv::db::Transacao primeira(db());
        exec("INSERT INTO Inventario (dsFlag, ANO) VALUES ('N', 22026)");
        SP_INVENTARIO(db(), 22026, QStringLiteral("N"));
        const bool postgres = emPostgres();
        QThread* outra = QThread::create([&] {
            try {
                const QSqlDatabase c = zv::db::abre(QStringLiteral("estacao2"), zv::db::ParametrosConexao::deTexto(stringConexao()));
                if (postgres) {
                    sessao = zv::db::escalar(c, QStringLiteral("SELECT pg_backend_pid()")).toInt();
                } else {
                    const QVariant v = c.driver()->handle();
                    sqlite3_busy_handler(*static_cast<sqlite3* const*>(v.data()), &avisaEspera, &esperando);
                }
                pronta.release();
                tirou = GeraInventario(c, 22026);
            } catch (const std::exception& e) {
                erro = zv::mensagemDe(e);
                pronta.release();
            }
            zv::db::fecha(QStringLiteral("estacao2"));
        });
        outra->start();
        EXPECT_TRUE(pronta.tryAcquire(1, 10000)) << "the second workstation did not connect";
        bool esperou = false;
        if (postgres) {
            QElapsedTimer relogio;
            relogio.start();
            while (!esperou && sessao != 0 && relogio.elapsed() < 10000) {
                esperou = um(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = :p AND NOT granted"), {{"p", int(sessao)}}).toInt() > 0;
                if (!esperou)
                    QThread::msleep(5);
            }
        } else {
            esperou = esperando.tryAcquire(1, 10000);
        }
        EXPECT_TRUE(esperou) << "the second workstation never waited for the first one's lock";
        primeira.confirma();
        outra->wait();
        delete outra;
    }
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_FALSE(tirou);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Inventario")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Ite_Inventario")).toInt(), 1);
}

TEST_F(Inventario, HistoricoDeConsignacao)
{
    // Without consignments nothing is written; a later start of the same month writes it once.
    m_principal->GeraHistoricoConsignacao();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM HistoricoConsignacao")).toInt(), 0);

    exec("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (1, 'ANA'), (2, 'BIA')");
    exec("INSERT INTO Consignacao (cdConsignacao, cdCliente) VALUES (1, 1), (2, 1), (3, 2), (4, 9)");
    exec("INSERT INTO ITEConsignacao (cdConsignacao, cdProduto, nrqtd, nrqtdBaixa) VALUES "
         "(1, 10, 5, 2), (2, 10, 4, 1), (2, 10, 3, 3), (1, 11, 2, 2), (3, 10, 1, 0), (4, 10, 8, 0)");
    // The key comes from the workstation's date, here already April while the server is in March.
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 4, 1), QTime(0, 10)));
    m_principal->GeraHistoricoConsignacao();
    m_principal->GeraHistoricoConsignacao();
    EXPECT_TRUE(mensagens().registros().empty());

    zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM HistoricoConsignacao ORDER BY cdCliente, cdProduto"));
    q.executa();
    struct Linha { int cliente; int produto; double saldo, qtd, baixa; };
    const Linha esperado[] = {{1, 10, 6, 9, 3}, {2, 10, 1, 1, 0}};
    for (const auto& e : esperado) {
        ASSERT_TRUE(q.proxima());
        EXPECT_EQ(q.valor(QStringLiteral("Ano")).toString(), QStringLiteral("42026"));
        EXPECT_EQ(q.valor(QStringLiteral("cdCliente")).toInt(), e.cliente);
        EXPECT_EQ(q.valor(QStringLiteral("cdProduto")).toInt(), e.produto);
        EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("Saldo")).toDouble(), e.saldo);
        EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("nrQtd")).toDouble(), e.qtd);
        EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("nrQtdBaixa")).toDouble(), e.baixa);
    }
    EXPECT_FALSE(q.proxima());

    // A failure is reported and leaves nothing behind.
    escondeTabela(QStringLiteral("HistoricoConsignacao"));
    m_principal->GeraHistoricoConsignacao();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Erro ao salvar o histórico de consignação no mês.")});
}

// The inventory screen's save: a product of the month is updated without a log row; a product new
// to the month is inserted and logged; a product given twice keeps the later values; a number that
// is not a number refuses the whole save before anything is written.
TEST_F(Inventario, GravaItensDigitados)
{
    exec("INSERT INTO Inventario (ANO, dsFlag) VALUES (22026, 'N')");
    exec("INSERT INTO Ite_Inventario (ano, cdproduto, nrqtdcontab, vlcompra, dsalteracao) VALUES (22026, 1, 5, 1, 'N')");
    const int inseridos = GravaItensInventario(db(), 22026, {{1, 2.5, 4, 3, 7, QStringLiteral("S")}, {9, 1, 2, 1, 3, QStringLiteral("S")},
                                                             {9, 1, 2, 1, 4, QStringLiteral("S")}},
                                               7);
    EXPECT_EQ(inseridos, 1);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtdcontab FROM Ite_Inventario WHERE ano = 22026 AND cdproduto = 1")).toDouble(), 7);
    EXPECT_EQ(um(QStringLiteral("SELECT dsalteracao FROM Ite_Inventario WHERE ano = 22026 AND cdproduto = 1")).toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtdcontab FROM Ite_Inventario WHERE ano = 22026 AND cdproduto = 9")).toDouble(), 4);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT dsEvento FROM LogEventos")).toString(), QStringLiteral("Inserção do produto 9 no inventário de 022026"));

    // Hostile values refuse the whole save naming the field, the good row before them included.
    const std::pair<TItemInventarioManual, const char*> recusas[] = {
        {{2, std::nan(""), 0, 0, 1}, "O valor de \"Preço de compra do produto 2\" não é um número válido."},
        {{2, -10, 0, 0, 1}, "O valor de \"Preço de compra do produto 2\" não pode ser negativo (-10)."},
        {{2, 0, -1, 0, 1}, "O valor de \"Preço de venda do produto 2\" não pode ser negativo (-1)."},
        {{2, 0, 0, -3, 1}, "O valor de \"Custo médio do produto 2\" não pode ser negativo (-3)."},
        {{2, 0, 0, 0, 1e300}, "O valor de \"Quantidade do produto 2\" (1e+300) ultrapassa o limite de 922.337.203.685.477,00."},
    };
    for (const auto& [hostil, mensagem] : recusas) {
        EXPECT_EQ(zv::teste::erroDe([&] { GravaItensInventario(db(), 22026, {{1, 0, 0, 0, 1}, hostil}, 7); }),
                  QString::fromUtf8(mensagem));
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtdcontab FROM Ite_Inventario WHERE ano = 22026 AND cdproduto = 1")).toDouble(), 7);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Ite_Inventario WHERE ano = 22026")).toInt(), 2);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 1);
    }
}
