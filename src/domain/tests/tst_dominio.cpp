/*
 * Checks how flags read from the database as variants become booleans, and how a thrown zv::Erro
 * is either passed on with a prefixed message or turned into an empty optional.
 */
#include "domain/comum/Dominio.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <optional>

using namespace zv::dominio;

TEST(Dominio, FlagsLidosDoBanco)
{
    EXPECT_TRUE(flagS(QStringLiteral("S")));
    // The match is exact: a lower-case s, the digit 1 and a null variant all read as false.
    for (const QVariant& v : {QVariant(QStringLiteral("N")), QVariant(QStringLiteral("s")), QVariant(QStringLiteral("1")), QVariant()})
        EXPECT_FALSE(flagS(v)) << v.toString().toStdString();
    EXPECT_TRUE(bit(1));
    EXPECT_TRUE(bit(QStringLiteral("1")));
    EXPECT_TRUE(bit(true));
    EXPECT_FALSE(bit(0));
    EXPECT_FALSE(bit(QVariant()));
    EXPECT_FALSE(bit(QStringLiteral("0")));
}

TEST(Dominio, MotivoPrefixaMensagemEGuardaDetalhe)
{
    try {
        // The explicit int is needed because a lambda that only throws would deduce void.
        comMotivo(QStringLiteral("Erro ao buscar ingrediente. Motivo: "),
                  []() -> int { throw zv::Erro(QStringLiteral("sem conexão"), QStringLiteral("driver")); });
        FAIL();
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao buscar ingrediente. Motivo: sem conexão"));
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("driver")));
    }
    EXPECT_EQ(semFalha([]() -> std::optional<int> { throw zv::Erro(QStringLiteral("x")); }), std::nullopt);
    EXPECT_EQ(semFalha([] { return std::optional<int>(7); }), 7);
}
