/*
 * Sums the installments of revenue and of expense in two separate statements and returns the six
 * totals together. Both share the same joins, the same balance expression and the same date
 * condition, and differ in the launch type, the persons admitted and what counts as settled.
 */
#include "reports/sales/resumos/ComparativoFinanceiro.h"

#include "domain/documentos/SaldoParcela.h"
#include "frame/store/ConsultaPreparada.h"
#include "platform/db/Consulta.h"

namespace zv::relvendas {

namespace {

// Each text starts with " AND", so it can only follow an existing WHERE, and each uses the names
// DT1 and DT2, so the callers bind the same two values whatever the date chosen. The end is
// exclusive.
QString condicaoData(DataComparativo data)
{
    switch (data) {
    case DataComparativo::Vencimento: return QStringLiteral(" AND P.dtVencimento >= :DT1 AND P.dtVencimento < :DT2");
    case DataComparativo::Pagamento:
        return QStringLiteral(" AND P.dtPagamento >= :DT1 AND P.dtPagamento < :DT2 AND P.dtPagamento IS NOT NULL");
    default: return QStringLiteral(" AND L.dtEmissao >= :DT1 AND L.dtEmissao < :DT2");
    }
}

} // namespace

ValoresComparativo calculaComparativo(const QSqlDatabase& db, DataComparativo data, const QDate& inicio, const QDate& fim)
{
    // The balance expression is built for the alias P, which the joins below give to Parcela.
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("P"));
    // An installment belongs to its launch by status, person and number together; joining on fewer
    // columns could add installments of another launch to the sums.
    const QString juncao = QStringLiteral(
        " FROM TpLancto T\n"
        "  INNER JOIN Lancto L ON L.cdTipo = T.cdTipo\n"
        "  INNER JOIN Parcela P ON P.dsStatus = L.dsStatus AND P.cdPessoa = L.cdPessoa AND P.dsLancamento = L.dsLancamento\n");
    ValoresComparativo v;

    ConsultaPreparada receitas(QStringLiteral("SELECT SUM(P.vlValor) AS Valor, SUM(COALESCE(P.vlAmortizado, 0)) AS Amortizado, SUM(")
                               + saldo + QStringLiteral(") AS Saldo") + juncao
                               + QStringLiteral("  INNER JOIN Pessoa Ps ON Ps.cdPessoa = L.cdPessoa\n"
                                                "WHERE L.dsCancelado IS NULL AND T.dsStatus = 'C'\n"
                                                "  AND Ps.Ser IN ('C','I') AND L.cdConvenio IS NULL")
                               + condicaoData(data));
    // The day after the last is bound against "<", so a moment late on the last day still counts:
    // 1 to 31 March binds 1 March and 1 April.
    receitas.param(QStringLiteral("DT1"), inicio).param(QStringLiteral("DT2"), fim.addDays(1));
    auto r = receitas.cria(db);
    r->executa();
    // A sum without GROUP BY gives one row even when no installment matches; its sums are then
    // NULL, and it is these that deVariant receives.
    if (r->proxima()) {
        v.receitas = zv::Currency::deVariant(r->valor(QStringLiteral("Valor")));
        v.recebido = zv::Currency::deVariant(r->valor(QStringLiteral("Amortizado")));
        v.aReceber = zv::Currency::deVariant(r->valor(QStringLiteral("Saldo")));
    }

    // Here the settled amount includes the discount: 90,00 amortized with 10,00 of discount gives
    // 100,00 paid, while the revenue side would count 90,00.
    ConsultaPreparada despesas(QStringLiteral("SELECT SUM(P.vlValor) AS Valor,"
                                              " SUM(COALESCE(P.vlAmortizado, 0) + COALESCE(P.vlDesconto, 0)) AS Pago, SUM(")
                               + saldo + QStringLiteral(") AS Saldo") + juncao
                               + QStringLiteral("WHERE L.dsCancelado IS NULL AND T.dsStatus = 'D'") + condicaoData(data));
    despesas.param(QStringLiteral("DT1"), inicio).param(QStringLiteral("DT2"), fim.addDays(1));
    auto d = despesas.cria(db);
    d->executa();
    if (d->proxima()) {
        v.despesas = zv::Currency::deVariant(d->valor(QStringLiteral("Valor")));
        v.pago = zv::Currency::deVariant(d->valor(QStringLiteral("Pago")));
        v.aPagar = zv::Currency::deVariant(d->valor(QStringLiteral("Saldo")));
    }
    return v;
}

} // namespace zv::relvendas
