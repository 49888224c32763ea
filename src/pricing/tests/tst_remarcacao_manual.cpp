// The manual re-marking: the marked rows' prices go into force with one Remarcacao and its
// items; a failure part-way leaves no header, item or price changed.
#include "pricing/remarcacao/RemarcacaoManual.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/TravaProdutos.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"
#include "TestePrecos.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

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

    // The marked rows as the screen's list shows them on the mode's side: product and typed price.
    QList<LinhaRemarcada> marcadas(std::initializer_list<std::pair<int, double>> linhas, int modo)
    {
        FiltroListaRemarcacao f;
        f.modo = remarcaAtacado(modo) ? PrecoAtacado : PrecoVarejo;
        f.tipoItem.clear();
        const QList<LinhaListaRemarcacao> lista = montaListaRemarcacao(db(), f);
        QList<LinhaRemarcada> r;
        for (const auto& [codigo, preco] : linhas)
            for (const LinhaListaRemarcacao& l : lista)
                if (l.cdProduto == codigo)
                    r.append({codigo, preco, l});
        EXPECT_EQ(r.size(), qsizetype(linhas.size()));
        return r;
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
        const int codigo = aplicaRemarcacao(db(), marcadas({{1, 12.5}, {2, 0}}, c.modo), c.modo, 9);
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
    EXPECT_THROW(aplicaRemarcacao(db(), marcadas({{1, 0}, {2, 0}, {3, 0}}, PrecoVarejo), PrecoVarejo, 9), zv::Erro);
    EXPECT_DOUBLE_EQ(preco("vlPreco", 1), 10);
    EXPECT_DOUBLE_EQ(preco("vlPreco", 2), 20);
    EXPECT_EQ(conta(QStringLiteral("Remarcacao")), 0);
    EXPECT_EQ(conta(QStringLiteral("ItemRemarcacao")), 0);
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);
}

// A product whose NCM is in its own row only (no row of the NCM registry for it, as a price file
// can bring it) keeps that NCM when its price is re-marked; one whose NCM the registry holds keeps it
// too.
TEST_F(RemarcacaoManual, GuardaONcmDoProduto)
{
    insere("ClFiscal", {{"cdCodigo", 40}, {"cdClassificacao", "22029900"}});
    sql(QStringLiteral("UPDATE Produto SET dsMercosul = '22021000', cdClassificacaoFiscal = NULL WHERE cdProduto = 1"));
    sql(QStringLiteral("UPDATE Produto SET dsMercosul = '22029900', cdClassificacaoFiscal = 40 WHERE cdProduto = 2"));
    EXPECT_GT(aplicaRemarcacao(db(), marcadas({{1, 12.5}, {2, 21}}, PrecoVarejo), PrecoVarejo, 9), 0);
    EXPECT_DOUBLE_EQ(preco("vlPreco", 1), 12.5);
    EXPECT_EQ(um(QStringLiteral("SELECT dsMercosul FROM Produto WHERE cdProduto = 1")).toString(), QStringLiteral("22021000"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsMercosul FROM Produto WHERE cdProduto = 2")).toString(), QStringLiteral("22029900"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdClassificacaoFiscal FROM Produto WHERE cdProduto = 2")).toInt(), 40);
}

// Another workstation sells 3 units of a product while the re-marking has it read and not yet
// written back: the sale waits for the re-marking (or came before its read) and the product ends
// with the new price and the stock the sale left, on both engines.
TEST_F(RemarcacaoManual, VendaDuranteARemarcacaoGuardaOEstoque)
{
    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 10, nrQtdContab = 10 WHERE cdProduto = 1"));
    const auto parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    std::atomic<bool> vendeu = false;
    QString erro;
    std::thread venda;
    const auto outraEstacao = [&](int) {
        venda = std::thread([&] {
            try {
                zv::db::comConexaoAvulsa(QStringLiteral("venda"), parametros, [&](const QSqlDatabase& con) {
                    zv::db::comRetentativa(con, [&] {
                        zv::db::Transacao t(con);
                        zv::dominio::travaProdutos(con, {1}, zv::dominio::TravaProduto::Alterar);
                        TDAOProduto::BaixarEstoques(con, {{1, 3.0}}, {{1, 3.0}});
                        t.confirma();
                    });
                    return 0;
                });
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
            }
            vendeu = true;
        });
        // PostgreSQL: until the sale is done or waits for a lock this transaction holds. SQLite's
        // write transaction keeps the sale's for after the commit.
        const auto esperaPorEsta = [&] {
            um(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
            return um(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pg_backend_pid() = ANY(pg_blocking_pids(pid))"))
                       .toInt() > 0;
        };
        if (emPostgres())
            while (!vendeu && !esperaPorEsta())
                QThread::msleep(5);
    };
    const QList<LinhaRemarcada> linhas = marcadas({{1, 12.5}}, PrecoVarejo);
    EXPECT_GT(aplicaRemarcacao(db(), linhas, PrecoVarejo, 9, outraEstacao), 0);
    venda.join();
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_DOUBLE_EQ(preco("vlPreco", 1), 12.5);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdContab FROM Produto WHERE cdProduto = 1")).toDouble(), 7);
}

// The new margin takes PIS and COFINS off the other taxes only for a product whose NCM is a
// registered classification without a rate of its own: a product whose NCM no row holds is priced
// as one whose classification carries its rate.
TEST_F(RemarcacaoManual, MargemSemClassificacaoCadastradaNaoDescontaPisCofins)
{
    sql(QStringLiteral("UPDATE Configuracao SET tpEmpresa = 'N'"));
    sql(QStringLiteral("UPDATE Produto SET nrOutrosImpostos = 10, dsMercosul = '22021000' WHERE cdProduto = 1"));
    const auto margem = [] { return novaMargemRemarcacao(1, 12.5, 11, 0); };
    const double semLinha = margem();
    insere("ClFiscal", {{"cdCodigo", 7}, {"cdClassificacao", "22021000"}, {"vlTaxa", 5.0}});
    sql(QStringLiteral("UPDATE Produto SET cdClassificacaoFiscal = 7 WHERE cdProduto = 1"));
    const double comTaxa = margem();
    sql(QStringLiteral("UPDATE ClFiscal SET vlTaxa = 0 WHERE cdCodigo = 7"));
    const double semTaxa = margem();
    EXPECT_DOUBLE_EQ(semLinha, comTaxa);
    EXPECT_GT(semTaxa, comTaxa); // 3,65 % less in other taxes
}

} // namespace

// The margin shown for a typed price takes the sale IPI as the amount its rate gives on that
// price, as the product's own price rules do (5 % on 200,00 is 10,00; on 40,00 it is 2,00).
TEST_F(RemarcacaoManual, MargemTomaOIpiDeVendaSobreOPreco)
{
    insere("Aliquotas", {{"dsCodTributacao", "00"}, {"dsFlag", "T"}, {"vlValor", 0.0}, {"nrReducao", 0.0}});
    insere("AliquotasIPI", {{"dsCodTributacao", "50"}, {"vlValor", 5.0}, {"nrReducao", 0.0}});
    sql(QStringLiteral("UPDATE Produto SET cdIPI = '50', dsCodTributacao = '00', nrCustoAquisicao = 50, "
                       "nrOutrosImpostos = 0, nrCustoFixo = 0 WHERE cdProduto = 1"));
    // Final cost 50,00 + the IPI amount: 60,00 at 200,00 and 52,00 at 40,00.
    EXPECT_DOUBLE_EQ(novaMargemRemarcacao(1, 200, 0, 0), 233.33);
    EXPECT_DOUBLE_EQ(novaMargemRemarcacao(1, 40, 0, 0), -23.08);
}
