// Stock over a period: opening balance, entries, exits and closing balance per product, in
// quantity and in value, starting from the monthly inventory snapshot.
#include "domain/loja/DAOLojaConsultas.h"

#include "domain/loja/SqlLoja.h"
#include "frame/session/Configuracao.h"

namespace {

// Statuses whose item quantity goes to VENDA, quoted for use inside an IN list. None is shared
// with Entradas, so a line cannot add to both columns.
const QString Vendas = QStringLiteral("'L', 'H', 'E', 'K', 'R', 'F', 'I', 'M', 'J', '3'");
// Statuses that go to ENTRADA. They also pick the date: these lines count on Dt_Efefiva_E_S, the
// others on dtEmissao, so moving a letter between the lists changes the day as well as the sign.
const QString Entradas = QStringLiteral("'C', 'G', 'P', 'D', '1', 'Q', 'O', '2'");
// Without COALESCE a null flag would make the comparison null and drop lines that were not
// cancelled. Launch and item must both pass.
const QString NaoCancelado = QStringLiteral("(COALESCE(L.dsCancelado, '') <> 'S' AND COALESCE(I.dsCancelado, '') <> 'S')");
// The launch's flag wins and the item's is the fallback. In MOV a line counts when this is not
// null, not '0' and not the excluded flag, which is '3' for tpQtd 0 and '1' otherwise.
const QString FlagEstoque = QStringLiteral("COALESCE(L.dsFlag, CAST(I.fl_Estoque AS VARCHAR(10)))");
// What an adjustment moves: the quantity, or vlPis for the accounting stock.
const QString QuantidadeAjuste = QStringLiteral("CASE WHEN PRM.TIPO = 1 THEN I.vlPis ELSE I.nrQtd END");

// Acquisition cost from the snapshot S (else from the product PROD), as the cost-formation rules
// compute it; the product's purchase price when that gives nothing.
QString custoAquisicao(const QString& s)
{
    // The snapshot price has no fallback here: with no snapshot row it is null, the whole formula
    // turns null and the last COALESCE ends at PROD.vlCompra.
    const QString v = SqlLoja::arredonda(s + QStringLiteral(".vlCompra"), 2);
    const QString icms = QStringLiteral("COALESCE(%1.NRICMS, PROD.nrIcms)").arg(s);
    // For price 100, ipi 10, frete 5, margin 40, substitution rate 18 and icms 12 this gives (100
    // + 10 + 5 + 40) * 18 / 100 - 12 = 15.90. The margin applies to the price alone, and
    // PROD.MVASTRET decides whether there is any substitution at all.
    const auto st = [&](const QString& ipi, const QString& frete) {
        return QStringLiteral("(CASE WHEN PROD.MVASTRET > 0 THEN ((%1 + %1 * %2 / 100 + %3) + %1 * COALESCE(%4.MVASTRET, "
                              "PROD.MVASTRET) / 100) * COALESCE(%4.NRICMSSUB, PROD.nrIcmsSub) / 100 - %1 * %5 / 100 "
                              "ELSE 0 END)")
            .arg(v, ipi, frete, s, icms);
    };
    // Continuing with those numbers and PROD.nrFrete 5: 100 + (10 + 5 + 15.90 - 12) - 0.60 =
    // 118.30. The arguments change the rates inside st only; the outer IPI and freight stay the
    // snapshot's.
    const auto custo = [&](const QString& ipiSt, const QString& freteSt) {
        return QStringLiteral("(%1 + (%1 * %2.nripi / 100 + %2.nrfrete + %3 - %1 * %4 / 100) - PROD.nrFrete * %4 / 100)")
            .arg(v, s, st(ipiSt, freteSt), icms);
    };
    const QString base = custo(QStringLiteral("PROD.nrIpi"), QStringLiteral("PROD.nrFrete"));
    // Serves the deduction for company kind 'R' alone, with the snapshot's rates inside st: 118.30
    // at a vlTaxa of 2 takes off 2.366.
    const QString quatroCasas = SqlLoja::arredonda(custo(s + QStringLiteral(".nripi"), s + QStringLiteral(".nrfrete")), 4);
    // A stored NRCUSTOAQUISICAO beats the formula. For kind 'R', a product without a ClFiscal row
    // has a null vlTaxa, which voids the formula and leaves PROD.vlCompra. The enclosing query
    // must define PROD, PRM and CF.
    return QStringLiteral("COALESCE(%1.NRCUSTOAQUISICAO, %2 - CASE WHEN PRM.TPEMPRESA = 'R' THEN %3 * CF.vlTaxa / 100 "
                          "ELSE 0 END, PROD.vlCompra)")
        .arg(s, base, quatroCasas);
}

// The unit value chosen by the value base, from snapshot S or else from the product.
QString valorUnitario(const QString& s)
{
    // A VALORBASE outside 0 to 5 gives null, so the value columns are null while the quantities
    // remain. Base 5 does not look at the snapshot.
    return QStringLiteral("CASE PRM.VALORBASE WHEN 0 THEN COALESCE(%1.vlcompra, PROD.vlCompra) "
                          "WHEN 1 THEN COALESCE(%1.vlcustomedio, PROD.vlCustoMedio) "
                          "WHEN 2 THEN COALESCE(%1.nrcustofinal_v, PROD.nrCustofinal_v) "
                          "WHEN 3 THEN COALESCE(%1.nrcustofinal_a, PROD.nrCustofinal_a) "
                          "WHEN 4 THEN %2 WHEN 5 THEN PROD.vlPreco END")
        .arg(s, custoAquisicao(s));
}

QString somaPartes(const char* coluna)
{
    const QString c = QString::fromLatin1(coluna);
    // For VENDA this yields VENDA_ANT and VENDA_PER. With INI on 10 March, a sale on 5 March falls
    // in _ANT and feeds the opening balance, one on 10 March in _PER. The upper limit is cut by
    // the WHERE of SOMAS.
    return QStringLiteral("SUM(CASE WHEN M.DIA < PRM.INI THEN M.%1 ELSE 0 END) AS %1_ANT, "
                          "SUM(CASE WHEN M.DIA >= PRM.INI THEN M.%1 ELSE 0 END) AS %1_PER")
        .arg(c);
}

} // namespace

// Builds the query without opening it. MOV sorts item lines into columns, SOMAS adds them per
// product on both sides of INI, and LINHAS joins the sums to the snapshot: opening is snapshot
// plus ENTRADA and AJE, less VENDA and AJS, before INI.
ConsultaPreparada TDAOLojaConsultas::getQueryEstoquePeriodo(int codigoFornecedor, int codigoFabricante, int codigoGrupo,
                                                   int codigoSubGrupo, const QString& tipoDoItem,
                                                   const QString& AgruparPor, const QString& empresa, bool inativos,
                                                   bool semEstoque, int ValorBase, int tpQtd)
{
    // Every product and every closing quantity are listed, whatever the options.
    Q_UNUSED(empresa);
    Q_UNUSED(inativos);
    Q_UNUSED(semEstoque);
    // Inventory months are keyed as month * 10000 + year: March 2024 is 32024. For INI 10 March
    // and a first snapshot on 1 March, that key is the base and movements of 1 to 9 March go into
    // the opening; a first snapshot on 12 March makes the base 22024. If the base has no rows,
    // DT_BASE is null and the sums start at INI. The first arg call fills markers 1 to 9 and the
    // second 10 to 12, so inserted text must not contain markers.
    ConsultaPreparada c(QStringLiteral(
        "WITH PRM0 AS (SELECT zv_data(:DATAINI) AS INI, zv_data(:DATAFIM) AS FIM,\n"
        "    CAST(:tipoEstoque AS INTEGER) AS TIPO, CAST(:valorBase AS INTEGER) AS VALORBASE,\n"
        "    CAST(:estoqueExcluido AS VARCHAR(10)) AS ESTOQUE,\n"
        "    CAST(:tpEmpresa AS VARCHAR(1)) AS TPEMPRESA),\n"
        "PRM1 AS (SELECT INI, FIM, TIPO, VALORBASE, ESTOQUE, TPEMPRESA,\n"
        "    zv_adddias(INI, 1 - zv_dia(INI)) AS INICIO_MES, zv_adddias(FIM, 1) AS DEPOIS_FIM,\n"
        "    zv_adddias(INI, -1) AS VESPERA, zv_addmeses(INI, -1) AS MES_ANTERIOR FROM PRM0),\n"
        "PRM2 AS (SELECT INI, FIM, TIPO, VALORBASE, ESTOQUE, TPEMPRESA, INICIO_MES, DEPOIS_FIM,\n"
        "    zv_addmeses(INICIO_MES, 1) AS FIM_MES,\n"
        "    zv_mes(INI) * 10000 + zv_ano(INI) AS ANO_INI,\n"
        "    zv_mes(MES_ANTERIOR) * 10000 + zv_ano(MES_ANTERIOR) AS ANO_ANTERIOR,\n"
        "    zv_mes(FIM) * 10000 + zv_ano(FIM) AS ANO_FIM,\n"
        "    zv_mes(VESPERA) * 10000 + zv_ano(VESPERA) AS ANO_VESPERA FROM PRM1),\n"
        // The opening snapshot: this month's, unless it was taken after the first day of the period.
        "PRIMEIRO AS (SELECT MIN(II.dtData) AS DIA FROM Ite_Inventario II CROSS JOIN PRM2\n"
        "  WHERE II.dtData >= PRM2.INICIO_MES AND II.dtData < PRM2.FIM_MES),\n"
        "PRM3 AS (SELECT PRM2.*, CASE WHEN zv_data(PRIMEIRO.DIA) > PRM2.INI THEN PRM2.ANO_ANTERIOR\n"
        "    ELSE PRM2.ANO_INI END AS ANO_BASE FROM PRM2 CROSS JOIN PRIMEIRO),\n"
        "PRM AS (SELECT PRM3.*, (SELECT zv_data(MIN(II.dtData)) FROM Ite_Inventario II WHERE II.ano = PRM3.ANO_BASE)\n"
        "    AS DT_BASE FROM PRM3),\n"
        "MOV AS (SELECT I.cdProduto,\n"
        "    CASE WHEN L.dsStatus IN (%1) THEN L.Dt_Efefiva_E_S ELSE L.dtEmissao END AS DIA,\n"
        "    CASE WHEN L.dsStatus IN (%2) AND COALESCE(I.dsNumSerie, '') <> 'X'\n"
        "      AND (%3 OR LENGTH(L.dsLancamento) > 7000) THEN I.nrQtd ELSE 0 END AS VENDA,\n"
        "    CASE WHEN L.dsStatus IN (%1) AND COALESCE(I.dsNumSerie, '') <> 'X'\n"
        "      AND (%3 OR LENGTH(L.dsLancamento) > 7) THEN I.nrQtd ELSE 0 END AS ENTRADA,\n"
        "    CASE WHEN %3 AND (L.dsStatus IN ('-', 'S', '6') OR (L.dsStatus = '+' AND I.nrQtd < 0 AND I.dsNumSerie = 'X'))\n"
        "      THEN ABS(%4) ELSE 0 END AS AJS,\n"
        "    CASE WHEN %3 AND L.dsStatus IN ('T', '+', '7') AND I.nrQtd >= 0 THEN %4 ELSE 0 END AS AJE\n"
        "  FROM Lancto L %5 CROSS JOIN PRM\n"
        "  WHERE %6 IS NOT NULL AND %6 <> '0' AND %6 <> PRM.ESTOQUE),\n"
        "SOMAS AS (SELECT M.cdProduto, %7, %8, %9, %10\n"
        "  FROM MOV M CROSS JOIN PRM\n"
        "  WHERE M.DIA >= COALESCE(PRM.DT_BASE, PRM.INI) AND M.DIA < PRM.DEPOIS_FIM\n"
        "  GROUP BY M.cdProduto),\n"
        "SALDO_BASE AS (SELECT II.cdproduto, CASE WHEN PRM.TIPO = 0 THEN II.nrqtdreal ELSE II.nrqtdcontab END AS QTD\n"
        "  FROM Ite_Inventario II CROSS JOIN PRM WHERE II.ano = PRM.ANO_BASE),\n"
        "LINHAS AS (SELECT PROD.cdProduto, PROD.nmProduto, PROD.dsReferencia, G.nmGrupo, PROD.cdGrupo, PROD.cdSubGrupo,\n"
        "    SG.nmSubGrupo, FAB.nmPessoa,\n"
        "    COALESCE(SB.QTD, 0) + COALESCE(SO.ENTRADA_ANT, 0) + COALESCE(SO.AJE_ANT, 0)\n"
        "      - COALESCE(SO.VENDA_ANT, 0) - COALESCE(SO.AJS_ANT, 0) AS QTD_INI,\n"
        "    COALESCE(SO.ENTRADA_PER, 0) + COALESCE(SO.AJE_PER, 0) AS ENTRADAS,\n"
        "    COALESCE(SO.VENDA_PER, 0) + COALESCE(SO.AJS_PER, 0) AS SAIDAS,\n"
        "    %11 AS VALOR_INI,\n"
        "    %12 AS VALOR_FIM\n"
        "  FROM Produto PROD CROSS JOIN PRM\n"
        "  INNER JOIN Grupo G ON G.cdGrupo = PROD.cdGrupo\n"
        "  INNER JOIN SubGrupo SG ON SG.cdSubGrupo = PROD.cdSubGrupo\n"
        "  INNER JOIN Pessoa FAB ON FAB.cdPessoa = PROD.cdPessoa_1\n"
        "  LEFT JOIN ClFiscal CF ON CF.cdCodigo = PROD.cdClassificacaoFiscal\n"
        "  LEFT JOIN SALDO_BASE SB ON SB.cdproduto = PROD.cdProduto\n"
        "  LEFT JOIN SOMAS SO ON SO.cdProduto = PROD.cdProduto\n"
        "  LEFT JOIN Ite_Inventario SF ON SF.cdproduto = PROD.cdProduto AND SF.ano = PRM.ANO_FIM\n"
        "  LEFT JOIN Ite_Inventario SV ON SV.cdproduto = PROD.cdProduto AND SV.ano = PRM.ANO_VESPERA\n"
        "  WHERE (PROD.dtCadastro IS NULL OR PROD.dtCadastro <= PRM.FIM)")
                            .arg(Entradas, Vendas, NaoCancelado, QuantidadeAjuste, SqlLoja::ItensDoLancamento,
                                 FlagEstoque, somaPartes("VENDA"), somaPartes("ENTRADA"), somaPartes("AJS"))
                            .arg(somaPartes("AJE"), valorUnitario(QStringLiteral("SV")),
                                 valorUnitario(QStringLiteral("SF"))));
    // A negative code means no filter, while 0 is searched as a code. Clause and parameter are
    // added together.
    const auto filtro = [&](const char* coluna, const char* nome, int codigo) {
        if (codigo < 0)
            return;
        c << QStringLiteral("  AND PROD.%1 = :%2").arg(QString::fromLatin1(coluna), QString::fromLatin1(nome));
        c.param(QString::fromLatin1(nome), codigo);
    };
    filtro("cdGrupo", "CDGRUPO", codigoGrupo);
    filtro("cdSubGrupo", "CDSUBGRUPO", codigoSubGrupo);
    filtro("cdPessoa", "CDFORNECEDOR", codigoFornecedor);
    filtro("cdPessoa_1", "CDFABRICANTE", codigoFabricante);
    if (tipoDoItem != QLatin1String("(Todos)")) {
        c << QStringLiteral("  AND PROD.dsTipo_Item = :dsTIPO_ITEM");
        c.param(QStringLiteral("dsTIPO_ITEM"), tipoDoItem);
    }
    // The bracket closes LINHAS, so product filters must be added before this point. The opening
    // is valued at the month of the day before INI, the rest at the month of FIM, so values need
    // not add up: 10 at 2.00, 5 in and 3 out at 2.50 give 20.00, 12.50 and 7.50, but a closing of
    // 30.00.
    c << QStringLiteral(
             ")\n"
             "SELECT cdProduto, nmProduto, dsReferencia, nmGrupo, cdGrupo, cdSubGrupo, nmSubGrupo, nmPessoa,\n"
             "  QTD_INI, ENTRADAS, SAIDAS, QTD_INI + ENTRADAS - SAIDAS AS QTD_FINAL,\n"
             "  %1 AS QTD_INI_VALOR, %2 AS ENTRADAS_VALOR, %3 AS SAIDAS_VALOR, %4 AS QTD_FINAL_VALOR\n"
             "FROM LINHAS")
             .arg(SqlLoja::arredonda(QStringLiteral("QTD_INI * VALOR_INI"), 2),
                  SqlLoja::arredonda(QStringLiteral("ENTRADAS * VALOR_FIM"), 2),
                  SqlLoja::arredonda(QStringLiteral("SAIDAS * VALOR_FIM"), 2),
                  SqlLoja::arredonda(QStringLiteral("(QTD_INI + ENTRADAS - SAIDAS) * VALOR_FIM"), 2));
    // Names by their key, ties by the codes.
    if (AgruparPor == QLatin1String("GRUPO"))
        c << QStringLiteral("ORDER BY zv_ordem(nmGrupo), cdGrupo NULLS FIRST, zv_ordem(nmProduto), cdProduto NULLS FIRST");
    else if (AgruparPor == QLatin1String("SUBGRUPO"))
        c << QStringLiteral("ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo NULLS FIRST, zv_ordem(nmProduto), cdProduto NULLS FIRST");
    else if (AgruparPor == QLatin1String("FABRICANTE"))
        c << QStringLiteral("ORDER BY zv_ordem(nmPessoa), zv_ordem(nmProduto), cdProduto NULLS FIRST");
    else if (AgruparPor == QLatin1String("CODIGO"))
        c << QStringLiteral("ORDER BY cdProduto NULLS FIRST");
    else
        c << QStringLiteral("ORDER BY zv_ordem(nmProduto), cdProduto NULLS FIRST");
    // The company kind comes from the settings in force (null without a configuration row).
    const QVariant tpEmpresa = ConfiguracaoLoja().atual()->valor(QStringLiteral("tpEmpresa"));
    // A null kind is bound as a null text, which leaves the 'R' deduction off. tpQtd 0 reads
    // nrqtdreal, any other value nrqtdcontab, and 1 also switches adjustments to vlPis.
    c.param(QStringLiteral("tpEmpresa"), tpEmpresa.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(tpEmpresa.toString()))
        .param(QStringLiteral("tipoEstoque"), tpQtd)
        .param(QStringLiteral("valorBase"), ValorBase)
        .param(QStringLiteral("estoqueExcluido"), tpQtd == 0 ? QStringLiteral("3") : QStringLiteral("1"));
    return c;
}
