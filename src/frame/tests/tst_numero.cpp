/*
 * Pins down the number, money and date text helpers with literal inputs and expected results.
 * Amounts in words are tested through both entry points, text and Currency, including the input
 * that each refuses with an exception. The remaining tests cover rounding, formatting, document
 * numbers, limits and calendar names. Only the date and time test needs the screen fixture,
 * because an invalid time also raises a message.
 */
#include "frame/util/FuncoesNumero.h"
#include "TesteBanco.h"
#include "TextoTeste.h"
#include "platform/core/Erro.h"

#include <gtest/gtest.h>

using zv::teste::u;

TEST(ValorPorExtenso, TabelaDeValores)
{
    struct Caso {
        const char* valor;
        const char* extenso;
    };
    // Values are right-aligned to 12 characters, the width of 999999999,99. A leading one is
    // written "HUM", but "UM" after another group, as in 1000001,00. "DE" comes before "REAIS"
    // only when nothing follows the millions: 2000000,00 has it, 1500000,00 does not. Zero gives
    // an empty text, not an error.
    const Caso casos[] = {
        // units, teens and tens
        {"        1,00", "HUM REAL"},
        {"        2,00", "DOIS REAIS"},
        {"        9,00", "NOVE REAIS"},
        {"       10,00", "DEZ REAIS"},
        {"       11,00", "ONZE REAIS"},
        {"       14,00", "QUATORZE REAIS"},
        {"       19,00", "DEZENOVE REAIS"},
        {"       20,00", "VINTE REAIS"},
        {"       21,00", "VINTE E UM REAIS"},
        {"       58,00", "CINQUENTA E OITO REAIS"},
        // hundreds: "CEM" alone, "CENTO" with more
        {"      100,00", "CEM REAIS"},
        {"      101,00", "CENTO E UM REAIS"},
        {"      110,00", "CENTO E DEZ REAIS"},
        {"      115,00", "CENTO E QUINZE REAIS"},
        {"      200,00", "DUZENTOS REAIS"},
        {"      305,00", "TREZENTOS E CINCO REAIS"},
        {"      999,99", "NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
        // thousands, with the two blanks of "MIL  E"
        {"     1000,00", "HUM MIL REAIS"},
        {"     1001,00", "HUM MIL  E UM REAIS"},
        {"     1234,56", "HUM MIL  E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
        {"     2000,50", "DOIS MIL REAIS E CINQUENTA CENTAVOS"},
        {"    21000,00", "VINTE E UM MIL REAIS"},
        {"   100000,00", "CEM MIL REAIS"},
        {"   100100,00", "CEM MIL  E CEM REAIS"},
        {"   999999,00", "NOVECENTOS E NOVENTA E NOVE MIL  E NOVECENTOS E NOVENTA E NOVE REAIS"},
        // millions: singular only for exactly one
        {"  1000000,00", "HUM MILHAO DE REAIS"},
        {"  1000000,50", "HUM MILHAO DE REAIS E CINQUENTA CENTAVOS"},
        {"  1000001,00", "HUM MILHAO UM REAIS"},
        {"  1500000,00", "HUM MILHAO QUINHENTOS MIL REAIS"},
        {"  2000000,00", "DOIS MILHOES DE REAIS"},
        {" 11000000,00", "ONZE MILHOES DE REAIS"},
        {" 21000000,00", "VINTE E UM MILHOES DE REAIS"},
        {"101000000,00", "CENTO E UM MILHOES DE REAIS"},
        {"  1234567,89",
         "HUM MILHAO DUZENTOS E TRINTA E QUATRO MIL  E QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E NOVE CENTAVOS"},
        {"999999999,99",
         "NOVECENTOS E NOVENTA E NOVE MILHOES NOVECENTOS E NOVENTA E NOVE MIL  E NOVECENTOS E NOVENTA E NOVE REAIS"
         " E NOVENTA E NOVE CENTAVOS"},
        // centavos
        {"        0,01", "UM CENTAVO"},
        {"        0,05", "CINCO CENTAVOS"},
        {"        0,10", "DEZ CENTAVOS"},
        {"        0,15", "QUINZE CENTAVOS"},
        {"        0,50", "CINQUENTA CENTAVOS"},
        {"        0,99", "NOVENTA E NOVE CENTAVOS"},
        {"        1,50", "HUM REAL E CINQUENTA CENTAVOS"},
        {"        1,99", "HUM REAL E NOVENTA E NOVE CENTAVOS"},
        {"        2,01", "DOIS REAIS E UM CENTAVO"},
        {"       10,10", "DEZ REAIS E DEZ CENTAVOS"},
        {"        0,00", ""},
    };
    // The brackets in the failure message make the leading blanks of the value visible.
    for (const Caso& c : casos)
        EXPECT_EQ(ValorPorExtenso(u(c.valor)), u(c.extenso)) << "valor: [" << c.valor << "]";
}

TEST(ValorPorExtenso, AceitaValorSemPreenchimentoEMoeda)
{
    // Neither the padding nor the thousands point changes the result. A single decimal counts as
    // tenths, so "12,5" is fifty centavos, not five.
    EXPECT_EQ(ValorPorExtenso(u("1234,56")), ValorPorExtenso(u("     1234,56")));
    EXPECT_EQ(ValorPorExtenso(u("1.234,56")), ValorPorExtenso(u("     1234,56")));
    EXPECT_EQ(ValorPorExtenso(u("12,5")), u("DOZE REAIS E CINQUENTA CENTAVOS"));
    EXPECT_EQ(ValorPorExtenso(u("7")), u("SETE REAIS"));
    EXPECT_EQ(ValorPorExtenso(zv::Currency::deTexto(u("21000000"))), u("VINTE E UM MILHOES DE REAIS"));
    // Money rounds half away from zero to the cent before it is written.
    EXPECT_EQ(ValorPorExtenso(zv::Currency::deTexto(u("1,005"))), u("HUM REAL E UM CENTAVO"));
    // deInteiro takes whole reais: 1 is one real, not one centavo.
    EXPECT_EQ(ValorPorExtenso(zv::Currency::deInteiro(1)), u("HUM REAL"));
}

TEST(ValorPorExtenso, RecusaTextoQueNaoEValor)
{
    // Text with three decimals is refused, while a Currency holding 1,005 is accepted and rounded.
    // "1000000000,00" is just past the largest amount in the table above, and an empty text is an
    // error although zero is not.
    for (const char* ruim : {"", "abc", "-5,00", "1,234", "1000000000,00", "12,3,4"})
        EXPECT_THROW(ValorPorExtenso(u(ruim)), zv::Erro) << ruim;
    EXPECT_THROW(ValorPorExtenso(zv::Currency::deInteiro(-1)), zv::Erro);
}

TEST(FuncoesNumero, ArredondaParaFinalCincoOuZero)
{
    struct Caso {
        int p;
        double valor;
        double esperado;
    };
    // The last digit kept, at position p, moves up to the next 5 or 0: with p = 2, 1.21 becomes
    // 1.25 and 1.27 becomes 1.30, while 1.25 stays. A negative p works left of the comma, so with
    // p = -1, 1234.5 becomes 1250. The row with 5 and p = -1 expects the value unchanged, not 50.
    const Caso casos[] = {
        {2, 1.23, 1.25},  {2, 1.27, 1.30},   {2, 1.25, 1.25},  {2, 1.21, 1.25},  {2, 3.76, 3.80},
        {2, 3.99, 4.00},  {2, 3.7, 3.7},     {2, 12.30, 12.3}, {2, 1.2, 1.2},    {0, 123.4, 125},
        {0, 7, 10},       {0, 12, 15},       {-1, 1234.5, 1250}, {-1, 47, 50},   {-1, 5, 5},
        {2, 0.09, 0.10},  {2, 0.03, 0.05},   {3, 0.009, 0.010}, {1, 19.96, 20.0},
    };
    // Most of these decimals have no exact binary form, so the comparison allows the few units of
    // rounding error that EXPECT_DOUBLE_EQ accepts.
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Arredonda(c.p, c.valor), c.esperado) << "p=" << c.p << " valor=" << c.valor;
}

TEST(FuncoesNumero, MascarasEFormatos)
{
    EXPECT_EQ(MascaraDecimais(0), u("0"));
    EXPECT_EQ(MascaraDecimais(-2), u("0"));
    EXPECT_EQ(MascaraDecimais(3), u("0.000"));
    EXPECT_EQ(FormataDecimais(2, 1234.5), u("1234,50"));
    EXPECT_EQ(FormataDecimais(0, 2.5), u("3"));
    // The double nearest to 1.005 lies slightly below it, so rounding the raw binary value would
    // give 1,00. The expected 1,01 requires rounding by the decimal value.
    EXPECT_EQ(FormataDecimais(2, 1.005), u("1,01"));
    EXPECT_EQ(FormataDecimais(2, -0.125), u("-0,13"));
    // The width of 8 counts the comma as well as the digits. A number longer than the width is
    // kept whole, as 1234 with width 2 shows.
    EXPECT_EQ(FormataNumeroZeros(8, 12.5), u("000012,5"));
    EXPECT_EQ(FormataNumeroZeros(5, 42), u("00042"));
    EXPECT_EQ(FormataNumeroZeros(2, 1234), u("1234"));
    EXPECT_EQ(PontoParaVirgula(u("1.234.5")), u("1,234,5"));
    EXPECT_EQ(PontoVirg(u("1,5;2,5")), u("1.5;2.5"));
    // The percentage keeps its decimals beyond the cent: 10% of 123.45 is 12,345, not 12,35.
    EXPECT_EQ(CalculaPercentual(123.45, 10), zv::Currency::deTexto(u("12,345")));
    EXPECT_EQ(CalculaPercentual(10, 33.333), zv::Currency::deTexto(u("3,3333")));
}

TEST(FuncoesNumero, DocumentoLimitesEEscolhas)
{
    // The suffix depends on the length: 7 or 8 digits get "-1", 5 or 11 get "-1/1", and 10 stay as
    // they are. A text that already has a slash is also left alone.
    EXPECT_EQ(MontaDocumento(u("1234567")), u("1234567-1"));
    EXPECT_EQ(MontaDocumento(u("12345678")), u("12345678-1"));
    EXPECT_EQ(MontaDocumento(u("12345/678")), u("12345/678"));
    EXPECT_EQ(MontaDocumento(u("1234567890")), u("1234567890"));
    EXPECT_EQ(MontaDocumento(u("12345")), u("12345-1/1"));
    EXPECT_EQ(MontaDocumento(u("12345678901")), u("12345678901-1/1"));
    EXPECT_EQ(Limita(15, 1, 10), 10);
    EXPECT_EQ(Limita(-3, 1, 10), 1);
    EXPECT_EQ(Limita(5, 1, 10), 5);
    EXPECT_TRUE(EhMenor(1.0, 2.0));
    EXPECT_FALSE(EhMenor(2.0, 2.0));
    // A false condition picks the second value, and the two may be of different types.
    EXPECT_EQ(EscolheVariant(false, 1, u("b")), QVariant(u("b")));
}

class DatasEHoras : public zv::teste::TesteTela {};

TEST_F(DatasEHoras, HorasDiasEMeses)
{
    EXPECT_EQ(FormataHora(QTime(9, 5, 3)), u("9:05:03"));
    EXPECT_EQ(FormataHora(QTime(8, 5, 9)), u("8:05:09"));
    EXPECT_EQ(FormataHora(QTime(23, 59, 59)), u("23:59:59"));
    EXPECT_EQ(FormataHora(QTime(0, 0, 0)), u("0:00:00"));
    // Must come before the invalid time below, which adds the message this line expects to be
    // absent.
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_EQ(FormataHora(QTime()), QString());
    EXPECT_EQ(mensagens().ultimo(), u("Hora Inválida!"));

    const char* esperados[] = {"domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado"};
    // 15 March 2026 is a Sunday, so adding 0 to 6 days walks the week in the order of the list.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(DiaSemana(QDate(2026, 3, 15).addDays(i)), u(esperados[i]));
    EXPECT_EQ(DiaSemana(QDate()), QString());

    EXPECT_EQ(NomeMes(1), u("janeiro"));
    EXPECT_EQ(NomeMes(3), u("março"));
    EXPECT_EQ(NomeMes(12), u("dezembro"));
    EXPECT_EQ(NomeMes(0), QString());
    EXPECT_EQ(NomeMes(13), QString());
}
