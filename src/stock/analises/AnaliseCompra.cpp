/*
 * Builds the purchase analysis: one SQL query that sets each selected product's stock beside its
 * open orders, last purchase, returns and four months of sales, and suggests a quantity to
 * reorder. The filter is checked by a separate function that returns a message, and the query
 * builder does not call it, so the caller must check first. The month labels come from a third
 * function and match the query's sales columns only when both receive the same date. Nothing is
 * executed here; the result is the text with its parameters.
 */
#include "stock/analises/AnaliseCompra.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/loja/SqlLoja.h"

namespace zv::estoque {

// Returns the message for the first missing choice, or an empty string when the filter can be
// used. With group and maker both missing, the group is reported first.
QString confereFiltroAnaliseCompra(const FiltroAnaliseCompra& f)
{
    using F = FiltroAnaliseCompra;
    const bool precisaGrupo = f.filtro == F::PorGrupo || f.filtro == F::GrupoEFabricante;
    // Maker and supplier share cdPessoa in the filter; the kind of filter decides which product
    // column it is compared with, cdPessoa_1 or cdPessoa.
    const bool precisaFabricante = f.filtro == F::PorFabricante || f.filtro == F::GrupoEFabricante;
    if (precisaGrupo && f.cdGrupo <= 0)
        return QStringLiteral("Selecione um grupo!");
    if (precisaFabricante && f.cdPessoa <= 0)
        return QStringLiteral("Selecione um fabricante!");
    if (f.filtro == F::PorFornecedor && f.cdPessoa <= 0)
        return QStringLiteral("Selecione um fornecedor!");
    return {};
}

QStringList mesesAnaliseCompra(const QDate& hoje)
{
    QStringList r;
    // Current month first, the same order as MES1 to MES4. addMonths falls back to the last day of
    // a shorter month, so no month is skipped: 31/03/2026 gives 2026/03, 2026/02, 2026/01 and
    // 2025/12.
    for (int k = 0; k < 4; ++k)
        r << hoje.addMonths(-k).toString(QStringLiteral("yyyy/MM"));
    return r;
}

ConsultaPreparada consultaAnaliseCompra(const FiltroAnaliseCompra& f, const QDate& hoje)
{
    using F = FiltroAnaliseCompra;
    using SqlLoja::arredonda;
    // The output names keep their case and accents on both engines (quoted): the spreadsheet shows
    // them as the column heads.
    // BUSCAR: the products analysed. MOV: their launch items of the sales window (kinds E, X, G
    // and F of the last four months) and every purchase (C, D), summed per launch day and value.
    ConsultaPreparada c(QStringLiteral(
        "WITH BUSCAR AS (SELECT P.cdProduto FROM Produto P\n"
        "  INNER JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao\n"
        "  WHERE P.dsAtivo = 'S' AND A.dsFlag = 'C'"));
    // Both limits are strict and may apply together. A product whose stock or limit is NULL fails
    // the comparison and is left out.
    if (f.abaixoMaximo)
        c << QStringLiteral("  AND P.nrQtdreal < P.nrQtdMaxima");
    if (f.abaixoMinimo)
        c << QStringLiteral("  AND P.nrQtdreal < P.nrQtdMinima");
    // Each optional condition is added together with its parameter, so the text never names a
    // value that was not bound.
    if (f.filtro == F::PorGrupo || f.filtro == F::GrupoEFabricante) {
        c << QStringLiteral("  AND P.cdGrupo = :GRUPO");
        c.param(QStringLiteral("GRUPO"), f.cdGrupo);
    }
    if (f.filtro == F::PorFabricante || f.filtro == F::GrupoEFabricante) {
        c << QStringLiteral("  AND P.cdPessoa_1 = :FABRICANTE");
        c.param(QStringLiteral("FABRICANTE"), f.cdPessoa);
    }
    if (f.filtro == F::PorFornecedor) {
        c << QStringLiteral("  AND P.cdPessoa = :FORNECEDOR");
        c.param(QStringLiteral("FORNECEDOR"), f.cdPessoa);
    }
    // The grouped subqueries give one row per product, so the left joins neither multiply nor drop
    // products. Purchases have no date limit in MOV, so an old last purchase is still found; its
    // day supplies the highest unit value and the summed quantity. An order of 10 with 4 arrived
    // counts 6 to come, costing 15,00 at 2,50 each. With minimum 10, stock 4, 3 to come and 2 in
    // OS, REPOSIÇÃO is 10 - ((4 - 2) + 3) = 5. The final arg() runs over the whole joined text, so
    // the inserted sales conditions must not contain %1 to %3.
    c << (QStringLiteral(
             "),\n"
             "MOV AS (SELECT I.cdProduto, L.dsStatus, L.dtEmissao, L.Dt_Efefiva_E_S, I.vlUnitario, L.dsCancelado,\n"
             "    SUM(I.nrQtd) AS nrQtd\n"
             "  FROM Lancto L %1\n"
             "  INNER JOIN BUSCAR B ON B.cdProduto = I.cdProduto\n"
             "  WHERE I.dsCancelado IS NULL\n"
             "  AND ((L.dsStatus IN ('E', 'X', 'G', 'F') AND L.dtEmissao >= :janela AND L.dtEmissao < :amanha)\n"
             "    OR L.dsStatus IN ('C', 'D'))\n"
             "  GROUP BY I.cdProduto, L.dsStatus, L.dtEmissao, L.Dt_Efefiva_E_S, I.vlUnitario, L.dsCancelado),\n"
             "PEDIDOS AS (SELECT I.cdProduto, SUM(I.nrQtd - COALESCE(I.nrQtdChegada, 0)) AS QTD,\n"
             "    SUM(I.vlUnitario * (I.nrQtd - COALESCE(I.nrQtdChegada, 0))) AS CUSTO\n"
             "  FROM PedidoCompra PC INNER JOIN ItePedComp I ON I.nrLancto = PC.nrLancto\n"
             "  INNER JOIN BUSCAR B ON B.cdProduto = I.cdProduto\n"
             "  WHERE I.nrQtd - COALESCE(I.nrQtdChegada, 0) > 0\n"
             "  GROUP BY I.cdProduto),\n"
             "OS AS (SELECT I.cdProduto, COALESCE(SUM(I.nrQtd), 0) AS QTD\n"
             "  FROM Orcamento O INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento\n"
             "  INNER JOIN BUSCAR B ON B.cdProduto = I.cdProduto\n"
             "  WHERE O.dsImpresso = 'A' AND O.nrObjeto > 0 AND (I.dsSituacao IS NULL OR I.dsSituacao <> 'C')\n"
             "  GROUP BY I.cdProduto),\n"
             "DEVOLUCOES AS (SELECT cdProduto, SUM(nrQtd) AS QTD FROM MOV\n"
             "  WHERE dsStatus = 'G' AND (dsCancelado IS NULL OR dsCancelado = 'G') GROUP BY cdProduto),\n"
             "ULTIMO_DIA AS (SELECT cdProduto, MAX(Dt_Efefiva_E_S) AS DIA FROM MOV\n"
             "  WHERE dsStatus = 'C' AND dsCancelado IS NULL GROUP BY cdProduto),\n"
             "ULTIMA AS (SELECT M.cdProduto, U.DIA, MAX(M.vlUnitario) AS VALOR, SUM(M.nrQtd) AS QTD FROM MOV M\n"
             "  INNER JOIN ULTIMO_DIA U ON U.cdProduto = M.cdProduto AND U.DIA = M.Dt_Efefiva_E_S\n"
             "  WHERE M.dsStatus = 'C' GROUP BY M.cdProduto, U.DIA),\n"
             "VENDAS AS (SELECT cdProduto,\n"
             "    SUM(CASE WHEN dtEmissao >= :m0 AND dtEmissao < :f0 THEN nrQtd END) AS MES1,\n"
             "    SUM(CASE WHEN dtEmissao >= :m1 AND dtEmissao < :f1 THEN nrQtd END) AS MES2,\n"
             "    SUM(CASE WHEN dtEmissao >= :m2 AND dtEmissao < :f2 THEN nrQtd END) AS MES3,\n"
             "    SUM(CASE WHEN dtEmissao >= :m3 AND dtEmissao < :f3 THEN nrQtd END) AS MES4\n"
             "  FROM MOV WHERE ") + zv::dominio::sqlLinhaVenda(QString()) + QStringLiteral(" AND ")
             + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal, QString()) + QStringLiteral("\n"
             "  GROUP BY cdProduto)\n"
             "SELECT P.cdProduto AS \"CÓDIGO\", P.dsReferencia AS \"REFERÊNCIA\", P.nmProduto AS \"DESCRIÇÃO\",\n"
             "  P.nrQtdreal AS \"ESTOQUE\", P.cdPessoa AS \"cdPessoa\", P.cdPessoa_1 AS \"cdPessoa_1\",\n"
             "  P.nrQtdMinima AS \"QTD_MIN\", P.nrQtdMaxima AS \"QTD_MAX\",\n"
             "  PE.QTD AS \"QTD_A_CHEGAR\", %2 AS \"Custo_Reposição\", OS.QTD AS \"QTD_OS\", D.QTD AS \"DEVOLUÇÃO\",\n"
             "  %3 AS \"VL_ÚLTIMA_COMPRA\", U.DIA AS \"DATA_ÚLTIMA_ENTRADA\", U.QTD AS \"QTD_ÚLTIMA_COMPRA\",\n"
             "  V.MES1 AS \"Mês1\", V.MES2 AS \"Mês2\", V.MES3 AS \"Mês3\", V.MES4 AS \"Mês4\",\n"
             "  CASE WHEN COALESCE(P.nrQtdMinima, 0) - (COALESCE(P.nrQtdreal, 0) + COALESCE(PE.QTD, 0)) < 0 THEN 0\n"
             "    ELSE COALESCE(P.nrQtdMinima, 0) - ((COALESCE(P.nrQtdreal, 0) - COALESCE(OS.QTD, 0)) + COALESCE(PE.QTD, 0))\n"
             "  END AS \"REPOSIÇÃO\"\n"
             "FROM Produto P\n"
             "INNER JOIN BUSCAR B ON B.cdProduto = P.cdProduto\n"
             "LEFT JOIN PEDIDOS PE ON PE.cdProduto = P.cdProduto\n"
             "LEFT JOIN OS ON OS.cdProduto = P.cdProduto\n"
             "LEFT JOIN DEVOLUCOES D ON D.cdProduto = P.cdProduto\n"
             "LEFT JOIN ULTIMA U ON U.cdProduto = P.cdProduto\n"
             "LEFT JOIN VENDAS V ON V.cdProduto = P.cdProduto"))
             .arg(SqlLoja::ItensDoLancamento, arredonda(QStringLiteral("PE.CUSTO"), 4), arredonda(QStringLiteral("U.VALOR"), 2));
    // The previous month's sales are the 17th column: "Re&posição" orders by them, highest first.
    // Every key says where its empty values go, the same on both engines (each puts NULL at its own
    // end otherwise): a product without supplier or maker heads the grouped list, one without
    // reference or name sorts as an empty text; ties go by code.
    static const char* const grupos[3] = {"", "P.cdPessoa NULLS FIRST, ", "P.cdPessoa_1 NULLS FIRST, "};
    // The 17 is a position in the SELECT list: adding or removing a column before Mês2 would
    // silently sort by another one.
    static const char* const ordens[3] = {"zv_ordem(P.dsReferencia)", "zv_ordem(P.nmProduto)", "17 DESC NULLS LAST"};
    // agrupamento and ordem index the arrays directly, so their values must stay within 0 to 2 and
    // in step with the entries.
    c << QStringLiteral("ORDER BY ") + QString::fromLatin1(grupos[f.agrupamento]) + QString::fromLatin1(ordens[f.ordem])
             + QStringLiteral(", P.cdProduto");
    // Sales columns are calendar months, while the window starts four months back from today. For
    // 15/05/2026 it opens on 15/01, ahead of the oldest column's 01/02, so that month is complete;
    // returns are summed over the whole window.
    const QDate mes0(hoje.year(), hoje.month(), 1);
    // Today counts whole: a sale stored with its time is before the next day, not before today.
    c.param(QStringLiteral("janela"), hoje.addMonths(-4)).param(QStringLiteral("amanha"), hoje.addDays(1));
    // Each month runs from its first day up to, but not including, the first day of the next, so
    // f1 equals m0 and no sale is counted twice. In May 2026, k = 0 gives 01/05 to 01/06 and k = 3
    // gives 01/02 to 01/03.
    for (int k = 0; k < 4; ++k)
        c.param(QStringLiteral("m%1").arg(k), mes0.addMonths(-k)).param(QStringLiteral("f%1").arg(k), mes0.addMonths(1 - k));
    return c;
}

} // namespace zv::estoque
