#include "platform/core/Currency.h"
#include "platform/core/Erro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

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

// Every amount a person sees, edits or prints has the one format "#,##0.00": the money type and
// the double formatter give the same text, and that text typed back into a field reads the same
// value through every shared reader.
TEST(Currency, FormatoDeValoresEIdaEVoltaPelaTela)
{
    struct Caso { double valor; const char* texto; };
    const Caso casos[] = {
        {1249.06, "1.249,06"},
        {-1249.06, "-1.249,06"},
        {999.99, "999,99"},
        {1000, "1.000,00"},
        {1234567.89, "1.234.567,89"},
        {-1234567.89, "-1.234.567,89"},
        {987654321.5, "987.654.321,50"},
        {0.07, "0,07"},
    };
    for (const auto& c : casos) {
        const QString esperado = QString::fromUtf8(c.texto);
        const Currency v = Currency::deDouble(c.valor);
        EXPECT_EQ(v.formata(), esperado) << c.valor;
        EXPECT_EQ(zv::formataNumero(c.valor, 2), esperado) << c.valor;
        EXPECT_EQ(Currency::deTexto(esperado), v) << c.texto;
        EXPECT_EQ(zv::leMoedaTexto(esperado), v) << c.texto;
        EXPECT_EQ(zv::leNumeroTexto(esperado), c.valor) << c.texto;
    }
    // Typed by a person with the thousands point, or without it, or with a point for the comma.
    for (const char* digitado : {"1.249,06", "1249,06", " 1.249,06 ", "1249.06"}) {
        EXPECT_EQ(zv::leMoedaTexto(QString::fromUtf8(digitado)), Currency::deDouble(1249.06)) << digitado;
        EXPECT_EQ(zv::leNumeroTexto(QString::fromUtf8(digitado)), 1249.06) << digitado;
    }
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

// The money type never wraps and never takes a value that is not a number: every conversion and
// computation past its limits is refused, naming the field when the caller gives one.
TEST(Currency, ConversoesRecusamNaoNumerosEValoresForaDoLimite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso { const char* nome; std::function<void()> conversao; };
    const Caso casos[] = {
        {"deDouble NaN", [&] { Currency::deDouble(nan, QStringLiteral("Quantidade")); }},
        {"deDouble +inf", [&] { Currency::deDouble(inf, QStringLiteral("Quantidade")); }},
        {"deDouble -inf", [&] { Currency::deDouble(-inf, QStringLiteral("Quantidade")); }},
        {"deDouble 1e308", [&] { Currency::deDouble(1e308, QStringLiteral("Quantidade")); }},
        {"deDouble 1e15", [&] { Currency::deDouble(-1e15, QStringLiteral("Quantidade")); }},
        {"quatro casas NaN", [&] { Currency::paraQuatroCasas(nan, QStringLiteral("Quantidade")); }},
        {"quatro casas inf", [&] { Currency::paraQuatroCasas(-inf, QStringLiteral("Quantidade")); }},
        {"quatro casas 1e308", [&] { Currency::paraQuatroCasas(1e308, QStringLiteral("Quantidade")); }},
        {"quatro casas 10^6 x 10^9", [&] { Currency::paraQuatroCasas(1e6 * 1e9, QStringLiteral("Quantidade")); }},
        {"duas casas NaN", [&] { Currency::arredondaCasas(nan, 2, QStringLiteral("Quantidade")); }},
        {"duas casas -1e308", [&] { Currency::arredondaCasas(-1e308, 2, QStringLiteral("Quantidade")); }},
        {"duas casas 9,3e14", [&] { Currency::arredondaCasas(9.3e14, 2, QStringLiteral("Quantidade")); }},
    };
    for (const Caso& c : casos) {
        try {
            c.conversao();
            ADD_FAILURE() << c.nome << ": aceito";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"Quantidade\""))) << c.nome << ": " << e.mensagem().toStdString();
        }
    }
    // Without a field name the message still says what is wrong.
    try {
        Currency::deVariant(QVariant(nan));
        ADD_FAILURE() << "NaN lido do banco aceito";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("O valor informado não é um número válido."));
    }
    // The limits themselves still convert.
    EXPECT_EQ(Currency::paraQuatroCasas(922337203685477.0).paraTextoBanco(), QStringLiteral("922337203685477.0000"));
    EXPECT_EQ(Currency::deDouble(-900000000000000.0).paraTextoBanco(), QStringLiteral("-900000000000000.0000"));
    EXPECT_EQ(Currency::arredondaCasas(-922337203685477.0, 2).paraTextoBanco(), QStringLiteral("-922337203685477.0000"));
}

TEST(Currency, AritmeticaNaoDaVolta)
{
    const Currency maximo = Currency::deBruto(Currency::BrutoMaximo);
    const Currency minimo = -maximo;
    const Currency um = Currency::deBruto(1);
    const Currency bilhao = Currency::deInteiro(1000000000);
    struct Caso { const char* nome; std::function<Currency()> conta; };
    const Caso casos[] = {
        {"máximo + 1", [&] { return maximo + um; }},
        {"mínimo - 1", [&] { return minimo - um; }},
        {"+= no máximo", [&] { Currency c = maximo; c += um; return c; }},
        {"-= no mínimo", [&] { Currency c = minimo; c -= um; return c; }},
        {"oposto do mínimo de 64 bits", [&] { return -Currency::deBruto(std::numeric_limits<std::int64_t>::min()); }},
        {"moeda x moeda", [&] { return bilhao * bilhao; }},
        {"moeda x inteiro", [&] { return maximo * std::int64_t(2); }},
        {"moeda x double", [&] { return bilhao * 1e7; }},
        {"moeda x NaN", [&] { return bilhao * std::numeric_limits<double>::quiet_NaN(); }},
        {"quociente", [&] { return maximo / Currency::deBruto(1); }},
        {"inteiro grande", [&] { return Currency::deInteiro(std::int64_t(1) << 60); }},
        {"arredondar o máximo para cima", [&] { return maximo.arredondaFormatado(0); }},
        {"arredondar o máximo ao par", [&] { return maximo.arredondaPar(0); }},
    };
    for (const Caso& c : casos)
        EXPECT_THROW(c.conta(), zv::Erro) << c.nome;
    // Up to the limits nothing changes.
    EXPECT_EQ((maximo - um + um).bruto(), Currency::BrutoMaximo);
    EXPECT_EQ((minimo + maximo).bruto(), 0);
    EXPECT_EQ((Currency::deInteiro(30000000) * Currency::deInteiro(30000000)).formata(), QStringLiteral("900.000.000.000.000,00"));
}

// The texts of the extremes: the 64-bit minimum (which no computation gives any more) is written
// whole, not as "--922337203685477.-5808".
TEST(Currency, TextosDosExtremos)
{
    const Currency maximo = Currency::deBruto(Currency::BrutoMaximo);
    const Currency menor = Currency::deBruto(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(maximo.paraTextoBanco(), QStringLiteral("922337203685477.5807"));
    EXPECT_EQ((-maximo).paraTextoBanco(), QStringLiteral("-922337203685477.5807"));
    EXPECT_EQ(menor.paraTextoBanco(), QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(maximo.formata(), QStringLiteral("922.337.203.685.477,58"));
    EXPECT_EQ(menor.formata(4), QStringLiteral("-922.337.203.685.477,5808"));
    EXPECT_EQ(menor.formata(2), QStringLiteral("-922.337.203.685.477,58"));
    EXPECT_EQ(Currency::deTexto(QStringLiteral("-0,00001")).formata(), QStringLiteral("0,00"));
}

// Any run of decimals reads without overflow; what lies past the fifth decimal only tells
// whether a half is exact.
TEST(Currency, TextoComMuitasCasas)
{
    struct Caso { const char* texto; const char* banco; };
    const Caso casos[] = {
        {"99999999999999,999999999999999999999999999999999999", "100000000000000.0000"},
        {"0,00005", "0.0000"},                           // an exact half: to even
        {"0,000050000000000000000000000000000001", "0.0001"}, // past the half
        {"0,000149999999999999999999999999999", "0.0001"},
        {"-12,345650000000000000000000000000001", "-12.3457"},
        {"1,00015", "1.0002"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Currency::deTexto(QLatin1String(c.texto)).paraTextoBanco(), QLatin1String(c.banco)) << c.texto;
}

TEST(Currency, FormatacaoDeDoublesExtremos)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(zv::formataNumero(nan), QString());
    EXPECT_EQ(zv::formataNumero(inf, 3), QString());
    EXPECT_EQ(zv::formataNumero(-inf, 0), QString());
    EXPECT_EQ(zv::formataNumero(1e20), QStringLiteral("100.000.000.000.000.000.000,00"));
    EXPECT_EQ(zv::formataNumero(-1.5e300, 0, false), QStringLiteral("-15") + QString(299, QLatin1Char('0')));
    EXPECT_EQ(zv::formataNumero(-1e-300), QStringLiteral("0,00"));
    EXPECT_EQ(zv::formataNumero(999.995, 2), QStringLiteral("1.000,00"));
    EXPECT_EQ(zv::formataNumero(0.5, 0), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(zv::arredondaFormatado(1e308, 2), 1e308);
    EXPECT_DOUBLE_EQ(zv::arredondaFormatado(-1.23456789012345678e40, 4), -1.23456789012346e40);
    EXPECT_TRUE(std::isnan(zv::arredondaFormatado(nan, 2)));
}

TEST(Currency, LeituraDeNumerosDaTela)
{
    struct Caso {
        const char* texto;
        std::optional<double> valor;
    };
    const Caso casos[] = {
        {"1.234,56", 1234.56}, {" 2,5 ", 2.5}, {"2.5", 2.5}, {"-0,01", -0.01}, {"12", 12.0},
        {"", std::nullopt},    {"abc", std::nullopt}, {"1,2,3", std::nullopt}, {"inf", std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(zv::leNumeroTexto(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}
