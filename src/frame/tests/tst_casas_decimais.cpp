// Quantities and prices at the decimals the store's configuration sets: one table over the shared
// helper that screens, prints and files take them from.
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "platform/report/Mascara.h"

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
// zero, ten thousand and more whole), never fewer decimals than the quantity has (up to five), a
// print's fixed decimals as the least shown, the print mask, and an unusable setting read as the default.
TEST_F(CasasDecimais, QuantidadeNasCasasConfiguradas)
{
    const struct {
        int configurado;
        double qtd;
        int piso;
        const char* texto;
        const char* mascara;
    } casos[] = {
        {3, 1.255, 0, "1,255", "#,##0.000##"},
        {2, 1.255, 0, "1,255", "#,##0.00###"},  // a stored third decimal is shown
        {2, 12345.678, 0, "12.345,678", "#,##0.00###"},
        {2, 1.125 + 2.25, 0, "3,375", "#,##0.00###"},
        {2, 0.1 + 0.2, 0, "0,30", "#,##0.00###"},  // binary noise is no decimal
        {2, 1.5, 0, "1,50", "#,##0.00###"},
        {3, 0.004, 0, "0,004", "#,##0.000##"},
        {2, 0.004, 0, "0,004", "#,##0.00###"},
        {2, 1.0 / 3, 0, "0,33333", "#,##0.00###"},  // five decimals at most
        {1, 12345.67, 0, "12.345,67", "#,##0.0####"},
        {4, 12345678.9876, 0, "12.345.678,9876", "#,##0.0000#"},
        {5, -2.5, 0, "-2,50000", "#,##0.00000"},
        {2, 2.5, 3, "2,500", "#,##0.000##"},  // a print's fixed "0.000"
        {4, 2.5, 3, "2,5000", "#,##0.0000#"}, // the configured decimals when more
        {0, 1.5, 0, "1,50", "#,##0.00###"},   // not set: the default, two
        {9, 1.5, 0, "1,50", "#,##0.00###"},   // beyond five: the default
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.configurado);
        EstadoLogin().CasasQtd = c.configurado;
        const QString texto = QString::fromLatin1(c.texto);
        EXPECT_EQ(zv::casas::formataQtd(c.qtd, true, c.piso), texto) << c.qtd;
        EXPECT_EQ(zv::casas::formataQtd(c.qtd, false, c.piso), QString(texto).remove(QLatin1Char('.'))) << c.qtd;
        EXPECT_EQ(zv::casas::mascaraQtd(true, c.piso), QString::fromLatin1(c.mascara));
        EXPECT_EQ(zv::casas::mascaraQtd(false, c.piso), QString::fromLatin1(c.mascara).mid(4));
        // The print's mask writes what the screen shows.
        EXPECT_EQ(zv::rel::formata(c.qtd, zv::casas::mascaraQtd(true, c.piso)), texto) << c.qtd;
    }
}

// Quantities compare as they are shown: 0,1 + 0,2 delivered of 0,3 sold is all of it, at any number
// of decimals; a decimal the quantity has counts whatever the configured decimals.
TEST_F(CasasDecimais, QuantidadesComparadasComoMostradas)
{
    const struct {
        int configurado;
        double a, b;
        int esperado;
    } casos[] = {
        {3, 0.3, 0.1 + 0.2, 0},   {2, 0.3, 0.1 + 0.2, 0},   {5, 0.3, 0.1 + 0.2, 0},  {3, 1.255, 1.254, 1},
        {2, 1.251, 1.254, -1},    {3, 5, 1.259, 1},         {3, 0.004, 0.005, -1},   {2, 0.004, 0.005, -1},
        {2, 12345.678, 12345.68, -1}, {2, 12345.678, 12345.6 + 0.078, 0},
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
    // A price compares at the decimals its box holds.
    EXPECT_EQ(zv::casas::comparaPreco(115.00, 115.002), 0);
    EXPECT_EQ(zv::casas::comparaPreco(114.99, 115.002), -1);
}
