/*
 * Tests of the queries behind the requisition list and the production order reports. The fixture
 * supplies people and products; each test adds its own requisitions or orders, runs the query with
 * a filter and checks which rows come back and in what order. The edges are what matter here: the
 * last day of a period, a missing customer, a cost of zero and an end date that is not set. Orders
 * are created through the real save, so the reports read what the program itself writes.
 */
#include "frame/store/ListasFiltro.h"
#include "stock/producao/Industrializacao.h"
#include "stock/producao/ConsultaProducao.h"
#include "stock/requisicao/Requisicoes.h"
#include "TesteEstoque.h"

using namespace zv::estoque;

namespace {

// Fixture with two active salesmen, who are also employees, one customer and two products. Person
// 3 has no employee row and so must not appear among the employees.
class Requisicoes : public zv::teste::TesteEstoque {
protected:
    void SetUp() override
    {
        TesteEstoque::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (1, 'VENDEDOR UM', 'U', 'S'), "
                           "(2, 'VENDEDOR DOIS', 'U', 'S'), (3, 'CLIENTE', 'C', 'S')"));
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa) VALUES (1), (2)"));
        produto(10, QStringLiteral("PARAFUSO"), 0);
        produto(11, QStringLiteral("PORCA"), 0);
    }
    // Inserts one item; a requisition of several items is several rows sharing the same nr. The
    // customer defaults to person 3, who exists, so a test names another only to get a row without
    // a customer.
    void requisicao(int nr, int produto, const QDateTime& quando, int vendedor, int cliente = 3)
    {
        sql(QStringLiteral("INSERT INTO Requisicao (nrRequisicao, cdProduto, dtRequisicao, cdVendedor, cdCLiente, dsempresa) "
                           "VALUES (:NR, :CD, :DT, :V, :C, 'LOJA')"),
            {{"NR", nr}, {"CD", produto}, {"DT", quando}, {"V", vendedor}, {"C", cliente}});
    }
};

// Both ends of the period count whole days: a requisition at 15:00 on the end day is listed; one
// of the next day, one whose customer is gone, or another salesman's under a filter, is not.
TEST_F(Requisicoes, PeriodoVendedorEExclusao)
{
    const QDate de(2026, 3, 10), ate(2026, 3, 16);
    requisicao(1, 10, QDateTime(de, QTime(0, 0)), 1);
    requisicao(1, 11, QDateTime(de, QTime(0, 0)), 1);
    requisicao(2, 10, QDateTime(ate, QTime(15, 0)), 2);
    requisicao(3, 10, QDateTime(ate.addDays(1), QTime(0, 0)), 2);
    // Customer 99 has no row in Pessoa, so this item drops out although its date and salesman
    // would fit.
    requisicao(4, 10, QDateTime(ate, QTime(9, 0)), 2, 99);

    QList<LinhaRequisicao> l = requisicoes(db(), de, ate, std::nullopt);
    // The two items of requisition 1 and the one of requisition 2 remain. Number 3 starts exactly
    // at midnight after the period, the first moment that is outside.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[2].Req, 2);
    EXPECT_EQ(l[2].Data, QDateTime(ate, QTime(15, 0)));
    EXPECT_EQ(l[2].Vendedor, QStringLiteral("VENDEDOR DOIS"));

    l = requisicoes(db(), de, ate, 1);
    ASSERT_EQ(l.size(), 2);

    // Removes one item only: the other item of requisition 1 and the whole of requisition 2 stay,
    // which makes two rows.
    excluiItemRequisicao(db(), 1, 11);
    l = requisicoes(db(), de, ate, std::nullopt);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].cdProduto, 10);
    EXPECT_EQ(ListasFiltro::funcionariosUsuariosAtivos(db()).size(), 2);
}

// An order without input cost has no profitability: empty, not a division error.
TEST_F(Requisicoes, RentabilidadeSemCustoFicaVazia)
{
    produto(20, QStringLiteral("FARINHA"), 100, QStringLiteral("01"), 0);
    produto(21, QStringLiteral("PAO"), 0, QStringLiteral("04"), 0, 5);
    OrdemProducao o;
    o.dtInicio = QDate(2026, 3, 16);
    o.insumos = {{20, "FARINHA", "UN", 10, "MP", 0, 0}};
    o.acabados = {{21, "PAO", "UN", 8, "PA", 0, 5}};
    const int semCusto = gravaOrdem(db(), o);
    // The save does not alter o, whose id stays unset, so saving it again creates a second order.
    // Its profitability is (40 - 20) / 20 = 100 %.
    o.insumos[0].nrCustoUnit = 2; // cost 20, sale value 40
    const int comCusto = gravaOrdem(db(), o);

    FiltroProducao f{QDate(2026, 3, 16), QDate(2026, 3, 16), QString(), -1};
    // The first number after the filter picks the state: 0 brings both orders, 2 only finalised
    // ones and 1 the open ones, as the calls below show.
    const QList<OrdemListada> l = ordensProducao(db(), f, 0, 0, 0);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].id, semCusto);
    EXPECT_TRUE(l[0].rentabilidade.isNull());
    EXPECT_EQ(l[1].id, comCusto);
    EXPECT_DOUBLE_EQ(l[1].rentabilidade.toDouble(), 100);
    EXPECT_EQ(ordensProducao(db(), f, 2, 0, 0).size(), 0); // none finalised
    f.cdProduto = 21;
    EXPECT_EQ(ordensProducao(db(), f, 1, 0, 0).size(), 2);
    const QList<LinhaOrdemImpressa> imp = relatorioOrdens(db(), f, 0, 0);
    // One line per order, for the finished product of the filter; the flour rows are not among
    // them.
    ASSERT_EQ(imp.size(), 2);
    EXPECT_EQ(imp[0].categoria, QStringLiteral("PA"));
}

// Ordered by "Data de encerramento", an order not yet closed lists before the closed ones on both
// engines (as the original server put a missing date).
TEST_F(Requisicoes, OrdensAbertasPrimeiroPelaDataDeEncerramento)
{
    produto(20, QStringLiteral("FARINHA"), 100, QStringLiteral("01"), 1);
    produto(21, QStringLiteral("PAO"), 0, QStringLiteral("04"), 0, 5);
    OrdemProducao o;
    o.dtInicio = QDate(2026, 3, 16);
    o.insumos = {{20, "FARINHA", "UN", 1, "MP", 0, 1}};
    o.acabados = {{21, "PAO", "UN", 1, "PA", 0, 5}};
    // The order to be closed is saved first, so a list in order of creation would put it first and
    // fail the check at the end.
    const int fechada = gravaOrdem(db(), o);
    const int aberta = gravaOrdem(db(), o);
    // The end date is written straight to the table, so no stock or cost moves and the two orders
    // differ in that date alone.
    zv::db::executa(db(), QStringLiteral("UPDATE Industrializacao SET dtFim = :fim WHERE industrializacaoID = :id"),
                    {{"fim", QDate(2026, 3, 17)}, {"id", fechada}});
    // The period covers only the 16th, yet the order closed on the 17th is expected too: the
    // filter goes by the start date.
    FiltroProducao f{QDate(2026, 3, 16), QDate(2026, 3, 16), QString(), -1};
    QList<int> ids;
    for (const OrdemListada& l : ordensProducao(db(), f, 0, 0, 2))
        ids << l.id;
    // Left to themselves the engines disagree, as SQLite sorts a null first in ascending order and
    // PostgreSQL last, so the query has to settle the place itself.
    EXPECT_EQ(ids, (QList<int>{aberta, fechada}));
}

} // namespace
