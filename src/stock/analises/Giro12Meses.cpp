/*
 * Lists the products whose average monthly sales over twelve complete months exceed their stock,
 * and works out how much of each to buy. giro12Meses builds one SQL statement from the filter,
 * takes its dates from periodoGiro12Meses and hands each row it reads to sugestaoGiro12Meses. That
 * last step needs stock, average and purchase price already set in the row.
 */
#include "stock/analises/Giro12Meses.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/loja/SqlLoja.h"
#include "platform/db/Consulta.h"

namespace zv::estoque {

std::pair<QDate, QDate> periodoGiro12Meses(const QDate& hoje)
{
    // Both ends are counted from the first day of the month: 17 May 2024 gives 1 May 2023 to 30
    // April 2024, so the running month stays out.
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    return {inicioMes.addMonths(-12), inicioMes.addDays(-1)};
}

void sugestaoGiro12Meses(LinhaGiro12Meses& l)
{
    if (l.estoque >= l.media) {
        l.sugestao = zv::Currency();
        l.valorTotal = zv::Currency();
        return;
    }
    // An average of 10 with a stock of -3 suggests 10, not 13. The value below is worked out from
    // the difference itself, not from the converted suggestion.
    const double s = l.estoque < 0 ? 0 : l.estoque;
    l.sugestao = zv::Currency::paraQuatroCasas(l.media - s);
    l.valorTotal = zv::Currency::paraQuatroCasas((l.media - s) * l.precoCompra);
}

QList<LinhaGiro12Meses> giro12Meses(const QSqlDatabase& db, const FiltroGiro12Meses& f, const QDate& hoje)
{
    using F = FiltroGiro12Meses;
    // Products of every item type count (the screen's note speaks of goods for resale and raw
    // material, but no condition restricts them).
    QString condicao = QStringLiteral("1 = 1");
    if (f.somenteAtivos)
        condicao += QStringLiteral(" AND P.dsAtivo = 'S'");
    static const char* const colunas[] = {"P.cdPessoa_1", "P.cdGrupo", "P.cdSubGrupo", "P.cdPessoa"};
    const bool comCodigo = f.filtro != F::Todos && f.codigo > 0;
    if (comCodigo)
        condicao += QStringLiteral(" AND %1 = :codigo").arg(QString::fromLatin1(colunas[f.filtro]));
    // VENDAS has one row per product and month (March 2024 is 202403), so COUNT(*) in GIRO counts
    // months with sales. 24 units sold over 3 months give GIRO 3 and MEDIA 2, as the divisor is 12
    // in any case. The similars' stock is summed per product before the join, or several similars
    // would repeat the product's row. LINHAS lets the last WHERE test the computed columns by
    // name.
    QString sql = (QStringLiteral(
        "WITH VENDAS AS (SELECT I.cdProduto, zv_ano(L.dtEmissao) * 100 + zv_mes(L.dtEmissao) AS MES, SUM(I.nrQtd) AS QTD\n"
        "  FROM Lancto L %1\n"
        "  WHERE ") + zv::dominio::sqlLinhaVenda() + QStringLiteral(" AND ")
        + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal) + QStringLiteral("\n"
        "  AND (I.dsCancelado IS NULL OR I.dsCancelado <> 'S')\n"
        "  AND L.dtEmissao >= :inicio AND L.dtEmissao < :depoisDoFim\n"
        "  GROUP BY I.cdProduto, zv_ano(L.dtEmissao) * 100 + zv_mes(L.dtEmissao)),\n"
        "GIRO AS (SELECT cdProduto, COUNT(*) AS GIRO, SUM(QTD) AS QTD FROM VENDAS GROUP BY cdProduto),\n"
        // Each linked product once, whichever of the two registered the pair (or both).
        "PARES AS (SELECT cdproduto AS cdProduto, cdsimilar AS cdSimilar FROM ProdutoSimilar\n"
        "  UNION SELECT cdsimilar, cdproduto FROM ProdutoSimilar),\n"
        "SIMILARES AS (SELECT S.cdProduto, COALESCE(X.nrQtdreal, 0) AS QTD FROM PARES S\n"
        "    INNER JOIN Produto X ON X.cdProduto = S.cdSimilar),\n"
        "ESTOQUE_SIMILAR AS (SELECT cdProduto, SUM(QTD) AS QTD FROM SIMILARES GROUP BY cdProduto),\n"
        "LINHAS AS (SELECT P.cdProduto, P.dsReferencia, P.nmProduto, COALESCE(G.GIRO, 0) AS GIRO,\n"
        "    COALESCE(P.nrQtdreal, 0) + COALESCE(E.QTD, 0) AS ESTOQUE, COALESCE(G.QTD, 0) / 12.0 AS MEDIA,\n"
        "    COALESCE(P.vlCompra, 0) AS PRECO\n"
        "  FROM Produto P\n"
        "  LEFT JOIN GIRO G ON G.cdProduto = P.cdProduto\n"
        "  LEFT JOIN ESTOQUE_SIMILAR E ON E.cdProduto = P.cdProduto\n"
        "  WHERE %2)\n"
        "SELECT cdProduto, dsReferencia, nmProduto, GIRO, ESTOQUE, MEDIA, PRECO FROM LINHAS\n"
        "WHERE %3\n"
        "ORDER BY GIRO DESC, cdProduto"))
                      .arg(SqlLoja::ItensDoLancamento, condicao);
    QString classe;
    switch (f.giro) {
    case F::Alto: classe = QStringLiteral("GIRO BETWEEN 10 AND 12"); break;
    case F::Bom: classe = QStringLiteral("GIRO BETWEEN 7 AND 9"); break;
    case F::Medio: classe = QStringLiteral("GIRO BETWEEN 4 AND 6"); break;
    case F::Baixo: classe = QStringLiteral("GIRO BETWEEN 1 AND 3"); break;
    case F::Obsoleto: classe = QStringLiteral("GIRO = 0"); break;
    case F::TodosGiros: break;
    }
    // Only what sells more than the stock (with the similars') covers is listed, in every class: an
    // obsolete product (average 0) shows only with a stock below zero.
    QString onde = QStringLiteral("MEDIA - ESTOQUE > 0");
    if (!classe.isEmpty())
        onde += QStringLiteral(" AND ") + classe;
    // The first arg filled %1 and %2, so %3 is now the lowest marker left and takes this text.
    sql = sql.arg(onde);
    const auto [inicio, fim] = periodoGiro12Meses(hoje);
    zv::db::Consulta q(db, sql);
    // The last day counts up to its last moment: a sale stored with its time is before the next day.
    q.param(QStringLiteral("inicio"), inicio).param(QStringLiteral("depoisDoFim"), fim.addDays(1));
    if (comCodigo)
        q.param(QStringLiteral("codigo"), f.codigo);
    q.executa();
    QList<LinhaGiro12Meses> r;
    while (q.proxima()) {
        LinhaGiro12Meses l;
        l.codigo = q.valor(0).toInt();
        l.referencia = q.valor(1).toString();
        l.descricao = q.valor(2).toString();
        l.giro = q.valor(3).toInt();
        l.estoque = q.valor(4).toDouble();
        l.media = q.valor(5).toDouble();
        l.precoCompra = q.valor(6).toDouble();
        // Must follow the assignments above, since it reads them from the row.
        sugestaoGiro12Meses(l);
        r.append(l);
    }
    return r;
}

} // namespace zv::estoque
