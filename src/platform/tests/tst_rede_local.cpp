// The machine's own network facts, read without linking Qt Network into the program: its IPv4
// addresses (getifaddrs) and the internet's reachability (the module zv_alcance). The test program
// links Qt Network, so both are compared with what Qt itself answers.
#include "platform/core/Modulos.h"
#include "platform/http/AlcanceInternet.h"
#include "platform/http/EnderecosLocais.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <gtest/gtest.h>

namespace {

TEST(RedeLocal, EnderecosIPv4SaoOsQueOQtLista)
{
    QStringList esperados, esperadosLoopback;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            (a.isLoopback() ? esperadosLoopback : esperados) << a.toString();
    QStringList lidos, lidosLoopback;
    for (const zv::rede::EnderecoLocal& e : zv::rede::enderecosIPv4())
        (e.loopback ? lidosLoopback : lidos) << e.ip;
    EXPECT_EQ(lidos, esperados);
    EXPECT_EQ(lidosLoopback, esperadosLoopback);
}

// The build puts the module where the programs look for it; loaded, it answers what Qt's backend
// says (-1 where no backend can tell).
TEST(RedeLocal, AlcanceVemDoModulo)
{
    EXPECT_FALSE(zv::arquivoModulo(QStringLiteral("zv_alcance")).isEmpty());
    EXPECT_TRUE(zv::arquivoModulo(QStringLiteral("zv_modulo_que_nao_existe")).isEmpty());
    const int lido = zv::rede::acompanhaAlcance([](bool) {});
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        EXPECT_EQ(lido, -1);
        return;
    }
    const auto r = QNetworkInformation::instance()->reachability();
    const bool alcancavel = r != QNetworkInformation::Reachability::Disconnected && r != QNetworkInformation::Reachability::Local
                            && r != QNetworkInformation::Reachability::Site;
    EXPECT_EQ(lido, alcancavel ? 1 : 0);
}

} // namespace
