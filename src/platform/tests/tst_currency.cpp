#include "core/Currency.h"
#include "core/Erro.h"

#include <gtest/gtest.h>

using zv::Currency;

TEST(Currency, ConversaoDeDoubleArredondaEmpatesParaPar)
{
    struct Caso { double entrada; std::int64_t bruto; };
    const Caso casos[] = {
        {0.00125, 12},      // 12.5 -> even 12
        {0.00375, 38},      // 37.5 -> even 38
        {1.00125, 10012},
        {-0.00125, -12},
        {0.00005, 0},       // 0.5 -> even 0
        {0.1, 1000},
        {123.4567, 1234567},
        {2.5, 25000},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Currency::deDouble(c.entrada).bruto(), c.bruto) << c.entrada;
}

TEST(Currency, TextoEFormatacao)
{
    struct Caso { const char* texto; const char* formatado; };
    const Caso casos[] = {
        {"1.234,56", "1.234,56"},
        {"1234,5", "1.234,50"},
        {"-0,5", "-0,50"},
        {"123.4500", "123,45"},     // engine text with a decimal point
        {"1000000", "1.000.000,00"},
        {"0,005", "0,01"},          // shown half away from zero
        {"-0,005", "-0,01"},
        {"0,00005", "0,00"},        // fifth decimal: ties to even on reading -> 0
    };
    for (const auto& c : casos)
        EXPECT_EQ(Currency::deTexto(QString::fromUtf8(c.texto)).formata(), QString::fromUtf8(c.formatado)) << c.texto;
    EXPECT_EQ(Currency::deTexto(QStringLiteral("12,3456")).paraTextoBanco(), QStringLiteral("12.3456"));
    EXPECT_EQ(Currency::deTexto(QStringLiteral("-7")).paraTextoBanco(), QStringLiteral("-7.0000"));
    EXPECT_EQ(Currency::deTexto(QStringLiteral("1234,5")).formata(2, false), QStringLiteral("1234,50"));
    for (const char* ruim : {"", "abc", "1,2,3", "--1", "1e5"})
        EXPECT_THROW(Currency::deTexto(QString::fromUtf8(ruim)), zv::Erro) << ruim;
}

TEST(Currency, ArredondamentosExplicitos)
{
    const Currency v = Currency::deTexto(QStringLiteral("2,345"));
    EXPECT_EQ(v.arredondaFormatado(2).formata(4), QStringLiteral("2,3500")); // half away from zero
    EXPECT_EQ(v.arredondaPar(2).formata(4), QStringLiteral("2,3400"));       // ties to even
    EXPECT_EQ(Currency::deTexto(QStringLiteral("-2,345")).arredondaFormatado(2).formata(4), QStringLiteral("-2,3500"));
    EXPECT_EQ(Currency::deTexto(QStringLiteral("2,349")).trunca(2).formata(4), QStringLiteral("2,3400"));
}

TEST(Currency, Aritmetica)
{
    const Currency a = Currency::deTexto(QStringLiteral("10,00"));
    const Currency b = Currency::deTexto(QStringLiteral("3,00"));
    EXPECT_EQ((a / b).formata(4), QStringLiteral("3,3333"));
    EXPECT_EQ((a * Currency::deTexto(QStringLiteral("0,00005"))).bruto(), 0); // 0.0005 -> ties to even at 4th decimal
    EXPECT_EQ((a + b - b).bruto(), a.bruto());
    EXPECT_EQ((Currency::deTexto(QStringLiteral("1,0001")) * Currency::deTexto(QStringLiteral("1,5"))).formata(4),
              QStringLiteral("1,5002")); // 1.50015 -> even
    EXPECT_THROW(a / Currency(), zv::Erro);
    // Large values do not overflow in products.
    const Currency grande = Currency::deTexto(QStringLiteral("900000000,00"));
    EXPECT_EQ((grande * Currency::deInteiro(2)).formata(), QStringLiteral("1.800.000.000,00"));
}

TEST(Currency, DoubleFormatadoComoOPrograma)
{
    struct Caso { double v; int casas; double esperado; const char* texto; };
    const Caso casos[] = {
        {1.005, 2, 1.01, "1,01"},       // 15 significant digits first, then half away from zero
        {2.675, 2, 2.68, "2,68"},
        {-1.005, 2, -1.01, "-1,01"},
        {1234567.891, 2, 1234567.89, "1.234.567,89"},
        {0.125, 2, 0.13, "0,13"},
        {0.0049, 2, 0.0, "0,00"},
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(zv::arredondaFormatado(c.v, c.casas), c.esperado) << c.v;
        EXPECT_EQ(zv::formataNumero(c.v, c.casas), QString::fromUtf8(c.texto)) << c.v;
    }
}

TEST(Currency, LeValoresDoBanco)
{
    EXPECT_EQ(Currency::deVariant(QVariant()).bruto(), 0);
    EXPECT_EQ(Currency::deVariant(QVariant(QStringLiteral("15.2500"))).formata(), QStringLiteral("15,25"));
    EXPECT_EQ(Currency::deVariant(QVariant(15.25)).formata(), QStringLiteral("15,25"));
    EXPECT_EQ(Currency::deVariant(QVariant(qlonglong(3))).formata(), QStringLiteral("3,00"));
}

// The two rounding words of the cost and price rules: "to four decimals" rounds halves to even,
// "to two (three) decimals" rounds them away from zero; both read a double at 15 digits.
TEST(Currency, ArredondamentosDasRegrasDePreco)
{
    struct Quatro { double v; const char* esperado; };
    const Quatro quatro[] = {
        {40.0 / 100, "0.4000"},          // a rate as a fraction
        {33.33 * 10 / 100, "3.3330"},    // 3.33299999... in binary
        {0.00125, "0.0012"},             // half: to the even digit below
        {0.00135, "0.0014"},             // half: to the even digit above
        {0.00015, "0.0002"},             // 0.000149999... in binary, a half as written
        {-0.00125, "-0.0012"},
        {10.12345, "10.1234"},
        {10.12346, "10.1235"},
        {110.0 * 1.4, "154.0000"},
        {0.0, "0.0000"},
    };
    for (const auto& c : quatro)
        EXPECT_EQ(Currency::paraQuatroCasas(c.v).paraTextoBanco(), QLatin1String(c.esperado)) << c.v;

    struct Casas { const char* v; int casas; const char* esperado; };
    const Casas casas[] = {
        {"10.1234", 3, "10.1230"},
        {"10.1225", 3, "10.1230"},       // half away from zero, not to even (10.122)
        {"3.3330", 2, "3.3300"},
        {"2.345", 2, "2.3500"},
        {"-2.345", 2, "-2.3500"},
        {"0.125", 2, "0.1300"},
        {"15.7249", 2, "15.7200"},
        {"0.0012", 4, "0.0012"},
    };
    for (const auto& c : casas) {
        const Currency v = Currency::deTexto(QLatin1String(c.v));
        EXPECT_EQ(Currency::arredondaCasas(v, c.casas).paraTextoBanco(), QLatin1String(c.esperado)) << c.v;
        EXPECT_EQ(Currency::arredondaCasas(v.paraDouble(), c.casas).paraTextoBanco(), QLatin1String(c.esperado))
            << c.v << " (double)";
    }
    // The same half, each word its own way.
    EXPECT_EQ(Currency::paraQuatroCasas(2.00005).paraTextoBanco(), QStringLiteral("2.0000"));
    EXPECT_EQ(Currency::arredondaCasas(2.00005, 4).paraTextoBanco(), QStringLiteral("2.0001"));
    EXPECT_EQ(Currency::arredondaCasas(1.005, 2).paraTextoBanco(), QStringLiteral("1.0100"));
}
