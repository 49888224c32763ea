/*
 * Checks how document numbers, record keys and the accountant's row are handed out and stored, on
 * a real test database. A number belongs to the transaction that takes it: it stays taken on
 * commit and goes back on rollback, and asking for one with no transaction open is an error. One
 * test runs several connections in parallel threads and lets unique indexes and an execution count
 * show any collision. The others work on the fixture's connection, leaving a Transacao scope
 * without confirma() to undo its work and then reading the tables back.
 */
#include "frame/data/Contadores.h"
#include "TesteBanco.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

using namespace zv::db;
using zv::contadores::proximoSequencial;

class Contadores : public zv::teste::TesteBanco {
protected:
    QVariant um(const QString& sql, Parametros p = {}) { return escalar(db(), sql, p); }
};

TEST_F(Contadores, ProximoSequencialSoDentroDeTransacao)
{
    // No transaction is open yet, so there is nothing that could give the number back and the call
    // has to throw.
    EXPECT_THROW(proximoSequencial(db(), QStringLiteral("nrPedidos")), zv::Erro);
    {
        Transacao t(db());
        // The second call sees the first one's update although neither is committed: 1, then 2.
        EXPECT_EQ(proximoSequencial(db(), QStringLiteral("nrPedidos")), 1);
        EXPECT_EQ(proximoSequencial(db(), QStringLiteral("nrPedidos")), 2);
        t.confirma();
    }
    {
        Transacao t(db());
        EXPECT_EQ(proximoSequencial(db(), QStringLiteral("nrPedidos")), 3);
        // not committed: the number goes back
    }
    Transacao t(db());
    // Gets 3 again, the number the undone block had taken.
    EXPECT_EQ(proximoSequencial(db(), QStringLiteral("nrPedidos")), 3);
    // A transaction is open here, so this error can only come from the name itself and not from
    // the rule checked at the top.
    EXPECT_THROW(proximoSequencial(db(), QStringLiteral("nrPedidos; DROP TABLE x")), zv::Erro);
}

// Several workstations save at once, each through a connection of its own: every save takes its
// key (largest plus one) and its document number at the first try; none is lost or repeated.
TEST_F(Contadores, GravacoesSimultaneasTomamChaveENumeroSemColisao)
{
    // The primary key and the unique index make the INSERT fail on a repeated key or number, so a
    // duplicate can't slip into the table.
    executa(db(), QStringLiteral("CREATE TABLE tSimul (cd INTEGER NOT NULL PRIMARY KEY, nr INTEGER NOT NULL, estacao INTEGER)"));
    executa(db(), QStringLiteral("CREATE UNIQUE INDEX ux_tSimul_nr ON tSimul (nr)"));
    constexpr int Estacoes = 4;
    constexpr int Gravacoes = 40;
    std::atomic<int> execucoes{0};
    const ParametrosConexao p = ParametrosConexao::deTexto(stringConexao());
    std::vector<std::unique_ptr<QThread>> estacoes;
    for (int e = 0; e < Estacoes; ++e) {
        // `e` is copied because the loop variable moves on while the thread runs. The other
        // captures are references to locals that outlive the threads, since the test waits for all
        // of them below.
        estacoes.emplace_back(QThread::create([&, e] {
            const QString nome = QStringLiteral("estacao%1").arg(e);
            try {
                // Opened inside the thread, under a name of its own, because a Qt SQL connection
                // may only be used by the thread that made it. `c` lives in the try block, so it
                // is gone before fecha(nome).
                const QSqlDatabase c = abre(nome, p);
                for (int i = 0; i < Gravacoes; ++i)
                    comRetentativa(c, [&] {
                        // Counts each run of the body, so a retry after a collision pushes the
                        // total above 4 * 40 = 160.
                        ++execucoes;
                        const qint64 cd = proximaChave(c, QStringLiteral("tSimul"), QStringLiteral("cd"));
                        const qint64 nr = proximoSequencial(c, QStringLiteral("nrPedidos"));
                        executa(c, QStringLiteral("INSERT INTO tSimul (cd, nr, estacao) VALUES (:cd, :nr, :e)"),
                                {{"cd", cd}, {"nr", nr}, {"e", e}});
                    });
            } catch (const std::exception& x) {
                // An exception must not leave the thread function, so it is recorded as a test
                // failure here.
                ADD_FAILURE() << zv::detalheDe(x).toStdString();
            }
            fecha(nome);
        }));
        estacoes.back()->start();
    }
    for (auto& t : estacoes)
        t->wait();
    EXPECT_EQ(execucoes.load(), Estacoes * Gravacoes) << "gravações repetidas por colisão";
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tSimul")).toInt(), Estacoes * Gravacoes);
    // With 160 distinct keys, a largest key of 160 leaves no room for gaps when numbering starts
    // at 1; the same holds for `nr` below.
    EXPECT_EQ(um(QStringLiteral("SELECT MAX(cd) FROM tSimul")).toInt(), Estacoes * Gravacoes);
    EXPECT_EQ(um(QStringLiteral("SELECT MAX(nr) FROM tSimul")).toInt(), Estacoes * Gravacoes);
}

// The counters and the accountant written through the store join the caller's transaction: what
// it undoes is undone with it, what it commits reads back equal; the accountant's row is inserted
// once and then updated.
TEST_F(Contadores, GravacoesJuntamSeATransacaoDoChamador)
{
    executa(db(), QStringLiteral("INSERT INTO SequencialNFC (nrSerie, nrNFC) VALUES ('01', 10)"));
    // Each target gets a different number, so a value written to the wrong column shows: for n =
    // 41 they are 41, 42 and 43, with 44 sent to the series that doesn't exist.
    const auto grava = [&](qlonglong n, const QString& contador) {
        zv::contadores::defineUltimos(db(), {{QStringLiteral("nrNota"), n}, {QStringLiteral("nrNotaD1"), n + 1}});
        zv::contadores::defineUltimoNFC(db(), QStringLiteral("01"), n + 2);
        zv::contadores::defineUltimoNFC(db(), QStringLiteral("09"), n + 3); // no such series: nothing
        zv::contadores::gravaContabilista(db(), {{QStringLiteral("NMPESSOA"), contador}});
    };
    {
        Transacao t(db());
        grava(99, QStringLiteral("Desfeito"));
    }
    // Still the 10 inserted above: the 101 written inside the undone transaction is gone.
    EXPECT_EQ(um(QStringLiteral("SELECT nrNFC FROM SequencialNFC WHERE nrSerie = '01'")).toInt(), 10);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Contabilista")).toInt(), 0);
    for (const auto& [n, nome] : {std::pair{41LL, QStringLiteral("Ana")}, std::pair{57LL, QStringLiteral("Bia")}}) {
        Transacao t(db());
        grava(n, nome);
        t.confirma();
        EXPECT_EQ(um(QStringLiteral("SELECT nrNota FROM Sequencial WHERE cdCodigo = 1")).toLongLong(), n);
        EXPECT_EQ(um(QStringLiteral("SELECT nrNotaD1 FROM Sequencial WHERE cdCodigo = 1")).toLongLong(), n + 1);
        EXPECT_EQ(um(QStringLiteral("SELECT nrNFC FROM SequencialNFC WHERE nrSerie = '01'")).toLongLong(), n + 2);
        // Still one row, so the write to series "09" did not create it.
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM SequencialNFC")).toInt(), 1);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Contabilista")).toInt(), 1);
        EXPECT_EQ(um(QStringLiteral("SELECT NMPESSOA FROM Contabilista")).toString(), nome);
    }
    // A column name is the program's own, never text from outside.
    EXPECT_THROW(zv::contadores::defineUltimos(db(), {{QStringLiteral("nrNota = 0; --"), 1}}), zv::Erro);
}
