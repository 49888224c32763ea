// The lists of the product selection for a quotation.
#include "purchasing/cotacao/SelecaoProdutos.h"

#include "platform/db/Consulta.h"
#include "platform/db/Identificacao.h"
#include "platform/db/Funcoes.h"

#include <QMap>
#include <algorithm>
#include <tuple>

namespace zv::compras {

namespace {

// The fixed condition of a filter, its code bound as :CD.
QString condicao(FiltroSelecao f)
{
    // Each condition starts with AND and uses the alias P, so it can only be appended to a query
    // on Produto P that already has a WHERE. A caller must bind :CD exactly when the returned text
    // is not empty.
    switch (f) {
    case FiltroSelecao::Grupo:
        return QStringLiteral(" AND P.cdGrupo = :CD");
    case FiltroSelecao::Fabricante:
        return QStringLiteral(" AND P.cdPessoa_1 = :CD");
    case FiltroSelecao::Fornecedor:
        return QStringLiteral(" AND P.cdPessoa = :CD");
    case FiltroSelecao::Nenhum:
        // No filter gives an empty text, which leaves the query as it was and has no :CD to bind.
        break;
    }
    return {};
}

} // namespace

// Shorter texts are padded but longer ones are not cut, so a name of 45 characters pushes the
// reference and the code five places right. Code 42 shows as 00042.
QString TProdutoSelecao::texto() const
{
    return nmProduto.leftJustified(40, QLatin1Char(' ')) + QStringLiteral(" -     ") + dsReferencia.leftJustified(15, QLatin1Char(' '))
           + QStringLiteral(" -       ") + QStringLiteral("%1").arg(cdProduto, 5, 10, QLatin1Char('0'));
}

QList<TOpcaoFiltro> opcoesFiltro(const QSqlDatabase& db, FiltroSelecao filtro)
{
    // Every query selects the name first and the code second, the order in which the reading loop
    // takes them. The code breaks ties between equal names, keeping the order fixed.
    QString sql;
    switch (filtro) {
    case FiltroSelecao::Grupo:
        sql = QStringLiteral("SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo");
        break;
    case FiltroSelecao::Fabricante:
        sql = QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                             "WHERE P.Ser = 'F' AND F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
        break;
    case FiltroSelecao::Fornecedor:
        sql = QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'F' ORDER BY zv_ordem(nmPessoa), cdPessoa");
        break;
    case FiltroSelecao::Nenhum:
        // Without a filter there is nothing to choose from, so no query runs.
        return {};
    }
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<TOpcaoFiltro> r;
    while (q.proxima())
        r << TOpcaoFiltro{q.valor(0).toString(), q.valor(1).toInt()};
    return r;
}

QList<TProdutoSelecao> todosProdutos(const QSqlDatabase& db, FiltroSelecao filtro, int codigo, bool porReferencia)
{
    // COALESCE keeps products whose tax code has a null flag, which a plain `<> 'S'` would drop.
    // The INNER JOIN still leaves out a product whose tax code has no row in Aliquotas. By
    // reference, products without one come first.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.nmProduto, P.cdProduto, P.dsReferencia FROM Produto P "
                                          "INNER JOIN Aliquotas A ON P.dsCodTributacao = A.dsCodTributacao "
                                          "WHERE COALESCE(A.dsFlag, '') <> 'S' AND P.dsAtivo = 'S'")
                               + condicao(filtro)
                               + (porReferencia ? QStringLiteral(" ORDER BY P.dsReferencia NULLS FIRST, P.cdProduto")
                                                : QStringLiteral(" ORDER BY zv_ordem(P.nmProduto), P.cdProduto")));
    // Bound only when `condicao` added the marker. A code of 0 is still applied here and matches
    // just the products holding 0 in that column.
    if (filtro != FiltroSelecao::Nenhum)
        q.param(QStringLiteral("CD"), codigo);
    q.executa();
    QList<TProdutoSelecao> r;
    while (q.proxima())
        r << TProdutoSelecao{q.valor(1).toInt(), q.valor(0).toString(), q.valor(2).toString()};
    return r;
}

QList<TProdutoSelecao> perdidasEMinimo(const QSqlDatabase& db, FiltroSelecao filtro, int codigo, const QDate& de, const QDate& ate)
{
    // (name, code, reference, value) once each, whatever the quantity: the lines of the list.
    using Chave = std::tuple<QString, int, QString, double>;
    // The map serves as a set, and its key includes the value read by each query: the lost-sales
    // amount in one, the stock in the other. A product with 10.00 in lost sales and a stock of 3
    // gives two keys; with a stock of 10 both keys are equal and it is listed once.
    QMap<Chave, bool> linhas;
    const QString cond = condicao(filtro);
    {
        // Both ends of the period count. The sum uses the product's present price, and the
        // grouping gives one row per product. Null stock and null minimum count as 0, so a product
        // with neither passes as 0 <= 0.
        zv::db::Consulta q(db, QStringLiteral("SELECT P.nmProduto, P.cdProduto, P.dsReferencia, SUM(V.nrQtd * P.vlPreco) "
                                              "FROM VendasPerdidas V INNER JOIN Produto P ON P.cdProduto = V.cdProduto "
                                              "WHERE V.data BETWEEN :DE AND :ATE AND COALESCE(P.nrQtdReal, 0) <= COALESCE(P.nrQtdMinima, 0)")
                                   + cond + QStringLiteral(" GROUP BY P.nmProduto, P.cdProduto, P.dsReferencia"));
        q.param(QStringLiteral("DE"), de).param(QStringLiteral("ATE"), ate);
        if (filtro != FiltroSelecao::Nenhum)
            q.param(QStringLiteral("CD"), codigo);
        q.executa();
        while (q.proxima())
            linhas.insert({q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toString(), q.valor(3).toDouble()}, true);
    }
    {
        // Here a filter without a code is ignored, while the lost-sales query above applies it
        // whatever the code. The same flag decides the condition and its binding, so the marker
        // and the parameter go together.
        const bool filtra = filtro != FiltroSelecao::Nenhum && codigo > 0;
        zv::db::Consulta q(db, QStringLiteral("SELECT P.nmProduto, P.cdProduto, P.dsReferencia, COALESCE(P.nrQtdReal, 0) FROM Produto P "
                                              "WHERE COALESCE(P.nrQtdReal, 0) <= COALESCE(P.nrQtdMinima, 0)")
                                   + (filtra ? cond : QString()));
        if (filtra)
            q.param(QStringLiteral("CD"), codigo);
        q.executa();
        while (q.proxima())
            linhas.insert({q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toString(), q.valor(3).toDouble()}, true);
    }
    // The value has done its work in the key and is dropped. Two lines of one product keep the
    // map's order, smaller value first, because the sort that follows is stable.
    QList<TProdutoSelecao> r;
    for (auto i = linhas.cbegin(); i != linhas.cend(); ++i)
        r << TProdutoSelecao{std::get<1>(i.key()), std::get<0>(i.key()), std::get<2>(i.key())};
    // By name as the other lists are (case and accents folded), then code.
    std::stable_sort(r.begin(), r.end(), [](const TProdutoSelecao& a, const TProdutoSelecao& b) {
        const QByteArray ka = zv::db::chaveOrdem(a.nmProduto), kb = zv::db::chaveOrdem(b.nmProduto);
        return ka != kb ? ka < kb : a.cdProduto < b.cdProduto;
    });
    return r;
}

// A search that finds nothing converts to 0, so callers must treat 0 as no product and not as a
// code.
int produtoPorReferencia(const QSqlDatabase& db, const QString& inicio)
{
    // The reference typed whole first; else the first, in the list's order, whose reference begins
    // with the text (case and accents ignored, a "%" typed a wildcard).
    return zv::db::identificaPorBusca(db, QStringLiteral("SELECT cdProduto FROM Produto"), QStringLiteral("dsReferencia"),
                                      QStringLiteral("dsReferencia, cdProduto"), inicio, zv::db::Busca::PadraoComecaCom)
        .toInt();
}

} // namespace zv::compras
