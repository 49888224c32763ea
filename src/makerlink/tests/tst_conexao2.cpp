#include "frame/data/FuncoesArquivo.h"
#include "frame/data/SenhaUsuario.h"
#include "frame/session/Configuracao.h"
#include "frame/shell/PedeSenha.h"
#include "frame/store/FuncoesRede.h"
#include "makerlink/internet/Conexao2.h"
#include "platform/db/Consulta.h"
#include "Espera.h"
#include "ServidoresTeste.h"
#include "TesteModulo.h"
#include "TestePrincipal.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QTcpServer>
#include <QThread>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

class Conexao2 : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        m_ok.resposta = [](const ServidorHttp::Pedido&) { return ServidorHttp::Resposta{200, "ok", {}}; };
        m_erro.resposta = [](const ServidorHttp::Pedido&) { return ServidorHttp::Resposta{500, "falha", {}}; };
        m_portaOk = m_ok.inicia();
        m_portaErro = m_erro.inicia();
        QTcpServer fechado;
        ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost, 0));
        m_fechado = url(fechado.serverPort());
    }
    void TearDown() override
    {
        InternetConectada() = false;
        TesteModulo::TearDown();
    }
    static QString url(quint16 porta) { return QStringLiteral("http://127.0.0.1:%1/").arg(porta); }

    ServidorHttp m_ok;
    ServidorHttp m_erro;
    quint16 m_portaOk = 0, m_portaErro = 0;
    QString m_fechado;
};

// A check started first and ending last (the internet down at login, each site slow to give up)
// does not undo the answer of a check started after it (a change of user that reached the sites).
TEST_F(Conexao2, ChecagemMaisAntigaQueTerminaDepoisNaoDesfazAMaisNova)
{
    std::mutex m;
    std::condition_variable cv;
    bool dentro = false, solta = false;
    std::thread antiga([&] {
        TConexao2::executa({QStringLiteral("https://lento.invalid/")}, [&](const QUrl&) {
            std::unique_lock<std::mutex> l(m);
            dentro = true;
            cv.notify_all();
            cv.wait(l, [&] { return solta; });
            return false;
        });
    });
    {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return dentro; });
    }
    TConexao2::executa({QStringLiteral("https://rapido.invalid/")}, [](const QUrl&) { return true; });
    EXPECT_TRUE(InternetConectada());
    {
        const std::lock_guard<std::mutex> l(m);
        solta = true;
    }
    cv.notify_all();
    antiga.join();
    EXPECT_TRUE(InternetConectada());
}

// Addresses tried in order, stopping at the first that answers; a server error or a refused
// connection counts as not reached.
TEST_F(Conexao2, TentaEmOrdemAtePrimeiroQueResponde)
{
    const QString ok = url(m_portaOk), erro = url(m_portaErro);
    struct Caso {
        const char* nome;
        QStringList enderecos;
        bool conectada;
        qsizetype pedidosOk, pedidosErro;
    };
    const Caso casos[] = {
        {"o primeiro responde, os outros não são chamados", {ok, erro, m_fechado}, true, 1, 0},
        {"erro e porta fechada antes do que responde", {erro, m_fechado, ok}, true, 2, 1},
        {"nenhum responde", {m_fechado, erro}, false, 2, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        InternetConectada() = !c.conectada;
        TConexao2::executa(c.enderecos);
        EXPECT_EQ(InternetConectada().load(), c.conectada);
        EXPECT_EQ(m_ok.pedidos().size(), c.pedidosOk);
        EXPECT_EQ(m_erro.pedidos().size(), c.pedidosErro);
    }
    // No address to ask: nothing answered.
    InternetConectada() = true;
    TConexao2::executa({});
    EXPECT_FALSE(InternetConectada().load());
}

// A store that named no address of its own, on a workstation whose local network is up without
// internet (the tests reach no other machine): the check asks the public sites and, none
// answering, turns the flag off.
TEST_F(Conexao2, SemEnderecosDaLojaPerguntaAosSitesPublicos)
{
    const QStringList publicos = TConexao2::enderecosPadrao();
    EXPECT_EQ(publicos.size(), 3);
    for (const QString& e : publicos)
        EXPECT_TRUE(e.startsWith(QLatin1String("https://"))) << e.toStdString();
    EXPECT_EQ(TConexao2::enderecos(), publicos);
    InternetConectada() = true;
    TConexao2::inicia(0);
    ASSERT_TRUE(zv::teste::esperaAte([] { return TConexao2::emAndamento() == 0; }));
    EXPECT_FALSE(InternetConectada().load());
}

// Started at the login form: the store's addresses from the settings (an empty one skipped), the
// check on its own thread.
TEST_F(Conexao2, IniciaComEnderecosDaConfiguracao)
{
    zv::configuracao::gravaColunas(db(), {qMakePair(QStringLiteral("dsUrlTesteInternet1"), QVariant(QString())),
                                          qMakePair(QStringLiteral("dsUrlTesteInternet2"), QVariant(url(m_portaOk)))});
    InternetConectada() = false;
    TConexao2::inicia(0);
    QDeadlineTimer prazo(30000);
    while (TConexao2::emAndamento() > 0 && !prazo.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(InternetConectada().load());
    EXPECT_EQ(m_ok.pedidos().size(), 1);
}

// The login on that workstation, the check started by the login form as the program starts it:
// the flag stays off from the window's opening (the system's network state, "online" while the
// local network is up, is no word on the internet) to the end of the check.
class Conexao2Login : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        // A store with its user: the login window opens without the first access.
        zv::db::executa(db(), QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (1, 'ADM', :s)"),
                        {{"s", SenhaUsuario::geraHash(QStringLiteral("2468"))}});
        m_gancho = TFrmPedeSenha::CriaConexao2.registra([] { TConexao2::inicia(0); });
        InternetConectada() = false;
    }
    void TearDown() override
    {
        TFrmPedeSenha::CriaConexao2.remove(m_gancho);
        InternetConectada() = false;
        LiberaTravaInstancia();
        TestePrincipal::TearDown();
    }
    int m_gancho = 0;
};

TEST_F(Conexao2Login, LoginSemInternetNaoLigaOSinal)
{
    AbreLogin(*p);
    zv::teste::processa();
    ASSERT_NE(FrmPedeSenha, nullptr);
    EXPECT_FALSE(InternetConectada().load());
    ASSERT_TRUE(zv::teste::esperaAte([] { return TConexao2::emAndamento() == 0; }));
    EXPECT_FALSE(InternetConectada().load());
}

// The check's result on panel 3 of the main window's status bar, as the flag stands once the check
// has ended (the check runs on its own thread); a main window built after a check, as the first
// login builds it, shows that check's result.
TEST_F(Conexao2Login, ResultadoNoPainelDaBarraDeStatus)
{
    QLabel* painel = p->painelStatus(3);
    TConexao2::inicia(0);
    ASSERT_TRUE(zv::teste::esperaAte([painel] {
        return TConexao2::emAndamento() == 0 && painel->text() == QStringLiteral("Internet: Desconectada");
    })) << painel->text().toStdString();

    TConexao2::executa({QStringLiteral("https://loja.exemplo/")}, [](const QUrl&) { return true; });
    zv::teste::processa();
    EXPECT_EQ(painel->text(), QStringLiteral("Internet: Conectada"));

    delete p;
    p = new TFormPrincipal;
    EXPECT_EQ(p->painelStatus(3)->text(), QStringLiteral("Internet: Conectada"));
}

} // namespace
