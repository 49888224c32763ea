/*
 * Runs branch-price writes against a test database and checks the whole iteFilialProduto table
 * afterwards, read back as sorted text lines, so a change to a row the case did not name fails
 * too. Products and branches are seeded first, then writes go through emTransacao, which confirms
 * once its body has returned, and only then does precos read the result. The tests cover single
 * operations, a failure midway through a transaction and the removal of a product with its
 * dependent rows.
 */
#include "domain/produtos/DAOProduto.h"
#include "platform/core/Currency.h"
#include "platform/db/Transacao.h"
#include "NomeadosTeste.h"
#include "TesteDominio.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

class ProdutoFiliais : public TesteDominio {
protected:
    // The branches the rows name (each insert checks its branch and product still exist).
    void SetUp() override
    {
        TesteDominio::SetUp();
        // Codes 300 and 301 are the cdFilial values used below; without them the inserts would
        // fail their branch check.
        zv::teste::poePessoas(db(), {300, 301});
    }

    // "branch product price wholesale" of every row, in key order.
    QStringList precos()
    {
        // The expected lists are compared position by position, so the order must come from the
        // key and not from the order of insertion.
        zv::db::Consulta q(db(), QStringLiteral("SELECT cdFilial, cdProduto, vlPreco, vlAtacado FROM iteFilialProduto "
                                                "ORDER BY cdFilial, cdProduto"));
        q.executa();
        QStringList linhas;
        // Prices pass through Currency, which gives four decimals: a stored 6.37 reads "6.3700".
        while (q.proxima())
            linhas << QStringLiteral("%1 %2 %3 %4")
                          .arg(q.valor(0).toInt())
                          .arg(q.valor(1).toInt())
                          .arg(zv::Currency::deVariant(q.valor(2)).paraTextoBanco(), zv::Currency::deVariant(q.valor(3)).paraTextoBanco());
        return linhas;
    }

    // If `corpo` throws, confirma is skipped and the exception reaches the caller with `t`
    // destroyed unconfirmed; EscritaNaTransacaoDoChamador depends on this.
    void emTransacao(const std::function<void(zv::db::Transacao&)>& corpo)
    {
        zv::db::Transacao t(db());
        corpo(t);
        t.confirma();
    }

    // Static, so that the lambdas in the tests can call it without capturing the fixture.
    static zv::Currency reais(double valor) { return zv::Currency::deDouble(valor); }
};

// Each branch-price operation on a branch that carries products 12 (20,00/15,00) and 13
// (7,00/6,37), with branch 300 carrying 12 as well: only the named pair changes.
TEST_F(ProdutoFiliais, OperacoesDePrecoPorFilial)
{
    // Product 14 gets no branch row from the reset below, which leaves the pair 301/14 free for
    // the "insert" case.
    zv::teste::poeProdutos(db(), {12, 13, 14});
    struct Caso {
        const char* nome;
        std::function<void(zv::db::Transacao&)> operacao;
        QStringList esperado;
    };
    const QList<Caso> casos = {
        {"insert", [](zv::db::Transacao& t) { TDAOProduto::InsereNaFilial(t, 301, 14, reais(3.3333), reais(2.1)); },
         {"300 12 20.0000 15.0000", "301 12 20.0000 15.0000", "301 13 7.0000 6.3700", "301 14 3.3333 2.1000"}},
        {"insert keeping the existing row",
         [](zv::db::Transacao& t) { TDAOProduto::InsereNaFilial(t, 301, 12, reais(1), reais(1), true); },
         {"300 12 20.0000 15.0000", "301 12 20.0000 15.0000", "301 13 7.0000 6.3700"}},
        {"individual price",
         [](zv::db::Transacao& t) {
             // These are the prices the reset stored for 301/12, so the loaded copy agrees with
             // the table when the new prices are written.
             const zv::db::Colunas carregada = TDAOProduto::CopiaPrecoNaFilial(reais(20), reais(15));
             TDAOProduto::AlteraPrecoNaFilialCopia(t, 301, 12, {carregada, carregada}, reais(21.5), reais(16.25),
                                                   QStringLiteral("o produto 12"));
         },
         {"300 12 20.0000 15.0000", "301 12 21.5000 16.2500", "301 13 7.0000 6.3700"}},
        // 7,00 x 1,0333 = 7,2331; 6,37 x 1,0333 = 6,582121, kept to four decimals.
        {"percentage", [](zv::db::Transacao& t) { TDAOProduto::ReajustaPrecoNaFilial(t, 301, 13, 1.0333); },
         {"300 12 20.0000 15.0000", "301 12 20.0000 15.0000", "301 13 7.2331 6.5821"}},
        {"remove", [](zv::db::Transacao& t) { TDAOProduto::RemoveDaFilial(t, 301, 12); },
         {"300 12 20.0000 15.0000", "301 13 7.0000 6.3700"}},
        {"remove from every branch",
         [](zv::db::Transacao& t) {
             // An empty new list drops product 12 from both 300 and 301; product 13 keeps its row.
             TDAOProduto::GravaFiliaisAlteradas(t, 12, TDAOProduto::PrecosNasFiliais(t.db(), 12), {}, QStringLiteral("o produto 12"));
         },
         {"301 13 7.0000 6.3700"}},
        {"remove from no branch",
         [](zv::db::Transacao& t) {
             // The same list as before and after means nothing to add, change or remove.
             const auto filiais = TDAOProduto::PrecosNasFiliais(t.db(), 12);
             TDAOProduto::GravaFiliaisAlteradas(t, 12, filiais, filiais, QStringLiteral("o produto 12"));
         },
         {"300 12 20.0000 15.0000", "301 12 20.0000 15.0000", "301 13 7.0000 6.3700"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case confirms its writes, so the rows left by the previous one must go before the
        // three starting rows are inserted again.
        sql(QStringLiteral("DELETE FROM iteFilialProduto"));
        emTransacao([&](zv::db::Transacao& t) {
            TDAOProduto::InsereNaFilial(t, 301, 12, reais(20), reais(15));
            TDAOProduto::InsereNaFilial(t, 301, 13, reais(7), reais(6.37));
            TDAOProduto::InsereNaFilial(t, 300, 12, reais(20), reais(15));
        });
        emTransacao(c.operacao);
        EXPECT_EQ(precos(), c.esperado);
    }
}

// A second row for the same pair fails on the key; in the caller's transaction the failure undoes
// what the transaction wrote before it.
TEST_F(ProdutoFiliais, EscritaNaTransacaoDoChamador)
{
    zv::teste::poeProdutos(db(), {12, 13, 14});
    // Confirmed on its own, so this row outlives the failure of the next transaction.
    emTransacao([](zv::db::Transacao& t) { TDAOProduto::InsereNaFilial(t, 301, 12, reais(20), reais(15)); });
    // The insert of 301/13 is valid and runs first; the repeated 301/12 then throws, and the pair
    // 301/13 must vanish with it.
    EXPECT_ANY_THROW(emTransacao([](zv::db::Transacao& t) {
        TDAOProduto::InsereNaFilial(t, 301, 13, reais(7), reais(6));
        TDAOProduto::InsereNaFilial(t, 301, 12, reais(1), reais(1));
    }));
    EXPECT_EQ(precos(), QStringList{QStringLiteral("301 12 20.0000 15.0000")});
}

// The product's removal takes its branch prices and fiscal-description history; another
// product's rows stay.
TEST_F(ProdutoFiliais, ExclusaoLevaPrecosDasFiliaisEHistoricoFiscal)
{
    insere("Produto", {{"cdProduto", 12}, {"nmProduto", QStringLiteral("PARAFUSO")}});
    insere("Produto", {{"cdProduto", 13}, {"nmProduto", QStringLiteral("PORCA")}});
    emTransacao([](zv::db::Transacao& t) {
        // Both products get identical rows, so a deletion that ignored the product code would also
        // empty product 13's.
        for (int produto : {12, 13}) {
            TDAOProduto::InsereNaFilial(t, 301, produto, reais(2), reais(1));
            TDAOProduto::GravaDescricaoSpedAnterior(t, produto, QStringLiteral("ANTIGO"), QDate(2024, 3, 10));
        }
    });
    emTransacao([](zv::db::Transacao& t) { TDAOProduto::Exclui(t, 12); });
    EXPECT_EQ(precos(), QStringList{QStringLiteral("301 13 2.0000 1.0000")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_ALT_SPED WHERE cdProduto = 12")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_ALT_SPED WHERE cdProduto = 13")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Produto")).toInt(), 1);
}

} // namespace
