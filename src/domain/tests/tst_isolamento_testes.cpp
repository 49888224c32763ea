// The test fixture itself: nothing one test does reaches the next.
#include "TesteBanco.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"

#include <functional>
#include <string>
#include <vector>

using namespace zv::db;

using FixtureSolta = zv::teste::TesteBancoAvulso;

// Whatever a test did to its database and its connections, the next test starts from the
// template's state: rows, tables it created and the sequences it advanced are gone, on either
// engine (on PostgreSQL the database is emptied in place or dropped and copied again).
TEST(TesteBancoIsolamento, NadaDeUmTesteChegaAoSeguinte)
{
    const auto proximoSequencial = [](const QSqlDatabase& db) {
        executa(db, QStringLiteral("INSERT INTO LogEventos (dsEvento) VALUES ('sequência')"));
        return escalar(db, QStringLiteral("SELECT MAX(cdSequencial) FROM LogEventos WHERE dsEvento = 'sequência'")).toLongLong();
    };
    const std::vector<std::function<void(FixtureSolta&)>> estragos = {
        // Rows committed, then left inside a failed transaction.
        [](FixtureSolta& f) {
            executa(f.db(), QStringLiteral("INSERT INTO EsquemaAtualizacao (dsPasso) VALUES ('deixado')"));
            executa(f.db(), QStringLiteral("BEGIN"));
            EXPECT_THROW(executa(f.db(), QStringLiteral("SELECT * FROM naoexiste")), ErroBanco);
        },
        // A table of its own and a template row changed.
        [](FixtureSolta& f) {
            executa(f.db(), QStringLiteral("CREATE TABLE sobra_do_teste (n INTEGER)"));
            executa(f.db(), QStringLiteral("UPDATE Estado SET nmEstado = 'MUDADO' WHERE dsUf = 'SP'"));
        },
        // A second workstation left holding a row lock inside an open transaction.
        [](FixtureSolta& f) {
            abre(QStringLiteral("outra"), ParametrosConexao::deTexto(f.stringConexao()));
            const QSqlDatabase outra = QSqlDatabase::database(QStringLiteral("outra"), false);
            executa(outra, QStringLiteral("BEGIN"));
            executa(outra, QStringLiteral("DELETE FROM Estado WHERE dsUf = 'RJ'"));
        },
        // A row written inside a transaction left open, without a failure.
        [](FixtureSolta& f) {
            executa(f.db(), QStringLiteral("BEGIN"));
            executa(f.db(), QStringLiteral("INSERT INTO EsquemaAtualizacao (dsPasso) VALUES ('deixado')"));
        },
        // The session changed: a setting of its own and a lock held past the transaction (the
        // PostgreSQL session the next test may be given).
        [](FixtureSolta& f) {
            if (!f.emPostgres())
                return;
            executa(f.db(), QStringLiteral("SET lock_timeout = '1234ms'"));
            executa(f.db(), QStringLiteral("SELECT pg_advisory_lock(4242)"));
        },
        // The main connection reopened on another database (as the start-up tests do).
        [](FixtureSolta&) {
            ParametrosConexao sqlite;
            sqlite.banco = QStringLiteral(":memory:");
            abre(QStringLiteral("Conexao"), sqlite);
        },
    };
    qlonglong primeiro = 0;
    for (int volta = 0; volta < 2; ++volta) {
        for (size_t i = 0; i < estragos.size(); ++i) {
            const std::string caso = "volta " + std::to_string(volta) + ", caso " + std::to_string(i);
            FixtureSolta f;
            f.sobe();
            EXPECT_EQ(escalar(f.db(), QStringLiteral("SELECT COUNT(*) FROM EsquemaAtualizacao WHERE dsPasso = 'deixado'")).toInt(), 0) << caso;
            EXPECT_THROW(escalar(f.db(), QStringLiteral("SELECT COUNT(*) FROM sobra_do_teste")), ErroBanco) << caso;
            EXPECT_EQ(escalar(f.db(), QStringLiteral("SELECT nmEstado FROM Estado WHERE dsUf = 'SP'")).toString(), QStringLiteral("SÃO PAULO")) << caso;
            EXPECT_EQ(escalar(f.db(), QStringLiteral("SELECT COUNT(*) FROM Estado WHERE dsUf = 'RJ'")).toInt(), 1) << caso;
            if (f.emPostgres()) {
                EXPECT_EQ(escalar(f.db(), QStringLiteral("SELECT current_setting('lock_timeout')")).toString(), QStringLiteral("0")) << caso;
                EXPECT_EQ(escalar(f.db(), QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND objid = 4242 AND objsubid = 1")).toInt(), 0) << caso;
            }
            const qlonglong n = proximoSequencial(f.db());
            if (volta == 0 && i == 0)
                primeiro = n;
            EXPECT_EQ(n, primeiro) << caso;
            estragos[i](f);
            f.desce();
            if (QSqlDatabase::contains(QStringLiteral("outra"))) {
                fecha(QStringLiteral("outra"));
            }
        }
    }
}
