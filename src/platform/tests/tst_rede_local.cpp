// The machine's own network facts, read without linking Qt Network into the program: its IPv4
// addresses (getifaddrs). The test program links Qt Network, so they are compared with what Qt
// itself answers.
#include "platform/http/EnderecosLocais.h"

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

} // namespace
