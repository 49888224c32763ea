#include "makerlink/ftp/FrmPopUpAtualizacao.h"
#include "makerlink/ftp/NEGFtp.h"
#include "makerlink/ftp/VerificaAtualizacao.h"
#include "ServidoresTeste.h"
#include "Tela.h"
#include "TesteBanco.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

const QString Geral = QStringLiteral("Download/Arquivos/Atualizacoes/Geral/infoArquivos.txt");
const QString DaLoja = QStringLiteral("Download/Arquivos/Atualizacoes/Clientes/7/infoArquivos.txt");

class Ftp : public zv::teste::TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        ASSERT_TRUE(m_pasta.isValid());
        m_servidor = {QStringLiteral("127.0.0.1:%1").arg(m_ftp.inicia()), QStringLiteral("loja"), QStringLiteral("s3nha"), {}, 5, 20};
        // A file written now: current against a list dated yesterday, older than one dated tomorrow.
        QFile f(m_pasta.filePath(QStringLiteral("vorn.dll")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        QFile acentuado(m_pasta.filePath(QStringLiteral("Relatório.fr3")));
        ASSERT_TRUE(acentuado.open(QIODevice::WriteOnly));
        acentuado.write("x");
    }
    void TearDown() override
    {
        if (auto* t = TFormPopUpAtualizacao::aberta())
            delete t;
        TesteTela::TearDown();
    }
    static QByteArray linha(const char* nome, const QDateTime& data)
    {
        return QByteArray(nome) + " | " + data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toLatin1() + " | nada\n";
    }
    void espera()
    {
        QDeadlineTimer prazo(30000);
        while (verificacoesAtualizacaoEmAndamento() > 0 && !prazo.hasExpired())
            QThread::msleep(10);
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_pasta;
    ServidorFtpTeste m_ftp{"loja", "s3nha"};
    zv::rede::ServidorFtp m_servidor;
};

// Missing or older listed files, in the general or the store's list, open one notice; current
// files open none; while it is open the check does not run.
TEST_F(Ftp, ArquivoFaltandoOuAntigoAbreUmAviso)
{
    const QDateTime ontem = QDateTime::currentDateTime().addDays(-1), amanha = QDateTime::currentDateTime().addDays(1);
    struct Caso {
        const char* nome;
        QString arquivo;
        QByteArray conteudo;
        bool aviso;
    };
    const Caso casos[] = {
        {"arquivo atual", Geral, linha("vorn.dll", ontem), false},
        {"arquivo ausente na lista geral", Geral, linha("vorn.dll", ontem) + linha("novo.dll", ontem), true},
        {"arquivo mais velho na lista da loja", DaLoja, linha("vorn.dll", amanha), true},
        {"nome que sai da pasta conta como ausente", DaLoja, linha("../vorn.dll", ontem), true},
        // A list written in the workstation's code page names the accented file as one in UTF-8 does.
        {"nome acentuado em Windows-1252", Geral, linha("Relat\xf3rio.fr3", ontem), false},
        {"nome acentuado em UTF-8", DaLoja, linha("Relat\xc3\xb3rio.fr3", ontem), false},
        {"sem listas", QString(), {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ServidorFtpTeste ftp{"loja", "s3nha"};
        zv::rede::ServidorFtp servidor = m_servidor;
        servidor.endereco = QStringLiteral("127.0.0.1:%1").arg(ftp.inicia());
        if (!c.arquivo.isEmpty())
            ftp.poe(c.arquivo, c.conteudo);
        ASSERT_TRUE(VerificaSeExisteAtualizacao(servidor, 7, m_pasta.path()));
        espera();
        EXPECT_EQ(TFormPopUpAtualizacao::aberta() != nullptr, c.aviso);
        if (auto* aviso = TFormPopUpAtualizacao::aberta()) {
            foto(aviso, QStringLiteral("aviso_atualizacao.png"));
            EXPECT_FALSE(VerificaSeExisteAtualizacao(servidor, 7, m_pasta.path()));
            clica(acha<QPushButton>(aviso, QStringLiteral("BtnAtualizar")));
            EXPECT_TRUE(TFormPopUpAtualizacao::aberta());
            clica(acha<QPushButton>(aviso, QStringLiteral("BtnFechar")));
            processa();
            EXPECT_FALSE(TFormPopUpAtualizacao::aberta());
        }
    }
    EXPECT_EQ(TNegFtp::pastaLoja(0), QStringLiteral("Download/Arquivos/Atualizacoes/0"));
    EXPECT_EQ(codigoFtp(QStringLiteral(" x")), 0);
}

// The store's folder missing on the server: the check makes it (the code 0 folder too), finds no
// list there and goes by the general one; the hourly check reads both lists, so it makes the folder
// also when the general list already has an update.
TEST_F(Ftp, PastaDaLojaAusenteECriada)
{
    const QDateTime ontem = QDateTime::currentDateTime().addDays(-1);
    m_ftp.poe(Geral, linha("novo.dll", ontem));
    for (int codigo : {7, 0}) {
        SCOPED_TRACE(codigo);
        const QString pasta = TNegFtp::pastaLoja(codigo);
        ASSERT_FALSE(m_ftp.temPasta(pasta));
        EXPECT_TRUE(TNegFtp::getListaArquivosEspecifico(m_servidor, codigo, m_pasta.path()).isEmpty());
        EXPECT_TRUE(m_ftp.temPasta(pasta)) << m_ftp.comandos().join(QLatin1Char(';')).toStdString();
    }
    ASSERT_FALSE(m_ftp.temPasta(TNegFtp::pastaLoja(8)));
    ASSERT_TRUE(VerificaSeExisteAtualizacao(m_servidor, 8, m_pasta.path()));
    espera();
    EXPECT_TRUE(TFormPopUpAtualizacao::aberta());
    EXPECT_TRUE(m_ftp.temPasta(TNegFtp::pastaLoja(8))) << m_ftp.comandos().join(QLatin1Char(';')).toStdString();
}

// The new package goes up first, then the older ones are deleted; a refused upload raises and
// deletes nothing. The CNPJ gives its digits only to the name.
TEST_F(Ftp, UploadXmlEnviaAntesDeApagarEFalhaLevanta)
{
    const QString pasta = QStringLiteral("httpdocs/Arquivos/XML/7/");
    m_ftp.poe(pasta + QStringLiteral("12345678000199-01-2026.rar"), "velho1");
    m_ftp.poe(pasta + QStringLiteral("12345678000199-02-2026.rar"), "velho2");
    const QString pacote = m_pasta.filePath(QStringLiteral("pacote.rar"));
    QFile f(pacote);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("novo");
    f.close();

    m_ftp.recusaEnvios(true);
    EXPECT_THROW(TNegFtp::UploadXml(m_servidor, 7, pacote, QStringLiteral("12.345.678/0001-99"), QStringLiteral("03-2026")), zv::Erro);
    EXPECT_EQ(m_ftp.arquivos().size(), 2);

    m_ftp.recusaEnvios(false);
    const qsizetype antes = m_ftp.comandos().size();
    const QString link = TNegFtp::UploadXml(m_servidor, 7, pacote, QStringLiteral("12.345.678/0001-99"), QStringLiteral("03-2026"));
    EXPECT_EQ(link, QStringLiteral("http://127.0.0.1/Arquivos/XML/7/12345678000199-03-2026.rar"));
    EXPECT_EQ(m_ftp.arquivos().keys(), QStringList{pasta + QStringLiteral("12345678000199-03-2026.rar")}) << m_ftp.comandos().join(QLatin1Char(';')).toStdString();
    // The upload came before any delete.
    const QStringList cmds = m_ftp.comandos().mid(antes);
    ASSERT_TRUE(cmds.contains(QStringLiteral("STOR 12345678000199-03-2026.rar")));
    const auto envio = std::find_if(cmds.begin(), cmds.end(), [](const QString& c) { return c.startsWith(QLatin1String("STOR")) ; });
    const auto apaga = std::find_if(cmds.begin(), cmds.end(), [](const QString& c) { return c.startsWith(QLatin1String("DELE")); });
    EXPECT_LT(std::distance(cmds.begin(), envio), std::distance(cmds.begin(), apaga));
}

} // namespace
