// Statements kept prepared per connection: the same text run again gives the same results as a
// statement prepared anew, whatever happened in between.
#include "TesteBanco.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QMutex>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>

using namespace zv::db;

namespace {

const QString ConsultaDasLinhas = QStringLiteral("SELECT v FROM tPrep WHERE cd >= :cd ORDER BY cd");

} // namespace

class ComandosPreparados : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        executa(db(), QStringLiteral("CREATE TABLE tPrep (cd INTEGER PRIMARY KEY, v VARCHAR(10))"));
        for (int cd = 1; cd <= 3; ++cd)
            executa(db(), QStringLiteral("INSERT INTO tPrep (cd, v) VALUES (:cd, :v)"),
                    {{"cd", cd}, {"v", QStringLiteral("v%1").arg(cd)}});
    }

    QStringList linhas(const QSqlDatabase& c, int desde)
    {
        Consulta q(c, ConsultaDasLinhas);
        q.executa({{"cd", desde}});
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString();
        return r;
    }

    // How the server planned the runs of the kept statement whose text holds `trecho`:
    // "<n> genéricos, <m> sob medida", or "nenhum" when no such statement is kept.
    std::string planos(const QString& trecho)
    {
        Consulta q(db(), QStringLiteral("SELECT generic_plans, custom_plans FROM pg_prepared_statements WHERE statement LIKE :texto"));
        q.executa({{"texto", QStringLiteral("%") + trecho + QLatin1Char('%')}});
        return (q.proxima() ? QStringLiteral("%1 genéricos, %2 sob medida").arg(q.valor(0).toLongLong()).arg(q.valor(1).toLongLong())
                            : QStringLiteral("nenhum"))
            .toStdString();
    }

    // Statements prepared on the server for this session (0 on SQLite, which has no such list).
    int preparadosNoServidor()
    {
        return emPostgres() ? escalar(db(), QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).toInt() : 0;
    }
};

// The text is read again inside the loop over its own rows: the inner use must not take the
// statement the outer one is still reading.
TEST_F(ComandosPreparados, MesmoTextoDentroDoProprioLacoLeSuasProprias)
{
    ASSERT_EQ(linhas(db(), 1).size(), 3); // kept for the next use
    Consulta fora(db(), ConsultaDasLinhas);
    fora.executa({{"cd", 1}});
    QStringList lidas;
    QList<int> dentro;
    while (fora.proxima()) {
        lidas << fora.valor(0).toString();
        dentro << int(linhas(db(), 3).size());
    }
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3")}));
    EXPECT_EQ(dentro, (QList<int>{1, 1, 1}));
}

// A value bound in one use is not there in the next one that leaves it out: it reads as null, as
// on a statement prepared anew.
TEST_F(ComandosPreparados, ValorDeUmUsoNaoPassaAoSeguinte)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM tPrep WHERE cd = :cd OR v = :v");
    EXPECT_EQ(escalar(db(), sql, {{"cd", 1}, {"v", QStringLiteral("v2")}}).toInt(), 2);
    Consulta q(db(), sql);
    q.param(QStringLiteral("cd"), 3).executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(0).toInt(), 1);
}

// A table made again with other columns: the statement that read it whole reads the new columns and
// their values, whether the change came through this connection (also while a statement of the text
// was in use, and then the next use inside a transaction, where nothing can be run again) or through
// another workstation's (on SQLite the connection's schema is then stale until a statement reads it).
TEST_F(ComandosPreparados, TabelaRefeitaComOutrasColunasEhLidaComoEstaAgora)
{
    const QString sql = QStringLiteral("SELECT * FROM tRefeita WHERE a = :a");
    const ParametrosConexao p = ParametrosConexao::deTexto(stringConexao());
    const QString outra = QStringLiteral("outraEstacao");
    struct Caso {
        const char* nome;
        bool outraConexao;
        bool emUso;
        bool depoisEmTransacao;
    };
    const Caso casos[] = {
        {"nesta conexão", false, false, true},
        {"nesta conexão, com o comando em uso", false, true, true},
        {"em outra conexão", true, false, false},
    };
    int colunas = 1;
    executa(db(), QStringLiteral("CREATE TABLE tRefeita (a INTEGER)"));
    executa(db(), QStringLiteral("INSERT INTO tRefeita (a) VALUES (1)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // SQLite cannot drop a table that a statement of the same connection is reading.
        if (c.emUso && !emPostgres())
            continue;
        auto antes = std::make_unique<Consulta>(db(), sql);
        antes->executa({{"a", 1}});
        ASSERT_TRUE(antes->proxima());
        EXPECT_EQ(antes->registro().count(), colunas);
        if (!c.emUso)
            antes.reset();
        const QSqlDatabase quem = c.outraConexao ? abre(outra, p) : db();
        ++colunas;
        QStringList cols;
        for (int i = 0; i < colunas; ++i)
            cols << QStringLiteral("%1 INTEGER").arg(QChar(u'a' + i));
        executa(quem, QStringLiteral("DROP TABLE tRefeita"));
        executa(quem, QStringLiteral("CREATE TABLE tRefeita (%1)").arg(cols.join(QStringLiteral(", "))));
        executa(quem, QStringLiteral("INSERT INTO tRefeita (a, %1) VALUES (1, %2)").arg(QChar(u'a' + colunas - 1)).arg(colunas * 10));
        antes.reset();
        std::optional<Transacao> t;
        if (c.depoisEmTransacao)
            t.emplace(db());
        Consulta depois(db(), sql);
        depois.executa({{"a", 1}});
        ASSERT_TRUE(depois.proxima());
        EXPECT_EQ(depois.registro().count(), colunas);
        EXPECT_EQ(depois.valor(colunas - 1).toInt(), colunas * 10) << "the new last column is read";
    }
    fecha(outra);
}

// A statement failed inside a transaction (PostgreSQL then refuses everything until the rollback):
// after the rollback the statements used before and inside it run as before.
TEST_F(ComandosPreparados, TransacaoQueFalhouNaoEstragaOsComandosGuardados)
{
    ASSERT_EQ(linhas(db(), 2).size(), 2);
    {
        Transacao t(db());
        EXPECT_THROW(executa(db(), QStringLiteral("INSERT INTO tPrep (cd, v) VALUES (:cd, :v)"),
                             {{"cd", 1}, {"v", QStringLiteral("repetida")}}),
                     ErroBanco);
        try {
            linhas(db(), 2);
        } catch (const ErroBanco&) {
            // PostgreSQL refuses it; SQLite may answer
        }
        EXPECT_THROW(t.confirma(), ErroBanco);
    }
    EXPECT_EQ(linhas(db(), 2), (QStringList{QStringLiteral("v2"), QStringLiteral("v3")}));
    executa(db(), QStringLiteral("INSERT INTO tPrep (cd, v) VALUES (:cd, :v)"), {{"cd", 4}, {"v", QStringLiteral("v4")}});
    EXPECT_EQ(linhas(db(), 2).size(), 3);
}

// A statement handed to a grid model stays the model's: the next use of its text, and the end of
// the Consulta, leave the model's rows alone.
TEST_F(ComandosPreparados, ComandoEntregueAUmModeloContinuaDele)
{
    ASSERT_EQ(linhas(db(), 1).size(), 3);
    QSqlQueryModel modelo;
    {
        Consulta q(db(), ConsultaDasLinhas);
        q.executa({{"cd", 2}});
        modelo.setQuery(std::move(q.query()));
    }
    EXPECT_EQ(linhas(db(), 1).size(), 3);
    ASSERT_EQ(modelo.rowCount(), 2);
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), QStringLiteral("v2"));
    EXPECT_EQ(modelo.data(modelo.index(1, 0)).toString(), QStringLiteral("v3"));
}

// The same text is prepared on the server once per session, not once per use; a session reopened
// prepares it again; texts built with varying parts do not pile up on the server.
TEST_F(ComandosPreparados, TextoRepetidoEhPreparadoUmaVezPorSessao)
{
    const int antes = preparadosNoServidor();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(linhas(db(), 1 + i % 3).size(), qsizetype(3 - i % 3));
    if (emPostgres()) {
        EXPECT_EQ(preparadosNoServidor(), antes + 1);
    }

    reconecta(QStringLiteral("Conexao"));
    EXPECT_EQ(linhas(db(), 1).size(), 3);

    for (int i = 0; i < 400; ++i)
        escalar(db(), QStringLiteral("SELECT COUNT(*) FROM tPrep WHERE cd <> :cd AND %1 = %1").arg(i), {{"cd", i}});
    EXPECT_LE(preparadosNoServidor(), 250);
    EXPECT_EQ(linhas(db(), 3), QStringList{QStringLiteral("v3")});
}

// Outside a transaction a kept statement whose best plan follows its values — a window of dates,
// a LIKE over a typed text — is planned for each run's values, on the connection as opened and as
// opened again: PostgreSQL would otherwise, from the statement's sixth run, use one plan made for
// any values (a month of sales read as if it were years). A look-up by key keeps that one plan,
// whatever ran between its runs.
TEST_F(ComandosPreparados, JanelaDeDatasEBuscaPlanejadasACadaExecucao)
{
    if (!emPostgres())
        GTEST_SKIP() << "SQLite plans a statement for the values it is given on every run";
    executa(db(), QStringLiteral("CREATE TABLE tJanela (cd INTEGER PRIMARY KEY, dia DATE, nome VARCHAR(20))"));
    for (int cd = 1; cd <= 30; ++cd)
        executa(db(), QStringLiteral("INSERT INTO tJanela (cd, dia, nome) VALUES (:cd, :dia, :nome)"),
                {{"cd", cd}, {"dia", QDate(2026, 1, cd)}, {"nome", QStringLiteral("NOME %1").arg(cd)}});
    struct Caso {
        const char* sql;
        const char* planos; // generic and custom plans after ten runs
    } casos[] = {
        {"SELECT COUNT(*) FROM tJanela WHERE dia >= :de AND dia <= :ate", "0 genéricos, 10 sob medida"},
        {"SELECT COUNT(*) FROM tJanela WHERE nome LIKE :padrao", "0 genéricos, 10 sob medida"},
        {"SELECT nome FROM tJanela WHERE cd = :cd", "5 genéricos, 5 sob medida"},
    };
    for (const bool reaberta : {false, true}) {
        SCOPED_TRACE(reaberta ? "reaberta" : "aberta");
        if (reaberta)
            reconecta(QStringLiteral("Conexao"));
        // The three in turn: the session goes from one way of planning to the other at each.
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(escalar(db(), QString::fromLatin1(casos[0].sql), {{"de", QDate(2026, 1, 1 + i)}, {"ate", QDate(2026, 1, 20)}}).toInt(),
                      20 - i);
            EXPECT_EQ(escalar(db(), QString::fromLatin1(casos[1].sql), {{"padrao", QStringLiteral("NOME 1%")}}).toInt(), 11);
            EXPECT_EQ(escalar(db(), QString::fromLatin1(casos[2].sql), {{"cd", 1 + i}}).toString(), QStringLiteral("NOME %1").arg(1 + i));
        }
        for (const Caso& c : casos)
            EXPECT_EQ(planos(QString::fromLatin1(c.sql).section(QLatin1Char(':'), 0, 0)), c.planos) << c.sql;
    }
}

// Inside a write transaction every kept statement, a window of dates too, runs on the one plan the
// server keeps for any values from its first run (a save's statements find their rows by key, and a
// plan for a run's values trusts statistics that may know nothing of a customer who came since);
// once the transaction ends, committed or rolled back, the window is planned for each run's values
// again.
TEST_F(ComandosPreparados, NaTransacaoOPlanoGuardadoServeATodosOsValores)
{
    if (!emPostgres())
        GTEST_SKIP() << "SQLite plans a statement for the values it is given on every run";
    executa(db(), QStringLiteral("CREATE TABLE tJanela (cd INTEGER PRIMARY KEY, dia DATE)"));
    const QString janela = QStringLiteral("SELECT COUNT(*) FROM tJanela WHERE dia >= :de");
    for (const bool confirmada : {true, false}) {
        SCOPED_TRACE(confirmada ? "confirmada" : "desfeita");
        reconecta(QStringLiteral("Conexao"));
        escalar(db(), janela, {{"de", QDate(2026, 1, 1)}}); // the session now plans per run
        {
            Transacao t(db());
            for (int i = 0; i < 10; ++i)
                escalar(db(), janela, {{"de", QDate(2026, 1, 1 + i)}});
            if (confirmada)
                t.confirma();
        }
        EXPECT_EQ(planos(QStringLiteral("FROM tJanela WHERE dia >=")), "10 genéricos, 1 sob medida");
        for (int i = 0; i < 3; ++i)
            escalar(db(), janela, {{"de", QDate(2026, 1, 1 + i)}});
        EXPECT_EQ(planos(QStringLiteral("FROM tJanela WHERE dia >=")), "10 genéricos, 4 sob medida");
    }
}

// Two workstations run the same texts at the same time, each on its own connection and thread:
// each one reads its own session's answers.
TEST_F(ComandosPreparados, DuasEstacoesComOsMesmosTextosCadaUmaNaSuaConexao)
{
    const ParametrosConexao p = ParametrosConexao::deTexto(stringConexao());
    QStringList erros;
    QMutex mutex;
    auto estacao = [&](int e) {
        return QThread::create([&, e] {
            const QString nome = QStringLiteral("estacao%1").arg(e);
            try {
                const QSqlDatabase c = abre(nome, p);
                executa(c, QStringLiteral("CREATE TEMP TABLE tEstacao (n INTEGER)"));
                executa(c, QStringLiteral("INSERT INTO tEstacao (n) VALUES (:n)"), {{"n", e}});
                for (int i = 0; i < 200; ++i) {
                    const int lido = escalar(c, QStringLiteral("SELECT n + :i FROM tEstacao"), {{"i", i}}).toInt();
                    if (lido != e + i) {
                        QMutexLocker l(&mutex);
                        erros << QStringLiteral("estação %1 leu %2 em vez de %3").arg(e).arg(lido).arg(e + i);
                        break;
                    }
                }
            } catch (const std::exception& x) {
                QMutexLocker l(&mutex);
                erros << zv::detalheDe(x);
            }
            fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(1000)), b(estacao(2000));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}
