/*
 * Builds the three statements that compare outgoing launches with their installments, without
 * running them. Each function writes its own SELECT with an open WHERE, and completa() then adds
 * the shared period, supplier and launch conditions and the closing order. A new statement must
 * therefore end inside its WHERE clause before it is passed on.
 */
#include "reports/sales/resumos/SaidasFinanceiro.h"

namespace zv::relvendas {

namespace {

// The outgoing launch statuses the first and third reports read.
const QString StatusSaida = QStringLiteral("  AND L.dsStatus IN ('E','X','F','M','H','I','J','K','3','L','R')");

// Period, supplier and launch, then the order; the same for the three reports.
void completa(ConsultaPreparada& c, const FiltroSaidasFinanceiro& f, const QString& ordem)
{
    // The end is exclusive and one day later, so the whole last day counts even if dtEmissao
    // carries a time. For the 1st to the 31st, a launch at 18:00 on the 31st is below the limit,
    // midnight of the next day.
    c << QStringLiteral("  AND L.dtEmissao >= :DATAI AND L.dtEmissao < :DATAF");
    c.param(QStringLiteral("DATAI"), f.inicio).param(QStringLiteral("DATAF"), f.fim.addDays(1));
    if (f.porFornecedor) {
        c << QStringLiteral("  AND L.cdPessoa = :CDPESSOA");
        c.param(QStringLiteral("CDPESSOA"), f.cdPessoa);
    }
    // Spaces around the number are dropped, and a field with nothing but spaces adds no condition.
    // The match is exact, not by prefix.
    if (!f.lancamento.trimmed().isEmpty()) {
        c << QStringLiteral("  AND L.dsLancamento = :DSLANCAMENTO");
        c.param(QStringLiteral("DSLANCAMENTO"), f.lancamento.trimmed());
    }
    c << ordem;
}

} // namespace

// Gives one row per installment, so the launch's own values repeat: a launch of 300 in three
// installments of 100 comes as three rows with vlValor 300 and Parcela_Valor 100. Adding up
// vlValor over the rows would count it three times.
ConsultaPreparada consultaSaidasComFinanceiro(const FiltroSaidasFinanceiro& f)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.dsLancamento, P.dsDocumento, P.dsStatus, P.nrParcelas, P.vlValor AS Parcela_Valor, P.dtVencimento,\n"
        "  P.cdPessoa, L.dsLancamento_1, L.dtEmissao, L.Dt_Efefiva_E_S, L.dsCFOP, L.vlFreteConhecimento, L.cdComissao,\n"
        "  L.dsCancelado, L.vlValor, L.vlDesconto, L.nrValorIcms, L.vlFrete, L.cdPaciente, L.vlIpi_Nota, L.nrIcmsSub,\n"
        "  C.nmPessoa\n"
        "FROM Lancto L\n"
        "  INNER JOIN Parcela P ON L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus\n"
        "  INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo\n"
        "  INNER JOIN Pessoa C ON C.cdPessoa = P.cdPessoa\n"
        "WHERE T.dsStatus = 'C' AND P.vlValor > 0"));
    c << StatusSaida;
    completa(c, f, QStringLiteral("ORDER BY L.Dt_Efefiva_E_S NULLS FIRST, L.dsLancamento, zv_ordem(C.nmPessoa), L.cdTipo NULLS FIRST, P.dtVencimento NULLS FIRST, P.dsDocumento"));
    return c;
}

// The WHERE stays open inside the inner SELECT, so completa() adds its conditions there, and the
// order text it receives starts with the parenthesis that closes it. StatusSaida is not added
// because the status is fixed at 'B', which that list lacks.
ConsultaPreparada consultaNfVendaAvulsa(const FiltroSaidasFinanceiro& f)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT * FROM (SELECT DISTINCT L.dsLancamento, L.dsLancamento_1, P.dsDocumento, P.dsStatus, P.nrParcelas,\n"
        "  P.vlValor AS Parcela_Valor, P.dtVencimento, L.dtEmissao, L.Dt_Efefiva_E_S, L.dsCFOP, L.vlFreteConhecimento,\n"
        "  L.cdComissao, L.dsCancelado, L.vlValor, L.vlDesconto, L.nrValorIcms, L.vlFrete, L.cdPaciente, L.vlIpi_Nota,\n"
        "  L.nrIcmsSub, C.nmPessoa, C.cdPessoa\n"
        "FROM Lancto L\n"
        "  INNER JOIN Parcela P ON L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus\n"
        "  INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo\n"
        "  INNER JOIN Pessoa C ON C.cdPessoa = P.cdPessoa\n"
        "WHERE T.cdTipo = 3 AND L.dsStatus = 'B'"));
    // The distinct rows ordered from outside, the name by its key.
    completa(c, f, QStringLiteral(") X ORDER BY X.Dt_Efefiva_E_S NULLS FIRST, zv_ordem(X.nmPessoa), X.cdPessoa, X.dsLancamento, X.dsDocumento"));
    return c;
}

// The LEFT JOIN with the test for a null P.dsLancamento keeps the launches that matched no
// installment. The person is joined through L, since P is null in these rows and would lose them
// all. A launch with only zero-value installments appears neither here nor in the first report.
ConsultaPreparada consultaSaidasSemFinanceiro(const FiltroSaidasFinanceiro& f)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT L.dsLancamento, P.dsDocumento, L.dsStatus, L.nrParcelas, L.vlValor AS Parcela_Valor, P.dtVencimento,\n"
        "  L.cdPessoa, L.dsLancamento_1, L.dtEmissao, L.Dt_Efefiva_E_S, L.dsCFOP, L.vlFreteConhecimento, L.cdComissao,\n"
        "  L.dsCancelado, L.vlValor, L.vlDesconto, L.nrValorIcms, L.vlFrete, L.cdPaciente, L.vlIpi_Nota, L.nrIcmsSub,\n"
        "  C.nmPessoa\n"
        "FROM Lancto L\n"
        "  LEFT JOIN Parcela P ON L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus\n"
        "  INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo\n"
        "  INNER JOIN Pessoa C ON C.cdPessoa = L.cdPessoa\n"
        "WHERE T.dsStatus = 'C' AND P.dsLancamento IS NULL AND L.dsLancamento_1 IS NOT NULL"));
    c << StatusSaida;
    completa(c, f, QStringLiteral("ORDER BY L.Dt_Efefiva_E_S NULLS FIRST, L.dsLancamento, zv_ordem(C.nmPessoa), L.cdTipo NULLS FIRST"));
    return c;
}

} // namespace zv::relvendas
