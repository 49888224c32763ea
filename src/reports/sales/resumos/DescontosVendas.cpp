#include "reports/sales/resumos/DescontosVendas.h"

namespace zv::relvendas {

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
        "                          AND I.dsStatus IN ('E','F','X')\n"
        "      INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa\n"
        "    WHERE L.dtEmissao >= :dtIni AND L.dtEmissao < :dtFinal\n"
        "      AND (L.dsCancelado <> 'S' OR L.dsCancelado IS NULL)\n"
        "      AND L.dsLancamento_1 IS NULL\n"
        "    GROUP BY L.dsLancamento, L.dsStatus, L.cdPessoa, L.dtEmissao, P.nmPessoa, L.vlValor, L.vlAcrescimo,\n"
        "      L.vlDesconto) V) S\n"
        "WHERE S.desconto >= :DESCONTO\n"
        "ORDER BY S.dtEmissao, S.dsLancamento"));
    c.param(QStringLiteral("dtIni"), inicio).param(QStringLiteral("dtFinal"), fim.addDays(1));
    // A rate: compared as a number on both engines.
    c.param(QStringLiteral("DESCONTO"), percentual.paraDouble());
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
