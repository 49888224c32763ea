// Fiscal ICMS report, goods-receipt conference and the distributors' sales report.
#include "domain/loja/DAOLojaConsultas.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/documentos/OrdemItem.h"
#include "domain/loja/SqlLoja.h"

using SqlLoja::arredonda;

namespace {

// The document-status choice as a number; -1 when it is not one (it then matches no launch).
int numeroStatus(const QString& status)
{
    // toInt returns 0 for text it cannot read, and 0 is a real choice here, so ok has to decide: "
    // 2 " gives 2, while "" and "x" give -1.
    bool ok = false;
    const int n = status.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// A CPF (11 digits) or CNPJ (14 digits) with its punctuation; any other text as it is.
QString formataCnpjCpf(const QString& d)
{
    // The argument is a column expression, pasted in at every marker. Only the length is tested,
    // so the column must hold bare digits: 12345678901 becomes 123.456.789-01 and 12345678000199
    // becomes 12.345.678/0001-99. A null falls to ELSE and stays null.
    return QStringLiteral(
               "CASE WHEN LENGTH(%1) = 11 THEN SUBSTR(%1, 1, 3) || '.' || SUBSTR(%1, 4, 3) || '.' || SUBSTR(%1, 7, 3) "
               "|| '-' || SUBSTR(%1, 10, 2) "
               "WHEN LENGTH(%1) = 14 THEN SUBSTR(%1, 1, 2) || '.' || SUBSTR(%1, 3, 3) || '.' || SUBSTR(%1, 6, 3) "
               "|| '/' || SUBSTR(%1, 9, 4) || '-' || SUBSTR(%1, 13, 2) ELSE %1 END")
        .arg(d);
}

} // namespace

// Joins four conditions chosen by tipo (0 entries, 1 exits) and status. Type 0 with status "1"
// asks for models 01, 04 or 55, launch type 'D', launch status 'C' and issuer 'T'. The query is
// returned unopened with its date parameters still to be bound: DTINI and DTFIM, DTINI_1 and
// DTFIM_1, or both pairs, depending on tipo.
ConsultaPreparada TDAOLojaConsultas::getQueryRelatorioICMSDetalhado(int tipo, const QString& CFOP, const QDate& dtIni,
                                                           const QDate& dtFim)
{
    Q_UNUSED(dtIni);
    Q_UNUSED(dtFim);
    // The CFOP argument carries the document-status choice of the report.
    const QString status = CFOP;
    const int s = numeroStatus(status);
    // A condition that no row meets. Choices start from it, so a combination without a branch
    // gives an empty report and not an unfiltered one.
    const QString nenhum = QStringLiteral("1 = 0");

    // A tipo other than 0 and 1 keeps the false condition, which empties the report whatever the
    // other conditions say. Entries take the same models for any status.
    QString modelo = nenhum;
    if (tipo == 0)
        modelo = QStringLiteral("L.dsModelo IN ('01', '04', '55')");
    else if (tipo == 1 && (status == QLatin1String("0") || status == QLatin1String("3")))
        modelo = QStringLiteral("L.dsModelo IN ('01', '04', '55')");
    else if (tipo == 1 && status == QLatin1String("1"))
        modelo = QStringLiteral("L.dsModelo = '65'");
    else if (tipo == 1 && status == QLatin1String("2"))
        modelo = QStringLiteral("L.dsModelo = '2D'");
    else if (tipo == 1 && status == QLatin1String("4"))
        // "Todas as notas" of the exits: the four models the summary lists.
        modelo = QStringLiteral("L.dsModelo IN ('01', '55', '2D', '65')");

    QString tipoLancamento = QStringLiteral("1 = 1");
    if (tipo == 0)
        tipoLancamento = QStringLiteral("T.dsStatus = 'D'");
    else if (tipo == 1)
        tipoLancamento = QStringLiteral("T.dsStatus = 'C'");

    // On entries, status 3 is the union of 'C' and 'G', and 4 has no branch. On exits, 0, 1 and 2
    // share the same launch statuses and are told apart by the model: 0 takes 01, 04 and 55, 1
    // takes 65 and 2 takes 2D.
    QString especie = nenhum;
    if (tipo == 0) {
        if (s == 0 || s == 1)
            especie = QStringLiteral("L.dsStatus = 'C'");
        else if (s == 2)
            especie = QStringLiteral("L.dsStatus = 'G'");
        else if (s == 3)
            especie = QStringLiteral("L.dsStatus IN ('C', 'G')");
    } else {
        if (s == 0 || s == 1 || s == 2)
            especie = QStringLiteral("L.dsStatus IN ('E', 'X')");
        else if (s == 3)
            especie = QStringLiteral("L.dsStatus = 'M'");
        else if (s == 4)
            especie = QStringLiteral("L.dsStatus IN ('E', 'X', 'M')");
    }

    // Exits keep issuer 'P'. On entries the issuer is what separates status 0 from status 1, since
    // both ask for 'C' launches.
    QString emitente = QStringLiteral("L.dsEmitente = 'P'");
    if (tipo == 0) {
        if (s == 0)
            emitente = QStringLiteral("L.dsEmitente = 'P'");
        else if (s == 1)
            emitente = QStringLiteral("L.dsEmitente = 'T'");
        else if (s == 2 || s == 3)
            emitente = QStringLiteral("L.dsEmitente IN ('T', 'P')");
        else
            emitente = nenhum;
    }

    // The outer SELECT is needed because VALOR_TOTAL is computed from aliases of the inner one. On
    // a launch worth 200 with a discount of 10, an item of 50 gets 10 * 50 / 200 = 2.50; with
    // freight 3 and expenses 1 its total is 50 - 2.50 + 3 + 1 = 51.50. NULLIF avoids dividing by a
    // zero vlValor: SUM skips that null, and COALESCE turns a sum of nothing into 0.
    ConsultaPreparada c(QStringLiteral(
        "SELECT CDPRODUTO, NMPRODUTO, NCM, DSSITUACAOTRIBUTARIA, DSCFOP, QTD, VLUNITARIO, SUBTOTAL, TOTAL_DESCONTO,\n"
        "  BC_ICMS, NRALIQUOTAICMS, VALOR_ICMS, DESPESAS_AC, VLFRETE,\n"
        "  %1 AS VALOR_TOTAL\n"
        "FROM (SELECT PR.cdProduto AS CDPRODUTO, PR.nmProduto AS NMPRODUTO, COALESCE(CF.cdClassificacao, '') AS NCM,\n"
        "    PR.dsSituacaoTributaria AS DSSITUACAOTRIBUTARIA, I.dsCFOP AS DSCFOP, SUM(I.nrQtd) AS QTD,\n"
        "    I.vlUnitario AS VLUNITARIO, I.vlUnitario * SUM(I.nrQtd) AS SUBTOTAL,\n"
        "    COALESCE(%2, 0) AS TOTAL_DESCONTO,\n"
        "    SUM(I.nrBaseCalculoIcms) AS BC_ICMS, I.nrAliquotaIcms AS NRALIQUOTAICMS,\n"
        "    SUM(I.nrBaseCalculoIcms) * (I.nrAliquotaIcms / 100.0) AS VALOR_ICMS,\n"
        "    SUM(COALESCE(I.vlDespAcessorias, 0)) AS DESPESAS_AC, SUM(COALESCE(I.vlFrete, 0)) AS VLFRETE\n"
        "  FROM Lancto L %3\n"
        "  INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto\n"
        "  INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa\n"
        "  INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo\n"
        "  LEFT JOIN ClFiscal CF ON CF.cdCodigo = PR.cdClassificacaoFiscal\n"
        "  WHERE %4\n"
        "  AND %5\n"
        "  AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S')\n"
        "  AND I.dsCancelado IS NULL\n"
        "  AND %6\n"
        "  AND %7")
                            .arg(arredonda(QStringLiteral("(SUBTOTAL - TOTAL_DESCONTO) + VLFRETE + DESPESAS_AC"), 2),
                                 // Each document's discount over its own items, by value, then gathered.
                                 arredonda(QStringLiteral("SUM(L.vlDesconto * (I.vlUnitario * I.nrQtd) / NULLIF(L.vlValor, 0))"), 2),
                                 SqlLoja::ItensDoLancamento, modelo, tipoLancamento, especie, emitente));
    // Entry dates for types 0 and 1, issue dates for the others.
    if (tipo < 2 || tipo > 4)
        c << QStringLiteral("  AND L.Dt_Efefiva_E_S >= zv_data(:DTINI) AND L.Dt_Efefiva_E_S < zv_adddias(:DTFIM, 1)");
    // These parameter names differ from the entry-date pair because a tipo below 0 or above 4 gets
    // both clauses. The limit lies strictly before the day after, so a launch at 18:30 on the last
    // day is included.
    if (tipo != 0 && tipo != 1)
        c << QStringLiteral("  AND L.dtEmissao >= zv_data(:DTINI_1) AND L.dtEmissao < zv_adddias(:DTFIM_1, 1)");
    // Unit price and rate are grouping keys, which lets the inner SELECT multiply them by the
    // sums. A product at two prices therefore gives two rows.
    c << QStringLiteral(
        "  GROUP BY PR.cdProduto, PR.nmProduto, PR.cdClassificacaoFiscal, CF.cdClassificacao, PR.dsSituacaoTributaria,\n"
        "    I.dsCFOP, I.vlUnitario, I.nrAliquotaIcms) X\n"
        "ORDER BY CDPRODUTO, COALESCE(DSCFOP, ''), VLUNITARIO, NRALIQUOTAICMS NULLS FIRST");
    return c;
}

// Borrows the branch of getQueryConferencia that filters on L.dsStatus, then changes the letter it
// looks for.
ConsultaPreparada TDAOLojaConsultas::getQueryConferenciaDoStatus(int cdPessoa, const QString& dsLancamento, const QString& dsStatus)
{
    // The letter "D" already selects by status; any other letter is added the same way.
    ConsultaPreparada c = getQueryConferencia(cdPessoa, dsLancamento, QStringLiteral("D"));
    // The query already has dsStatus bound to "D", so this relies on a second param of the same
    // name replacing the first.
    c.param(QStringLiteral("dsStatus"), dsStatus);
    return c;
}

// Lists the items of a launch found by its number and person. Only "D" restricts L.dsStatus; any
// other text is not used, and launches of whatever status with that number and person come back.
ConsultaPreparada TDAOLojaConsultas::getQueryConferencia(int cdPessoa, const QString& dsLancamento, const QString& dsStatus)
{
    // Two dsStatus columns are in play: TP.dsStatus belongs to the launch type and is fixed at
    // 'D', L.dsStatus to the launch itself. Custo adds IPI to the purchase price: 50 at 10 gives
    // 55, and it is null if either is null.
    ConsultaPreparada c(QStringLiteral(
        "SELECT L.dsLancamento, L.dtEmissao, L.Dt_Efefiva_E_S, L.dsCFOP, L.cdComissao, L.dsCancelado, L.vlValor,\n"
        "  L.vlDesconto, L.vlIpi_Nota, P.nrMargem, P.Margteorica, P.cdFabricante, P.nmProduto, P.dsReferencia, I.nrQtd,\n"
        "  I.vlUnitario, P.dsProdutoNota, P.nrCustoAquisicao, P.nrMarkup_V, P.nrMarkup_A, P.MVASTRET, P.dsUnidade,\n"
        "  I.CONV_QTD, I.CONV_PRECO_EMB, I.CONV_UND, I.CONV_CADA_EMBALAGEM, P.cdCodigoDic, I.nrAliquotaIcms,\n"
        "  I.nrAliquotaIpi, P.vlPreco, P.vlAtacado, I.nrValorIpi, I.vlUnitario_Bruto, I.cdProduto, C.nmPessoa,\n"
        "  C.cdPessoa, L.dsStatus, ((P.vlCompra * P.nrIpi / 100) + P.vlCompra) AS Custo, Y.cdClassificacao AS dsMercosul,\n"
        "  P.dsPrateleira\n"
        "FROM Lancto L\n"
        "INNER JOIN Pessoa C ON L.cdPessoa = C.cdPessoa\n"
        "%1\n"
        "INNER JOIN Produto P ON I.cdProduto = P.cdProduto\n"
        "LEFT JOIN ClFiscal Y ON Y.cdCodigo = P.cdClassificacaoFiscal\n"
        "INNER JOIN TpLancto TP ON L.cdTipo = TP.cdTipo\n"
        "WHERE TP.dsStatus = 'D' AND L.dsCancelado IS NULL")
                            .arg(SqlLoja::ItensDoLancamento));
    if (dsStatus == QLatin1String("D")) {
        c << QStringLiteral("AND L.dsStatus = :dsStatus AND L.dsLancamento = :dsLancamento AND L.cdPessoa = :cdPessoa");
        c.param(QStringLiteral("dsStatus"), dsStatus);
    } else {
        c << QStringLiteral("AND L.dsLancamento = :dsLancamento AND L.cdPessoa = :cdPessoa");
    }
    c << QStringLiteral("ORDER BY ") + zv::dominio::sqlOrdemItem(QStringLiteral("I")) + QStringLiteral(", L.dtEmissao NULLS FIRST, L.dsLancamento, zv_ordem(C.nmPessoa)");
    // Both branches above use these two names, so they are bound once for both.
    c.param(QStringLiteral("dsLancamento"), dsLancamento).param(QStringLiteral("cdPessoa"), cdPessoa);
    return c;
}

// Returns the query already opened, unlike the other methods here. A client without an Endereco
// row does not appear, while a missing phone or seller comes out null. MIN(cdTelefone) keeps
// several phones from repeating the sale lines. The order of the WHEN tests decides
// TIPO_FATURAMENTO: an 'M' launch that fails the first test is 'D' even if cancelled.
std::unique_ptr<zv::db::Consulta> TDAOLojaConsultas::getQueryRelatorioVendasDeDistribuidor(int codigoFornecedor,
                                                                                 int codigoFabricante,
                                                                                 const QDate& inicioPeriodo,
                                                                                 const QDate& fimPeriodo)
{
    // Whole days: from the first instant of the first day to the last instant of the last.
    ConsultaPreparada c(QStringLiteral(
        "SELECT CASE P.Existir WHEN 'F' THEN %1 WHEN 'J' THEN %2 END AS CNPJ_CPF,\n"
        "  P.nmPessoa AS NOME_CLIENTE, E.dsCidade AS CIDADE, E.dsUf AS ESTADO, T.nmTelefone AS TELEFONE,\n"
        "  %3 AS DATA_VENDA, CAST(L.cdComissao AS INTEGER) AS CODIGO_VENDEDOR, V.nmPessoa AS NOME_VENDEDOR,\n"
        "  PR.dsReferencia AS CODIGO_PRODUTO, PR.nmProduto AS APRESENTACAO, I.vlUnitario AS PRECO_LISTA,\n"
        "  I.vlUnitario * I.nrQtd AS SUBTOTAL,\n"
        "  CAST(ROUND(CAST(SUM(I.nrQtd) OVER (PARTITION BY I.dsLancamento, I.cdPessoa, I.dsStatus, I.cdIteLcto)\n"
        "    AS NUMERIC), 0) AS INTEGER) AS QUANTIDADE,\n"
        "  L.dsLancamento AS NOTA_FISCAL,\n"
        "  CASE WHEN %5 THEN 'V' WHEN L.dsStatus = 'M' THEN 'D'\n"
        "    WHEN L.dsCancelado = 'S' THEN 'C' END AS TIPO_FATURAMENTO\n"
        "FROM Pessoa P\n"
        "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa\n"
        "LEFT JOIN Telefone T ON T.cdTelefone = (SELECT MIN(T2.cdTelefone) FROM Telefone T2 WHERE T2.cdPessoa = P.cdPessoa)\n"
        "LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa\n"
        "LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa\n"
        "INNER JOIN Lancto L ON L.cdPessoa = P.cdPessoa\n"
        "%4\n"
        "INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto\n"
        "LEFT JOIN Pessoa V ON V.cdPessoa = L.cdComissao\n"
        "WHERE L.dtEmissao >= :DT1 AND L.dtEmissao < :depoisDeDT2\n"
        "AND L.dsStatus IN ('E', 'X', 'F', 'M')\n"
        "AND (L.dsCancelado <> 'D' OR L.dsCancelado IS NULL)\n"
        "AND I.dsCancelado IS NULL")
                            .arg(formataCnpjCpf(QStringLiteral("PF.dsCpf")), formataCnpjCpf(QStringLiteral("PJ.CGC")),
                                 SqlLoja::dataTexto(QStringLiteral("L.dtEmissao")), SqlLoja::ItensDoLancamento,
                                 zv::dominio::sqlLinhaVenda()));
    // Zero or a negative code means all suppliers; the parameter is bound only together with its
    // clause.
    if (codigoFornecedor > 0) {
        c << QStringLiteral("AND PR.cdPessoa = :codigoFornecedor");
        c.param(QStringLiteral("codigoFornecedor"), codigoFornecedor);
    }
    if (codigoFabricante > 0) {
        c << QStringLiteral("AND PR.cdPessoa_1 = :codigoFabricante");
        c.param(QStringLiteral("codigoFabricante"), codigoFabricante);
    }
    c << QStringLiteral("ORDER BY L.dtEmissao NULLS FIRST, L.dsLancamento, L.cdPessoa, ") + zv::dominio::sqlOrdemItem(QStringLiteral("I"));
    // The end is exclusive: for 31 January the limit is 1 February, so a sale with a time of day
    // on the last date still counts.
    c.param(QStringLiteral("DT1"), inicioPeriodo).param(QStringLiteral("depoisDeDT2"), fimPeriodo.addDays(1));
    return c.abre();
}
