#include "frame/data/FuncoesBanco.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "LojaTeste.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Escritas.h"
#include "platform/db/Transacao.h"

class ConfiguracaoEmUso : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        // A listener standing for an open screen: it reads the decimals again when told.
        QObject::connect(&ConfiguracaoLoja(), &TConfiguracaoLoja::alterada, &m_tela, [this] {
            ++m_avisos;
            m_casasNaTela = TNEGLoja::getConfiguracaoVCasasPreco();
        });
        ConfiguracaoLoja().atual(db());
        m_avisos = 0;
    }

    // Every kind of settings reader, many times over.
    void leTudo()
    {
        for (int i = 0; i < 50; ++i) {
            TNEGLoja::getConfiguracaoVCasasPreco();
            TNEGLoja::getConfiguracaoUsaVornDelivery();
            TNEGLoja::getConfiguracaoTestarSeClienteEmDia();
            TNEGLoja::getConfiguracaoNrLimiteCredito();
            TNEGLoja::getConfiguracaoEndereco();
            TNEGLoja::getComplementoEnderecoEmpresaConfiguracao();
            NomeEmpresa();
            LeValorConfiguracao(db(), QStringLiteral("dsUf"));
        }
    }

    QObject m_tela;
    int m_avisos = 0;
    int m_casasNaTela = 0;
};

// The settings are read once: however many readers ask, no statement runs until the row is
// written again.
TEST_F(ConfiguracaoEmUso, LeiturasNaoConsultamOBanco)
{
    leTudo();
    const quint64 antes = zv::db::comandosExecutados();
    leTudo();
    EXPECT_EQ(zv::db::comandosExecutados(), antes);
    config(QStringLiteral("nmEmpresa"), QStringLiteral("Loja Nova"));
    const quint64 depois = zv::db::comandosExecutados();
    EXPECT_EQ(NomeEmpresa(), QStringLiteral("Loja Nova"));
    EXPECT_EQ(zv::db::comandosExecutados(), depois + 1) << "uma leitura da linha depois da gravação";
    leTudo();
    EXPECT_EQ(zv::db::comandosExecutados(), depois + 1);
}

// A change written through the settings store is seen at once on the writing connection, and the
// listeners hear of it once it is committed: never of what the transaction undid.
TEST_F(ConfiguracaoEmUso, MudancaConfirmadaAvisaUmaVezEDesfeitaNaoAvisa)
{
    ASSERT_EQ(TNEGLoja::getConfiguracaoVCasasPreco(), 2);
    {
        zv::db::Transacao t(db());
        zv::configuracao::gravaColuna(db(), QStringLiteral("CasasPreco"), 5);
        EXPECT_EQ(TNEGLoja::getConfiguracaoVCasasPreco(), 5);
        EXPECT_EQ(m_avisos, 0) << "aviso antes de confirmar";
    }
    EXPECT_EQ(TNEGLoja::getConfiguracaoVCasasPreco(), 2);
    EXPECT_EQ(m_avisos, 0) << "aviso do que foi desfeito";

    {
        zv::db::Transacao t(db());
        zv::configuracao::gravaColunas(db(), {{QStringLiteral("CasasPreco"), 5}, {QStringLiteral("CasasQtd"), 3}});
        TNEGLoja::getConfiguracaoVCasasPreco();
        t.confirma();
    }
    EXPECT_EQ(TNEGLoja::getConfiguracaoCasasDecimaisQuantidade(), 3);
    EXPECT_EQ(m_avisos, 1);
    EXPECT_EQ(m_casasNaTela, 5);
    // The login copy follows the same settings.
    EstadoLogin().carregaConfiguracao(db());
    EXPECT_EQ(EstadoLogin().CasasPreco, 5);
    EXPECT_EQ(EstadoLogin().CasasQtd, 3);
    EXPECT_EQ(m_avisos, 1);
}

// One rule for which row is the configuration: the one with the smallest key, for the readers and
// for the writes; the other rows stay as they are.
TEST_F(ConfiguracaoEmUso, LinhaDeMenorCodigoLidaEGravada)
{
    insere(QStringLiteral("Configuracao"), {{QStringLiteral("cdConfiguracao"), 7}, {QStringLiteral("dsUf"), QStringLiteral("RJ")}});
    insere(QStringLiteral("Configuracao"), {{QStringLiteral("cdConfiguracao"), 0}, {QStringLiteral("dsUf"), QStringLiteral("MG")}});
    EXPECT_EQ(TNEGLoja::getUF(), QStringLiteral("MG"));
    zv::configuracao::gravaColuna(db(), QStringLiteral("dsUf"), QStringLiteral("BA"));
    EXPECT_EQ(TNEGLoja::getUF(), QStringLiteral("BA"));
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdConfiguracao, dsUf FROM Configuracao ORDER BY cdConfiguracao"));
    q.executa();
    QStringList linhas;
    while (q.proxima())
        linhas << q.valor(0).toString() + QLatin1Char('=') + q.valor(1).toString();
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), QStringLiteral("0=BA 1= 7=RJ"));
    // A column name is the program's own, never text from outside.
    EXPECT_THROW(zv::configuracao::gravaColuna(db(), QStringLiteral("dsUf = 'x' --"), 1), zv::Erro);
}
