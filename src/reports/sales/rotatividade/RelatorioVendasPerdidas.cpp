/*
 * Builds the data for the lost sales print: the lists to filter by, the check of the filter, the
 * two queries, the finished rows and the text describing the filter. linhasRelVendasPerdidas first
 * sums the period's entries by product, then reads the lost sales and adds price, total, entries
 * and highlight to each row. Keeping the entries in a query of their own means that a product with
 * several entries does not multiply its lost sales. Both queries take the same start and end
 * dates.
 */
#include "reports/sales/rotatividade/RelatorioVendasPerdidas.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "platform/db/Consulta.h"

#include <QHash>

namespace zv::relvendas {

// The supplier case leaves the switch and is answered by the query below; the others return from
// inside it. The connection passed in is used for suppliers alone, since groups and manufacturers
// come from TDAOLojaConsultas.
QList<TCodigoNome> listaVendasPerdidas(const QSqlDatabase& db, FiltroPerdidas tipo)
{
    switch (tipo) {
    case FiltroPerdidas::Nenhum:
        return {};
    case FiltroPerdidas::Grupo:
        return TDAOLojaConsultas::getGrupos();
    case FiltroPerdidas::Fabricante:
        return TDAOLojaConsultas::getFabricantes(false);
    case FiltroPerdidas::Fornecedor:
        break;
    }
    // Every person of kind "F", manufacturers included.
    db::Consulta q(db, QStringLiteral("SELECT cdPessoa, nmPessoa FROM Pessoa WHERE Ser = 'F' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    q.executa();
    QList<TCodigoNome> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

// Returns the message to show, or an empty string when the filter can be used. What is tested is
// whether a code is present, not whether it exists in the database.
QString validaRelVendasPerdidas(const FiltroRelVendasPerdidas& f)
{
    if (f.tipo != FiltroPerdidas::Nenhum && !f.codigo)
        return QStringLiteral("Selecione o grupo / fornecedor / fabricante corretamente!");
    return {};
}

// The inner joins drop a lost sale whose product or seller is not found. Both dates are included
// in the period. Stock and prices come from the product's record, so they are the present ones and
// not those of the day of the sale.
ConsultaPreparada consultaRelVendasPerdidas(const FiltroRelVendasPerdidas& f)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.nmProduto AS Nmproduto, P.cdProduto, P.dsReferencia, P.nrQtdReal, V.data, V.Sequencial, V.Justificativa, "
        "S.nmPessoa AS PESSOA, S.cdPessoa AS CODIGO, V.nrQtd AS QTD, P.vlPreco AS Preco, P.vlAtacado AS PrecoAtacado "
        "FROM VendasPerdidas V INNER JOIN Produto P ON V.cdProduto = P.cdProduto INNER JOIN Pessoa S ON V.cdPessoa = S.cdPessoa "
        "WHERE V.data >= :DtInicial AND V.data <= :DtFinal"));
    c.param(QStringLiteral("DtInicial"), f.inicio).param(QStringLiteral("DtFinal"), f.fim);
    // Each kind compares the code with a different product column, and without a code no condition
    // is added.
    if (f.codigo) {
        switch (f.tipo) {
        case FiltroPerdidas::Grupo:
            c << QStringLiteral("AND P.cdGrupo = :CODIGO");
            break;
        case FiltroPerdidas::Fabricante:
            c << QStringLiteral("AND P.cdPessoa_1 = :CODIGO");
            break;
        case FiltroPerdidas::Fornecedor:
            c << QStringLiteral("AND P.cdPessoa = :CODIGO");
            break;
        case FiltroPerdidas::Nenhum:
            break;
        }
        c.param(QStringLiteral("CODIGO"), *f.codigo);
    }
    // The two stock limits add up: with both set, a product has to meet both. A product whose
    // limit is null drops out, since a comparison with null is not true in SQL.
    if (f.ateMaxima)
        c << QStringLiteral("AND P.nrQtdReal <= P.nrQtdMaxima");
    if (f.ateMinima)
        c << QStringLiteral("AND P.nrQtdReal <= P.nrQtdMinima");
    // Each choice gives the middle part of the ORDER BY. Sorting by code with seller groups, for
    // example, gives "S.cdPessoa, P.cdProduto, V.data, V.Sequencial"; the seller has to come
    // first, or the print would break one seller's rows into several groups.
    QString ordem;
    switch (f.ordem) {
    case OrdemPerdidas::Descricao:
        ordem = QStringLiteral("zv_ordem(P.nmProduto), P.cdProduto, V.data");
        break;
    case OrdemPerdidas::Codigo:
        ordem = QStringLiteral("P.cdProduto, V.data");
        break;
    case OrdemPerdidas::Referencia:
        ordem = QStringLiteral("P.dsReferencia, V.data");
        break;
    case OrdemPerdidas::Lancamento:
        ordem = QStringLiteral("V.Sequencial, V.data");
        break;
    }
    // The key last, so rows that tie print in one order on both engines.
    c << QStringLiteral("ORDER BY ") + (f.porVendedor ? QStringLiteral("S.cdPessoa, ") : QString()) + ordem
             + QStringLiteral(", V.Sequencial");
    return c;
}

// Gives at most one row per product, with the quantity summed over the period. A cancelled item is
// left out, and so are the items of a cancelled entry. The subquery limits the sum to products
// that had a lost sale in the same period; the group, supplier and stock filters are not applied
// here, which only adds products that the rows never look up.
ConsultaPreparada consultaEntradasVendasPerdidas(const FiltroRelVendasPerdidas& f)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT I.cdProduto, SUM(I.nrQtd) AS QTD FROM IteLcto I "
        "INNER JOIN Lancto L ON L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa "
        "WHERE L.dsStatus IN ('C','G','D') AND I.dsCancelado IS NULL AND L.dsCancelado IS NULL "
        "AND L.Dt_Efefiva_E_S >= :DT_INICIAL AND L.Dt_Efefiva_E_S <= :DT_FINAL "
        "AND I.cdProduto IN (SELECT V.cdProduto FROM VendasPerdidas V WHERE V.data >= :DT_INICIAL AND V.data <= :DT_FINAL) "
        "GROUP BY I.cdProduto"));
    c.param(QStringLiteral("DT_INICIAL"), f.inicio).param(QStringLiteral("DT_FINAL"), f.fim);
    return c;
}

zv::rel::Dados linhasRelVendasPerdidas(const QSqlDatabase& db, const FiltroRelVendasPerdidas& f)
{
    // Quantity entered by product code. The block below ends the first query before the second is
    // created, and its q does not clash with the later one.
    QHash<int, double> entradas;
    {
        auto q = consultaEntradasVendasPerdidas(f).cria(db);
        q->executa();
        while (q->proxima())
            entradas.insert(q->valor(0).toInt(), q->valor(1).toDouble());
    }
    auto q = consultaRelVendasPerdidas(f).cria(db);
    q->executa();
    // The order matters: values are appended in this order, followed by the four computed ones,
    // and the names given to Dados at the end have to follow the same sequence.
    const QStringList origem{QStringLiteral("Nmproduto"), QStringLiteral("cdProduto"), QStringLiteral("dsReferencia"),
                             QStringLiteral("nrQtdReal"), QStringLiteral("data"), QStringLiteral("Sequencial"),
                             QStringLiteral("Justificativa"), QStringLiteral("PESSOA"), QStringLiteral("CODIGO"),
                             QStringLiteral("QTD"), QStringLiteral("Preco"), QStringLiteral("PrecoAtacado")};
    QList<QVariantList> linhas;
    while (q->proxima()) {
        QVariantList l;
        for (const QString& c : origem)
            l << q->valor(c);
        const double qtd = q->valor(QStringLiteral("QTD")).toDouble();
        // Wholesale or normal price for the whole report, by the filter and not by sale.
        const double valor = q->valor(f.atacado ? QStringLiteral("PrecoAtacado") : QStringLiteral("Preco")).toDouble();
        // At a price of 12.50 and a quantity of 4 the total is 50.00. A stock of 4 highlights the
        // row, because equal counts as covered, and a stock of 3 does not. A product without
        // entries is absent from the hash, and value() then gives 0.
        l << valor << valor * qtd << entradas.value(q->valor(QStringLiteral("cdProduto")).toInt())
          << (q->valor(QStringLiteral("nrQtdReal")).toDouble() >= qtd);
        linhas << l;
    }
    return zv::rel::Dados(origem + QStringList{QStringLiteral("VALOR"), QStringLiteral("TOTAL"), QStringLiteral("ENTRADAS"),
                                               QStringLiteral("DESTAQUE")},
                          linhas);
}

// Label and name are joined as they come, so the caller supplies any separator. Each suffix starts
// with its own space, and with both flags set the maximum comes before the minimum.
QString linhaFiltroVendasPerdidas(const QString& rotulo, const QString& nome, const FiltroRelVendasPerdidas& f)
{
    QString r = rotulo + nome;
    if (f.ateMaxima)
        r += QStringLiteral(" Estoque < Máxima **");
    if (f.ateMinima)
        r += QStringLiteral(" Estoque < Minima");
    return r;
}

} // namespace zv::relvendas
