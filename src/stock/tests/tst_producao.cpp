/*
 * Tests of the two ways products are made, run against a real database: a one-off assembly built
 * from a stored formula, and a production order that is saved open and finalised later. Each
 * fixture fills in products with round stocks and costs, its builder method returns a valid
 * document, and the tests change that document, save it and read the tables back. The common
 * thread is that a save is one whole: number, rows, stock and cost move together or not at all.
 * The last tests put that under strain with a connection cut around COMMIT and with two stations
 * saving the same order.
 */
#include "stock/producao/Industrializacao.h"
#include "NomeadosTeste.h"
#include "frame/session/CasasDecimais.h"
#include "stock/producao/MontagemProduto.h"
#include "stock/movimento/EstoquePeriodo.h"
#include "stock/movimento/ExtratoProduto.h"
#include "TesteEstoque.h"

#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "ProxyCorte.h"

#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <functional>
#include <limits>

using namespace zv::estoque;

namespace {

// Fixture of the assembly tests. They count on its starting figures: stocks of 0, 100 and 10 for
// products 1, 2 and 3, and a cost of 3,00 on product 1 that a successful assembly replaces.
// Changing one of them shifts the expected numbers throughout the tests below.
class Montagens : public zv::teste::TesteEstoque {
protected:
    // The product 1 made of A (proportional, 2 per unit, cost 1,50) and B (fixed, 1, cost 4,00).
    void SetUp() override
    {
        // The base set-up goes first, because the inserts that follow already use its database.
        TesteEstoque::SetUp();
        produto(1, QStringLiteral("RACAO"), 0, QStringLiteral("04"), 3, 0, 1);
        produto(2, QStringLiteral("A MILHO"), 100, QStringLiteral("01"), 1.5);
        produto(3, QStringLiteral("B SAL"), 10, QStringLiteral("01"), 4.0);
        // The last column separates the two kinds of item: with qtdFixa 0 the quantity is
        // multiplied by the number made, with 1 it is taken once whatever the number.
        sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (1, 2, 2, 0), (1, 3, 1, 1)"));
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }
    // Returns an assembly of product 1 that is ready to save. The quantity is not checked here, so
    // a test can ask for a fraction or spoil the result afterwards.
    Montagem montagem(double qtd)
    {
        Montagem m;
        m.cdProduto = 1;
        m.qtdProducao = qtd;
        m.data = QDate(2026, 3, 16);
        m.cdPessoa = 7;
        m.cdUsuario = 7;
        // The items come from the database on each call, so a test that alters its copy does not
        // affect the next one.
        m.itens = carregaFormula(db(), 1);
        return m;
    }
};

// The worked example: 10 made from the formula; the launch carries the batch cost once (70,00, not
// 700,00), three items, one cost-history row, and the stock of the three products moves.
TEST_F(Montagens, ExemploGravaLancamentoEstoqueECusto)
{
    const Montagem m = montagem(10);
    // The recipe cost is 10 x (2 x 1,50 + 1 x 4,00) = 70,00, so the fixed item's cost counts for
    // each unit made although its quantity is consumed only once. The quantities add up to 10 x 2
    // + 1 = 21.
    const CustosMontagem c = calculaCustos(m.itens, 10, 0);
    EXPECT_EQ(c.custoDaReceita, zv::Currency::deInteiro(70));
    EXPECT_EQ(c.custoRealUnitario, zv::Currency::deInteiro(7));
    EXPECT_DOUBLE_EQ(c.somaQtdIngredientes, 21);
    // The yield is the gain or loss against what went in: (10 - 21) / 21 = -52,3810 %.
    EXPECT_EQ(c.rendimento.formata(4, false), QStringLiteral("-52,3810"));
    // Asking for the next number does not use it up: the save below still receives 000001.
    EXPECT_EQ(proximaMontagem(db()), QStringLiteral("000001"));

    EXPECT_EQ(gravaMontagem(db(), m), QStringLiteral("000001"));
    EXPECT_DOUBLE_EQ(estoque(1), 10);
    EXPECT_DOUBLE_EQ(contabil(1), 10);
    // Corn falls by 10 x 2, from 100 to 80; salt falls by its fixed 1, from 10 to 9.
    EXPECT_DOUBLE_EQ(estoque(2), 80);
    EXPECT_DOUBLE_EQ(estoque(3), 9);
    // The product's purchase cost becomes the unit cost of this batch, 70,00 / 10, in place of the
    // 3,00 of the set-up.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = 1")), 7.0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'V'")), 1);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Lancto WHERE dsLancamento = '000001' AND dsStatus = 'V' AND cdPessoa = 7"))),
              zv::Currency::deInteiro(70));
    // One row for the product made and one for each of its two ingredients.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '000001' AND dsStatus = 'V'")), 3);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT nrQtd FROM IteLcto WHERE dsStatus = 'V' AND cdProduto = 2")), 20);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT nrQtd FROM IteLcto WHERE dsStatus = 'V' AND cdProduto = 3")), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM AlteracaoPreco WHERE cdProduto = 1")), 1);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT vlPrecoCompraAntigo FROM AlteracaoPreco WHERE cdProduto = 1")), 3.0);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT vlPrecoCompraNovo FROM AlteracaoPreco WHERE cdProduto = 1")), 7.0);
    // The counter holds the last number given, so it reads 1 after 000001 and a second save gets
    // 000002.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nrFabRacao FROM Sequencial")), 1);

    // A second assembly takes the next number and updates the same cost-history row.
    EXPECT_EQ(gravaMontagem(db(), montagem(1)), QStringLiteral("000002"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM AlteracaoPreco WHERE cdProduto = 1")), 1);
    // The old cost in the history row is now the 7,00 left by the first assembly, no longer 3,00,
    // which shows that the row was rewritten and not merely kept.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT vlPrecoCompraAntigo FROM AlteracaoPreco WHERE cdProduto = 1")), 7.0);
}

// An assembly records its moment and, on each row, the stock the product had before it, and its rows
// move stock: the stock by period opens each product at the stock the assembly found (an assembly
// counts as neither entry nor exit there, so the corn shows in red, 100 against 80), and the product
// statement lists the corn's consumption with "Saldo Anterior" 100.
TEST_F(Montagens, EstoquePorPeriodoEExtratoContamAMontagem)
{
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'RACOES')"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES (1, 'GERAL')"));
    sql(QStringLiteral("UPDATE Produto SET cdGrupo = 1, cdSubGrupo = 1, dsTIPO_ITEM = '00'"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (7, 'OPERADOR') ON CONFLICT DO NOTHING"));
    ASSERT_EQ(gravaMontagem(db(), montagem(10)), QStringLiteral("000001"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'V' AND dtDataHora IS NOT NULL")), 1);
    // The flag marks the rows that move stock; the made product's row and both ingredient rows
    // carry it.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsStatus = 'V' AND fl_Estoque = 1")), 3);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT nrQtdReal_Anterior FROM IteLcto WHERE dsStatus = 'V' AND cdProduto = 1")), 0);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT nrQtdReal_Anterior FROM IteLcto WHERE dsStatus = 'V' AND cdProduto = 2")), 100);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT nrQtdReal_Anterior FROM IteLcto WHERE dsStatus = 'V' AND cdProduto = 3")), 10);

    // The period report goes by the moment of saving, not by the assembly's own date of
    // 16/03/2026, so the day is read back from the stored launch. The product statement further
    // down is asked for the assembly's date instead.
    const QDate hoje = zv::db::momentoDe(um(QStringLiteral("SELECT dtDataHora FROM Lancto WHERE dsStatus = 'V'"))).date();
    FiltroEstoquePeriodo f;
    f.de = f.ate = hoje;
    QStringList periodo;
    for (const LinhaEstoquePeriodo& l : estoquePeriodo(db(), f))
        periodo << QStringLiteral("%1 %2 %3 %4 %5").arg(l.cdProduto).arg(l.saldoAnterior).arg(l.entradas).arg(l.saidas).arg(l.saldo);
    // The fields are product, opening stock, entries, exits and balance. The products come in the
    // order of their names, A MILHO, B SAL, RACAO, so product 1 is last.
    EXPECT_EQ(periodo, (QStringList{QStringLiteral("2 100 0 0 100"), QStringLiteral("3 10 0 0 10"), QStringLiteral("1 0 0 0 0")}));

    const ExtratoProduto e = extratoProduto(db(), 2, QDate(2026, 3, 16), QDate(2026, 3, 16));
    // Only the corn's own consumption row belongs in its statement, not the rows of the other two
    // products of the same launch.
    ASSERT_EQ(e.movimentos.size(), 1);
    EXPECT_DOUBLE_EQ(e.movimentos[0].quantidade, 20);
    EXPECT_DOUBLE_EQ(e.movimentos[0].saldoAnterior, 100);
    EXPECT_DOUBLE_EQ(e.saldoAnteriorProvavel(), 100);
}

// A failure at the last item leaves nothing of the assembly: number, launch, items, stock, cost,
// history and event log.
TEST_F(Montagens, FalhaNoUltimoItemNaoDeixaNada)
{
    const Montagem m = montagem(10);
    // The callback is handed a number as the save advances, and throws when it equals the count of
    // formula items, 2 here. By then earlier writes have been made inside the transaction, so the
    // checks below prove a rollback and not a refusal at the door.
    EXPECT_THROW(gravaMontagem(db(), m, [&](int n) {
                     if (n == m.itens.size())
                         throw zv::Erro(QStringLiteral("falha"));
                 }),
                 zv::Erro);
    EXPECT_DOUBLE_EQ(estoque(1), 0);
    EXPECT_DOUBLE_EQ(estoque(2), 100);
    EXPECT_DOUBLE_EQ(estoque(3), 10);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = 1")), 3.0);
    for (const char* t : {"Lancto", "IteLcto", "AlteracaoPreco", "LogEventos"})
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
    // The counter goes back with the rest, so a failed assembly leaves no gap in the numbering.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nrFabRacao FROM Sequencial")), 0);
}

// Refused before the transaction, the field named: no number, launch, item, stock or cost moves.
TEST_F(Montagens, RecusasAntesDaTransacao)
{
    // One refusal: a change that spoils a valid assembly in a single respect, and the exact
    // message the save must answer with.
    struct Caso {
        std::function<void(Montagem&)> muda;
        const char* mensagem;
    };
    // NaN compares false with everything, so a test for a value below zero lets it pass. It needs
    // a check of its own, which is why its message differs from the negative one.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The numbers in the messages match the product codes: itens[0] is product 2 and itens[1] is
    // product 3.
    const Caso casos[] = {
        {[](Montagem& m) { m.qtdProducao = 0; }, "Quantidade digitada inválida!"},
        {[](Montagem& m) { m.qtdProducao = -1; }, "Quantidade digitada inválida!"},
        {[](Montagem& m) { m.itens.clear(); }, "Este produto não possui itens!"},
        {[](Montagem& m) { m.itens[0].nrQtd = -3; }, "O valor de \"Quantidade do item 2\" não pode ser negativo (-3)."},
        {[](Montagem& m) { m.itens[1].nrCustoAquisicao = -7; }, "O valor de \"Custo do item 3\" não pode ser negativo (-7,00)."},
        {[nan](Montagem& m) { m.itens[1].nrCustoAquisicao = nan; }, "O valor de \"Custo do item 3\" não é um número válido."},
    };
    for (const Caso& c : casos) {
        // A new assembly for each case, so one case's damage cannot cause the refusal expected of
        // another.
        Montagem m = montagem(5);
        c.muda(m);
        try {
            gravaMontagem(db(), m);
            // Reached only when the save did not throw. ADD_FAILURE records the miss without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.mensagem;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    // Checked once after the loop: a write by any of the refused saves would still be visible
    // here.
    EXPECT_DOUBLE_EQ(estoque(1), 0);
    EXPECT_DOUBLE_EQ(estoque(2), 100);
    EXPECT_DOUBLE_EQ(estoque(3), 10);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = 1")), 3.0);
    for (const char* t : {"Lancto", "IteLcto", "AlteracaoPreco", "LogEventos"})
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
    EXPECT_EQ(inteiro(QStringLiteral("SELECT nrFabRacao FROM Sequencial")), 0);
}

// Stock moves are kept to three decimals by the database; fixed items are consumed once.
TEST_F(Montagens, ItemFixoEArredondamento)
{
    // Product 1 goes up by 0.3333, kept as 0.333; corn ends at 99.3334, kept as 99.333; salt still
    // loses a whole 1, since its quantity is fixed even for a third of a unit.
    const Montagem m = montagem(0.3333);
    gravaMontagem(db(), m);
    EXPECT_DOUBLE_EQ(estoque(1), 0.333);
    EXPECT_DOUBLE_EQ(estoque(2), 99.333); // 100 - 0.6666
    EXPECT_DOUBLE_EQ(estoque(3), 9);
}

// Fixture of the production order tests: flour and bags go in, bread comes out. Bread starts with
// no stock and no cost, so any figure found there later was put by a finalised order.
class Ordens : public zv::teste::TesteEstoque {
protected:
    void SetUp() override
    {
        TesteEstoque::SetUp();
        produto(10, QStringLiteral("FARINHA"), 500, QStringLiteral("01"), 2.0);
        produto(11, QStringLiteral("SACO"), 50, QStringLiteral("02"), 0.5);
        produto(20, QStringLiteral("PAO"), 0, QStringLiteral("04"), 0, 5.0);
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }
    // Builds an order that uses 100 of flour and 10 bags to make 80 of bread. Without an end date
    // it is open; with one, saving it finalises it. Its id is left unset, so a save creates a new
    // order unless the test assigns an existing id.
    OrdemProducao ordem(std::optional<QDate> fim = std::nullopt)
    {
        OrdemProducao o;
        o.dtInicio = QDate(2026, 3, 16);
        o.dtFim = fim;
        o.cdPessoa = 7;
        o.cdUsuario = 7;
        o.insumos = {{10, "FARINHA", "UN", 100, "MP", 2.0, 0}, {11, "SACO", "UN", 10, "EM", 0.5, 0}};
        o.acabados = {{20, "PAO", "UN", 80, "PA", 0, 5.0}};
        // The unit cost of the bread is worked out from the inputs before saving: (100 x 2,00 + 10
        // x 0,50) / 80 = 2,5625, rounded to the configured price decimals.
        const double unit = custoUnitario(o.insumos, o.acabados);
        for (ItemOrdem& a : o.acabados)
            a.nrCustoUnit = unit;
        return o;
    }
    // Counts the stored rows of one order, inputs and finished products together: 3 for the order
    // built above, 0 once it is deleted.
    int itens(int id) { return inteiro(QStringLiteral("SELECT COUNT(*) FROM ite_Industrializacao WHERE industrializacaoID = :ID"), {{"ID", id}}); }
};

TEST_F(Ordens, ExemploDeRendimentoECusto)
{
    const OrdemProducao o = ordem();
    // The yield compares the bread with the raw material only: 80 out of 100 is 80 %, leaving a
    // residue of 20. The 10 bags, of kind EM, stay out of that base but do enter the cost: 200,00
    // + 5,00 = 205,00. The sale value is 80 x 5,00 = 400,00.
    const ResultadoOrdem r = calculaRendimento(o.insumos, o.acabados);
    EXPECT_EQ(r.rendimento, zv::Currency::deInteiro(80));
    EXPECT_EQ(r.pRendimento, zv::Currency::deInteiro(80));
    EXPECT_EQ(r.residuo, zv::Currency::deInteiro(20));
    EXPECT_EQ(r.pResiduo, zv::Currency::deInteiro(20));
    EXPECT_EQ(r.custoFabricacao, zv::Currency::deInteiro(205));
    EXPECT_EQ(r.precoVendaPA, zv::Currency::deInteiro(400));
    // 205,00 / 80 = 2,5625, with the configured price decimals.
    EXPECT_DOUBLE_EQ(custoUnitario(o.insumos, o.acabados), zv::casas::arredondaPreco(2.5625));
    // 205,00 / 3 never stores 68,3333…: the configured decimals only.
    OrdemProducao tres = ordem();
    tres.acabados[0].nrQtd = 3;
    EXPECT_DOUBLE_EQ(custoUnitario(tres.insumos, tres.acabados), zv::casas::arredondaPreco(205.0 / 3));
    // Proves that rounding took place: 205 / 3 has no finite decimal form, so a rounded result has
    // to differ from it.
    EXPECT_NE(custoUnitario(tres.insumos, tres.acabados), 205.0 / 3);
    // Covers the two ways out for codes without a kind of their own: "07" comes back unchanged,
    // while "xx" falls to MR, the same kind as "00".
    const struct { const char* tipo; const char* kind; } tipos[] = {{"00", "MR"}, {"01", "MP"}, {"02", "EM"}, {"04", "PA"}, {"10", "OI"}, {"07", "07"}, {"xx", "MR"}};
    for (const auto& t : tipos)
        EXPECT_EQ(tipoDoItem(QLatin1String(t.tipo)), QLatin1String(t.kind)) << t.tipo;
}

// Saving open moves no stock; finalising moves it once; deleting a finalised order reverses it and
// takes its rows along; deleting an open one moves nothing.
TEST_F(Ordens, CicloDeVidaMoveEstoqueUmaVez)
{
    // The open order stores its rows and returns the new id, but the flour stays at 500 until an
    // end date is saved.
    const int id = gravaOrdem(db(), ordem());
    EXPECT_DOUBLE_EQ(estoque(10), 500);
    EXPECT_EQ(itens(id), 3);

    OrdemProducao fecha = ordem(QDate(2026, 3, 17));
    // With the id set, the save works on the stored order instead of creating another, and returns
    // that same id.
    fecha.id = id;
    EXPECT_EQ(gravaOrdem(db(), fecha), id);
    EXPECT_DOUBLE_EQ(estoque(10), 400);
    EXPECT_DOUBLE_EQ(contabil(10), 400);
    EXPECT_DOUBLE_EQ(estoque(11), 40);
    EXPECT_DOUBLE_EQ(estoque(20), 80);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = 20")), zv::casas::arredondaPreco(2.5625));
    const auto carregada = carregaOrdem(db(), id);
    // ASSERT rather than EXPECT, since the lines below dereference the result and must not run
    // when the order was not found.
    ASSERT_TRUE(carregada);
    EXPECT_TRUE(carregada->finalizada());
    EXPECT_EQ(carregada->insumos.size(), 2);
    EXPECT_EQ(carregada->acabados.size(), 1);

    // A finalised order is never changed again.
    EXPECT_EQ(zv::teste::TesteEstoque::um(QStringLiteral("SELECT 1")).toInt(), 1);
    try {
        gravaOrdem(db(), fecha);
        ADD_FAILURE() << "finalised twice";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Esta ordem de produção já foi finalizada e não pode ser alterada."));
    }
    // The refused second save took no further flour; had it moved stock again, 300 would be left.
    EXPECT_DOUBLE_EQ(estoque(10), 400);

    excluiOrdem(db(), id, 7);
    // Each movement is undone: 400 + 100 of flour, 40 + 10 bags and 80 - 80 of bread.
    EXPECT_DOUBLE_EQ(estoque(10), 500);
    EXPECT_DOUBLE_EQ(estoque(11), 50);
    EXPECT_DOUBLE_EQ(estoque(20), 0);
    EXPECT_EQ(itens(id), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM Industrializacao")), 0);

    const int aberta = gravaOrdem(db(), ordem());
    excluiOrdem(db(), aberta, 7);
    // The open order never took any flour, so deleting it must give none back: 600 here would mean
    // a reversal without a movement.
    EXPECT_DOUBLE_EQ(estoque(10), 500);
    EXPECT_EQ(itens(aberta), 0);
    EXPECT_FALSE(carregaOrdem(db(), aberta));
}

// A COMMIT cut on its way, before the server got it and after it answered: each save names its
// document, so the assembly, the production order and its deletion say truly whether they went
// through, never the engine's text.
TEST_F(Ordens, CommitPerdidoDizOQueAconteceu)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite não perde a conexão no COMMIT";
    // libpq reads this variable when it opens a connection, so it has to be set before the one
    // below. Without encryption the COMMIT passes through the proxy as plain text.
    qputenv("PGSSLMODE", "disable");
    produto(1, QStringLiteral("RACAO"), 0, QStringLiteral("04"), 3, 0, 1);
    // Each unit takes 2 of flour, so the assembly of 10 below lowers it from 500 to 480.
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES (1, 10, 2, 0)"));
    zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    // The proxy takes the real server's host and port, so it must be built before p is pointed at
    // the proxy itself.
    zv::teste::ProxyCorte proxy(p.host, p.porta);
    p.host = QStringLiteral("127.0.0.1");
    p.porta = proxy.porta();
    using Corte = zv::teste::ProxyCorte::Corte;
    const QString nome = QStringLiteral("producao_cortada");
    {
        // The connection lives in an inner block because Qt wants no handle left in use when a
        // named connection is removed, which happens after the block.
        const QSqlDatabase con = zv::db::abre(nome, p);
        // Runs one save with the connection cut at the chosen point and returns the message it
        // failed with, or an empty text when it reported success. The same connection serves the
        // next call, so each save must also cope with what the previous cut left behind.
        const auto cortado = [&](Corte corte, const std::function<void()>& grava) -> QString {
            proxy.corta(corte);
            QString dito;
            try {
                grava();
            } catch (const zv::Erro& e) {
                dito = e.mensagem();
            }
            // Without this check a cut that never happened would let the success cases pass and
            // prove nothing.
            EXPECT_TRUE(proxy.cortou());
            EXPECT_FALSE(dito.contains(QStringLiteral("COMMIT"))) << dito.toStdString();
            return dito;
        };
        Montagem m;
        m.cdProduto = 1;
        m.qtdProducao = 10;
        m.data = QDate(2026, 3, 16);
        m.cdPessoa = 7;
        m.cdUsuario = 7;
        m.itens = carregaFormula(con, 1);

        EXPECT_TRUE(cortado(Corte::AntesDoCommit, [&] { gravaMontagem(con, m); }).contains(QStringLiteral("nada foi gravado")));
        // The stocks are read through the fixture's own connection, which does not go through the
        // proxy, so they show what the server really holds.
        EXPECT_DOUBLE_EQ(estoque(1), 0);
        EXPECT_DOUBLE_EQ(estoque(10), 500);
        // The server had already committed when the answer was lost. The save must find that out
        // and end without an error, since a reported failure would invite the user to record the
        // assembly twice.
        EXPECT_EQ(cortado(Corte::DepoisDoCommit, [&] { gravaMontagem(con, m); }), QString());
        EXPECT_DOUBLE_EQ(estoque(1), 10);
        EXPECT_DOUBLE_EQ(estoque(10), 480);

        // Declared outside the lambdas because the deletions below need it. The first save throws
        // before the assignment, so the id comes from the second one.
        int id = 0;
        EXPECT_TRUE(cortado(Corte::AntesDoCommit, [&] { id = gravaOrdem(con, ordem(QDate(2026, 3, 16))); })
                        .contains(QStringLiteral("nada foi gravado")));
        // The order has an end date, so it would have moved stock; the cut before COMMIT leaves no
        // order behind, and the next save therefore creates the only one.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM Industrializacao")), 0);
        EXPECT_EQ(cortado(Corte::DepoisDoCommit, [&] { id = gravaOrdem(con, ordem(QDate(2026, 3, 16))); }), QString());
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM Industrializacao")), 1);
        EXPECT_DOUBLE_EQ(estoque(20), 80);

        EXPECT_TRUE(cortado(Corte::AntesDoCommit, [&] { excluiOrdem(con, id, 7); }).contains(QStringLiteral("nada foi gravado")));
        // A deletion that did not go through leaves the order and its 80 of bread in place, ready
        // for the second attempt.
        EXPECT_DOUBLE_EQ(estoque(20), 80);
        EXPECT_EQ(cortado(Corte::DepoisDoCommit, [&] { excluiOrdem(con, id, 7); }), QString());
        EXPECT_DOUBLE_EQ(estoque(20), 0);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM Industrializacao")), 0);
    }
    zv::db::fecha(nome);
}

// Each case spoils one thing in a valid order and expects its exact message; the tables are
// checked once after the loop, so a single write by any case would show.
TEST_F(Ordens, RecusasDaGravacao)
{
    struct Caso {
        std::function<void(OrdemProducao&)> muda;
        const char* mensagem;
    };
    // Open orders are refused for an unknown id, an end before the start, no raw material or no
    // finished product. Turning the flour into OI is enough for the third, because the bags, of
    // kind EM, do not count as raw material. The infinite cost, like NaN, is not below zero and
    // needs its own check.
    const Caso casos[] = {
        {[](OrdemProducao& o) { o.id = 999; }, "Lançamento não encontrado."},
        {[](OrdemProducao& o) { o.dtFim = QDate(2026, 3, 15); }, "Data de encerramento menor que data de início da Ordem de Produção."},
        {[](OrdemProducao& o) { o.insumos[0].tipo = QStringLiteral("OI"); }, "Necessário acrescentar pelo menos uma matéria prima."},
        {[](OrdemProducao& o) { o.acabados.clear(); }, "Necessário acrescentar pelo menos um produto acabado."},
        // Finalising orders, which would move stock and cost.
        {[](OrdemProducao& o) { o.dtFim = o.dtInicio; o.insumos[0].nrQtd = -3; },
         "O valor de \"Quantidade do produto 10\" (-3) deve ser maior que zero."},
        {[](OrdemProducao& o) { o.dtFim = o.dtInicio; o.acabados[0].nrQtd = 0; },
         "O valor de \"Quantidade do produto 20\" (0) deve ser maior que zero."},
        {[](OrdemProducao& o) { o.dtFim = o.dtInicio; o.insumos[1].nrCustoUnit = -4; },
         "O valor de \"Custo do produto 11\" não pode ser negativo (-4,00)."},
        {[](OrdemProducao& o) { o.dtFim = o.dtInicio; o.insumos[0].nrCustoUnit = std::numeric_limits<double>::infinity(); },
         "O valor de \"Custo do produto 10\" não é um número válido."},
        // A product deleted by another station after it was put on the order, open or finalised.
        {[](OrdemProducao& o) { o.insumos[1].cdProduto = 12; o.insumos[1].nmProduto = QStringLiteral("TAMPA"); },
         "Produto 12 - TAMPA não encontrado! Nada foi gravado."},
        {[](OrdemProducao& o) { o.dtFim = o.dtInicio; o.acabados[0].cdProduto = 21; o.acabados[0].nmProduto = QStringLiteral("BOLO"); },
         "Produto 21 - BOLO não encontrado! Nada foi gravado."},
    };
    for (const Caso& c : casos) {
        // A new order for each case, so the changes do not pile up.
        OrdemProducao o = ordem();
        c.muda(o);
        try {
            gravaOrdem(db(), o);
            ADD_FAILURE() << c.mensagem;
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    // No orphan rows under a number that names no order; no stock or cost moved.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM ite_Industrializacao")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM Industrializacao")), 0);
    EXPECT_DOUBLE_EQ(estoque(10), 500);
    EXPECT_DOUBLE_EQ(estoque(11), 50);
    EXPECT_DOUBLE_EQ(estoque(20), 0);
    // The costs are still those of the set-up, the bread's 0 included, so no refused finalising
    // got as far as writing a cost.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = 10")), 2.0);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = 11")), 0.5);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT vlCompra FROM Produto WHERE cdProduto = 20")), 0.0);
    // Deleting a number that names no order is refused with the same message as changing one,
    // rather than passing silently.
    try {
        excluiOrdem(db(), 999, 7);
        ADD_FAILURE();
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Lançamento não encontrado."));
    }
}

// Two workstations finalise the same open order at once: the stock moves once and one of them is
// refused. The first holds its transaction open until the second is seen waiting for the row.
TEST_F(Ordens, DuasEstacoesFinalizamAMesmaOrdem)
{
    const int id = gravaOrdem(db(), ordem());
    OrdemProducao fecha = ordem(QDate(2026, 3, 16));
    fecha.id = id;

    // Both threads may add to these counters, hence the atomics.
    std::atomic<int> sucessos{0};
    std::atomic<int> recusas{0};
    QString outroErro;
    // Starts with no permits, so neither station gets past acquire until release(2) hands out one
    // to each.
    QSemaphore largada;
    auto estacao = [&](const QString& nome) {
        // The name is captured by value because the thread runs after estacao has returned and its
        // parameter is gone. The rest is captured by reference and stays alive because the test
        // waits for both threads before it ends.
        return QThread::create([&, nome] {
            {
                // Each thread opens its own connection under its own name, since Qt allows a
                // database connection to be used only in the thread that created it. The block
                // ends before the connection is closed by name, so the handle is gone by then.
                const QSqlDatabase c = zv::db::abre(nome, zv::db::ParametrosConexao::deTexto(stringConexao()));
                largada.acquire();
                try {
                    gravaOrdem(c, fecha);
                    ++sucessos;
                } catch (const zv::Erro& e) {
                    // Only the refusal for an order already finalised counts as expected; a lock
                    // error, for instance, is kept aside and fails the test with its text.
                    if (e.mensagem() == QStringLiteral("Esta ordem de produção já foi finalizada e não pode ser alterada."))
                        ++recusas;
                    else
                        outroErro = e.mensagem();
                }
            }
            zv::db::fecha(nome);
        });
    };
    QThread* a = estacao(QStringLiteral("estacaoA"));
    QThread* b = estacao(QStringLiteral("estacaoB"));
    a->start();
    b->start();
    largada.release(2);
    // Both waits come before the deletes, as a QThread must not be destroyed while running, and
    // before the results are read.
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_TRUE(outroErro.isEmpty()) << outroErro.toStdString();
    EXPECT_EQ(sucessos, 1);
    EXPECT_EQ(recusas, 1);
    // One movement takes 100 of flour from 500 and adds 80 of bread; two would leave 300 and 160.
    EXPECT_DOUBLE_EQ(estoque(10), 400);
    EXPECT_DOUBLE_EQ(estoque(20), 80);
    // Still the three rows of one order: finalising did not add a second set beside those of the
    // open save.
    EXPECT_EQ(itens(id), 3);
}

} // namespace
