// The re-marking store: a save puts the new prices into force with its record in one
// transaction; the undo, only with the re-marking's right to alter, restores only the products
// that still carry the re-marking's prices, deletes the re-marking whole when it restored some and
// answers how many it restored.
#include "domain/produtos/NEGRemarcacao.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Currency.h"
#include "platform/db/Conexao.h"
#include "TesteDominio.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using zv::Currency;
using zv::teste::TesteDominio;

namespace {

Currency quatroCasas(double v) { return Currency::paraQuatroCasas(v); }

class Remarcacao : public TesteDominio {
protected:
    void SetUp() override { TesteDominio::SetUp(); }
    void TearDown() override
    {
        EstadoLogin().limpaPermissoes();
        TesteDominio::TearDown();
    }
    static void direito(const char* tag, const char* modo)
    {
        EstadoLogin().limpaPermissoes();
        auto& l = EstadoLogin().Permissoes[0];
        l[0] = QString::fromLatin1(tag);
        const qsizetype coluna = QStringLiteral("NAEVIB").indexOf(QLatin1String(modo));
        if (coluna >= 0) // "0": the tag alone
            l[1 + coluna] = QStringLiteral("X");
    }
    // A product with its prices in force and pending.
    void produto(int cd, double varejo, double varejoNovo, double atacado, double atacadoNovo)
    {
        insere("Produto", {{"cdProduto", cd}, {"nmProduto", QStringLiteral("PRODUTO %1").arg(cd)}, {"vlPreco", varejo},
                           {"vlPrecoNovo", varejoNovo}, {"vlAtacado", atacado}, {"vlAtacadoNovo", atacadoNovo}});
    }
    // A retail re-marking of the products to their pending retail prices, as the screen builds it.
    TRemarcacao varejo(const QList<int>& codigos)
    {
        TRemarcacao rem;
        rem.setcdOperador(7);
        QList<TItemRemarcacao> itens;
        for (int cd : codigos) {
            TItemRemarcacao i;
            i.setcodigoProduto(cd);
            i.setprecoVarejoAntigo(quatroCasas(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = :c"), {{"c", cd}}).toDouble()));
            i.setprecoVarejoNovo(quatroCasas(um(QStringLiteral("SELECT vlPrecoNovo FROM Produto WHERE cdProduto = :c"), {{"c", cd}}).toDouble()));
            const Currency atacado = quatroCasas(um(QStringLiteral("SELECT vlAtacado FROM Produto WHERE cdProduto = :c"), {{"c", cd}}).toDouble());
            i.setprecoAtacadoAntigo(atacado);
            i.setprecoAtacadoNovo(atacado);
            i.setnrCustoFinal_V_Antes(3.5);
            itens << i;
        }
        rem.setitens(itens);
        return rem;
    }
    // "in force/pending" retail and wholesale of a product.
    QString precos(int cd)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT vlPreco, vlPrecoNovo, vlAtacado, vlAtacadoNovo FROM Produto WHERE cdProduto = :c"));
        q.executa({{"c", cd}});
        q.proxima();
        return QStringLiteral("%1/%2 %3/%4")
            .arg(q.valor(0).toDouble())
            .arg(q.valor(1).toDouble())
            .arg(q.valor(2).toDouble())
            .arg(q.valor(3).toDouble());
    }
    int linhas(const char* tabela) { return um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(); }
};

TEST_F(Remarcacao, SalvarPoeOsPrecosEmVigorComOSeuRegistro)
{
    produto(1, 10, 12, 9, 9.5);
    produto(2, 20, 21.5, 18, 18);
    TRemarcacao rem = varejo({1, 2});
    TNEGRemarcacao::SalvarRemarcacao(rem, 0);

    EXPECT_GT(rem.codigo(), 0);
    EXPECT_EQ(precos(1), QStringLiteral("12/12 9/9.5")); // wholesale stays pending
    EXPECT_EQ(precos(2), QStringLiteral("21.5/21.5 18/18"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdOperador FROM Remarcacao WHERE codigo = :c"), {{"c", rem.codigo()}}).toInt(), 7);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrCustoFinal_v_antes FROM Produto WHERE cdProduto = 1")).toDouble(), 3.5);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ItemRemarcacao WHERE codigoRemarcacao = :c"), {{"c", rem.codigo()}}).toInt(), 2);

    // Nothing to re-mark: nothing written, the code untouched.
    TRemarcacao vazia;
    TNEGRemarcacao::SalvarRemarcacao(vazia, 0);
    EXPECT_EQ(vazia.codigo(), 0);
    EXPECT_EQ(linhas("Remarcacao"), 1);
}

// A failure while writing the record (here its items are refused) leaves no header, item or price.
TEST_F(Remarcacao, FalhaNoMeioNaoDeixaNada)
{
    produto(1, 10, 12, 9, 9);
    produto(2, 20, 22, 18, 18);
    produto(3, 30, 33, 27, 27);
    recusa(QStringLiteral("ItemRemarcacao"), QStringLiteral("INSERT"));
    TRemarcacao rem = varejo({1, 2, 3});
    EXPECT_THROW(TNEGRemarcacao::SalvarRemarcacao(rem, 0), zv::Erro);
    EXPECT_EQ(linhas("Remarcacao"), 0);
    EXPECT_EQ(linhas("ItemRemarcacao"), 0);
    EXPECT_EQ(precos(1), QStringLiteral("10/12 9/9"));
    EXPECT_EQ(precos(2), QStringLiteral("20/22 18/18"));
}

// After a re-marking of three products, later price changes (a goods receipt) touch some of them;
// the undo restores the others and says how many; having restored some, the re-marking goes whole.
TEST_F(Remarcacao, CancelarRestauraSoOsProdutosQueAindaTemOsPrecosDela)
{
    struct Caso {
        const char* nome;
        QList<int> alteradosDepois; // their pending retail price changed after the re-marking
        int restaurados;
        int itensQueFicam;
        bool cabecalhoFica;
    } casos[] = {
        {"none changed since", {}, 3, 0, false},
        {"one re-priced by a receipt", {2}, 2, 0, false},
        {"all re-priced", {1, 2, 3}, 0, 3, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM ItemRemarcacao"));
        sql(QStringLiteral("DELETE FROM Remarcacao"));
        sql(QStringLiteral("DELETE FROM Produto"));
        produto(1, 10, 12, 9, 9);
        produto(2, 20, 22, 18, 18);
        produto(3, 30, 33, 27, 27);
        TRemarcacao rem = varejo({1, 2, 3});
        TNEGRemarcacao::SalvarRemarcacao(rem, 0);
        for (int cd : c.alteradosDepois)
            sql(QStringLiteral("UPDATE Produto SET vlPrecoNovo = 50 WHERE cdProduto = :c"), {{"c", cd}});

        EXPECT_EQ(TNEGRemarcacao::CancelarUltimaRemarcacao(), c.restaurados);
        for (int cd : {1, 2, 3}) {
            const bool mudou = c.alteradosDepois.contains(cd);
            const double antes = cd * 10;
            const double remarcado = cd == 1 ? 12 : cd == 2 ? 22 : 33;
            const double vigor = um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = :c"), {{"c", cd}}).toDouble();
            // Restored products are back to the old price and pending again; the others keep the
            // re-marked price.
            EXPECT_DOUBLE_EQ(vigor, mudou ? remarcado : antes) << cd;
            EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ItemRemarcacao WHERE codigoProduto = :c"), {{"c", cd}}).toInt(),
                      c.cabecalhoFica ? 1 : 0)
                << cd;
        }
        EXPECT_EQ(linhas("ItemRemarcacao"), c.itensQueFicam);
        EXPECT_EQ(linhas("Remarcacao"), c.cabecalhoFica ? 1 : 0);
    }
    // With no re-marking left nothing happens, and the answer says there was none.
    sql(QStringLiteral("DELETE FROM ItemRemarcacao"));
    sql(QStringLiteral("DELETE FROM Remarcacao"));
    EXPECT_EQ(TNEGRemarcacao::CancelarUltimaRemarcacao(), -1);
}

// Another workstation gives a product a new price while the undo has read the re-marking and not
// yet locked its products: the new price stays. (PostgreSQL: it is committed first, and the undo
// restores nothing; SQLite's write transaction keeps it for after the undo, which it follows.)
TEST_F(Remarcacao, CancelarNaoSobrescrevePrecoDadoPorOutraEstacao)
{
    produto(1, 10, 12, 9, 9);
    TRemarcacao rem = varejo({1});
    TNEGRemarcacao::SalvarRemarcacao(rem, 0);
    const auto parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    std::atomic<bool> feito = false;
    QString erro;
    std::thread outra;
    const auto outraEstacao = [&] {
        outra = std::thread([&] {
            try {
                zv::db::comConexaoAvulsa(QStringLiteral("outra"), parametros, [&](const QSqlDatabase& con) {
                    return zv::db::executa(con, QStringLiteral("UPDATE Produto SET vlPreco = 50, vlPrecoNovo = 50 WHERE cdProduto = 1"));
                });
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
            }
            feito = true;
        });
        if (emPostgres())
            while (!feito) {
                um(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
                if (um(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pg_backend_pid() = ANY(pg_blocking_pids(pid))"))
                        .toInt() > 0)
                    break;
                QThread::msleep(5);
            }
    };
    EXPECT_EQ(TNEGRemarcacao::CancelarUltimaRemarcacao(outraEstacao), emPostgres() ? 0 : 1);
    outra.join();
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(precos(1), QStringLiteral("50/50 9/9"));
    EXPECT_EQ(linhas("Remarcacao"), emPostgres() ? 1 : 0);
}

// Two successive re-markings of one product: the undo gives back the first one's price.
TEST_F(Remarcacao, CancelarDesfazSoAUltima)
{
    produto(1, 10, 12, 9, 9);
    TRemarcacao primeira = varejo({1});
    TNEGRemarcacao::SalvarRemarcacao(primeira, 0);
    sql(QStringLiteral("UPDATE Produto SET vlPrecoNovo = 14 WHERE cdProduto = 1"));
    TRemarcacao segunda = varejo({1});
    TNEGRemarcacao::SalvarRemarcacao(segunda, 0);
    EXPECT_EQ(TNEGRemarcacao::CancelarUltimaRemarcacao(), 1);
    EXPECT_EQ(precos(1), QStringLiteral("12/14 9/9"));
    EXPECT_EQ(linhas("Remarcacao"), 1);
}

// A partial undo does not block the re-markings before it: the next undo gives back the earlier one.
TEST_F(Remarcacao, DepoisDeUmCancelamentoParcialAAnteriorTambemSeDesfaz)
{
    produto(1, 10, 12, 9, 9);
    produto(2, 20, 22, 18, 18);
    produto(3, 30, 33, 27, 27);
    TRemarcacao primeira = varejo({3});
    TNEGRemarcacao::SalvarRemarcacao(primeira, 0);
    TRemarcacao segunda = varejo({1, 2});
    TNEGRemarcacao::SalvarRemarcacao(segunda, 0);
    sql(QStringLiteral("UPDATE Produto SET vlPrecoNovo = 25 WHERE cdProduto = 2")); // a receipt re-priced it

    EXPECT_EQ(TNEGRemarcacao::CancelarUltimaRemarcacao(), 1);
    EXPECT_EQ(precos(1), QStringLiteral("10/12 9/9"));
    EXPECT_EQ(precos(2), QStringLiteral("22/25 18/18"));
    EXPECT_EQ(TNEGRemarcacao::CancelarUltimaRemarcacao(), 1);
    EXPECT_EQ(precos(3), QStringLiteral("30/33 27/27"));
    EXPECT_EQ(linhas("Remarcacao"), 0);
    EXPECT_EQ(linhas("ItemRemarcacao"), 0);
}

// The undo is the cancellation screen's (opened under its own right): a user holding only that
// screen's row gives the prices back; no right of the re-marking screen is asked.
TEST_F(Remarcacao, CancelarSobODireitoDoCancelamento)
{
    produto(1, 10, 12, 9, 9);
    TRemarcacao rem = varejo({1});
    TNEGRemarcacao::SalvarRemarcacao(rem, 0);
    direito("23", "0");
    EXPECT_EQ(TNEGRemarcacao::CancelarUltimaRemarcacao(), 1);
    EXPECT_EQ(precos(1), QStringLiteral("10/12 9/9"));
}

TEST_F(Remarcacao, RemarcarTodosOsPendentes)
{
    produto(1, 10, 12, 9, 9.5);
    produto(2, 20, 20, 18, 18);
    produto(3, 30, 30, 27, 28);
    TNEGRemarcacao::RemarcarTodosProdutosEmAberto();
    // Retail into force; a wholesale-only pending product is recorded and keeps its wholesale pending.
    EXPECT_EQ(precos(1), QStringLiteral("12/12 9/9.5"));
    EXPECT_EQ(precos(3), QStringLiteral("30/30 27/28"));
    EXPECT_EQ(linhas("ItemRemarcacao"), 2);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ItemRemarcacao WHERE codigoProduto = 2")).toInt(), 0);
}

} // namespace
