#include "frame/session/Configuracao.h"
#include "frame/store/FuncoesRede.h"
#include "makerlink/internet/Conexao2.h"
#include "ServidoresTeste.h"
#include "TesteModulo.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QThread>
#include <gtest/gtest.h>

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
    // No address set: the flag keeps the system's reading.
    InternetConectada() = true;
    TConexao2::executa({});
    EXPECT_TRUE(InternetConectada().load());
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

} // namespace
