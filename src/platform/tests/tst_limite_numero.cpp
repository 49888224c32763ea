/*
 * Checks the functions that refuse a number, a sum or a text before it is saved. A table pairs
 * each refused call with the exact message it must give, and one loop runs them all and compares
 * the text of the zv::Erro thrown. The calls after the loop take values at or just inside the
 * limits, which must pass, so both sides of several limits are covered.
 */
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {
// Takes the decimal comma, as in "10,04"; plain digits, signs and commas are all it is given, so
// Latin-1 is enough.
zv::Currency m(const char* texto) { return zv::Currency::deTexto(QString::fromLatin1(texto)); }
} // namespace

// The refusals of the saves name the field and say what is wrong with the value: the number limits
// and a document's own checks (sums, signs, text widths).
TEST(LimiteNumero, RecusasNomeiamOCampoEOProblema)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The call is kept as a function so that it runs inside the loop's try, not while the table is
    // being built.
    struct Caso { std::function<void()> verifica; const char* mensagem; };
    // Infinity is "not a valid number", while 1e308 is finite and so breaks the limit instead. NaN
    // needs cases of its own because every comparison with it is false, so a plain range test
    // would let it through. 99999999999 doesn't fit a 32-bit integer, yet must be reported as out
    // of range with the digits as typed. For the sum with a tolerance of 0,03, 10,04 against 10
    // differs by 0,04 and is refused.
    const Caso casos[] = {
        {[&] { zv::exigeNumero(nan, QStringLiteral("Preço de venda")); },
         "O valor de \"Preço de venda\" não é um número válido."},
        {[&] { zv::exigeNumero(-inf, QStringLiteral("Estoque físico")); },
         "O valor de \"Estoque físico\" não é um número válido."},
        {[&] { zv::exigeNumero(1e308, QStringLiteral("Preço de venda")); },
         "O valor de \"Preço de venda\" (1e+308) ultrapassa o limite de 922.337.203.685.477,00."},
        {[&] { zv::exigeFaixa(-0.5, QStringLiteral("Limite de Crédito"), 0); },
         "O valor de \"Limite de Crédito\" não pode ser negativo (-0,5)."},
        {[&] { zv::exigeFaixa(100.01, QStringLiteral("Desconto (%)"), 0, 100); },
         "O valor de \"Desconto (%)\" (100,01) deve estar entre 0 e 100."},
        {[&] { zv::exigeFaixa(nan, QStringLiteral("Desconto (%)"), 0, 100); },
         "O valor de \"Desconto (%)\" não é um número válido."},
        {[&] { zv::inteiroDoCampo(QStringLiteral("99999999999"), QStringLiteral("Dia de vencimento"), 0, 31); },
         "O valor de \"Dia de vencimento\" (99999999999) deve estar entre 0 e 31."},
        {[&] { zv::inteiroDoCampo(QStringLiteral("-1"), QStringLiteral("Dia de vencimento"), 0, 31); },
         "O valor de \"Dia de vencimento\" (-1) deve estar entre 0 e 31."},
        {[&] { zv::inteiroDoCampo(QStringLiteral("1,5"), QStringLiteral("Dia de vencimento"), 0, 31); },
         "O valor de \"Dia de vencimento\" (1,5) não é um número inteiro válido."},
        {[] { zv::exigeSoma(m("30"), m("10"), QStringLiteral("Itens"), QStringLiteral("Valor do lançamento")); },
         "A soma de \"Itens\" (30,00) difere de \"Valor do lançamento\" (10,00)."},
        // A difference below the cent shows four decimals, never two equal texts.
        {[] { zv::exigeSoma(m("10,0001"), m("10"), QStringLiteral("Parcelas"), QStringLiteral("Total")); },
         "A soma de \"Parcelas\" (10,0001) difere de \"Total\" (10,0000)."},
        {[] { zv::exigeSoma(m("10,04"), m("10"), QStringLiteral("Itens"), QStringLiteral("Subtotal"), m("0,03")); },
         "A soma de \"Itens\" (10,04) difere de \"Subtotal\" (10,00)."},
        {[] { zv::exigeNaoNegativo(m("-10"), QStringLiteral("Dinheiro")); },
         "O valor de \"Dinheiro\" não pode ser negativo (-10)."},
        {[] { zv::exigePositivo(0, QStringLiteral("Quantidade (item 1)")); },
         "O valor de \"Quantidade (item 1)\" (0) deve ser maior que zero."},
        {[&] { zv::exigePositivo(nan, QStringLiteral("Quantidade")); }, "O valor de \"Quantidade\" não é um número válido."},
        {[] { zv::exigeTexto(QString(11, QLatin1Char('9')), QStringLiteral("Número do cheque"), 10); },
         "O texto de \"Número do cheque\" tem 11 caracteres; o máximo é 10."},
    };
    for (const Caso& c : casos) {
        try {
            c.verifica();
            // Reached only when the call accepted the value. ADD_FAILURE records it and lets the
            // loop go on to the other cases; the expected message tells which one it was.
            ADD_FAILURE() << "aceito: " << c.mensagem;
        } catch (const zv::Erro& e) {
            // The whole text is compared, so a change in wording, in the field's quotes or in the
            // number format shows up here.
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    // What fits passes.
    EXPECT_NO_THROW(zv::exigeNumero(-zv::LimiteValor, QStringLiteral("Estoque físico")));
    // The upper bound belongs to the range: 100 passes where 100,01 was refused above.
    EXPECT_NO_THROW(zv::exigeFaixa(100, QStringLiteral("Desconto (%)"), 0, 100));
    // Blanks around the digits are ignored, and 31 is itself within the range.
    EXPECT_EQ(zv::inteiroDoCampo(QStringLiteral(" 31 "), QStringLiteral("Dia de vencimento"), 0, 31), 31);
    // An empty field reads as 0 instead of being refused as not a whole number; here 0 is also the
    // lowest value allowed.
    EXPECT_EQ(zv::inteiroDoCampo(QString(), QStringLiteral("Dia de vencimento"), 0, 31), 0);
    // A difference equal to the tolerance passes: 10,03 against 10 is exactly 0,03.
    EXPECT_NO_THROW(zv::exigeSoma(m("10,03"), m("10"), QStringLiteral("Itens"), QStringLiteral("Subtotal"), m("0,03")));
    // The tolerance holds in both directions, so a sum that falls 0,03 short passes too.
    EXPECT_NO_THROW(zv::exigeSoma(m("9,97"), m("10"), QStringLiteral("Itens"), QStringLiteral("Subtotal"), m("0,03")));
    EXPECT_NO_THROW(zv::exigeNaoNegativo(zv::Currency(), QStringLiteral("Dinheiro")));
    // Any amount above zero will do, however small; exigePositivo refuses 0 itself in the table
    // above.
    EXPECT_NO_THROW(zv::exigePositivo(0.001, QStringLiteral("Quantidade")));
    // A character outside the basic plane is one character of the column, as both engines count it.
    EXPECT_NO_THROW(zv::exigeTexto(QString::fromUtf8("L\xF0\x9F\x98\x80"), QStringLiteral("Lote"), 2));
}
