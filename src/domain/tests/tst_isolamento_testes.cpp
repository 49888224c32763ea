// The test fixture itself: nothing one test does reaches the next.
#include "TesteBanco.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/EstadoConexao.h"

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
        // A template row changed with the foreign keys off (on PostgreSQL in replica mode, where
        // the triggers that note written tables keep quiet), then the table hidden from the session.
        [](FixtureSolta& f) {
            f.semChavesEstrangeiras(QStringLiteral("Estado"), {QStringLiteral("UPDATE Estado SET nmEstado = 'MUDADO' WHERE dsUf = 'SP'")});
            f.escondeTabela(QStringLiteral("Estado"));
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

// Schema changes do not reach the next test either. On PostgreSQL the objects a test made (a
// refusing trigger and its function, a table with its index and a view over it) are dropped and
// the database serves the next test; a change to the template's own objects, even one put back by
// hand, gets the database replaced.
TEST(TesteBancoIsolamento, MudancasDeEsquemaDesfeitasOuBancoTrocado)
{
    struct Caso {
        const char* nome;
        std::function<void(FixtureSolta&)> muda;
        bool mesmoBanco; // PostgreSQL: the next test gets the same database
    };
    const std::vector<Caso> casos = {
        {"recusa", [](FixtureSolta& f) { f.recusa(QStringLiteral("EsquemaAtualizacao"), QStringLiteral("INSERT")); }, true},
        {"recusa de duas operações, uma desfeita pelo teste",
         [](FixtureSolta& f) {
             f.recusa(QStringLiteral("EsquemaAtualizacao"), QStringLiteral("INSERT"));
             f.recusa(QStringLiteral("Estado"), QStringLiteral("UPDATE"));
             executa(f.db(), QStringLiteral("DROP TRIGGER tr_recusa_Estado_UPDATE") + (f.emPostgres() ? QStringLiteral(" ON Estado") : QString()));
         },
         true},
        {"tabela, índice e visão próprios",
         [](FixtureSolta& f) {
             executa(f.db(), QStringLiteral("CREATE TABLE sobra_do_teste (n INTEGER NOT NULL PRIMARY KEY, cdEstado VARCHAR(2))"));
             executa(f.db(), QStringLiteral("CREATE INDEX ix_sobra_do_teste ON sobra_do_teste (cdEstado)"));
             executa(f.db(), QStringLiteral("CREATE VIEW v_sobra_do_teste AS SELECT n FROM sobra_do_teste"));
             executa(f.db(), QStringLiteral("CREATE INDEX ix_estado_sobra ON Estado (nmEstado, dsUf)"));
         },
         true},
        {"coluna nova numa tabela do modelo",
         [](FixtureSolta& f) { executa(f.db(), QStringLiteral("ALTER TABLE Estado ADD COLUMN sobra INTEGER")); }, false},
        {"tabela do modelo renomeada e de volta",
         [](FixtureSolta& f) {
             executa(f.db(), QStringLiteral("ALTER TABLE Estado RENAME TO EstadoFora"));
             executa(f.db(), QStringLiteral("ALTER TABLE EstadoFora RENAME TO Estado"));
         },
         false},
    };
    const auto confere = [](FixtureSolta& f, const std::string& caso) {
        const QString objetos = f.emPostgres()
            ? QStringLiteral("SELECT (SELECT COUNT(*) FROM pg_trigger WHERE tgname LIKE 'tr\\_recusa%') "
                             "+ (SELECT COUNT(*) FROM pg_proc WHERE proname = 'zv_recusa') "
                             "+ (SELECT COUNT(*) FROM pg_class WHERE relname LIKE '%sobra%') "
                             "+ (SELECT COUNT(*) FROM pg_attribute WHERE attname = 'sobra' AND NOT attisdropped)")
            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'tr_recusa%' OR name LIKE '%sobra%' OR sql LIKE '%sobra%'");
        EXPECT_EQ(escalar(f.db(), objetos).toInt(), 0) << caso;
        // The writes the refusing triggers stopped are accepted again.
        EXPECT_NO_THROW(executa(f.db(), QStringLiteral("INSERT INTO EsquemaAtualizacao (dsPasso) VALUES ('aceito')"))) << caso;
        EXPECT_NO_THROW(executa(f.db(), QStringLiteral("UPDATE Estado SET nmEstado = 'MUDADO' WHERE dsUf = 'SP'"))) << caso;
    };
    for (const Caso& c : casos) {
        QString banco;
        {
            FixtureSolta f;
            f.sobe();
            banco = f.stringConexao();
            c.muda(f);
            f.desce();
        }
        FixtureSolta f;
        f.sobe();
        if (f.emPostgres()) {
            EXPECT_EQ(f.stringConexao() == banco, c.mesmoBanco) << c.nome;
        }
        confere(f, c.nome);
        f.desce();
    }
}

// The main connection switches how its session plans its kept statements as its reads and writes
// need; that is no change the next test must be spared: the same session serves it (on
// PostgreSQL, one server process for the whole program), planning as the connection last set it.
TEST(TesteBancoIsolamento, ModoDePlanejamentoNaoTrocaAConexao)
{
    qlonglong processo = 0;
    for (const bool porValores : {true, false, true}) {
        FixtureSolta f;
        f.sobe();
        if (!f.emPostgres()) {
            f.desce();
            GTEST_SKIP() << "o SQLite não planeja por sessão";
        }
        const qlonglong agora = escalar(f.db(), QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        if (processo != 0)
            EXPECT_EQ(agora, processo) << (porValores ? "por valores" : "do servidor");
        processo = agora;
        estado::planejaPorValores(f.db(), porValores);
        EXPECT_EQ(escalar(f.db(), QStringLiteral("SELECT current_setting('plan_cache_mode')")).toString(),
                  porValores ? QStringLiteral("force_custom_plan") : QStringLiteral("auto"));
        f.desce();
    }
}
