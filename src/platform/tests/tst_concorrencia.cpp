// Workstations writing at once: a deadlock the engine breaks is run again by comRetentativa, and the
// user reads what happened when the engine broke a transaction or the connection was lost.
#include "ProxyCorte.h"
#include "TesteBanco.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Transacao.h"

#include <QFile>
#include <QMutex>
#include <QSqlError>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

using namespace zv::db;

namespace {

class Concorrencia : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        const QString f = m_tmp.filePath(QStringLiteral("c.sql"));
        QFile arq(f);
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write("CREATE TABLE tConc (cd INTEGER NOT NULL PRIMARY KEY, v INTEGER);");
        arq.close();
        aplicaEsquema(db(), Esquema::le({f}));
        executa(db(), QStringLiteral("INSERT INTO tConc (cd, v) VALUES (1, 0), (2, 0)"));
    }
    QVariant um(const QString& sql) { return escalar(db(), sql); }

    QTemporaryDir m_tmp;
};

QSqlError erro(const char* codigo, const char* texto = "", QSqlError::ErrorType tipo = QSqlError::StatementError)
{
    return QSqlError(QString(), QString::fromUtf8(texto), tipo, QString::fromLatin1(codigo));
}

} // namespace

// The causes named by the engines' codes or, where libpq gives none, by its text.
TEST(MensagensDoMotor, ImpasseEConexaoPerdidaTemMensagemPropria)
{
    const QString padrao = QStringLiteral("Erro ao executar o comando no banco de dados.");
    const struct {
        QSqlError erro;
        bool impasse, perdida;
    } casos[] = {
        {erro("40P01", "deadlock detected"), true, false},
        {erro("40001", "could not serialize access due to concurrent update"), true, false},
        {erro("57P01", "terminating connection due to administrator command"), false, true},
        {erro("08006"), false, true},
        {erro("", "server closed the connection unexpectedly"), false, true},
        {erro("", "no connection to the server"), false, true},
        {erro("522"), false, true},  // SQLite SQLITE_IOERR_SHORT_READ
        {erro("10"), false, true},   // SQLite SQLITE_IOERR
        {erro("23505", "duplicate key value"), false, false},
        {erro("42P01", "relation does not exist"), false, false},
        {erro("5", "database is locked"), false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro.nativeErrorCode().toStdString() + " " + c.erro.databaseText().toStdString());
        EXPECT_EQ(ehImpasse(c.erro), c.impasse);
        EXPECT_EQ(ehConexaoPerdida(c.erro), c.perdida);
        const QString m = mensagemParaUsuario(c.erro, padrao);
        if (c.impasse)
            EXPECT_EQ(m, mensagemImpasse());
        else if (c.perdida)
            EXPECT_EQ(m, mensagemConexaoPerdida());
        else
            EXPECT_NE(m, mensagemImpasse());
        EXPECT_EQ(ErroBanco(QStringLiteral("x"), c.erro).impasse(), c.impasse);
    }
    // A caller naming its operation keeps the cause.
    const ErroBanco e(mensagemImpasse(), erro("40P01"));
    const ErroBanco comTitulo(QStringLiteral("Falha ao gravar. Motivo: ") + e.mensagem(), e);
    EXPECT_TRUE(comTitulo.impasse());
    EXPECT_EQ(comTitulo.detalhe(), e.detalhe());
}

// Two workstations change the same two rows in opposite orders. On PostgreSQL both first take their
// first row and only then ask for the other's: the engine breaks the circle by failing one of them,
// which comRetentativa runs again; on SQLite the second waits for the first. Both changes stay.
TEST_F(Concorrencia, ImpasseQuebradoPeloMotorRodaDeNovo)
{
    const bool servidor = emPostgres();
    const ParametrosConexao p = ParametrosConexao::deTexto(stringConexao());
    std::atomic<int> tentativas{0}, primeiras{0};
    QStringList erros;
    QMutex mutex;
    auto estacao = [&](int e, int primeiro, int segundo) {
        return QThread::create([&, e, primeiro, segundo] {
            const QString nome = QStringLiteral("impasse%1").arg(e);
            try {
                const QSqlDatabase c = abre(nome, p);
                bool primeira = true;
                comRetentativa(c, [&] {
                    ++tentativas;
                    executa(c, QStringLiteral("UPDATE tConc SET v = v + 1 WHERE cd = :cd"), {{"cd", primeiro}});
                    if (servidor && primeira) {
                        primeira = false;
                        ++primeiras;
                        for (int i = 0; primeiras < 2 && i < 1000; ++i)
                            QThread::msleep(5);
                    }
                    executa(c, QStringLiteral("UPDATE tConc SET v = v + 10 WHERE cd = :cd"), {{"cd", segundo}});
                });
            } catch (const std::exception& x) {
                QMutexLocker l(&mutex);
                erros << zv::detalheDe(x);
            }
            fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(1, 1, 2)), b(estacao(2, 2, 1));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tentativas.load(), servidor ? 3 : 2);
    EXPECT_EQ(um(QStringLiteral("SELECT v FROM tConc WHERE cd = 1")).toInt(), 11);
    EXPECT_EQ(um(QStringLiteral("SELECT v FROM tConc WHERE cd = 2")).toInt(), 11);
}

// One consistent read: what another workstation commits between two of its statements is in
// neither; once it ends, the next read sees it. Inside a write transaction it adds nothing.
TEST_F(Concorrencia, LeituraUnicaNaoVeOQueOutraEstacaoGravaNoMeio)
{
    const ParametrosConexao p = ParametrosConexao::deTexto(stringConexao());
    {
        const QSqlDatabase outra = abre(QStringLiteral("outraEstacao"), p);
        {
            const LeituraUnica leitura(db());
            EXPECT_EQ(um(QStringLiteral("SELECT SUM(v) FROM tConc")).toInt(), 0);
            executa(outra, QStringLiteral("UPDATE tConc SET v = 5 WHERE cd = 1"));
            EXPECT_EQ(um(QStringLiteral("SELECT v FROM tConc WHERE cd = 1")).toInt(), 0);
            EXPECT_EQ(um(QStringLiteral("SELECT SUM(v) FROM tConc")).toInt(), 0);
        }
        EXPECT_EQ(um(QStringLiteral("SELECT SUM(v) FROM tConc")).toInt(), 5);
    }
    fecha(QStringLiteral("outraEstacao"));
    {
        Transacao t(db());
        const LeituraUnica leitura(db());
        executa(db(), QStringLiteral("UPDATE tConc SET v = 6 WHERE cd = 2"));
        t.confirma();
    }
    EXPECT_FALSE(Transacao::aberta(db()));
    EXPECT_EQ(um(QStringLiteral("SELECT SUM(v) FROM tConc")).toInt(), 11);
}

// The server ends a workstation's session: its next write says the connection was lost, not the
// generic failure. (SQLite has no session to lose; its I/O errors are named in the table above.)
TEST_F(Concorrencia, ConexaoPerdidaDizOQueAconteceu)
{
    if (!emPostgres())
        GTEST_SKIP() << "só há sessão a perder no servidor";
    const QString nome = QStringLiteral("perdida");
    {
        const QSqlDatabase c = abre(nome, ParametrosConexao::deTexto(stringConexao()));
        const QVariant pid = escalar(c, QStringLiteral("SELECT pg_backend_pid()"));
        executa(db(), QStringLiteral("SELECT pg_terminate_backend(:pid, 5000)"), {{"pid", pid}});
        try {
            Transacao t(c);
            executa(c, QStringLiteral("UPDATE tConc SET v = 5 WHERE cd = :cd"), {{"cd", 1}});
            t.confirma();
            ADD_FAILURE() << "gravou numa sessão encerrada";
        } catch (const ErroBanco& e) {
            EXPECT_TRUE(e.conexaoPerdida()) << zv::detalheDe(e).toStdString();
            EXPECT_EQ(e.mensagem(), mensagemConexaoPerdida());
        }
    }
    fecha(nome);
    EXPECT_EQ(um(QStringLiteral("SELECT v FROM tConc WHERE cd = 1")).toInt(), 0);
}

// After the server ended the session, the next statement outside a transaction reopens the
// connection instead of failing on the dead session again and again.
TEST_F(Concorrencia, ConexaoPerdidaReabreNoComandoSeguinte)
{
    if (!emPostgres())
        GTEST_SKIP() << "só há sessão a perder no servidor";
    const QString nome = QStringLiteral("reaberta");
    {
        const QSqlDatabase c = abre(nome, ParametrosConexao::deTexto(stringConexao()));
        const QVariant pid = escalar(c, QStringLiteral("SELECT pg_backend_pid()"));
        executa(db(), QStringLiteral("SELECT pg_terminate_backend(:pid, 5000)"), {{"pid", pid}});
        try {
            escalar(c, QStringLiteral("SELECT v FROM tConc WHERE cd = :cd"), {{"cd", 1}});
            ADD_FAILURE() << "leu numa sessão encerrada";
        } catch (const ErroBanco& e) {
            EXPECT_TRUE(e.conexaoPerdida()) << zv::detalheDe(e).toStdString();
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(escalar(c, QStringLiteral("SELECT v + :n FROM tConc WHERE cd = :cd"), {{"n", i}, {"cd", 1}}).toInt(), i);
        Transacao t(c);
        executa(c, QStringLiteral("UPDATE tConc SET v = 7 WHERE cd = :cd"), {{"cd", 2}});
        t.confirma();
    }
    fecha(nome);
    EXPECT_EQ(um(QStringLiteral("SELECT v FROM tConc WHERE cd = 2")).toInt(), 7);
}

// The look-up after a lost COMMIT, on both engines: a new session finds the row or not; a verifier
// that fails, or none, leaves the outcome unknown.
TEST_F(Concorrencia, ConfereGravacaoProcuraODocumentoNumaNovaSessao)
{
    const QString nome = QStringLiteral("conferida");
    {
        const QSqlDatabase c = abre(nome, ParametrosConexao::deTexto(stringConexao()));
        executa(c, QStringLiteral("INSERT INTO tConc (cd, v) VALUES (3, 0)"));
        const auto existe = [](int cd) {
            return VerificaDocumento([cd](const QSqlDatabase& d) {
                return escalar(d, QStringLiteral("SELECT COUNT(*) FROM tConc WHERE cd = :cd"), {{"cd", cd}}).toInt() > 0;
            });
        };
        const VerificaDocumento falha = [](const QSqlDatabase&) -> bool { throw zv::Erro(QStringLiteral("sem acesso")); };
        EXPECT_EQ(confereGravacao(c, existe(3), 0), Desfecho::Gravado);
        EXPECT_EQ(confereGravacao(c, existe(4), 0), Desfecho::NaoGravado);
        EXPECT_EQ(confereGravacao(c, falha, 0), Desfecho::Incerto);
        EXPECT_EQ(confereGravacao(c, {}, 0), Desfecho::Incerto);
        // The connection was reopened each time and still works.
        EXPECT_EQ(escalar(c, QStringLiteral("SELECT COUNT(*) FROM tConc")).toInt(), 3);
    }
    fecha(nome);
}

// A COMMIT cut on its way: before the server got it (nothing written: the save says so), after the
// server answered it (written: the save ends as saved), and without a named document (unknown: the
// user is told to check). The connection works again afterwards.
TEST_F(Concorrencia, CommitPerdidoEhRelatadoComoFoi)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite não perde a conexão no COMMIT: a conferência é testada acima";
    qputenv("PGSSLMODE", "disable");
    ParametrosConexao p = ParametrosConexao::deTexto(stringConexao());
    zv::teste::ProxyCorte proxy(p.host, p.porta);
    p.host = QStringLiteral("127.0.0.1");
    p.porta = proxy.porta();
    using Corte = zv::teste::ProxyCorte::Corte;
    const struct {
        Corte corte;
        bool nomeado;
        bool gravado;
        const char* mensagem; // part of the message; empty: no error
    } casos[] = {
        {Corte::AntesDoCommit, true, false, "nada foi gravado"},
        {Corte::DepoisDoCommit, true, true, ""},
        {Corte::DepoisDoCommit, false, true, "Confira os dados"},
    };
    int cd = 10;
    const QString nome = QStringLiteral("cortada");
    {
    const QSqlDatabase c = abre(nome, p);
    for (const auto& k : casos) {
        ++cd;
        SCOPED_TRACE(cd);
        QString mensagem;
        try {
            Transacao t(c);
            executa(c, QStringLiteral("INSERT INTO tConc (cd, v) VALUES (:cd, 1)"), {{"cd", cd}});
            if (k.nomeado)
                nomeiaDocumento(c, QStringLiteral("a linha %1").arg(cd), [cd](const QSqlDatabase& d) {
                    return escalar(d, QStringLiteral("SELECT COUNT(*) FROM tConc WHERE cd = :cd"), {{"cd", cd}}).toInt() > 0;
                });
            proxy.corta(k.corte);
            t.confirma();
        } catch (const ErroBanco& e) {
            mensagem = e.mensagem();
        }
        EXPECT_TRUE(proxy.cortou());
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM tConc WHERE cd = %1").arg(cd)).toInt(), k.gravado ? 1 : 0);
        if (*k.mensagem)
            EXPECT_TRUE(mensagem.contains(QString::fromUtf8(k.mensagem))) << mensagem.toStdString();
        else
            EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        EXPECT_EQ(escalar(c, QStringLiteral("SELECT COUNT(*) FROM tConc WHERE cd = :cd"), {{"cd", cd}}).toInt(), k.gravado ? 1 : 0);
    }
    }
    fecha(nome);
}
