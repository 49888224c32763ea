// Stock and sales analysis statements of the store-settings classes.
#include "domain/loja/DAOLojaConsultas.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/loja/SqlLoja.h"
#include "platform/core/Erro.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Relogio.h"

using SqlLoja::arredonda;
using SqlLoja::ItensDoLancamento;
using SqlLoja::CasasQuantidade;

namespace {

// The optional product filters shared by several statements: each code above 0 adds its line
// (bound, never written into the text).
struct FiltroProduto {
    QString alias; // "P." or "" for statements over Produto alone
    QString sufixo; // keeps parameter names unique when the filter appears twice

    // Writes the condition and binds its value together, so a name never stands in the text
    // without its parameter. A code of 0 or below adds neither and leaves the filter open. With
    // alias "P." and group 7 the line is "AND P.cdGrupo = :codigoGrupo", bound to 7. It starts
    // with AND, so the statement must already have an open WHERE at that point.
    void aplica(ConsultaPreparada& c, const char* coluna, const char* nome, int codigo) const
    {
        if (codigo <= 0)
            return;
        const QString parametro = QString::fromLatin1(nome) + sufixo;
        c << QStringLiteral("AND %1%2 = :%3").arg(alias, QString::fromLatin1(coluna), parametro);
        c.param(parametro, codigo);
    }
};

} // namespace

// The inner query sums both periods per product and the outer one compares the sums: 200.00 in the
// first period and 250.00 in the second give a growth of 50.00 and 25.00 percent. A first period
// without a positive amount has no base to divide by, so its percentage is 0 even when the second
// period sold. Products with no sale line in either period are not listed. Every parameter is
// bound here; the caller adds none.
ConsultaPreparada TDAOLojaConsultas::getQueryComparativoVendaPeriodo(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                            bool apenasProdAtivos, const QDate& inicioPeriodo1,
                                                            const QDate& fimPeriodo1, const QDate& inicioPeriodo2,
                                                            const QDate& fimPeriodo2)
{
    // One pass over the items of either period, grouped by product, each period summed apart (a
    // line of days both periods hold counts in both): the windows restrict the launches first and
    // no product list is matched against the other's.
    const auto periodo = [](int n) {
        // The end is exclusive and bound as the day after the last one, so a launch carrying a
        // time on the last day still counts.
        return QStringLiteral("L.dtEmissao >= :inicio%1 AND L.dtEmissao < :depoisDoFim%1").arg(n);
    };
    // Quantities keep their decimals, amounts are rounded to the cent.
    const auto soma = [&](const char* valor, int n, int casas) {
        // The CASE has no ELSE, so a period without lines sums to null, not 0. The outer query
        // turns that null into 0 for display, and its test VALOR_1 > 0 is not met by null, which
        // keeps the percentage away from the division.
        return arredonda(QStringLiteral("SUM(CASE WHEN %1 THEN %2 END)").arg(periodo(n), QString::fromLatin1(valor)), casas);
    };
    // The first arg call fills %1 to %9 at once and the second fills %10, the only marker left by
    // then. A new marker has to keep this numbering, and an inserted text must not bring a marker
    // of its own, or the second call would fill the wrong place.
    ConsultaPreparada c(QStringLiteral(
        "SELECT X.COD, X.DESCRICAO,\n"
        "  COALESCE(X.QUANTIDADE_1, 0) AS QTDE_1,\n"
        "  COALESCE(X.VALOR_1, 0) AS VALOR_1,\n"
        "  COALESCE(X.QUANTIDADE_2, 0) AS QTDE_2,\n"
        "  COALESCE(X.VALOR_2, 0) AS VALOR_2,\n"
        "  %1 AS VALOR_CRESC,\n"
        "  CASE WHEN X.VALOR_1 > 0 THEN %2 ELSE 0 END AS PERCENTUAL_CRESC\n"
        "FROM (SELECT P.cdProduto AS COD, P.nmProduto AS DESCRICAO,\n"
        "    %3 AS QUANTIDADE_1, %4 AS VALOR_1, %5 AS QUANTIDADE_2, %6 AS VALOR_2\n"
        "  FROM Lancto L %7\n"
        "  INNER JOIN Produto P ON P.cdProduto = I.cdProduto\n"
        "  WHERE ((%8) OR (%9))\n"
        "  AND %10\n"
        "  AND P.dsTipo_Item = '00'\n"
        "  AND (L.dsCancelado IS NULL OR L.dsCancelado = 'G' OR L.dsCancelado = 'D')\n"
        "  AND (I.dsCancelado IS NULL OR I.dsCancelado <> 'S')")
                            .arg(arredonda(QStringLiteral("COALESCE(X.VALOR_2, 0) - COALESCE(X.VALOR_1, 0)"), 2),
                                 arredonda(QStringLiteral("(COALESCE(X.VALOR_2, 0) - X.VALOR_1) * 100.0 / X.VALOR_1"), 2),
                                 soma("I.nrQtd", 1, CasasQuantidade), soma("I.vlUnitario * I.nrQtd", 1, 2),
                                 soma("I.nrQtd", 2, CasasQuantidade), soma("I.vlUnitario * I.nrQtd", 2, 2), ItensDoLancamento,
                                 periodo(1), periodo(2))
                            .arg(zv::dominio::sqlLinhaVenda()));
    // The subquery is still open here, so this condition and the product filters join its WHERE.
    // They have to be added before the GROUP BY below, which also closes the subquery.
    if (apenasProdAtivos)
        c << QStringLiteral("  AND P.dsAtivo = 'S'");
    const FiltroProduto f{QStringLiteral("P."), QString()};
    f.aplica(c, "cdPessoa", "codigoFornecedor", codigoFornecedor);
    f.aplica(c, "cdGrupo", "codigoGrupo", codigoGrupo);
    f.aplica(c, "cdSubGrupo", "codigoSubgrupo", codigoSubgrupo);
    // The code follows the description in the sort, so products with equal descriptions keep a
    // fixed order.
    c << QStringLiteral("  GROUP BY P.cdProduto, P.nmProduto) X\nORDER BY zv_ordem(X.DESCRICAO), X.COD");
    // The names match those that periodo() builds for 1 and 2. A period ending on the 31st binds
    // the 1st of the next month as its exclusive end.
    c.param(QStringLiteral("inicio1"), inicioPeriodo1).param(QStringLiteral("depoisDoFim1"), fimPeriodo1.addDays(1));
    c.param(QStringLiteral("inicio2"), inicioPeriodo2).param(QStringLiteral("depoisDoFim2"), fimPeriodo2.addDays(1));
    return c;
}

// Three levels, each using a name the one below defines: the innermost computes the real margin,
// the middle one the rounded difference D, the outer one the colour and the band. A price of 100
// with a cost of 70 gives a real margin of 30; against a theoretical 37, D is -7.00 and the colour
// 'R'. Without a price the margin counts as 0 in D, so a theoretical 30 gives -30.00, also 'R'.
ConsultaPreparada TDAOLojaConsultas::getQueryMargemTeoricaMargemReal(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                            bool apenasProdAtivos, int codigoProduto,
                                                            int indiceDiferenca)
{
    // A product without a price has no real margin (instead of a division by zero). The colour and
    // the bands go by the difference as printed, to two decimals: -5,00 is within the band.
    ConsultaPreparada c(QStringLiteral(
        "SELECT COD, DESCRICAO, MARGEM_TEORICA, MARGEM_REAL, D AS DIFERENCA,\n"
        "  CASE WHEN D < -5 THEN 'R' WHEN D > 5 THEN 'G' ELSE 'B' END AS COR\n"
        "FROM (SELECT M.COD, M.DESCRICAO, M.MARGEM_TEORICA, M.MARGEM_REAL,\n"
        "    %1 AS D\n"
        "  FROM (SELECT cdProduto AS COD, nmProduto AS DESCRICAO, Margteorica AS MARGEM_TEORICA,\n"
        "      ((vlPreco - nrCustofinal_v) / NULLIF(vlPreco, 0)) * 100 AS MARGEM_REAL\n"
        "    FROM Produto\n"
        "    WHERE dsTipo_Item = '00'")
                            .arg(arredonda(QStringLiteral("COALESCE(M.MARGEM_REAL, 0) - COALESCE(M.MARGEM_TEORICA, 0)"), 2)));
    if (apenasProdAtivos)
        c << QStringLiteral("    AND dsAtivo = 'S'");
    // The alias stays empty because the innermost SELECT reads Produto alone, under no alias. The
    // filters must be added before its parenthesis is closed below.
    const FiltroProduto f;
    f.aplica(c, "cdPessoa", "codigoFornecedor", codigoFornecedor);
    f.aplica(c, "cdGrupo", "codigoGrupo", codigoGrupo);
    f.aplica(c, "cdSubGrupo", "codigoSubgrupo", codigoSubgrupo);
    f.aplica(c, "cdProduto", "codigoProduto", codigoProduto);
    c << QStringLiteral("  ) M) X");
    // The bands use the same limits as COR, so index 0 lists the 'G' rows, 1 the 'B' rows and 2
    // the 'R' rows. Change the limits in both places together. Any other index lists every
    // difference.
    switch (indiceDiferenca) {
    case 0: c << QStringLiteral("WHERE D > 5"); break;
    case 1: c << QStringLiteral("WHERE D >= -5 AND D <= 5"); break;
    case 2: c << QStringLiteral("WHERE D < -5"); break;
    default: break;
    }
    c << QStringLiteral("ORDER BY zv_ordem(X.DESCRICAO), X.COD");
    return c;
}

// Lists active products only, with the supplier matched on cdPessoa and the manufacturer on
// cdPessoa_1. The statement is complete when returned; the caller has nothing to bind.
ConsultaPreparada TDAOLojaConsultas::getQueryComparativoEstoque(int Opcao, int codigoFornecedor, int codigoGrupo,
                                                       int codigoSubgrupo, int codigoFabricante)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT cdProduto, dsReferencia, nmProduto, nrQtdMinima, nrQtdMaxima, nrQtdreal FROM Produto\n"
        "WHERE dsAtivo = 'S'"));
    const FiltroProduto f;
    f.aplica(c, "cdGrupo", "codigoGrupo", codigoGrupo);
    f.aplica(c, "cdSubGrupo", "codigoSubgrupo", codigoSubgrupo);
    f.aplica(c, "cdPessoa", "codigoFornecedor", codigoFornecedor);
    f.aplica(c, "cdPessoa_1", "codigoFabricante", codigoFabricante);
    // Both limits belong to the outer options: with a minimum of 10 and a maximum of 50, a stock
    // of 10 falls under option 1, 50 under option 2 and 11 to 49 under option 3. When minimum and
    // maximum are equal, a stock at that value appears under both 1 and 2. A null limit satisfies
    // no comparison, so such a product is missing from the options that test it. Other values of
    // Opcao apply no stock condition.
    switch (Opcao) {
    case 1: c << QStringLiteral("AND nrQtdreal <= nrQtdMinima"); break;
    case 2: c << QStringLiteral("AND nrQtdreal >= nrQtdMaxima"); break;
    case 3: c << QStringLiteral("AND (nrQtdreal > nrQtdMinima) AND (nrQtdreal < nrQtdMaxima)"); break;
    default: break;
    }
    c << QStringLiteral("ORDER BY zv_ordem(nmProduto), cdProduto");
    return c;
}

// MOVIDOS decides which products appear: those on an uncancelled launch entered or issued on the
// day. Entries, sales and requests are summed apart and joined by LEFT JOIN, so a product without
// one of them shows 0 there, while a product that was only requested that day is not listed. Saldo
// is the stock stored in Produto when the query runs; it is not worked back to :data.
ConsultaPreparada TDAOLojaConsultas::getQueryPosicaoEstoque(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                   bool apenasProdAtivos, int codigoProduto, const QString& prateleira)
{
    // The day's bounds are written from the bound value itself (a range each engine can take from
    // the date column's index), and a document of the day by its entry date or by its issue date
    // is found through each column's own index: DO_DIA holds the keys of both, each document once.
    const auto noDia = [](const QString& coluna) {
        return QStringLiteral("%1 >= zv_data(:data) AND %1 < zv_adddias(:data, 1)").arg(coluna);
    };
    // UNION, not UNION ALL, is what keeps each document once: one both issued and entered on the
    // day matches both halves, and its 5 units would otherwise be summed as 10. Sales do not go
    // through DO_DIA; they count by issue date alone, and only launches with no dsLancamento_1.
    // The closing WHERE 1 = 1 is there so that the optional filters can all start with AND.
    ConsultaPreparada c(QStringLiteral(
        "WITH DO_DIA AS (SELECT L.dsLancamento, L.cdPessoa, L.dsStatus FROM Lancto L WHERE %2\n"
        "  UNION SELECT L.dsLancamento, L.cdPessoa, L.dsStatus FROM Lancto L WHERE %3),\n"
        "MOVIDOS AS (SELECT DISTINCT I.cdProduto FROM DO_DIA D\n"
        "  INNER JOIN Lancto L ON L.dsLancamento = D.dsLancamento AND L.cdPessoa = D.cdPessoa AND L.dsStatus = D.dsStatus %1\n"
        "  WHERE L.dsCancelado IS NULL),\n"
        "ENTRADAS AS (SELECT I.cdProduto, SUM(I.nrQtd) AS QTD FROM DO_DIA D\n"
        "  INNER JOIN Lancto L ON L.dsLancamento = D.dsLancamento AND L.cdPessoa = D.cdPessoa AND L.dsStatus = D.dsStatus %1\n"
        "  WHERE L.dsCancelado IS NULL AND I.dsCancelado IS NULL\n"
        "  AND L.dsStatus IN ('C', 'G', 'P', 'O', '1', '2', 'D', 'W', 'Q', '+', 'T')\n"
        "  GROUP BY I.cdProduto),\n"
        "SAIDAS AS (SELECT I.cdProduto, SUM(I.nrQtd) AS QTD FROM Lancto L %1\n"
        "  WHERE %4 AND (L.dsCancelado IS NULL OR L.dsCancelado IN ('G', 'D'))\n"
        "  AND L.dsStatus IN ('E', 'X', 'F', 'M', 'H', 'I', 'J', 'K', '3', 'L', 'R', '-')\n"
        "  AND L.dsLancamento_1 IS NULL\n"
        "  GROUP BY I.cdProduto),\n"
        "REQUISITADO AS (SELECT I.cdProduto, SUM(I.nrQtd) AS QTD FROM Orcamento O\n"
        "  INNER JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento\n"
        "  WHERE %5 AND O.dsImpresso = 'N'\n"
        "  GROUP BY I.cdProduto)\n"
        "SELECT Produto.cdProduto, Produto.dsReferencia, COALESCE(Grupo.nmGrupo, '') AS nmGrupo, Produto.nmProduto,\n"
        "  Produto.dsPrateleira, %6 AS Entradas, %7 AS Saidas, COALESCE(R.QTD, 0) AS Requisitado,\n"
        "  Produto.nrQtdreal AS Saldo, Produto.cdGrupo, Produto.cdSubGrupo, Produto.cdFabricante, Produto.cdPessoa,\n"
        "  Produto.cdPessoa_1, Produto.dsAtivo\n"
        "FROM Produto\n"
        "INNER JOIN MOVIDOS M ON M.cdProduto = Produto.cdProduto\n"
        "LEFT JOIN Grupo ON Grupo.cdGrupo = Produto.cdGrupo\n"
        "LEFT JOIN ENTRADAS E ON E.cdProduto = Produto.cdProduto\n"
        "LEFT JOIN SAIDAS S ON S.cdProduto = Produto.cdProduto\n"
        "LEFT JOIN REQUISITADO R ON R.cdProduto = Produto.cdProduto\n"
        "WHERE 1 = 1")
                            .arg(ItensDoLancamento, noDia(QStringLiteral("L.Dt_Efefiva_E_S")), noDia(QStringLiteral("L.dtEmissao")),
                                 noDia(QStringLiteral("L.dtEmissao")), noDia(QStringLiteral("O.dtEmissao")),
                                 arredonda(QStringLiteral("COALESCE(E.QTD, 0)"), 3),
                                 arredonda(QStringLiteral("COALESCE(S.QTD, 0)"), 3)));
    if (apenasProdAtivos)
        c << QStringLiteral("AND Produto.dsAtivo = 'S'");
    const FiltroProduto f{QStringLiteral("Produto."), QString()};
    f.aplica(c, "cdPessoa", "codigoFornecedor", codigoFornecedor);
    f.aplica(c, "cdGrupo", "codigoGrupo", codigoGrupo);
    f.aplica(c, "cdSubGrupo", "codigoSubgrupo", codigoSubgrupo);
    f.aplica(c, "cdProduto", "codigoProduto", codigoProduto);
    if (!prateleira.isEmpty()) {
        // The shelf as typed, in any case or accent.
        const auto filtro = zv::db::filtroTexto(QStringLiteral("Produto.dsPrateleira"), QStringLiteral("prateleira"), prateleira,
                                                zv::db::Busca::Igual);
        // The helper returns the condition together with its parameter name and value. Add both or
        // neither, since the text refers to that name.
        c << QStringLiteral("AND ") + filtro.sql;
        c.param(filtro.parametro, filtro.valor);
    }
    c << QStringLiteral("ORDER BY zv_ordem(COALESCE(Grupo.nmGrupo, '')), zv_ordem(Produto.nmProduto), Produto.cdProduto");
    return c;
}

// VENDAS numbers each sale by its distance in months from the base, MESES turns those numbers into
// four columns, and BASE joins them to the product and its last purchase. The average leaves out
// the base month: 30, 60 and 30 sold give 40. With 10 percent on top and 14 in stock, the
// suggestion is 40 + 4 - 14 = 30. It goes negative when the stock exceeds the need.
ConsultaPreparada TDAOLojaConsultas::getQueryMediaDeVendaMensalUltimos3Meses(int codigoFornecedor, int codigoGrupo,
                                                                    int codigoSubgrupo, bool apenasProdAtivos,
                                                                    int codigoProduto, double pecentSujCompra)
{
    // Months are counted back from the base month: 0 the base month, 3 three months before.
    ConsultaPreparada c(QStringLiteral(
        "WITH PRM0 AS (SELECT zv_data(:dataBase) AS BASE, CAST(:percentual AS DOUBLE PRECISION) AS PERCENTUAL),\n"
        "PRM1 AS (SELECT BASE, PERCENTUAL, zv_adddias(BASE, 1 - zv_dia(BASE)) AS INICIO_MES FROM PRM0),\n"
        "PRM AS (SELECT PERCENTUAL, zv_ano(BASE) * 12 + zv_mes(BASE) AS MES_BASE,\n"
        "  zv_addmeses(INICIO_MES, -3) AS INICIO, zv_addmeses(INICIO_MES, 1) AS DEPOIS FROM PRM1),\n"
        "VENDAS AS (SELECT I.cdProduto, I.nrQtd,\n"
        "    PRM.MES_BASE - (zv_ano(L.dtEmissao) * 12 + zv_mes(L.dtEmissao)) AS MESES_ATRAS\n"
        "  FROM Lancto L %1 CROSS JOIN PRM\n"
        "  WHERE L.dtEmissao >= PRM.INICIO AND L.dtEmissao < PRM.DEPOIS\n"
        "  AND L.dsStatus IN ('E', 'X', 'L')\n"
        "  AND (I.dsCancelado IS NULL OR I.dsCancelado <> 'S')\n"
        "  AND (L.dsCancelado IS NULL OR L.dsCancelado IN ('G', 'D'))),\n"
        "MESES AS (SELECT cdProduto,\n"
        "    %2 AS TRES, %3 AS DOIS, %4 AS UM, %5 AS ATUAL\n"
        "  FROM VENDAS GROUP BY cdProduto),\n"
        "COMPRAS AS (SELECT I.cdProduto, L.Dt_Efefiva_E_S AS DIA, I.nrQtd FROM Lancto L %1\n"
        "  WHERE L.dsStatus IN ('C', 'P') AND L.dsCancelado IS NULL),\n"
        "ULTIMA AS (SELECT C.cdProduto, C.DIA, SUM(C.nrQtd) AS QTD FROM COMPRAS C\n"
        "  INNER JOIN (SELECT cdProduto, MAX(DIA) AS DIA FROM COMPRAS GROUP BY cdProduto) U\n"
        "    ON U.cdProduto = C.cdProduto AND U.DIA = C.DIA\n"
        "  GROUP BY C.cdProduto, C.DIA),\n"
        "BASE AS (SELECT P.cdProduto, P.nmProduto, U.DIA AS dtCompra,\n"
        "    COALESCE(M.TRES, 0) AS TRES_MESES_ATRAS, COALESCE(M.DOIS, 0) AS DOIS_MESES_ATRAS,\n"
        "    COALESCE(M.UM, 0) AS UM_MES_ATRAS, COALESCE(M.ATUAL, 0) AS MES_ATUAL,\n"
        "    P.cdSubGrupo, S.nmSubGrupo,\n"
        "    (COALESCE(M.TRES, 0) + COALESCE(M.DOIS, 0) + COALESCE(M.UM, 0)) / 3.0 AS MEDIA_VENDAS,\n"
        "    P.nrQtdreal, P.Margteorica, P.nrMarkup_V, P.vlCompra, P.vlPreco, COALESCE(U.QTD, 0) AS QTD_ULTIMA_COMPRA\n"
        "  FROM Produto P\n"
        "  INNER JOIN SubGrupo S ON S.cdSubGrupo = P.cdSubGrupo\n"
        "  LEFT JOIN MESES M ON M.cdProduto = P.cdProduto\n"
        "  LEFT JOIN ULTIMA U ON U.cdProduto = P.cdProduto\n"
        "  WHERE P.dsTipo_Item = '00'")
                            .arg(ItensDoLancamento,
                                 arredonda(QStringLiteral("SUM(CASE WHEN MESES_ATRAS = 3 THEN nrQtd ELSE 0 END)"), 2),
                                 arredonda(QStringLiteral("SUM(CASE WHEN MESES_ATRAS = 2 THEN nrQtd ELSE 0 END)"), 2),
                                 arredonda(QStringLiteral("SUM(CASE WHEN MESES_ATRAS = 1 THEN nrQtd ELSE 0 END)"), 2),
                                 arredonda(QStringLiteral("SUM(CASE WHEN MESES_ATRAS = 0 THEN nrQtd ELSE 0 END)"), 2)));
    if (apenasProdAtivos)
        c << QStringLiteral("  AND P.dsAtivo = 'S'");
    const FiltroProduto f{QStringLiteral("P."), QString()};
    f.aplica(c, "cdGrupo", "codigoGrupo", codigoGrupo);
    f.aplica(c, "cdSubGrupo", "codigoSubgrupo", codigoSubgrupo);
    f.aplica(c, "cdProduto", "codigoProduto", codigoProduto);
    f.aplica(c, "cdPessoa", "codigoFornecedor", codigoFornecedor);
    // This closes the BASE expression, so every product filter has to be added before it.
    c << QStringLiteral(
        ")\n"
        "SELECT T.cdProduto AS CODIGO, T.nmProduto AS DESCRICAO, T.dtCompra, T.TRES_MESES_ATRAS, T.DOIS_MESES_ATRAS,\n"
        "  T.UM_MES_ATRAS, T.MES_ATUAL, T.cdSubGrupo, T.nmSubGrupo, T.MEDIA_VENDAS,\n"
        "  T.MEDIA_VENDAS + T.MEDIA_VENDAS * PRM.PERCENTUAL / 100 - T.nrQtdreal AS SUGESTAO,\n"
        "  T.nrQtdreal AS ESTOQUE_ATUAL, T.Margteorica AS MARGEM_TEORICA, T.nrMarkup_V AS MARGEM_REAL,\n"
        "  T.vlCompra AS PRECO_COMPRA, T.vlPreco AS PRECO_VENDA, T.QTD_ULTIMA_COMPRA\n"
        "FROM BASE T CROSS JOIN PRM\n"
        "ORDER BY zv_ordem(T.nmSubGrupo), T.cdSubGrupo, zv_ordem(T.nmProduto), T.cdProduto");
    // Only the percentage is bound here. PRM0 is the one place that reads :dataBase, and the later
    // expressions take the date from there.
    c.param(QStringLiteral("percentual"), pecentSujCompra);
    return c;
}

// Joins each active product to its sales in the window, its last purchase, its lost sales and its
// share of the supplier's stock value. The filters on group and manufacturer act inside GIRO, the
// one on stock level outside it, where the computed columns have names.
ConsultaPreparada TDAOLojaConsultas::getQueryGiroEstoque(int Agrupar, int giroMin, int giroIdeal, int giroMax, int codigoGrupo,
                                                int codigoFabricante, int Filtro)
{
    // Chosen first, so an unknown grouping throws before the server is asked for its date. The
    // text comes only from these constants, which is why it can be joined to the statement
    // unbound.
    QString ordem;
    switch (Agrupar) {
    case 0: ordem = QStringLiteral("XRANK DESC, cdProduto"); break;
    case 1: ordem = QStringLiteral("zv_ordem(nmGrupo), cdGrupo, XRANK DESC, cdProduto"); break;
    case 2: ordem = QStringLiteral("zv_ordem(nmPessoa), IdFornecedor, XRANK DESC, cdProduto"); break;
    default: throw zv::Erro(QStringLiteral("Agrupamento inválido para o giro de estoque."));
    }
    // The window is giroMin calendar days ending today (server): 15 days are today and the 14 days
    // before it, as the sale dates carry no time. Maximum and ideal stock scale
    // the sales by giroMax / giroMin and giroIdeal / giroMin in whole numbers, truncated the same way
    // on both engines (0 for a window of 0 days).
    const QDate hoje = zv::db::Relogio::agoraServidor(conexao()).date();
    // XRANK is the product's percentage of its supplier's stock value: 300 out of 1200 gives 25.
    // TOTAIS covers all the supplier's products, inactive or filtered out ones too, so narrowing
    // the list does not change a share. Stock of 0 or below is worth 0. The launch's dsFlag
    // prevails over the item's fl_Estoque when present. The ratio is cast to a whole number before
    // it multiplies the sales: 40 ideal days over 15 give 2, so 12 sold make an ideal stock of 24.
    ConsultaPreparada c(QStringLiteral(
        "WITH PRM AS (SELECT CAST(:giroMin AS INTEGER) AS GIROMIN, CAST(:giroIdeal AS INTEGER) AS GIROIDEAL,\n"
        "    CAST(:giroMax AS INTEGER) AS GIROMAX),\n"
        "VENDAS AS (SELECT I.cdProduto, SUM(I.nrQtd) AS QTD FROM Lancto L %1\n"
        "  WHERE %4\n"
        "  AND (L.dsCancelado = 'G' OR (L.dsCancelado = 'D' AND L.nrParcelas = 1) OR L.dsCancelado IS NULL)\n"
        "  AND (I.dsCancelado IS NULL OR I.dsCancelado <> 'S')\n"
        "  AND COALESCE(L.dsFlag, CAST(I.fl_Estoque AS VARCHAR(10))) IS NOT NULL\n"
        "  AND COALESCE(L.dsFlag, CAST(I.fl_Estoque AS VARCHAR(10))) <> '1000'\n"
        "  AND (COALESCE(L.dsFlag, CAST(I.fl_Estoque AS VARCHAR(10))) <> '3000' OR L.dsStatus = 'H')\n"
        "  AND (I.dsNumSerie IS NULL OR I.dsNumSerie <> 'X')\n"
        "  AND L.dtEmissao >= :dtData AND L.dtEmissao < :depoisDoFim\n"
        "  GROUP BY I.cdProduto),\n"
        "COMPRAS AS (SELECT I.cdProduto, L.dtEmissao AS DIA, I.nrQtd FROM Lancto L %1\n"
        "  WHERE L.dsStatus IN ('C', 'D')),\n"
        "ULTIMA AS (SELECT C.cdProduto, C.DIA, SUM(C.nrQtd) AS QTD FROM COMPRAS C\n"
        "  INNER JOIN (SELECT cdProduto, MAX(DIA) AS DIA FROM COMPRAS GROUP BY cdProduto) U\n"
        "    ON U.cdProduto = C.cdProduto AND U.DIA = C.DIA\n"
        "  GROUP BY C.cdProduto, C.DIA),\n"
        "PERDIDAS AS (SELECT cdProduto, SUM(nrQtd) AS QTD FROM VendasPerdidas\n"
        "  WHERE data >= :dtData2 AND data < :depoisDoFim2 GROUP BY cdProduto),\n"
        "VALORES AS (SELECT cdProduto, cdPessoa,\n"
        "    CASE WHEN nrQtdreal > 0 THEN nrQtdreal * vlPreco ELSE 0 END AS VALOR FROM Produto),\n"
        "TOTAIS AS (SELECT cdPessoa, SUM(VALOR) AS VALOR FROM VALORES GROUP BY cdPessoa),\n"
        "GIRO AS (SELECT P.cdProduto, P.nmProduto, P.dsUnidade,\n"
        "    %2 AS Giro, %3 AS EstoqueAtual,\n"
        "    COALESCE(V.QTD * CAST(PRM.GIROIDEAL / NULLIF(PRM.GIROMIN, 0) AS INTEGER), 0) AS EstoqueIdeal,\n"
        "    CAST(PRM.GIROMAX AS VARCHAR(10)) AS Dias, U.DIA AS dtEmissao, U.QTD AS nrQtd, VL.VALOR AS Valor,\n"
        "    CASE WHEN VL.VALOR > 0 AND T.VALOR > 0 THEN VL.VALOR * 100.0 / T.VALOR ELSE 0 END AS XRANK,\n"
        "    P.cdPessoa AS IdFornecedor, P.cdGrupo, G.nmGrupo, F.nmPessoa,\n"
        "    COALESCE(V.QTD * CAST(PRM.GIROMAX / NULLIF(PRM.GIROMIN, 0) AS INTEGER), 0) AS EstoqueMaximo,\n"
        "    COALESCE(VP.QTD, 0) AS VendasPerdidas, P.nrQtdreal\n"
        "  FROM Produto P CROSS JOIN PRM\n"
        "  INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo\n"
        "  INNER JOIN Pessoa F ON F.cdPessoa = P.cdPessoa\n"
        "  INNER JOIN VALORES VL ON VL.cdProduto = P.cdProduto\n"
        "  INNER JOIN TOTAIS T ON T.cdPessoa = P.cdPessoa\n"
        "  LEFT JOIN VENDAS V ON V.cdProduto = P.cdProduto\n"
        "  LEFT JOIN ULTIMA U ON U.cdProduto = P.cdProduto\n"
        "  LEFT JOIN PERDIDAS VP ON VP.cdProduto = P.cdProduto\n"
        "  WHERE P.dsAtivo = 'S'")
                            .arg(ItensDoLancamento, arredonda(QStringLiteral("COALESCE(V.QTD, 0)"), CasasQuantidade),
                                 arredonda(QStringLiteral("P.nrQtdreal"), CasasQuantidade), zv::dominio::sqlLinhaVenda()));
    // Only -1 means every group here, and the same holds for the manufacturer below. Unlike
    // FiltroProduto, a 0 is taken as a code and filters by it.
    if (codigoGrupo != -1) {
        c << QStringLiteral("  AND P.cdGrupo = :codigoGrupo");
        c.param(QStringLiteral("codigoGrupo"), codigoGrupo);
    }
    if (codigoFabricante != -1) {
        c << QStringLiteral("  AND P.cdPessoa_1 = :codigoFabricante");
        c.param(QStringLiteral("codigoFabricante"), codigoFabricante);
    }
    c << QStringLiteral(
        ")\n"
        "SELECT cdProduto, nmProduto, dsUnidade, Giro, EstoqueAtual, EstoqueIdeal, Dias, dtEmissao, nrQtd, Valor,\n"
        "  XRANK, IdFornecedor, cdGrupo, nmGrupo, nmPessoa, EstoqueMaximo, VendasPerdidas\n"
        "FROM GIRO\n"
        "WHERE 1 = 1");
    // GIRO carries nrQtdreal for these tests alone; the final SELECT does not return it. Filter 1
    // keeps products whose stock is no more than what the window sold, filter 2 those at or above
    // the ideal stock. A product without sales has an ideal of 0, so any stock from 0 up passes
    // filter 2.
    if (Filtro == 1)
        c << QStringLiteral("AND nrQtdreal <= Giro");
    else if (Filtro == 2)
        c << QStringLiteral("AND nrQtdreal >= EstoqueIdeal");
    c << QStringLiteral("ORDER BY ") + ordem;
    // A window of 1 day starts today. One of 0 days starts tomorrow, which is also its exclusive
    // end, so it holds no sale.
    const QDate inicio = hoje.addDays(1 - giroMin);
    // Sales and lost sales share one window under two pairs of names, so a change to one pair must
    // be made to the other.
    c.param(QStringLiteral("giroMin"), giroMin)
        .param(QStringLiteral("giroIdeal"), giroIdeal)
        .param(QStringLiteral("giroMax"), giroMax)
        .param(QStringLiteral("dtData"), inicio)
        .param(QStringLiteral("depoisDoFim"), hoje.addDays(1))
        .param(QStringLiteral("dtData2"), inicio)
        .param(QStringLiteral("depoisDoFim2"), hoje.addDays(1));
    return c;
}

// Adds up the IteLote rows of each batch; rows with the same number but another expiry or
// manufacturing date stay apart. Inactive products are included, as no condition tests dsAtivo.
ConsultaPreparada TDAOLojaConsultas::getRelatorioLotesValidades(int codigoProduto, int codigoFabricante, int codigoGrupo,
                                                       bool filtarPorDataValidade)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT * FROM (SELECT P.cdProduto AS codigo, P.nmProduto AS descricao, P.vlPreco, L.nrLote AS Lote,\n"
        "  L.Validade, L.dtFabricacao, SUM(L.nrQtd) AS nrQtd\n"
        "FROM Produto P INNER JOIN IteLote L ON P.cdProduto = L.cdProduto\n"
        "WHERE P.dsTipo_Item = '00'"));
    // These two names exist in the text only with the flag set, so the caller binds them only
    // then. The final day is included, and batches without an expiry date drop out because null
    // meets neither comparison.
    if (filtarPorDataValidade)
        c << QStringLiteral("AND L.Validade >= zv_data(:dtInicial) AND L.Validade < zv_adddias(:dtFinal, 1)");
    const FiltroProduto f{QStringLiteral("P."), QString()};
    f.aplica(c, "cdProduto", "codigoProduto", codigoProduto);
    f.aplica(c, "cdPessoa_1", "codigoFabricante", codigoFabricante);
    f.aplica(c, "cdGrupo", "codigoGrupo", codigoGrupo);
    // The grouped query is wrapped as TABELA so that the WHERE below can test the summed nrQtd. A
    // batch whose rows add up to 0 or less, such as 10 and -10, is left out.
    c << QStringLiteral("GROUP BY P.cdProduto, P.nmProduto, P.vlPreco, L.nrLote, L.Validade, L.dtFabricacao) TABELA");
    // The batches of a product by expiry, then batch number: the same lines in the same order on both engines.
    c << QStringLiteral("WHERE nrQtd > 0 ORDER BY codigo, Validade NULLS FIRST, Lote, dtFabricacao NULLS FIRST");
    return c;
}
