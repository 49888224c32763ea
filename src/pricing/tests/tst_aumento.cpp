// The bulk price rise: the rounding rules, what it writes with and without re-marking, the
// selection, and a failure part-way leaving nothing.
#include "pricing/aumento/AumentoPrecos.h"
#include "platform/core/Erro.h"
#include "TestePrecos.h"

#include <gtest/gtest.h>

using namespace zv::precos;

namespace {

TEST(AumentoArredondamento, RegrasDeArredondamento)
{
    struct Caso {
        double valor;
        int casas;
        bool zeroOuCinco;
        double esperado;
    } casos[] = {
        // 0-or-5 at the 2nd decimal
        {12.3456, 2, true, 12.35}, {12.30, 2, true, 12.3}, {12.301, 2, true, 12.35}, {12.36, 2, true, 12.40},
        {12.99, 2, true, 13.00},   {0.04, 2, true, 0.05},  {0.97, 2, true, 1.00},    {12.364, 2, true, 12.40},
        {7, 2, true, 7},           {1.27, 1, true, 1.5},
        // nearest, halves to even
        {12.364, 2, false, 12.36}, {12.366, 2, false, 12.37}, {0.125, 2, false, 0.12}, {0.375, 2, false, 0.38},
        {1.23456, 4, false, 1.2346}, {0.25, 1, false, 0.2}, {0.75, 1, false, 0.8},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(arredondaAumento(c.valor, c.casas, c.zeroOuCinco), c.esperado)
            << c.valor << " casas " << c.casas << (c.zeroOuCinco ? " 0/5" : "");
}

class Aumento : public TestePrecos {
protected:
    ParametrosAumento grupo1(bool remarcacao)
    {
        ParametrosAumento p;
        p.alvo = AlvoAumento::Grupo;
        p.codigo = 1;
        p.nomeSelecao = QStringLiteral("BEBIDAS");
        p.tipo = TipoPrecoAumento::Varejo;
        p.percentual = 10;
        p.textoPercentual = QStringLiteral("10,00");
        p.casas = 2;
        p.zeroOuCinco = true;
        p.remarcacao = remarcacao;
        p.cdUsuario = 9;
        p.data = QDate(2026, 3, 16);
        return p;
    }
};

// 11,24 raised by 10 % is 12,364, rounded to 0-or-5 at the 2nd decimal 12,40. With re-marking
// only the pending price takes it and the history stays empty; without, both prices change and
// the history holds the retail change. One event either way; other groups and inactive products
// of the group are left alone.
TEST_F(Aumento, VarejoDeUmGrupoComESemRemarcacao)
{
    for (bool remarcacao : {true, false}) {
        SCOPED_TRACE(remarcacao ? "re-marking on" : "re-marking off");
        sql(QStringLiteral("DELETE FROM Produto"));
        sql(QStringLiteral("DELETE FROM ItePromocao"));
        sql(QStringLiteral("DELETE FROM AlteracaoPreco"));
        sql(QStringLiteral("DELETE FROM LogEventos"));
        produto(1, QStringLiteral("AGUA"), 11.24, 10);
        produto(2, QStringLiteral("SABAO"), 5, 4, 0, 2);
        produto(3, QStringLiteral("SUCO PARADO"), 8, 7, 0, 1, "N");

        EXPECT_EQ(aplicaAumento(db(), grupo1(remarcacao)), 1);

        EXPECT_DOUBLE_EQ(preco("vlPrecoNovo", 1), 12.40);
        EXPECT_DOUBLE_EQ(preco("vlPreco", 1), remarcacao ? 11.24 : 12.40);
        EXPECT_DOUBLE_EQ(preco("vlAtacado", 1), 10); // retail only
        EXPECT_DOUBLE_EQ(preco("vlAtacadoNovo", 1), 10);
        EXPECT_DOUBLE_EQ(preco("vlPreco", 2), 5);
        EXPECT_DOUBLE_EQ(preco("vlPrecoNovo", 3), 8);
        if (remarcacao) {
            EXPECT_EQ(conta(QStringLiteral("AlteracaoPreco")), 0);
        } else {
            EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPrecoVarejoAntigo FROM AlteracaoPreco WHERE cdProduto = 1")).toDouble(), 11.24);
            EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPrecoVarejoNovo FROM AlteracaoPreco WHERE cdProduto = 1")).toDouble(), 12.40);
            EXPECT_EQ(um(QStringLiteral("SELECT cdPessoaVarejo FROM AlteracaoPreco WHERE cdProduto = 1")).toInt(), 9);
            EXPECT_TRUE(um(QStringLiteral("SELECT vlPrecoAtacadoNovo FROM AlteracaoPreco WHERE cdProduto = 1")).isNull());
        }
        EXPECT_EQ(eventos(), QStringList{QStringLiteral("Aumento dos preços de venda, preço de varejo, do grupo BEBIDAS")});
        EXPECT_EQ(um(QStringLiteral("SELECT dsLancamento FROM LogEventos")).toString(), QStringLiteral("10,00%"));
    }
}

// What each choice selects and writes: purchase ignores the price type; "all products" takes the
// inactive ones too; a reference range with only its first end; a lowering logs "Diminuição".
TEST_F(Aumento, EscolhasDoQueAumentar)
{
    struct Caso {
        const char* nome;
        AlvoAumento alvo;
        bool compra;
        TipoPrecoAumento tipo;
        double percentual;
        const char* referencia;
        int selecionados;
        const char* evento;
    } casos[] = {
        {"all, both prices", AlvoAumento::Todos, false, TipoPrecoAumento::Ambos, 10, "", 3,
         "Aumento dos preços de venda, preço de atacado e varejo, de todos os produtos"},
        {"purchase, type ignored", AlvoAumento::Todos, true, TipoPrecoAumento::Varejo, 10, "", 3,
         "Aumento dos preços de compra, preço de varejo, de todos os produtos"},
        {"one reference, lowered", AlvoAumento::Referencia, false, TipoPrecoAumento::Atacado, -10, "R2", 1,
         "Diminuição dos preços de venda, preço de atacado, da referência R2"},
        // Typed in another case, the reference range finds the same products on both engines.
        {"reference in another case", AlvoAumento::Referencia, false, TipoPrecoAumento::Atacado, -10, "r2", 1,
         "Diminuição dos preços de venda, preço de atacado, da referência r2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM Produto"));
        sql(QStringLiteral("DELETE FROM ItePromocao"));
        sql(QStringLiteral("DELETE FROM LogEventos"));
        produto(1, QStringLiteral("AGUA"), 10, 10, 10);
        produto(2, QStringLiteral("SABAO"), 10, 10, 10, 2);
        produto(3, QStringLiteral("PARADO"), 10, 10, 10, 1, "N");
        ParametrosAumento p;
        p.alvo = c.alvo;
        p.compra = c.compra;
        p.tipo = c.tipo;
        p.percentual = c.percentual;
        p.referenciaInicial = QString::fromLatin1(c.referencia);
        p.data = QDate(2026, 3, 16);
        EXPECT_EQ(aplicaAumento(db(), p), c.selecionados);
        const double novo = 10 * (1 + c.percentual / 100);
        const int alvo = c.alvo == AlvoAumento::Referencia ? 2 : 3;
        EXPECT_DOUBLE_EQ(preco("vlCompra", alvo), c.compra ? novo : 10);
        EXPECT_DOUBLE_EQ(preco("vlPreco", alvo), !c.compra && c.tipo != TipoPrecoAumento::Atacado ? novo : 10);
        EXPECT_DOUBLE_EQ(preco("vlAtacado", alvo), !c.compra && c.tipo != TipoPrecoAumento::Varejo ? novo : 10);
        if (c.alvo == AlvoAumento::Referencia) {
            EXPECT_DOUBLE_EQ(preco("vlAtacado", 1), 10);
        }
        EXPECT_EQ(eventos(), QStringList{QString::fromUtf8(c.evento)});
    }
}

// A product whose new price leaves the money range stops the rise after the first product was
// written: nothing of it stays, neither prices, history nor event. An empty selection writes
// nothing either.
TEST_F(Aumento, FalhaOuSelecaoVaziaNaoGravaNada)
{
    produto(1, QStringLiteral("AGUA"), 10, 10);
    produto(2, QStringLiteral("OURO"), 900000000000000.0, 10);
    ParametrosAumento p = grupo1(false);
    p.zeroOuCinco = false;
    EXPECT_THROW(aplicaAumento(db(), p), zv::Erro);
    EXPECT_DOUBLE_EQ(preco("vlPreco", 1), 10);
    EXPECT_EQ(conta(QStringLiteral("AlteracaoPreco")), 0);
    EXPECT_TRUE(eventos().isEmpty());

    p.codigo = 2; // no product in group 2
    EXPECT_EQ(aplicaAumento(db(), p), 0);
    EXPECT_TRUE(eventos().isEmpty());

    p.percentual = -150; // would make prices negative
    EXPECT_THROW(aplicaAumento(db(), p), zv::Erro);

    // A new price past what one document entry carries refuses the whole rise, naming the product,
    // whether the percentage or the price made it so; nothing is written.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET vlPreco = 20 WHERE cdProduto = 1"));
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET vlPreco = 950000000000 WHERE cdProduto = 2"));
    const struct {
        int codigo;
        double percentual;
        const char* mensagem;
    } recusas[] = {
        {1, 10000000000000.0,
         "O valor de \"Preço de varejo do produto 1\" (2.000.000.000.020,00) ultrapassa o limite de 999.999.999.999,99."},
        {1, 1e300, "O valor de \"Porcentagem\" (1e+300) ultrapassa o limite de 922.337.203.685.477,00."},
    };
    const auto recusa = [&]() -> QString {
        try {
            aplicaAumento(db(), p);
        } catch (const zv::Erro& e) {
            return e.mensagem();
        }
        return {};
    };
    for (const auto& r : recusas) {
        p.codigo = r.codigo;
        p.percentual = r.percentual;
        EXPECT_EQ(recusa(), QString::fromUtf8(r.mensagem));
        EXPECT_DOUBLE_EQ(preco("vlPreco", 1), 20);
        EXPECT_DOUBLE_EQ(preco("vlPreco", 2), 950000000000.0);
        EXPECT_EQ(conta(QStringLiteral("AlteracaoPreco")), 0);
        EXPECT_TRUE(eventos().isEmpty());
    }
    p.percentual = 10; // product 1 would rise to 22,00, product 2 past the limit
    EXPECT_EQ(recusa(),
              QStringLiteral("O valor de \"Preço de varejo do produto 2\" (1.045.000.000.000,00) ultrapassa o limite de 999.999.999.999,99."));
    EXPECT_DOUBLE_EQ(preco("vlPreco", 1), 20);
    EXPECT_EQ(conta(QStringLiteral("AlteracaoPreco")), 0);
}

} // namespace
