/*
 * Works out how much of a product to buy and builds the query that lists the candidates. The
 * ranges from periodosGiro fit vendasLiquidas, its four results feed mediaGiro, and that mean
 * enters sugestaoCompra with stock, arrivals and lost sales. No state is kept between calls, so
 * the caller carries each result to the next step. consultaListaProdutos stands apart: it
 * assembles SQL text and parameters without running them.
 */
#include "purchasing/orders/SugestaoCompra.h"

#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <cmath>

namespace zv::compras {

QList<Periodo> periodosGiro(const QDate& referencia, bool semanal)
{
    QList<Periodo> r;
    if (semanal) {
        // days 1-7, 8-15, 16-23, 24-31 back from the reference date (day 1)
        const int inicio[] = {0, 7, 15, 23};
        // Each start offset is the previous end offset plus one, so no day is skipped or counted
        // twice: from 31 March the ranges are 25-31, 17-24, 9-16 and 1-8 March.
        const int fim[] = {6, 14, 22, 30};
        for (int i = 0; i < 4; ++i)
            r.append({referencia.addDays(-fim[i]), referencia.addDays(-inicio[i]), QStringLiteral("%1°Semana").arg(i + 1)});
        return r;
    }
    // Stepping from the first of the month keeps addMonths from clamping the day, as it would for
    // 31 March less one month. The newest range runs to the end of its month, even past the
    // reference date.
    const QDate mes(referencia.year(), referencia.month(), 1);
    for (int i = 0; i < 4; ++i) {
        const QDate d = mes.addMonths(-i);
        r.append({d, d.addMonths(1).addDays(-1), QStringLiteral("%1 - %2").arg(d.month()).arg(d.year())});
    }
    return r;
}

double vendasLiquidas(const QSqlDatabase& db, int cdProduto, const Periodo& p)
{
    // Both sums share this binding. The day after the period's end meets a strict <, so a document
    // issued at any hour of the last day still counts.
    const auto soma = [&](const QString& sql) {
        return zv::db::escalar(db, sql, {{"produto", cdProduto}, {"de", p.de}, {"ate", p.ate.addDays(1)}}).toDouble();
    };
    const double vendas = soma(QStringLiteral(
        "SELECT COALESCE(SUM(I.nrQtd), 0) FROM IteLcto I JOIN Lancto L ON L.dsLancamento = I.dsLancamento "
        "AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus WHERE I.cdProduto = :produto AND L.dsStatus IN ('E', '3', 'F') "
        "AND COALESCE(L.dsCancelado, 'N') <> 'S' AND L.dsLancamento_1 IS NULL AND L.dtEmissao >= :de AND L.dtEmissao < :ate"));
    // Cancellation is tested differently here: header and item must both have a NULL dsCancelado,
    // while a sale counts with any header value but 'S'.
    const double devolucoes = soma(QStringLiteral(
        "SELECT COALESCE(SUM(I.nrQtd), 0) FROM IteLcto I JOIN Lancto L ON L.dsLancamento = I.dsLancamento "
        "AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus WHERE I.cdProduto = :produto AND L.dsStatus IN ('G', 'P') "
        "AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL AND L.dtEmissao >= :de AND L.dtEmissao < :ate"));
    return vendas - devolucoes;
}

// AVG runs over records, not days: two records of 4 and 2 give 3, however far apart they lie in
// the range.
double mediaVendasPerdidas(const QSqlDatabase& db, int cdProduto, const QDate& emissao)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(AVG(nrQtd), 0) FROM VendasPerdidas WHERE cdProduto = :produto "
                                              "AND data >= :de AND data < :ate"),
                           {{"produto", cdProduto}, {"de", emissao.addDays(-120)}, {"ate", emissao.addDays(1)}})
        .toDouble();
}

// A NULL dsSituacao or dsImpresso passes through COALESCE, but a NULL nrObjeto fails its
// comparison and drops the row. No date limits the sum.
double quantidadeOficina(const QSqlDatabase& db, int cdProduto)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(SUM(I.nrQtd), 0) FROM IteOrcamento I JOIN Orcamento O "
                                              "ON O.nrOrcamento = I.nrOrcamento WHERE I.cdProduto = :produto "
                                              "AND COALESCE(I.dsSituacao, '') <> 'C' AND COALESCE(O.dsImpresso, '') <> 'S' "
                                              "AND O.nrObjeto <> 0"),
                           {{"produto", cdProduto}})
        .toDouble();
}

// Divides by four even when a period had no sales. Halves round away from zero: 4, 3, 2 and 1 give
// 2.5, then 3.
double mediaGiro(double p1, double p2, double p3, double p4) { return std::round((p1 + p2 + p3 + p4) / 4.0); }

double sugestaoCompra(double media, double estoque, double aChegar, double vendasPerdidas, double estoqueMaximo)
{
    // With an average of 10, stock 3, 2 arriving and lost sales of 1.4, 6.4 rounds to 6; a maximum
    // of 5 then cuts it to 5.
    double s = std::round(media - (estoque + aChegar) + vendasPerdidas);
    // The maximum at the three decimals a quantity shows.
    const double maximo = zv::arredondaFormatado(estoqueMaximo, 3);
    // A maximum of zero means no cap. The cut follows the rounding, so a fractional maximum comes
    // through: 5.5 turns 6 into 5.5.
    if (maximo > 0 && s > maximo)
        s = maximo;
    return s < 0 ? 0 : s;
}

ConsultaPreparada consultaListaProdutos(const FiltroLista& f)
{
    const QString ref = f.refInterna ? QStringLiteral("P.cdCodigoDIC") : QStringLiteral("P.dsReferencia");
    ConsultaPreparada c;
    // Ordered from outside (the plain list is distinct rows), by the description's key.
    c << QStringLiteral("SELECT * FROM (");
    // Lista wins over vendasPerdidas when both are set. The three branches select the same columns
    // in the same order and leave WHERE open for the conditions appended below.
    if (f.pesquisa == FiltroLista::Lista) {
        // The books of printed school-book pre-sales still to request, one row per product and open
        // quantity.
        c << QStringLiteral("SELECT P.cdProduto, %1 AS Referencia, P.nmProduto, P.nrQtdMinima, P.nrQtdMaxima, P.nrQtdReal, "
                            "P.dsUnidade, P.dsEmbalagem, P.dtCompra, P.vlCompra, P.nrMarkup_V, 0 AS Perdidas, "
                            "SUM(COALESCE(I.nrQtd, 0) - I.SOLICITADO) AS Solicitar "
                            "FROM Produto P JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
                            "JOIN IteOrcamento I ON I.cdProduto = P.cdProduto JOIN Orcamento O ON O.nrOrcamento = I.nrOrcamento "
                            "WHERE P.dsAtivo = 'S' AND COALESCE(P.dsTIPO_ITEM, '') <> '09' AND A.dsFlag = 'C' "
                            "AND O.dsImpresso = 'S' AND O.nrOrcamento >= :primeira AND P.cdGrupo = :grupoLivros "
                            "AND I.naoSolicitar IS NULL AND I.SOLICITADO IS NOT NULL")
                 .arg(ref);
        c.param(QStringLiteral("primeira"), f.primeiraPrevenda).param(QStringLiteral("grupoLivros"), f.grupoLivros);
        if (f.inicioPrevendas.isValid()) {
            c << QStringLiteral("AND O.dtEmissao > :inicio");
            c.param(QStringLiteral("inicio"), f.inicioPrevendas);
        }
    } else if (f.vendasPerdidas) {
        // Nothing is grouped here: a product comes back once per matching lost-sale record, each
        // row with that record's quantity.
        c << QStringLiteral("SELECT P.cdProduto, %1 AS Referencia, P.nmProduto, P.nrQtdMinima, P.nrQtdMaxima, P.nrQtdReal, "
                            "P.dsUnidade, P.dsEmbalagem, P.dtCompra, P.vlCompra, P.nrMarkup_V, V.nrQtd AS Perdidas, 0 AS Solicitar "
                            "FROM Produto P JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
                            "JOIN VendasPerdidas V ON V.cdProduto = P.cdProduto "
                            "WHERE P.dsAtivo = 'S' AND COALESCE(P.dsTIPO_ITEM, '') <> '09' AND A.dsFlag = 'C' "
                            "AND V.data >= :de AND V.data < :ate")
                 .arg(ref);
        c.param(QStringLiteral("de"), f.hoje.addDays(-90)).param(QStringLiteral("ate"), f.hoje.addDays(1));
    } else {
        c << QStringLiteral("SELECT DISTINCT P.cdProduto, %1 AS Referencia, P.nmProduto, P.nrQtdMinima, P.nrQtdMaxima, P.nrQtdReal, "
                            "P.dsUnidade, P.dsEmbalagem, P.dtCompra, P.vlCompra, P.nrMarkup_V, 0 AS Perdidas, 0 AS Solicitar "
                            "FROM Produto P JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
                            "WHERE P.dsAtivo = 'S' AND COALESCE(P.dsTIPO_ITEM, '') <> '09' AND A.dsFlag = 'C'")
                 .arg(ref);
    }
    switch (f.pesquisa) {
    case FiltroLista::Grupo:
        if (f.codigo > 0)
            c << QStringLiteral("AND P.cdGrupo = :codigo");
        break;
    case FiltroLista::Fabricante:
        if (f.codigo > 0)
            c << QStringLiteral("AND P.cdPessoa_1 = :codigo");
        break;
    case FiltroLista::Fornecedor:
    case FiltroLista::Lista:
        if (f.codigo > 0)
            c << QStringLiteral("AND P.cdPessoa = :codigo");
        break;
    case FiltroLista::Descricao: {
        // The description begins with the chosen text, case and accents ignored.
        const auto descricao = zv::db::filtroTexto(QStringLiteral("P.nmProduto"), QStringLiteral("descricao"), f.descricao,
                                                   zv::db::Busca::ComecaCom);
        c << QStringLiteral("AND ") + descricao.sql;
        c.param(descricao.parametro, descricao.valor);
        break;
    }
    }
    if (f.codigo > 0)
        c.param(QStringLiteral("codigo"), f.codigo);
    // Stock equal to the minimum is listed too.
    if (f.abaixoMinimo)
        c << QStringLiteral("AND P.nrQtdReal <= P.nrQtdMinima");
    // GROUP BY has to follow the last AND condition. The open quantity is itself a group key, so
    // lines of 2, 2 and 5 for one product give rows of 4 and 5; HAVING drops rows with nothing
    // left to request.
    if (f.pesquisa == FiltroLista::Lista)
        c << QStringLiteral("GROUP BY P.cdProduto, %1, P.nmProduto, P.nrQtdMinima, P.nrQtdMaxima, P.nrQtdReal, P.dsUnidade, "
                            "P.dsEmbalagem, P.dtCompra, P.vlCompra, P.nrMarkup_V, (COALESCE(I.nrQtd, 0) - I.SOLICITADO) "
                            "HAVING SUM(COALESCE(I.nrQtd, 0) - I.SOLICITADO) > 0")
                 .arg(ref);
    // The product code breaks ties, so equal names keep a fixed order.
    c << QStringLiteral(") X ORDER BY zv_ordem(X.nmProduto), X.cdProduto");
    return c;
}

} // namespace zv::compras
