#include "frame/shell/AssistenciaRemota.h"
#include "ServidoresTeste.h"
#include "TesteBanco.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"

#include <QCryptographicHash>
#include <QFile>

using namespace zv::teste;

class Assistencia : public TesteTela {};

// The remote-assistance program is fetched from the configured FTP host and kept only when its
// SHA-256 is the pinned one.
TEST_F(Assistencia, BaixaSoOProgramaComOHashFixado)
{
    ServidorFtpTeste servidor("suporte", "s3nha");
    const quint16 porta = servidor.inicia();
    const QByteArray programa = "binario do programa";
    servidor.poe(QStringLiteral("httpdocs/leia.txt"), "x");
    servidor.poe(QStringLiteral("httpdocs/Cliente/leia.txt"), "x");
    servidor.poe(QStringLiteral("httpdocs/Cliente/Programas/AnyDesk.exe"), programa);
    const AssistenciaRemota::Servidor s{QStringLiteral("127.0.0.1:%1").arg(porta), QStringLiteral("suporte"),
                                        QStringLiteral("s3nha"), {}, {}, {}};
    const QString destino = zv::pastas::arquivo(QStringLiteral("AnyDesk.exe"));

    // A wrong pin: nothing is kept.
    EXPECT_THROW(AssistenciaRemota::baixa(s, QStringLiteral("AnyDesk.exe"), QString(64, QLatin1Char('0'))), zv::Erro);
    EXPECT_FALSE(QFile::exists(destino));

    const QString pino = QString::fromLatin1(QCryptographicHash::hash(programa, QCryptographicHash::Sha256).toHex());
    EXPECT_TRUE(AssistenciaRemota::baixa(s, QStringLiteral("AnyDesk.exe"), pino));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), programa);
    EXPECT_TRUE(f.permissions() & QFileDevice::ExeOwner);

    // A program the folder does not hold is reported, not fetched.
    EXPECT_THROW(AssistenciaRemota::baixa(s, QStringLiteral("AcessoQuillon.exe"), pino), zv::Erro);
    EXPECT_FALSE(QFile::exists(zv::pastas::arquivo(QStringLiteral("AcessoQuillon.exe"))));
    EXPECT_TRUE(servidor.comandos().contains(QStringLiteral("USER suporte")));
}
