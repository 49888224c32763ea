#include "reports/sales/resumos/DescontosVendas.h"

#include "domain/documentos/CondicoesLeitura.h"

namespace zv::relvendas {

namespace {

// An amount column in whole cents, exact and alike on both engines: SQLite keeps the four
// decimals as a binary fraction (4,60 reads 4.5999…), so the column is first taken to whole
// ten-thousandths and the cents are then rounded with integer arithmetic (half up).
QString centavos(const char* coluna)
{
    return QStringLiteral("((CAST(ROUND(%1 * 10000) AS BIGINT) + 50) / 100)").arg(QLatin1String(coluna));
}

} // namespace

ConsultaPreparada consultaDescontosVendas(const QDate& inicio, const QDate& fim, zv::Currency percentual)
{
    if (percentual <= zv::Currency())
        percentual = zv::Currency::deDouble(0.01);
    ConsultaPreparada c(QStringLiteral(
        "SELECT * FROM (\n"
        // NULLIF: a launch of value 0 has no percentage instead of stopping the statement.
        "  SELECT V.*, V.NFDesconto * 100.0 / NULLIF(V.valorNF, 0) AS desconto FROM (\n"
        "    SELECT L.dsLancamento, L.dsStatus, L.cdPessoa, P.nmPessoa, L.dtEmissao, L.vlValor AS valorNF,\n"
        "      L.vlAcrescimo AS NFAcrescimo, L.vlDesconto AS NFDesconto,\n"
        "      SUM(I.nrQtd * I.vlUnitario) AS valorCDescItens, SUM(I.nrQtd * I.vlUnitario_Bruto) AS valorBrutoItens\n"
        "    FROM Lancto L\n"
        "      INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa\n"
        "                          AND ") + zv::dominio::sqlLinhaVenda(QStringLiteral("I")) + QStringLiteral("\n"
        "      INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa\n"
        "    WHERE L.dtEmissao >= :dtIni AND L.dtEmissao < :dtFinal\n"
        "      AND (L.dsCancelado <> 'S' OR L.dsCancelado IS NULL)\n"
        "      AND L.dsLancamento_1 IS NULL\n"
        "    GROUP BY L.dsLancamento, L.dsStatus, L.cdPessoa, L.dtEmissao, P.nmPessoa, L.vlValor, L.vlAcrescimo,\n"
        "      L.vlDesconto) V) S\n"
        // discount / value × 100 >= percentage, in integers: discount cents × 10000 / value cents
        // (the quotient cut down) against the percentage in hundredths. A value of 0 is left out.
        "WHERE %1 * 10000 / NULLIF(%2, 0) >= :DESCONTO\n"
        "ORDER BY S.dtEmissao NULLS FIRST, S.dsLancamento").arg(centavos("S.NFDesconto"), centavos("S.valorNF")));
    c.param(QStringLiteral("dtIni"), inicio).param(QStringLiteral("dtFinal"), fim.addDays(1));
    // The percentage to the hundredth, as the screen shows it.
    c.param(QStringLiteral("DESCONTO"), qint64(percentual.arredondaFormatado(2).bruto() / (zv::Currency::Escala / 100)));
    return c;
}

QVariant percentualLiquidoDesconto(zv::Currency valor, zv::Currency acrescimo, zv::Currency desconto)
{
    if (!(acrescimo + desconto > zv::Currency()) || valor.ehZero())
        return {};
    return 100.0 - ((valor + acrescimo - desconto).paraDouble() * 100.0) / valor.paraDouble();
}

QVariant percentualTotalDesconto(zv::Currency valorItens, zv::Currency valorNotas)
{
    if (valorNotas.ehZero())
        return {};
    return 100.0 - valorItens.paraDouble() * 100.0 / valorNotas.paraDouble();
}

} // namespace zv::relvendas
