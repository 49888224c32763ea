/*
 * Builds the SQL and binds the parameters of three card sales reports; nothing is executed here,
 * each function hands back a prepared query. All three join cash rows to launches through the same
 * fragment and take their WHERE from condicoes, so a filter changed there reaches all of them. The
 * two percentage reports also join a derived table of totals that repeats those conditions under
 * parameter names of its own.
 */
#include "reports/sales/resumos/VendasCartao.h"

namespace zv::relvendas {

namespace {

// A null code matches no WHEN and so falls to ELSE like an unknown one. The expression replaces %1
// in each SELECT, and the statements group by L.cdTipoCartao, the column it depends on.
const QString TipoPagamento = QStringLiteral(
    "CASE L.cdTipoCartao WHEN 1 THEN 'CRÉDITO VENCIMENTO' WHEN 2 THEN 'DÉBITO' WHEN 3 THEN 'PARC. LOJA'"
    " WHEN 4 THEN 'PARC. ADM' ELSE 'DESCONHECIDO' END");

// The card cash rows of the period under the brand and salesman chosen; `sufixo` names this
// occurrence's parameters, so the totals' sub-statement takes the very same conditions.
QString condicoes(ConsultaPreparada& c, const FiltroVendasCartao& f, const QString& sufixo)
{
    // The suffix goes into the text and into the bound name alike: with "T" the text has
    // :dtInicialT and the parameter is dtInicialT. Both have to change together.
    QString w = QStringLiteral(
                    "WHERE L.cdConvenio IS NOT NULL AND C.dsExtenso = 'Cartão' AND C.dsDeb_Cred = 'C'\n"
                    "  AND L.dtEmissao >= :dtInicial%1 AND L.dtEmissao < :dtFinal%1 AND L.dsStatus IN ('E','F','B')\n")
                    .arg(sufixo);
    // The end is exclusive and one day later, so launches carrying a time on the last day still
    // count: a period ending on the 31st is read as before the 1st.
    c.param(QStringLiteral("dtInicial") + sufixo, f.inicio).param(QStringLiteral("dtFinal") + sufixo, f.fim.addDays(1));
    // Condition and parameter are added or left out together, so no parameter is bound without its
    // place in the text.
    if (f.cdCartao > 0) {
        w += QStringLiteral("  AND L.cdConvenio = :CARTAO%1\n").arg(sufixo);
        c.param(QStringLiteral("CARTAO") + sufixo, f.cdCartao);
    }
    if (f.cdVendedor > 0) {
        w += QStringLiteral("  AND L.cdComissao = :VENDEDOR%1\n").arg(sufixo);
        c.param(QStringLiteral("VENDEDOR") + sufixo, f.cdVendedor);
    }
    return w;
}

// The fragments depend on the aliases L and C defined here. A launch with two matching cash rows
// gives two rows, each with its own C.vlValor.
const QString JuncaoCaixa = QStringLiteral(
    "FROM Lancto L\n"
    "  INNER JOIN Caixa C ON C.dsLancamento = L.dsLancamento AND C.cdPessoa = L.cdPessoa AND C.dsStatus = L.dsStatus\n");

// Returns a whole ORDER BY clause, never an empty one, because callers append their tie-breakers
// after a comma. porData is false for the brand report, which does not group by L.dtEmissao and so
// cannot sort by it.
QString ordem(const FiltroVendasCartao& f, bool porData)
{
    switch (f.ordem) {
    case 1: return QStringLiteral("ORDER BY L.cdConvenio NULLS FIRST, L.nrParcelas NULLS FIRST");
    case 2: return QStringLiteral("ORDER BY L.cdConvenio NULLS FIRST, L.cdTipoCartao NULLS FIRST");
    default: return porData ? QStringLiteral("ORDER BY L.cdConvenio NULLS FIRST, L.dtEmissao NULLS FIRST") : QStringLiteral("ORDER BY L.cdConvenio NULLS FIRST");
    }
}

} // namespace

ConsultaPreparada consultaVendasCartao(const FiltroVendasCartao& f)
{
    // The inner join to Parcela drops launches without installments and multiplies the others,
    // which the GROUP BY undoes. The salesman comes by a left join, so a sale without one still
    // prints, with an empty name.
    ConsultaPreparada c(QStringLiteral(
                            "SELECT L.cdConvenio AS CDCARTAO, A.nmPessoa AS NMCARTAO, L.dtEmissao AS DTEMISSAO,\n"
                            "  L.dsLancamento AS DSLANCAMENTO, C.vlValor AS VALOR, L.nrParcelas AS NRPARCELAS, %1 AS TIPOPGTO,\n"
                            "  L.cdComissao AS CDOPERADOR, UPPER(O.nmPessoa) AS NMOPERADOR\n")
                            .arg(TipoPagamento)
                        + JuncaoCaixa
                        + QStringLiteral(
                            "  INNER JOIN Parcela PA ON PA.dsLancamento = L.dsLancamento AND PA.cdPessoa = L.cdPessoa\n"
                            "                       AND PA.dsStatus = L.dsStatus\n"
                            "  INNER JOIN Pessoa A ON A.cdPessoa = L.cdConvenio\n"
                            "  LEFT JOIN Pessoa O ON O.cdPessoa = L.cdComissao\n"));
    c << condicoes(c, f, QString())
      // One line per card slip (cash row): the installments' join repeats a slip, and two slips of
      // one sale with the same value are still two.
      << QStringLiteral("GROUP BY C.cdCaixa, L.cdConvenio, L.nrParcelas, L.dsLancamento, L.dtEmissao, C.vlValor, L.cdTipoCartao,\n"
                        "  L.cdComissao, A.nmPessoa, O.nmPessoa")
      << ordem(f, true) + QStringLiteral(", L.dsLancamento, C.cdCaixa");
    return c;
}

ConsultaPreparada consultaCartaoPorBandeira(const FiltroVendasCartao& f)
{
    // Holds no SQL: it collects the "T" parameters while the sub-statement's text is built, since
    // r needs that text in its constructor. They are copied to r below.
    ConsultaPreparada c;
    const QString totais = QStringLiteral("  INNER JOIN (SELECT L.cdConvenio, SUM(C.vlValor) AS valor\n") + JuncaoCaixa
                           + condicoes(c, f, QStringLiteral("T"))
                           + QStringLiteral("    GROUP BY L.cdConvenio) TOTAIS ON TOTAIS.cdConvenio = L.cdConvenio\n");
    // Parcela is not joined here, as its rows would multiply the sums. A group of 50 in a brand
    // total of 200 gives 50 * 100.0 / 200 = 25; a brand total of zero gives a null percentage
    // instead of a division error.
    ConsultaPreparada r(QStringLiteral(
                            "SELECT L.cdConvenio AS CDCARTAO, A.nmPessoa AS NMCARTAO, %1 AS TIPOPGTO, L.nrParcelas AS NRPARCELAS,\n"
                            "  SUM(C.vlValor) AS VALOR, SUM(C.vlValor) * 100.0 / NULLIF(TOTAIS.valor, 0) AS PERCENTUAL\n")
                            .arg(TipoPagamento)
                        + JuncaoCaixa + QStringLiteral("  INNER JOIN Pessoa A ON A.cdPessoa = L.cdConvenio\n") + totais);
    for (const auto& [nome, valor] : c.parametros())
        r.param(nome, valor);
    // TOTAIS.valor is grouped because the SELECT uses it outside an aggregate; having one value
    // per brand, it splits no group.
    r << condicoes(r, f, QString())
      << QStringLiteral("GROUP BY L.cdConvenio, L.cdTipoCartao, L.nrParcelas, A.nmPessoa, TOTAIS.valor")
      << ordem(f, false) + QStringLiteral(", L.cdTipoCartao, L.nrParcelas");
    return r;
}

ConsultaPreparada consultaCartaoResumo(const FiltroVendasCartao& f)
{
    ConsultaPreparada c;
    // Without a GROUP BY the sub-statement yields exactly one row, which ON 1 = 1 attaches to each
    // cash row.
    const QString totais = QStringLiteral("  INNER JOIN (SELECT SUM(C.vlValor) AS valor\n") + JuncaoCaixa
                           + condicoes(c, f, QStringLiteral("T")) + QStringLiteral("  ) TOTAIS ON 1 = 1\n");
    ConsultaPreparada r(QStringLiteral(
                            "SELECT %1 AS TIPOPGTO, L.nrParcelas AS NRPARCELAS, SUM(C.vlValor) AS VALOR,\n"
                            "  SUM(C.vlValor) * 100.0 / NULLIF(TOTAIS.valor, 0) AS PERCENTUAL\n")
                            .arg(TipoPagamento)
                        + JuncaoCaixa + totais);
    for (const auto& [nome, valor] : c.parametros())
        r.param(nome, valor);
    // f.ordem has no effect here: without a brand in the rows, the order is fixed by payment type
    // and installments.
    r << condicoes(r, f, QString())
      << QStringLiteral("GROUP BY L.cdTipoCartao, L.nrParcelas, TOTAIS.valor")
      << QStringLiteral("ORDER BY L.cdTipoCartao NULLS FIRST, L.nrParcelas NULLS FIRST");
    return r;
}

} // namespace zv::relvendas
