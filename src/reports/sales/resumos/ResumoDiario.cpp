/*
 * Builds the statement that sums up sales and returns per day, and names the weekday for a line.
 * Sales and returns are totalled apart and then joined on the day with a full outer join, so a day
 * with just one of the two still gets its row, with zeros for the other. The day limits are bound
 * three times, once for each place in the statement that reads launches.
 */
#include "reports/sales/resumos/ResumoDiario.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/loja/SqlLoja.h"
#include "frame/util/FuncoesNumero.h"

namespace zv::relvendas {

// Sales are summed from the items, while the value of returns comes from the launch itself. The
// ITENS part therefore first reduces a return's items to one row per launch; joined item by item,
// a return of 50 with three items would count as 150. LIQUIDO is sales minus cost and TOTAL is
// sales minus returns: with sales of 1000, cost of 600 and returns of 100 they are 400 and 900.
ConsultaPreparada consultaResumoDiario(const QDate& inicio, const QDate& fim, int cdFabricante)
{
    using namespace zv::dominio;
    ConsultaPreparada c(QStringLiteral(
        // The day comes from the sales or, for a day with returns only, from the returns.
        "SELECT COALESCE(VENDA.DTVENDA, DEVOLUCAO.DTDEVOLUCAO) AS DTVENDA,\n"
        "  COALESCE(VENDA.VLVENDA, 0) AS VLVENDA, COALESCE(VENDA.CUSTOVENDA, 0) AS CUSTOVENDA,\n"
        "  COALESCE(VENDA.VLVENDA - VENDA.CUSTOVENDA, 0) AS LIQUIDO, COALESCE(DEVOLUCAO.VLDEVOLUCAO, 0) AS VLDEVOLUCAO,\n"
        "  COALESCE(DEVOLUCAO.PECASDEVOLUCAO, 0) AS PECASDEVOLUCAO, COALESCE(VENDA.PCVENDA, 0) AS PCVENDA,\n"
        "  COALESCE(VENDA.PCVENDA, 0) - COALESCE(DEVOLUCAO.PECASDEVOLUCAO, 0) AS TOTALPECAS,\n"
        "  COALESCE(VENDA.VLVENDA, 0) - COALESCE(DEVOLUCAO.VLDEVOLUCAO, 0) AS TOTAL\n"
        "FROM (SELECT zv_data(L.dtEmissao) AS DTVENDA,\n"
        "        ") + SqlLoja::arredonda(QStringLiteral("SUM(I.nrQtd * I.vlUnitario)"), 2) + QStringLiteral(" AS VLVENDA,\n"
        "        ") + SqlLoja::arredonda(QStringLiteral("SUM(I.nrQtd * P.nrCustoAquisicao)"), 2) + QStringLiteral(" AS CUSTOVENDA,\n"
        "        ") + SqlLoja::arredonda(QStringLiteral("SUM(I.nrQtd)"), 3) + QStringLiteral(" AS PCVENDA\n"
        "      FROM Lancto L\n"
        "        INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa\n"
        "        INNER JOIN Produto P ON P.cdProduto = I.cdProduto\n"
        "      WHERE L.dtEmissao >= :dtInicial AND L.dtEmissao < :dtFinal\n"
        "        AND ") + sqlLinhaVenda() + QStringLiteral(" AND ") + sqlItemVivo(ItemVivo::SoVivo)
        + QStringLiteral("\n        AND ") + sqlDocumentoVivo(DocumentoVivo::VivoOuNotaOuDevolvidoAVista) + QStringLiteral("\n"
        "      GROUP BY zv_data(L.dtEmissao)) VENDA\n"
        "  FULL OUTER JOIN\n"
        "     (SELECT zv_data(L.dtEmissao) AS DTDEVOLUCAO, ") + SqlLoja::arredonda(QStringLiteral("SUM(L.vlValor)"), 2)
        + QStringLiteral(" AS VLDEVOLUCAO,\n"
        "        ") + SqlLoja::arredonda(QStringLiteral("SUM(ITENS.PECASDEVOLUCAO)"), 3) + QStringLiteral(" AS PECASDEVOLUCAO\n"
        "      FROM Lancto L\n"
        "        INNER JOIN (SELECT L.dsLancamento, L.cdPessoa, SUM(I.nrQtd) AS PECASDEVOLUCAO FROM Lancto L\n"
        "                      INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus\n"
        "                                          AND L.cdPessoa = I.cdPessoa\n"
        "                      INNER JOIN Produto P ON P.cdProduto = I.cdProduto\n"
        "                    WHERE L.dtEmissao >= :dtInicialItens AND L.dtEmissao < :dtFinalItens\n"
        "                      AND L.dsStatus = 'G' AND L.dsCancelado IS NULL\n"
        "                    GROUP BY L.dsLancamento, L.cdPessoa) ITENS\n"
        "          ON ITENS.dsLancamento = L.dsLancamento AND ITENS.cdPessoa = L.cdPessoa\n"
        "      WHERE L.dtEmissao >= :dtInicialDev AND L.dtEmissao < :dtFinalDev\n"
        "        AND L.dsStatus = 'G' AND L.dsCancelado IS NULL\n"
        "      GROUP BY zv_data(L.dtEmissao)) DEVOLUCAO\n"
        "  ON VENDA.DTVENDA = DEVOLUCAO.DTDEVOLUCAO\n"
        "ORDER BY 1 NULLS FIRST"));
    // The statement tests for dates before this day, so launches at any hour of the last day are
    // included.
    const QDate depois = fim.addDays(1);
    // The suffixes give dtInicial, dtInicialItens and dtInicialDev with their dtFinal partners.
    // All three windows have to be equal, or returned pieces and returned values would cover
    // different days.
    for (const QString& sufixo : {QString(), QStringLiteral("Itens"), QStringLiteral("Dev")})
        c.param(QStringLiteral("dtInicial") + sufixo, inicio).param(QStringLiteral("dtFinal") + sufixo, depois);
    c.param(QStringLiteral("cdFabricante"), cdFabricante);
    return c;
}

QString diaSemanaResumo(const QDate& dia)
{
    // An invalid date is answered here with an empty text, before DiaSemana is asked.
    return dia.isValid() ? DiaSemana(dia).toUpper() : QString();
}

} // namespace zv::relvendas
