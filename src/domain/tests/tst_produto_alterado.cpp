// The price-change record: which groups a save writes, the other groups kept, one row per product,
// and saves inside the caller's open transaction.
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/produtos/ProdutoAlterado.h"
#include "TesteDominio.h"
#include "TextoTeste.h"

#include <gtest/gtest.h>

using zv::Currency;
using zv::teste::moeda;
using zv::teste::TesteDominio;

namespace {

class ProdutoAlterado : public TesteDominio {
protected:
    // Every property set, as the callers do before each save; the prices unchanged.
    void prepara(TProdutoAlterado& a, int produto)
    {
        a.setcdProduto(produto);
        a.setcdPessoa(8);
        a.setprecoVarejoAntigo(moeda("10"));
        a.setprecoVarejoNovo(moeda("10"));
        a.setprecoAtacadoAntigo(moeda("9"));
        a.setprecoAtacadoNovo(moeda("9"));
        a.setprecoCompraAntigo(moeda("5"));
        a.setprecoCompraNovo(moeda("5"));
        const QDateTime hoje(QDate(2026, 3, 16), QTime(0, 0));
        a.setdataAlteracaoVarejo(hoje);
        a.setdataAlteracaoAtacado(hoje);
        a.setdataAlteracaoCompra(hoje);
    }

    // The row's three groups as "old>new@user", "-" for an empty group; "(nenhuma)" without a row.
    QString grupos(int produto)
    {
        zv::db::Consulta q(db(), QStringLiteral(
                                     "SELECT vlPrecoVarejoAntigo, vlPrecoVarejoNovo, cdPessoaVarejo, vlPrecoAtacadoAntigo, "
                                     "vlPrecoAtacadoNovo, cdPessoaAtacado, vlPrecoCompraAntigo, vlPrecoCompraNovo, cdPessoaCompra "
                                     "FROM AlteracaoPreco WHERE cdProduto = :p"));
        q.executa({{"p", produto}});
        if (!q.proxima())
            return QStringLiteral("(nenhuma)");
        QStringList r;
        for (int g = 0; g < 3; ++g) {
            if (q.valor(g * 3).isNull()) {
                r << QStringLiteral("-");
                continue;
            }
            r << Currency::deVariant(q.valor(g * 3)).formata(2, false) + QLatin1Char('>') +
                     Currency::deVariant(q.valor(g * 3 + 1)).formata(2, false) + QLatin1Char('@') + q.valor(g * 3 + 2).toString();
        }
        return r.join(QLatin1Char(' '));
    }
};

// Which groups a save writes, on a product without a row and on one whose row holds all three
// groups from an earlier save (user 1): the changed groups are overwritten, the others kept.
TEST_F(ProdutoAlterado, SalvarEscreveSoOsGruposAlterados)
{
    struct Caso {
        const char* nome;
        bool linhaAnterior;
        const char* varejo;  // new prices (old: 10, 9, 5)
        const char* atacado;
        const char* compra;
        const char* esperado; // retail wholesale purchase
    } casos[] = {
        {"nothing changed, no row", false, "10", "9", "5", "(nenhuma)"},
        {"retail only, first change", false, "11", "9", "5", "10,00>11,00@8 - -"},
        {"wholesale only, first change", false, "10", "8,5", "5", "- 9,00>8,50@8 -"},
        {"retail and purchase, first change", false, "11", "9", "6,1234", "10,00>11,00@8 - 5,00>6,12@8"},
        {"purchase only, first change", false, "10", "9", "4", "- - 5,00>4,00@8"},
        {"all three, first change", false, "12", "8", "4", "10,00>12,00@8 9,00>8,00@8 5,00>4,00@8"},
        {"nothing changed, row kept", true, "10", "9", "5", "1,00>2,00@1 3,00>4,00@1 5,00>6,00@1"},
        {"wholesale only, row there", true, "10", "9,9", "5", "1,00>2,00@1 9,00>9,90@8 5,00>6,00@1"},
        {"retail and wholesale, row there", true, "11", "8", "5", "10,00>11,00@8 9,00>8,00@8 5,00>6,00@1"},
        {"purchase only, row there", true, "10", "9", "7", "1,00>2,00@1 3,00>4,00@1 5,00>7,00@8"},
    };
    int produto = 0;
    for (const Caso& c : casos) {
        ++produto;
        if (c.linhaAnterior)
            insere("AlteracaoPreco", {{"cdProduto", produto}, {"vlPrecoVarejoAntigo", 1}, {"vlPrecoVarejoNovo", 2}, {"cdPessoaVarejo", 1},
                                      {"vlPrecoAtacadoAntigo", 3}, {"vlPrecoAtacadoNovo", 4}, {"cdPessoaAtacado", 1},
                                      {"vlPrecoCompraAntigo", 5}, {"vlPrecoCompraNovo", 6}, {"cdPessoaCompra", 1}});
        TProdutoAlterado a(db());
        prepara(a, produto);
        a.setprecoVarejoNovo(moeda(c.varejo));
        a.setprecoAtacadoNovo(moeda(c.atacado));
        a.setprecoCompraNovo(moeda(c.compra));
        a.Salvar();
        EXPECT_EQ(grupos(produto), QString::fromLatin1(c.esperado)) << c.nome;
        EXPECT_EQ(a.existe(), QString::fromLatin1(c.esperado) != QLatin1String("(nenhuma)")) << c.nome;
    }
}

// Changing a product's retail price twice leaves its one row with the last old and new prices, the
// last date and user; money keeps its four decimals.
TEST_F(ProdutoAlterado, VarejoDuasVezesUmaLinhaComOsUltimosPrecos)
{
    TProdutoAlterado a(db());
    prepara(a, 7);
    a.setprecoVarejoNovo(moeda("10,5"));
    a.Salvar();
    a.setprecoVarejoAntigo(moeda("10,5"));
    a.setprecoVarejoNovo(moeda("12,3456"));
    a.setcdPessoa(9);
    a.setdataAlteracaoVarejo(QDateTime(QDate(2026, 3, 17), QTime(9, 15)));
    a.Salvar();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM AlteracaoPreco WHERE cdProduto = 7")).toInt(), 1);
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT vlPrecoVarejoAntigo FROM AlteracaoPreco WHERE cdProduto = 7"))), moeda("10,5"));
    EXPECT_EQ(Currency::deVariant(um(QStringLiteral("SELECT vlPrecoVarejoNovo FROM AlteracaoPreco WHERE cdProduto = 7"))), moeda("12,3456"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoaVarejo FROM AlteracaoPreco WHERE cdProduto = 7")).toInt(), 9);
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtAlteracaoVarejo FROM AlteracaoPreco WHERE cdProduto = 7"))),
              QDateTime(QDate(2026, 3, 17), QTime(9, 15)));
}

// Saves for products that already have a row, inside the caller's open transaction: no statement
// fails on the existing row (on PostgreSQL a failed one would abort the transaction), so the
// caller's commit keeps everything.
TEST_F(ProdutoAlterado, LinhaExistenteDentroDaTransacaoDoChamador)
{
    insere("AlteracaoPreco", {{"cdProduto", 7}, {"vlPrecoVarejoAntigo", 1}, {"vlPrecoVarejoNovo", 2}, {"cdPessoaVarejo", 1}});
    {
        zv::db::Transacao t(db());
        insere("Produto", {{"cdProduto", 7}, {"nmProduto", QStringLiteral("P")}});
        TProdutoAlterado a(db());
        prepara(a, 7);
        a.setprecoVarejoNovo(moeda("11"));
        a.setprecoCompraNovo(moeda("6"));
        a.Salvar();
        a.inserirVarejo(); // the insert writer on a product with a row
        a.setprecoAtacadoNovo(moeda("8"));
        a.Salvar();
        t.confirma();
    }
    EXPECT_EQ(grupos(7), QStringLiteral("10,00>11,00@8 9,00>8,00@8 5,00>6,00@8"));
    EXPECT_EQ(um(QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = 7")).toString(), QStringLiteral("P"));
}

// Many records written in one batch leave every row as the same records saved one after the
// other: products with and without a row, records without a change, a product recorded several
// times (a group changed twice keeps its last values, another group its own), users and dates apart.
TEST_F(ProdutoAlterado, EmLoteComoUmAposOOutro)
{
    struct Registro {
        int produto;
        const char* varejo; // new prices (old: 10, 9, 5)
        const char* atacado;
        const char* compra;
        int pessoa;
    } registros[] = {
        {1, "11", "9", "5", 8},     {2, "10", "9", "5", 8},   {3, "12", "8", "4", 8},   {4, "10", "9,9", "5", 8},
        {5, "11", "9", "5", 8},     {5, "10", "9", "6", 9},   {5, "13", "9", "5", 10},  {6, "10", "9", "7", 8},
        {7, "10", "8", "5", 8},     {7, "10", "9", "5", 9},   {8, "11", "8,5", "4", 8}, {8, "10", "8", "5", 9},
    };
    const QList<int> comLinha = {4, 6, 7};
    // The sequential saves on products 1–8, the batch on 101–108.
    for (const int deslocamento : {0, 100}) {
        for (const int p : comLinha)
            insere("AlteracaoPreco", {{"cdProduto", p + deslocamento}, {"vlPrecoVarejoAntigo", 1}, {"vlPrecoVarejoNovo", 2},
                                      {"cdPessoaVarejo", 1}, {"vlPrecoAtacadoAntigo", 3}, {"vlPrecoAtacadoNovo", 4},
                                      {"cdPessoaAtacado", 1}, {"vlPrecoCompraAntigo", 5}, {"vlPrecoCompraNovo", 6},
                                      {"cdPessoaCompra", 1}});
        std::vector<TProdutoAlterado> lote;
        int dia = 0;
        for (const Registro& r : registros) {
            TProdutoAlterado a(db());
            prepara(a, r.produto + deslocamento);
            a.setprecoVarejoNovo(moeda(r.varejo));
            a.setprecoAtacadoNovo(moeda(r.atacado));
            a.setprecoCompraNovo(moeda(r.compra));
            a.setcdPessoa(r.pessoa);
            const QDateTime quando(QDate(2026, 3, 1 + ++dia), QTime(10, 0));
            a.setdataAlteracaoVarejo(quando);
            a.setdataAlteracaoAtacado(quando.addSecs(60));
            a.setdataAlteracaoCompra(quando.addSecs(120));
            if (deslocamento == 0)
                a.Salvar();
            else
                lote.push_back(a);
        }
        if (deslocamento > 0) {
            zv::db::Transacao t(db());
            TProdutoAlterado::SalvarEmLote(db(), lote);
            t.confirma();
        }
    }
    const auto datas = [this](int produto) {
        zv::db::Consulta q(db(), QStringLiteral("SELECT dtAlteracaoVarejo, dtAlteracaoAtacado, dtAlteracaoCompra FROM AlteracaoPreco "
                                                "WHERE cdProduto = :p"));
        q.executa({{"p", produto}});
        QStringList r;
        while (q.proxima())
            for (int i = 0; i < 3; ++i)
                r << zv::db::momentoDe(q.valor(i)).toString(Qt::ISODate);
        return r.join(QLatin1Char(' '));
    };
    for (int p = 1; p <= 8; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(grupos(p + 100), grupos(p));
        EXPECT_EQ(datas(p + 100), datas(p));
    }
    EXPECT_EQ(grupos(5), QStringLiteral("10,00>13,00@10 - 5,00>6,00@9"));
    EXPECT_EQ(grupos(102), QStringLiteral("(nenhuma)"));
}

} // namespace
