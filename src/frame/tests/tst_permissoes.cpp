/*
 * Fills the logged-in user's permission rows by hand and checks the two lookups over them: one
 * answers "S" or "N" and can show a denial message, the other sets a bool. The rows are shared
 * login state, so the fixture empties them before and after each test.
 */
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "TesteBanco.h"

using namespace zv::teste;

class Permissoes : public TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        EstadoLogin().Permissoes = {};
    }
    void TearDown() override
    {
        EstadoLogin().Permissoes = {};
        TesteTela::TearDown();
    }
    // Row n counts from 1 and is stored at index n - 1. The marks follow the order of the fields,
    // so swapping two arguments grants a different mode.
    static void linha(int n, const char* tag, const char* n_, const char* a, const char* e, const char* v, const char* i, const char* b)
    {
        EstadoLogin().Permissoes[n - 1] = {QString::fromUtf8(tag), QString::fromUtf8(n_), QString::fromUtf8(a), QString::fromUtf8(e),
                                           QString::fromUtf8(v), QString::fromUtf8(i), QString::fromUtf8(b)};
    }
};

TEST_F(Permissoes, ModosEMensagens)
{
    linha(1, "37", "", "X", "", "X", "", "");
    linha(2, "40", "", "", "", "X", "X", "");
    linha(3, "40", "", "", "", "X", "", "");
    linha(4, "41", "", "x", "", "X", "", "");
    struct Caso { const char* tag; const char* modo; const char* resposta; };
    // Tag 40 has two rows and only the first grants "I", yet the answer is "S". Case matters on
    // both sides: the mark "x" on tag 41 and the mode "a" both give "N".
    const Caso casos[] = {
        {"37", "A", "S"}, {"37", "0", "S"}, {"40", "I", "S"}, {"41", "A", "N"}, {"99", "0", "N"}, {"37", "a", "N"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VerificaPermissao(QString::fromUtf8(c.tag), QString::fromUtf8(c.modo), false), QString::fromUtf8(c.resposta))
            << c.tag << c.modo;
    EXPECT_TRUE(mensagens().registros().empty());
    EXPECT_EQ(VerificaPermissao(QStringLiteral("37"), QStringLiteral("E")), QStringLiteral("N"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    mensagens().limpa();
    for (const char* silenciosa : {"121", "626", "851"})
        EXPECT_EQ(VerificaPermissao(QString::fromUtf8(silenciosa), QStringLiteral("V")), QStringLiteral("N"));
    EXPECT_TRUE(mensagens().registros().empty());
}

TEST_F(Permissoes, TemPermissaoOlhaSoAs800PrimeirasLinhas)
{
    linha(850, "55", "", "", "", "X", "", "");
    // Starts as true so that the false expected below must have been written by the call.
    bool concedido = true;
    TemPermissao(QStringLiteral("55"), QStringLiteral("V"), concedido);
    EXPECT_FALSE(concedido);
    EXPECT_EQ(VerificaPermissao(QStringLiteral("55"), QStringLiteral("V")), QStringLiteral("S"));
    linha(800, "56", "", "", "", "", "", "X");
    TemPermissao(QStringLiteral("56"), QStringLiteral("B"), concedido);
    EXPECT_TRUE(concedido);
}
