#include "frame/data/FuncoesBanco.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "LojaTeste.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Escritas.h"
#include "platform/db/Transacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>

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

// A reading costs one small statement, the row's change stamp; the row itself is read again only
// after a write.
TEST_F(ConfiguracaoEmUso, LeiturasConsultamSoOCarimbo)
{
    leTudo();
    const quint64 antes = zv::db::comandosExecutados();
    leTudo();
    EXPECT_EQ(zv::db::comandosExecutados(), antes + 50 * 8) << "uma leitura do carimbo por chamada";
    zv::configuracao::gravaColuna(db(), QStringLiteral("nmEmpresa"), QStringLiteral("Loja Nova"));
    const quint64 depois = zv::db::comandosExecutados();
    EXPECT_EQ(NomeEmpresa(), QStringLiteral("Loja Nova"));
    // The row read again after the write (its stamp not asked), then the open screen, told of the
    // change, reads its decimals: one stamp.
    EXPECT_EQ(zv::db::comandosExecutados(), depois + 2) << "a linha lida de novo depois da gravação";
    EXPECT_EQ(m_avisos, 1);
    EXPECT_EQ(NomeEmpresa(), QStringLiteral("Loja Nova"));
    EXPECT_EQ(zv::db::comandosExecutados(), depois + 3);
}

// Another station's change is seen by this station's next reading, whatever reads it: the
// company name, the bookshop flag, the block of sales below cost and the delivery-address check.
// The other station is a connection this station never reopens (opened before the readings); it
// writes as its program's settings writer does (the columns and the stamp), with statements this
// process's runners never see, as another workstation's process is.
TEST_F(ConfiguracaoEmUso, MudancaDeOutraEstacaoVistaNaProximaLeitura)
{
    QSqlDatabase outra = outraEstacao();
    zv::configuracao::gravaColunas(db(), {{QStringLiteral("nmEmpresa"), QStringLiteral("Loja Velha")},
                                          {QStringLiteral("livraria"), 0},
                                          {QStringLiteral("BloquearVendaAbaixoDoCustoFinal"), 0},
                                          {QStringLiteral("UsaOutroEnderecoEntrega"), 0}});
    TNEGLoja::getUF();
    m_avisos = 0;
    const struct {
        const char* coluna;
        QVariant valor;
        std::function<QVariant()> le;
        QVariant antes, depois;
    } casos[] = {
        {"nmEmpresa", QStringLiteral("loja nova"), [] { return QVariant(TNEGLoja::getNomeEmpresaConfiguracao()); },
         QStringLiteral("LOJA VELHA"), QStringLiteral("LOJA NOVA")},
        {"nmEmpresa", QStringLiteral("Loja Outra"), [] { return QVariant(NomeEmpresa()); }, QStringLiteral("loja nova"),
         QStringLiteral("Loja Outra")},
        {"livraria", 1, [] { return QVariant(EhLivraria()); }, false, true},
        {"BloquearVendaAbaixoDoCustoFinal", 1, [] { return QVariant(TNEGLoja::getBloquearVendaAbaixoDoCustoFinal()); }, false, true},
        {"UsaOutroEnderecoEntrega", 1, [] { return QVariant(TNEGLoja::getConfiguracaoUsaOutroEnderecoEntrega()); }, false, true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.le(), c.antes) << c.coluna;
        QSqlQuery q(outra);
        ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE Configuracao SET %1 = :v, nrAlteracao = COALESCE(nrAlteracao, 0) + 1")
                                  .arg(QString::fromLatin1(c.coluna))));
        q.bindValue(QStringLiteral(":v"), c.valor);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_EQ(c.le(), c.depois) << c.coluna << ": a mudança da outra estação na próxima leitura";
    }
    EXPECT_EQ(m_avisos, 5) << "cada mudança avisada uma vez às telas abertas";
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
