/*
 * Pins down how typed numbers are read in the Brazilian manner, comma before the decimals and dots
 * between thousands. A table sends texts through decimalDigitado, and leitura turns either
 * outcome, the decimal or the refusal's message, into one string so that both compare alike. The
 * second test checks that moedaDigitada and numeroDigitado follow the same reading and that a
 * refusal names the field its caller passed.
 */
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"

#include <gtest/gtest.h>

namespace {

// The expected messages hold accented letters, so the literals are decoded as UTF-8 before they
// are compared.
QString u(const char* texto) { return QString::fromUtf8(texto); }

// What the one reader makes of a text: its exact decimal, or the refusal's message.
QString leitura(const char* texto, zv::RegraNumero regra)
{
    try {
        // A refusal where a number was expected shows its message in the failed comparison.
        // Exceptions other than Erro are not caught here and fail the test by themselves.
        return zv::decimalDigitado(u(texto), u("Valor"), regra);
    } catch (const zv::Erro& e) {
        return e.mensagem();
    }
}

} // namespace

// Every text a person may type in a number box is read as the number it shows, or refused naming
// the field: never zero, never another number.
TEST(NumeroDigitado, LeOQueSeVeOuRecusaNomeandoOCampo)
{
    // The first member is the most decimals accepted; -1 lets the five of "0,00001" through. The
    // second tells whether dots may group thousands: "1.234,5" is fine for valor and malformed for
    // taxa.
    const zv::RegraNumero valor{2, true};
    const zv::RegraNumero qualquer{-1, true};
    const zv::RegraNumero taxa{2, false};
    const zv::RegraNumero qtd{5, true};
    const QString malformado = u(" não é um valor válido no campo \"Valor\". Digite o valor com vírgula nos centavos, "
                                 "por exemplo 1.234,56.");
    const QString taxaMalformada = u(" não é um valor válido no campo \"Valor\". Digite o valor com vírgula antes dos "
                                     "decimais, sem pontos, por exemplo 2,50.");
    const QString duasCasas = u(" não é um valor válido no campo \"Valor\". Digite o valor com no máximo 2 casas decimais.");
    // With grouping on, a dot is judged by what follows it: "1.234" is 1234, while "2.5" stays
    // 2.5. With grouping off, "2.501" has three decimals and is refused for their number, not read
    // as 2501.
    const struct {
        const char* texto;
        zv::RegraNumero regra;
        QString esperado; // the decimal, or the message after the quoted text
        bool recusa;
    } casos[] = {
        {"", valor, u("0"), false},
        {"  ", valor, u("0"), false},
        {"1.234,56", valor, u("1234.56"), false},
        {"1234,56", valor, u("1234.56"), false},
        {"-0,5", valor, u("-0.5"), false},
        {",5", valor, u("0.5"), false},
        {"250,", valor, u("250"), false},
        {"-0,00", valor, u("0.00"), false},
        {"007", valor, u("7"), false},
        {"999.999.999,99", valor, u("999999999.99"), false},
        {"1.234.567.890,12", valor, u("1234567890.12"), false},
        {"1.234", valor, u("1234"), false},
        {"2.5", valor, u("2.5"), false},
        {"12345678,375", qtd, u("12345678.375"), false},
        {"0,00001", qualquer, u("0.00001"), false},
        {"2,50", taxa, u("2.50"), false},
        {"2.5", taxa, u("2.5"), false},
        {"250,,00", valor, malformado, true},
        {"1,234,56", valor, malformado, true},
        {"12a", valor, malformado, true},
        {"2,50,1", valor, malformado, true},
        {"1.23,4", valor, malformado, true},
        {"1.2.3", valor, malformado, true},
        {"12.34.567", valor, malformado, true},
        {"--5", valor, malformado, true},
        {"5-", valor, malformado, true},
        {"*", valor, malformado, true},
        {",", valor, malformado, true},
        {"-", valor, malformado, true},
        {"1 234", valor, malformado, true},
        {"1,234", valor, u(" não é um valor válido no campo \"Valor\". Digite o valor com no máximo 2 casas decimais."), true},
        {"2,501", taxa, duasCasas, true},
        {"2.501", taxa, duasCasas, true},
        {"1.234,5", taxa, taxaMalformada, true},
        {"2,5,", taxa, taxaMalformada, true},
        {"1,123456", qtd, u(" não é um valor válido no campo \"Valor\". Digite o valor com no máximo 5 casas decimais."), true},
    };
    for (const auto& c : casos) {
        // A refusal starts with the text in quotes, which is why the expected tails above begin
        // with a space.
        const QString esperado = c.recusa ? u("\"") + u(c.texto).trimmed() + u("\"") + c.esperado : c.esperado;
        EXPECT_EQ(leitura(c.texto, c.regra), esperado) << c.texto;
    }
}

// The amount and the number of one text are the same figure; an amount past what the money type
// holds is refused naming the field, never wrapped or cut.
TEST(NumeroDigitado, MoedaENumeroDoMesmoTexto)
{
    EXPECT_EQ(zv::moedaDigitada(u("1.234.567.890,12"), u("Valor R$")), zv::Currency::deTexto(u("1234567890.12")));
    EXPECT_EQ(zv::moedaDigitada(u("999.999.999,99"), u("Valor R$")).formata(2), u("999.999.999,99"));
    // The fraction .375 is 3/8, which a double holds exactly, so no rounding blurs this
    // comparison.
    EXPECT_DOUBLE_EQ(zv::numeroDigitado(u("12345678,375"), u("Qtd")), 12345678.375);
    EXPECT_EQ(zv::moedaDigitada(u(""), u("Valor R$")), zv::Currency());
    try {
        // The dots are well placed here, so the size alone must cause the refusal. ADD_FAILURE
        // marks the case where the call returns instead of throwing.
        zv::moedaDigitada(u("999.999.999.999.999,99"), u("Valor R$"));
        ADD_FAILURE() << "past the money type";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), u("\"999.999.999.999.999,99\" passa do maior valor aceito no campo \"Valor R$\"."));
    }
    try {
        zv::moedaDigitada(u("250,,00"), u("Dinheiro"));
        ADD_FAILURE() << "malformed";
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(u("no campo \"Dinheiro\""))) << e.mensagem().toStdString();
    }
}
