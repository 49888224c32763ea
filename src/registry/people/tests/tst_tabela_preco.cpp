// The price-table store: a failed update keeps the previous table whole, the delete unlinks the
// customers, the list filters by code prefix and by a name typed with quotes or wildcards.
#include "people/tabelapreco/TabelaPreco.h"
#include "TextoTeste.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/core/Erro.h"
#include "platform/db/CopiaRegistro.h"
#include "TesteModulo.h"

#include <gtest/gtest.h>

using zv::Currency;
using zv::teste::moeda;

namespace {

class TabelaPreco : public TesteModulo {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the statements below run through db().
        TesteModulo::SetUp();
        // The three products carry tax code '01', so its row is written before them.
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'T', 18, 0)"));
        // The products' own prices are 10 and 9. The tests put other prices in their tables, so a
        // stored item showing 10/9 would mean the product's price was taken instead of the
        // table's.
        for (int cd : {1, 2, 3}) {
            zv::db::executa(db(), QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsCodTributacao, vlPreco, vlAtacado, "
                                                 "nrCustoFinal_v, nrCustoFinal_a) VALUES (:c, :n, '01', 10, 9, 5, 4)"),
                            {{"c", cd}, {"n", QStringLiteral("PRODUTO %1").arg(cd)}});
            // Each product also gets a promotion row. A test that deletes a product has to delete
            // this row too, and does so first.
            zv::db::executa(db(), QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, vlAtacado, dsPromocao) VALUES (:c, 0, 0, 'N')"),
                            {{"c", cd}});
        }
    }
    void sql(const QString& c, zv::db::Parametros v = {}) { zv::db::executa(db(), c, v); }
    QVariant um(const QString& c, zv::db::Parametros v = {}) { return zv::db::escalar(db(), c, v); }

    // The stored table as "name flag: code=retail/wholesale ...".
    QString guardada(int codigo)
    {
        // A fresh object is filled by Buscar, so the text shows what the database holds and not
        // what the object under test still has in memory.
        TTabelaPreco t(db());
        t.Buscar(codigo);
        QStringList itens;
        for (const TDOMProduto& p : t.lstProdutos)
            itens << QStringLiteral("%1=%2/%3").arg(p.cdProduto()).arg(p.vlPreco()).arg(p.vlAtacado());
        return QStringLiteral("%1 %2: %3").arg(t.nmTabelaPreco, t.dsAtivo, itens.join(QLatin1Char(' ')));
    }
};

TEST_F(TabelaPreco, AtualizacaoQueFalhaMantemATabelaAnterior)
{
    TTabelaPreco t(db());
    // moeda() is given a decimal comma and the stored text shows a point: "8,5" and "7,25" come
    // back as 8.5/7.25. The new table is also active without being told so, hence the S.
    t.nmTabelaPreco = QStringLiteral("ATACADISTAS");
    ASSERT_TRUE(t.AdicionarProduto(1, moeda("8,5"), moeda("7,25")));
    ASSERT_TRUE(t.AdicionarProduto(2, moeda("9"), moeda("8")));
    ASSERT_TRUE(t.Inserir()) << t.ultimoErro().toStdString();
    ASSERT_GT(t.cdTabelaPreco, 0);
    EXPECT_EQ(guardada(t.cdTabelaPreco), QStringLiteral("ATACADISTAS S: 1=8.5/7.25 2=9/8"));

    // The second item insert fails (the same product twice): header and items stay as they were.
    TTabelaPreco e(db());
    e.Buscar(t.cdTabelaPreco);
    e.nmTabelaPreco = QStringLiteral("RENOMEADA");
    e.dsAtivo = QStringLiteral("N");
    // The loaded items 1 and 2 are dropped, so this object now differs from the stored table in
    // name, flag and items. Any part of it that got through would show in the comparison below.
    e.lstProdutos.clear();
    ASSERT_TRUE(e.AdicionarProduto(3, moeda("6"), moeda("5")));
    // The second add of product 3 succeeds in memory. The duplicate is refused later, by
    // Atualizar, when the header and the first item are already part of the same save.
    ASSERT_TRUE(e.AdicionarProduto(3, moeda("6"), moeda("5")));
    EXPECT_FALSE(e.Atualizar());
    EXPECT_FALSE(e.ultimoErro().isEmpty());
    EXPECT_EQ(guardada(t.cdTabelaPreco), QStringLiteral("ATACADISTAS S: 1=8.5/7.25 2=9/8"));

    // A sound update replaces both.
    e.RemoverProduto(3);
    // One RemoverProduto call took out one of the two entries of product 3: the other is saved,
    // and the expected text has 3=6/5 once.
    ASSERT_TRUE(e.Atualizar()) << e.ultimoErro().toStdString();
    EXPECT_EQ(guardada(t.cdTabelaPreco), QStringLiteral("RENOMEADA N: 3=6/5"));
}

// A product added to a new table and deleted by another station before the save: the table is
// refused naming the product, and nothing is written.
TEST_F(TabelaPreco, ProdutoExcluidoPorOutraEstacaoRecusaANovaTabela)
{
    TTabelaPreco t(db());
    t.nmTabelaPreco = QStringLiteral("ATACADISTAS");
    ASSERT_TRUE(t.AdicionarProduto(1, moeda("8,5"), moeda("7,25")));
    ASSERT_TRUE(t.AdicionarProduto(2, moeda("9"), moeda("8")));
    // Product 2 is deleted after t accepted it, so the list in memory names a product that no
    // longer exists when Inserir runs.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM ItePromocao WHERE cdProduto = 2"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Produto WHERE cdProduto = 2"));
    // For a new table the refusal is a false result with the text in ultimoErro(). Atualizar,
    // further down, reports the same situation by throwing CopiaVencida.
    EXPECT_FALSE(t.Inserir());
    EXPECT_EQ(t.ultimoErro(), zv::db::mensagemNomeadoExcluido(QStringLiteral("a tabela de preços"), QStringLiteral("2")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TabelaPreco")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ItemTabelaPreco")).toInt(), 0);

    // The same for a product added to a stored table.
    TTabelaPreco s(db());
    s.nmTabelaPreco = QStringLiteral("VAREJO");
    ASSERT_TRUE(s.AdicionarProduto(1, moeda("8,5"), moeda("7,25")));
    ASSERT_TRUE(s.Inserir()) << s.ultimoErro().toStdString();
    TTabelaPreco e(db());
    e.Buscar(s.cdTabelaPreco);
    ASSERT_TRUE(e.AdicionarProduto(3, moeda("6"), moeda("5")));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM ItePromocao WHERE cdProduto = 3"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Produto WHERE cdProduto = 3"));
    // A normal return, true or false, ends in ADD_FAILURE: this refusal has to arrive as the
    // exception. Its message names the stored table by code and name, where a new table has just
    // the generic words.
    try {
        e.Atualizar();
        ADD_FAILURE() << "saved";
    } catch (const zv::db::CopiaVencida& erro) {
        EXPECT_EQ(zv::mensagemDe(erro), zv::db::mensagemNomeadoExcluido(QStringLiteral("a tabela de preços %1 - VAREJO").arg(s.cdTabelaPreco),
                                                                     QStringLiteral("3")));
    }
    EXPECT_EQ(guardada(s.cdTabelaPreco), QStringLiteral("VAREJO S: 1=8.5/7.25"));
}

TEST_F(TabelaPreco, RecusaAntesDeGravar)
{
    // Each case has one bad value: 101 characters is one past the limit, and -1 is a price below
    // zero. The wholesale price is 1 in both and is not the reason for the refusal.
    struct Caso {
        const char* nome;
        QString tabela;
        const char* preco;
    } casos[] = {
        {"name past 100 characters", QString(101, QLatin1Char('X')), "1"},
        {"negative price", QStringLiteral("OK"), "-1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTabelaPreco t(db());
        t.nmTabelaPreco = c.tabela;
        // The result of the add is not checked. What the test fixes is that Inserir refuses and
        // that no header row is left.
        t.AdicionarProduto(1, moeda(c.preco), moeda("1"));
        EXPECT_FALSE(t.Inserir());
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TabelaPreco")).toInt(), 0);
    }
}

TEST_F(TabelaPreco, ExcluirDesligaOsClientes)
{
    TTabelaPreco t(db());
    t.nmTabelaPreco = QStringLiteral("VIP");
    t.AdicionarProduto(1, moeda("8"), moeda("7"));
    ASSERT_TRUE(t.Inserir());
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (300, 'CLIENTE', 'C')"));
    // The customer is linked after the table is stored, since the link needs the code that Inserir
    // gave it.
    sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdTabelaPreco) VALUES (300, :t)"), {{"t", t.cdTabelaPreco}});
    ASSERT_TRUE(t.Excluir(t.cdTabelaPreco)) << t.ultimoErro().toStdString();
    // The customer loses the link and not his record: cdTabelaPreco becomes null, while the table
    // and its items are gone.
    EXPECT_TRUE(um(QStringLiteral("SELECT cdTabelaPreco FROM Cliente WHERE cdPessoa = 300")).isNull());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ItemTabelaPreco")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TabelaPreco")).toInt(), 0);
}

TEST_F(TabelaPreco, ListarPorPrefixo)
{
    for (const char* nome : {"O'BRIEN 10%", "O'BRIENX", "OUTRA"}) {
        TTabelaPreco t(db());
        t.nmTabelaPreco = QString::fromLatin1(nome);
        // These tables have no items: a table with just a name can be stored.
        ASSERT_TRUE(t.Inserir());
    }
    // Returns the names in the order Listar gives them. The calls that filter by name pass -1 as
    // the code.
    const auto nomes = [&](int codigo, const QString& nome) {
        QStringList r;
        for (const TTabelaPreco& t : TTabelaPreco::Listar(db(), codigo, nome))
            r << t.nmTabelaPreco;
        return r;
    };
    // Typed in lower case, the name still finds the upper-case one, and its quote is matched as
    // part of the text.
    EXPECT_EQ(nomes(-1, QStringLiteral("o'brien 10%")), QStringList{QStringLiteral("O'BRIEN 10%")});
    EXPECT_EQ(nomes(-1, QStringLiteral("O'BRIEN")), (QStringList{QStringLiteral("O'BRIEN 10%"), QStringLiteral("O'BRIENX")}));
    const int primeiro = TTabelaPreco::Listar(db(), -1, QString()).first().cdTabelaPreco;
    // Just the first name is compared, because the code filter is a prefix too and may bring
    // further tables: 1 would also match 10.
    EXPECT_EQ(nomes(primeiro, QString()).first(), QStringLiteral("O'BRIEN 10%"));
}

} // namespace
