#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

// The refusals of the saves name the field and say what is wrong with the value.
TEST(LimiteNumero, RecusasNomeiamOCampoEOProblema)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso { std::function<void()> verifica; const char* mensagem; };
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
    };
    for (const Caso& c : casos) {
        try {
            c.verifica();
            ADD_FAILURE() << "aceito: " << c.mensagem;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    // What fits passes.
    EXPECT_NO_THROW(zv::exigeNumero(-zv::LimiteValor, QStringLiteral("Estoque físico")));
    EXPECT_NO_THROW(zv::exigeFaixa(100, QStringLiteral("Desconto (%)"), 0, 100));
    EXPECT_EQ(zv::inteiroDoCampo(QStringLiteral(" 31 "), QStringLiteral("Dia de vencimento"), 0, 31), 31);
    EXPECT_EQ(zv::inteiroDoCampo(QString(), QStringLiteral("Dia de vencimento"), 0, 31), 0);
}
