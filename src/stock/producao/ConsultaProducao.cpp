/*
 * Reads what the production reports show: launches that made a product together with the items
 * they consumed, and production orders either as a list or as printed rows. Each query function
 * builds its SQL as text, adds the optional conditions of the FiltroProducao, binds the values,
 * runs the query and copies the rows into plain structs. The two launch queries share one join and
 * a pair of helpers that add and bind the filter; the two order queries share the sort choice and
 * the reading of the order's columns. Nothing here writes to the database or keeps results between
 * calls.
 */
#include "stock/producao/ConsultaProducao.h"

#include "platform/db/Consulta.h"

namespace zv::estoque {

namespace {

// The launch and product filters of the assembly queries, bound.
void filtraFabricacao(QString& sql, const FiltroProducao& f, const QString& colunaProduto)
{
    // The conditions start with AND, so the text passed in must already be inside a WHERE. The
    // column name is spliced in as it stands and has to come from the code; the values themselves
    // go through placeholders.
    if (!f.lancamento.isEmpty())
        sql += QStringLiteral(" AND L.dsLancamento = :LANCTO");
    // Code 0 counts as a product to look for; a negative code leaves the condition out.
    if (f.cdProduto >= 0)
        sql += QStringLiteral(" AND ") + colunaProduto + QStringLiteral(" = :CDPRODUTO");
}

// The counterpart of filtraFabricacao: its tests are the same, so a placeholder gets a value
// exactly when it was put in the text. A change to one needs the same change in the other.
void ligaFabricacao(zv::db::Consulta& q, const FiltroProducao& f)
{
    q.param(QStringLiteral("DT1"), f.de).param(QStringLiteral("DT2"), f.ate);
    if (!f.lancamento.isEmpty())
        q.param(QStringLiteral("LANCTO"), f.lancamento);
    if (f.cdProduto >= 0)
        q.param(QStringLiteral("CDPRODUTO"), f.cdProduto);
}

// Number, status and person together tie an item to its launch, so a launch with the same number
// but another person or status does not lend its items. The trailing space is needed because the
// callers append the next join directly.
const QString JuncaoLancto = QStringLiteral("FROM Lancto L INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento "
                                            "AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa ");

// Any value other than 1 and 2 sorts by order number. The callers add industrializacaoID after
// this text, so orders with the same date keep a fixed sequence and, in the printed report, the
// rows of one order stay together.
QString ordem(int ordenacao)
{
    // An order not yet closed has no end date: it lists first on both engines, as the original server put it.
    return ordenacao == 1 ? QStringLiteral("I.dtInicio NULLS FIRST") : ordenacao == 2 ? QStringLiteral("I.dtFim NULLS FIRST") : QStringLiteral("I.industrializacaoID");
}

// Reads the columns that both order queries select. The sale price and profitability are left to
// ordensProducao, since relatorioOrdens does not select them and its rows keep the defaults, 0 and
// null.
OrdemListada leOrdem(const zv::db::Consulta& q)
{
    OrdemListada o;
    o.id = q.valor(QStringLiteral("industrializacaoID")).toInt();
    o.dtInicio = zv::db::momentoDe(q.valor(QStringLiteral("dtInicio"))).date();
    o.dtFim = zv::db::momentoDe(q.valor(QStringLiteral("dtFim"))).date();
    o.custo = q.valor(QStringLiteral("vlCustoFabricacao")).toDouble();
    o.pRendimento = q.valor(QStringLiteral("pRendimento")).toDouble();
    o.nrRendimento = q.valor(QStringLiteral("nrRendimento")).toDouble();
    o.pResiduo = q.valor(QStringLiteral("pResiduo")).toDouble();
    o.nrResiduo = q.valor(QStringLiteral("nrResiduo")).toDouble();
    return o;
}

} // namespace

QList<Fabricacao> fabricacoes(const QSqlDatabase& db, const FiltroProducao& f)
{
    // Item '0' of a launch is the product made; its other items are what componentesFabricacao
    // reads. A CustoReceita of 250 for an nrQtd of 10 gives a CustoUnitario of 25. A missing cost
    // counts as 0, while NULLIF turns a quantity of 0 into null, so the division gives null
    // instead of failing. The LEFT JOIN keeps products that have no group.
    QString sql = QStringLiteral("SELECT L.dsLancamento, L.dtEmissao, I.cdProduto, P.nmProduto, P.dsUnidade, I.nrQtd, "
                                 "COALESCE(I.nrCustoAquisicao, 0) AS CustoReceita, "
                                 "COALESCE(I.nrCustoAquisicao, 0) / NULLIF(I.nrQtd, 0) AS CustoUnitario, I.vlUnitario, "
                                 "COALESCE(I.CONV_QTD, 1) AS Rendimento, P.vlPreco, G.nmGrupo ")
        + JuncaoLancto
        + QStringLiteral("INNER JOIN Produto P ON I.cdProduto = P.cdProduto LEFT JOIN Grupo G ON P.cdGrupo = G.cdGrupo "
                         "WHERE L.dsStatus = 'V' AND L.dtEmissao BETWEEN :DT1 AND :DT2 AND I.cdIteLcto = '0'");
    filtraFabricacao(sql, f, QStringLiteral("I.cdProduto"));
    sql += QStringLiteral(" ORDER BY L.dsLancamento");
    zv::db::Consulta q(db, sql);
    ligaFabricacao(q, f);
    q.executa();
    QList<Fabricacao> r;
    while (q.proxima()) {
        Fabricacao l;
        l.dsLancamento = q.valor(QStringLiteral("dsLancamento")).toString();
        l.data = zv::db::momentoDe(q.valor(QStringLiteral("dtEmissao"))).date();
        l.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
        l.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
        l.dsUnidade = q.valor(QStringLiteral("dsUnidade")).toString();
        l.quantidade = q.valor(QStringLiteral("nrQtd")).toDouble();
        l.custoReceita = q.valor(QStringLiteral("CustoReceita")).toDouble();
        const QVariant cu = q.valor(QStringLiteral("CustoUnitario"));
        l.custoUnitario = cu.isNull() ? QVariant() : QVariant(cu.toDouble());
        l.custoProducao = q.valor(QStringLiteral("vlUnitario")).toDouble();
        l.rendimento = q.valor(QStringLiteral("Rendimento")).toDouble();
        l.precoVenda = q.valor(QStringLiteral("vlPreco")).toDouble();
        l.grupo = q.valor(QStringLiteral("nmGrupo")).toString();
        r << l;
    }
    return r;
}

QList<ComponenteFabricacao> componentesFabricacao(const QSqlDatabase& db, const FiltroProducao& f)
{
    // The items of the assemblies that pass the filter (a product filter names the product made).
    QString sql = QStringLiteral("SELECT * FROM (SELECT DISTINCT I.dsLancamento, I.cdIteLcto, I.cdProduto, P.nmProduto, P.dsUnidade, I.nrQtd, I.vlUnitario ")
        + JuncaoLancto
        + QStringLiteral("INNER JOIN Produto P ON I.cdProduto = P.cdProduto INNER JOIN IteLcto F ON F.dsLancamento = I.dsLancamento "
                         "AND F.dsStatus = I.dsStatus AND F.cdPessoa = I.cdPessoa AND F.cdIteLcto = '0' "
                         "WHERE L.dsStatus = 'V' AND L.dtEmissao BETWEEN :DT1 AND :DT2 AND I.cdIteLcto <> '0'");
    // The condition is put on F, the product made; put on I, it would keep just the components
    // having that code.
    filtraFabricacao(sql, f, QStringLiteral("F.cdProduto"));
    // The sort is done outside the subquery because zv_ordem(nmProduto) is not one of the selected
    // columns, and engines such as PostgreSQL refuse that in the ORDER BY of a SELECT DISTINCT.
    sql += QStringLiteral(") X ORDER BY X.dsLancamento, zv_ordem(X.nmProduto), X.cdIteLcto");
    zv::db::Consulta q(db, sql);
    ligaFabricacao(q, f);
    q.executa();
    QList<ComponenteFabricacao> r;
    while (q.proxima()) {
        ComponenteFabricacao c;
        c.dsLancamento = q.valor(QStringLiteral("dsLancamento")).toString();
        c.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
        c.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
        c.dsUnidade = q.valor(QStringLiteral("dsUnidade")).toString();
        c.quantidade = q.valor(QStringLiteral("nrQtd")).toDouble();
        c.custo = q.valor(QStringLiteral("vlUnitario")).toDouble();
        r << c;
    }
    return r;
}

QList<OrdemListada> ordensProducao(const QSqlDatabase& db, const FiltroProducao& f, int opcao, int filtrarPor, int ordenacao)
{
    // An order without input cost has no profitability: the division gives null, shown empty.
    QString sql = QStringLiteral("SELECT I.industrializacaoID, I.dtInicio, I.dtFim, I.vlCustoFabricacao, I.vlPrecoVenda, I.pRendimento, "
                                 "I.nrRendimento, I.pResiduo, I.nrResiduo, "
                                 "(CAST(I.vlPrecoVenda AS DOUBLE PRECISION) / NULLIF(CAST(I.vlCustoFabricacao AS DOUBLE PRECISION), 0) - 1) * 100 "
                                 "AS Rentabilidade FROM Industrializacao I WHERE ");
    // BETWEEN is not true for a null, so a period on the end date leaves out the orders still
    // open.
    sql += filtrarPor == 1 ? QStringLiteral("I.dtFim BETWEEN :DT1 AND :DT2") : QStringLiteral("I.dtInicio BETWEEN :DT1 AND :DT2");
    if (!f.lancamento.isEmpty())
        sql += QStringLiteral(" AND I.industrializacaoID = :LANCTO");
    // EXISTS tests the order's rows without joining them, so an order that names the product on
    // several rows is still listed once.
    if (f.cdProduto >= 0)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ite_Industrializacao II WHERE II.industrializacaoID = I.industrializacaoID "
                              "AND II.cdProduto = :CDPRODUTO)");
    if (opcao == 1)
        sql += QStringLiteral(" AND I.dtFim IS NULL");
    else if (opcao == 2)
        sql += QStringLiteral(" AND I.dtFim IS NOT NULL");
    sql += QStringLiteral(" ORDER BY ") + ordem(ordenacao) + QStringLiteral(", I.industrializacaoID");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("DT1"), f.de).param(QStringLiteral("DT2"), f.ate);
    // The typed number is compared with an integer column. Text that is not a number becomes 0 in
    // toInt, so the query then looks for order 0 instead of ignoring the filter.
    if (!f.lancamento.isEmpty())
        q.param(QStringLiteral("LANCTO"), f.lancamento.toInt());
    if (f.cdProduto >= 0)
        q.param(QStringLiteral("CDPRODUTO"), f.cdProduto);
    q.executa();
    QList<OrdemListada> r;
    while (q.proxima()) {
        OrdemListada o = leOrdem(q);
        o.precoVenda = q.valor(QStringLiteral("vlPrecoVenda")).toDouble();
        // A cost of 200 and a sale value of 250 give (250 / 200 - 1) x 100 = 25. Null stays null,
        // to be told apart from a real 0, which means sold at cost.
        const QVariant rent = q.valor(QStringLiteral("Rentabilidade"));
        o.rentabilidade = rent.isNull() ? QVariant() : QVariant(rent.toDouble());
        r << o;
    }
    return r;
}

// Gives one entry per item row, with the order's own columns repeated in each. The inner joins
// leave out an order without items.
QList<LinhaOrdemImpressa> relatorioOrdens(const QSqlDatabase& db, const FiltroProducao& f, int filtrarPor, int ordenacao)
{
    QString sql = QStringLiteral("SELECT I.industrializacaoID, I.dtInicio, I.dtFim, I.vlCustoFabricacao, I.pRendimento, I.nrRendimento, "
                                 "I.pResiduo, I.nrResiduo, IT.cdProduto, IT.nrQtd, IT.nrCustoUnit, IT.tipo, P.nmProduto, P.dsUnidade, "
                                 "CASE WHEN IT.tipo IN ('MP', 'EM', 'OI') THEN 'MP' ELSE 'PA' END AS categoria "
                                 "FROM Industrializacao I INNER JOIN ite_Industrializacao IT ON I.industrializacaoID = IT.industrializacaoID "
                                 "INNER JOIN Produto P ON IT.cdProduto = P.cdProduto WHERE ");
    sql += filtrarPor == 1 ? QStringLiteral("I.dtFim BETWEEN :DT1 AND :DT2") : QStringLiteral("I.dtInicio BETWEEN :DT1 AND :DT2");
    if (!f.lancamento.isEmpty())
        sql += QStringLiteral(" AND I.industrializacaoID = :LANCTO");
    // Unlike in ordensProducao, this condition is on the item row itself: the other rows of the
    // same order are dropped, not just the orders lacking the product.
    if (f.cdProduto >= 0)
        sql += QStringLiteral(" AND IT.cdProduto = :CDPRODUTO");
    // 'MP' sorts before 'PA', which is what puts the inputs ahead of the finished products inside
    // each order.
    sql += QStringLiteral(" ORDER BY ") + ordem(ordenacao) + QStringLiteral(", I.industrializacaoID, categoria, zv_ordem(P.nmProduto), IT.cdProduto");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("DT1"), f.de).param(QStringLiteral("DT2"), f.ate);
    if (!f.lancamento.isEmpty())
        q.param(QStringLiteral("LANCTO"), f.lancamento.toInt());
    if (f.cdProduto >= 0)
        q.param(QStringLiteral("CDPRODUTO"), f.cdProduto);
    q.executa();
    QList<LinhaOrdemImpressa> r;
    while (q.proxima()) {
        LinhaOrdemImpressa l;
        l.ordem = leOrdem(q);
        l.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
        l.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
        l.dsUnidade = q.valor(QStringLiteral("dsUnidade")).toString();
        l.nrQtd = q.valor(QStringLiteral("nrQtd")).toDouble();
        l.nrCustoUnit = q.valor(QStringLiteral("nrCustoUnit")).toDouble();
        l.tipo = q.valor(QStringLiteral("tipo")).toString();
        l.categoria = q.valor(QStringLiteral("categoria")).toString();
        r << l;
    }
    return r;
}

} // namespace zv::estoque
