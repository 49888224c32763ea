// The manual re-marking: the marked rows' prices go into force with one Remarcacao and its
// items; a failure part-way leaves no header, item or price changed.
#include "pricing/remarcacao/RemarcacaoManual.h"
#include "platform/core/Erro.h"
#include "TestePrecos.h"

#include <gtest/gtest.h>

using namespace zv::precos;

namespace {

class RemarcacaoManual : public TestePrecos {
protected:
    void SetUp() override
    {
        TestePrecos::SetUp();
        produto(1, QStringLiteral("AGUA"), 10, 9);
        produto(2, QStringLiteral("SUCO"), 20, 18);
        produto(3, QStringLiteral("CHA"), 30, 27);
        sql(QStringLiteral("UPDATE Produto SET vlPrecoNovo = vlPreco + 1, vlAtacadoNovo = vlAtacado + 2"));
    }
};

// Retail and wholesale modes; a row whose typed price is 0 takes the pending price.
TEST_F(RemarcacaoManual, PoeOsPrecosEmVigorComUmRegistro)
{
    struct Caso {
        const char* nome;
        int modo;
        double varejo1, atacado1, varejo2, atacado2;
    } casos[] = {
        {"retail", PrecoVarejo, 12.5, 9, 21, 18},
        {"wholesale", PrecoAtacado, 10, 12.5, 20, 20},
        {"final cost, wholesale", CustoFinalAtacado, 10, 12.5, 20, 20},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE Produto SET vlPreco = cdProduto * 10, vlAtacado = cdProduto * 10 - cdProduto"));
        sql(QStringLiteral("UPDATE Produto SET vlPrecoNovo = vlPreco + 1, vlAtacadoNovo = vlAtacado + 2"));
        sql(QStringLiteral("DELETE FROM ItemRemarcacao"));
        sql(QStringLiteral("DELETE FROM Remarcacao"));
        const int codigo = aplicaRemarcacao(db(), {{1, 12.5}, {2, 0}}, c.modo, 9);
        EXPECT_GT(codigo, 0);
        EXPECT_DOUBLE_EQ(preco("vlPreco", 1), c.varejo1);
        EXPECT_DOUBLE_EQ(preco("vlAtacado", 1), c.atacado1);
        EXPECT_DOUBLE_EQ(preco("vlPreco", 2), c.varejo2);
        EXPECT_DOUBLE_EQ(preco("vlAtacado", 2), c.atacado2);
        EXPECT_DOUBLE_EQ(preco("vlPreco", 3), 30);
        EXPECT_EQ(conta(QStringLiteral("Remarcacao")), 1);
        EXPECT_EQ(conta(QStringLiteral("ItemRemarcacao WHERE codigoRemarcacao = %1").arg(codigo)), 2);
        EXPECT_EQ(um(QStringLiteral("SELECT dsLancamento FROM LogEventos WHERE dsEvento = 'Remarção de preços.'")).toString(),
                  QString::number(codigo));
        sql(QStringLiteral("DELETE FROM LogEventos"));
    }
    // No marked row: nothing written.
    EXPECT_EQ(aplicaRemarcacao(db(), {}, PrecoVarejo, 9), 0);
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);
}

// The third product cannot be written (a stored number out of range): the two products already
// written, the header and the items are all rolled back.
TEST_F(RemarcacaoManual, FalhaDepoisDoSegundoProdutoNaoDeixaNada)
{
    sql(QStringLiteral("UPDATE Produto SET nrPeso = 1e300 WHERE cdProduto = 3"));
    EXPECT_THROW(aplicaRemarcacao(db(), {{1, 0}, {2, 0}, {3, 0}}, PrecoVarejo, 9), zv::Erro);
    EXPECT_DOUBLE_EQ(preco("vlPreco", 1), 10);
    EXPECT_DOUBLE_EQ(preco("vlPreco", 2), 20);
    EXPECT_EQ(conta(QStringLiteral("Remarcacao")), 0);
    EXPECT_EQ(conta(QStringLiteral("ItemRemarcacao")), 0);
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);
}

} // namespace
