// Quantities and prices at the decimals the store's configuration sets: one table over the shared
// helper that screens, prints and files take them from.
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"

#include <gtest/gtest.h>

namespace {

class CasasDecimais : public ::testing::Test {
protected:
    void SetUp() override { m_antes = EstadoLogin(); }
    void TearDown() override { EstadoLogin() = m_antes; }

private:
    TEstadoLogin m_antes;
};

} // namespace

// Each configured number of decimals: the text a screen shows (thousands points, half away from
// zero, ten thousand and more whole), the print mask, and an unusable setting read as the default.
TEST_F(CasasDecimais, QuantidadeNasCasasConfiguradas)
{
    const struct {
        int configurado;
        double qtd;
        const char* texto;
        const char* semMilhar;
        const char* mascara;
    } casos[] = {
        {3, 1.255, "1,255", "1,255", "#,##0.000"},
        {2, 1.255, "1,26", "1,26", "#,##0.00"},
        {3, 0.004, "0,004", "0,004", "#,##0.000"},
        {2, 0.004, "0,00", "0,00", "#,##0.00"},
        {1, 12345.67, "12.345,7", "12345,7", "#,##0.0"},
        {4, 12345678.9876, "12.345.678,9876", "12345678,9876", "#,##0.0000"},
        {5, -2.5, "-2,50000", "-2,50000", "#,##0.00000"},
        {0, 1.5, "1,50", "1,50", "#,##0.00"},  // not set: the default, two
        {9, 1.5, "1,50", "1,50", "#,##0.00"},  // beyond five: the default
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.configurado);
        EstadoLogin().CasasQtd = c.configurado;
        EXPECT_EQ(zv::casas::formataQtd(c.qtd), QString::fromLatin1(c.texto)) << c.qtd;
        EXPECT_EQ(zv::casas::formataQtd(c.qtd, false), QString::fromLatin1(c.semMilhar)) << c.qtd;
        EXPECT_EQ(zv::casas::mascaraQtd(), QString::fromLatin1(c.mascara));
        EXPECT_EQ(zv::casas::mascaraQtd(false), QString::fromLatin1(c.mascara).mid(4));
    }
}

// Quantities compare as they are shown: 0,1 + 0,2 delivered of 0,3 sold is all of it, at any number
// of decimals; a difference below the last decimal shown is no difference.
TEST_F(CasasDecimais, QuantidadesComparadasComoMostradas)
{
    const struct {
        int configurado;
        double a, b;
        int esperado;
    } casos[] = {
        {3, 0.3, 0.1 + 0.2, 0},   {2, 0.3, 0.1 + 0.2, 0}, {5, 0.3, 0.1 + 0.2, 0}, {3, 1.255, 1.254, 1},
        {2, 1.251, 1.254, 0},     {3, 5, 1.259, 1},       {3, 0.004, 0.005, -1},  {2, 0.004, 0.005, -1},
        {2, 0.004, 0.0049, 0},
    };
    for (const auto& c : casos) {
        EstadoLogin().CasasQtd = c.configurado;
        EXPECT_EQ(zv::casas::comparaQtd(c.a, c.b), c.esperado) << c.configurado << ": " << c.a << " x " << c.b;
    }
}

// Prices take the configured price decimals in the same forms.
TEST_F(CasasDecimais, PrecoNasCasasConfiguradas)
{
    EstadoLogin().CasasPreco = 3;
    EXPECT_EQ(zv::casas::formataPreco(10999.999), QStringLiteral("10.999,999"));
    EXPECT_EQ(zv::casas::mascaraPreco(false), QStringLiteral("0.000"));
    EstadoLogin().CasasPreco = 2;
    EXPECT_EQ(zv::casas::formataPreco(10999.994, false), QStringLiteral("10999,99"));
    EXPECT_EQ(zv::casas::mascaraPreco(), QStringLiteral("#,##0.00"));
}
