/*
 * Reads a month's amounts per day from installments, cheques and cash rows. Each query returns a
 * date and a sum, which le() turns into a list; fluxoDoMes() maps a source to one of the three
 * queries and its flags. They share one code for direction: 'C' for money coming in, 'D' for money
 * going out.
 */
#include "reports/finance/mensal/ValoresDoMes.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"

namespace zv::relfinanceiro {

namespace {

// Expects an executed query with the date in column 0 and the sum in column 1. Rounding comes
// after the database has summed: two amounts of 10.004 give 20.01, not 20.00.
QList<ValorDoDia> le(zv::db::Consulta& q)
{
    QList<ValorDoDia> r;
    while (q.proxima())
        r.append({q.valor(0).toDate(), zv::Currency::deVariant(q.valor(1)).arredondaFormatado(2)});
    return r;
}

} // namespace

QList<ValorDoDia> parcelasAbertasDoMes(const QSqlDatabase& db, int mes, int ano, bool receber, bool semCartao, bool semEspeciais)
{
    // Open means strictly more owed than settled: 100 plus 5 surcharge against 60 paid counts,
    // against 105 paid it does not. A NULL in any of the four amounts makes the comparison fail,
    // and the row is left out.
    QString sql = QStringLiteral("SELECT A.dtVencimento AS DATA, SUM(%1) AS VALOR FROM Lancto L "
                                 "INNER JOIN Parcela A ON L.cdPessoa = A.cdPessoa AND L.dsLancamento = A.dsLancamento "
                                 "AND L.dsStatus = A.dsStatus INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo "
                                 "WHERE T.dsStatus = :STATUS AND zv_mes(A.dtVencimento) = :MES AND zv_ano(A.dtVencimento) = :ANO "
                                 "AND L.dsCancelado IS NULL AND (A.vlValor + A.vlAcrescimo) > (A.vlDesconto + A.vlAmortizado)")
                      .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("A")));
    if (semEspeciais)
        sql += QStringLiteral(" AND L.dsStatus NOT IN ('Y','G','Q','K','H','M')");
    if (semCartao)
        sql += QStringLiteral(" AND L.cdConvenio IS NULL");
    // Grouping is appended last so that the optional conditions above still belong to the WHERE
    // clause.
    sql += QStringLiteral(" GROUP BY A.dtVencimento ORDER BY A.dtVencimento NULLS FIRST");
    zv::db::Consulta q(db, sql);
    q.executa({{"STATUS", receber ? QStringLiteral("C") : QStringLiteral("D")}, {"MES", mes}, {"ANO", ano}});
    return le(q);
}

QList<ValorDoDia> chequesACompensarDoMes(const QSqlDatabase& db, int mes, int ano, bool recebidos)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dtBomPara AS DATA, SUM(vlCheque) AS VALOR FROM Cheque "
                                          "WHERE zv_mes(dtBomPara) = :MES AND zv_ano(dtBomPara) = :ANO AND dsStatus = 'A' "
                                          "AND dsDeb_Cred = :DC GROUP BY dtBomPara ORDER BY dtBomPara NULLS FIRST"));
    q.executa({{"MES", mes}, {"ANO", ano}, {"DC", recebidos ? QStringLiteral("C") : QStringLiteral("D")}});
    return le(q);
}

QList<ValorDoDia> caixaDoMes(const QSqlDatabase& db, int mes, int ano, bool recebimentos)
{
    // The means are compared as exact text, so one spelled differently is not counted. A row with
    // a NULL dsCaixa fails the NOT IN and drops out too.
    zv::db::Consulta q(db, QStringLiteral("SELECT zv_data(dtEfetiva) AS DATA, SUM(vlValor) AS VALOR FROM Caixa "
                                          "WHERE zv_mes(dtEfetiva) = :MES AND zv_ano(dtEfetiva) = :ANO "
                                          "AND dsExtenso IN ('Dinheiro','Ch a Vista','Ch a Prazo','Depóst Bancário','Credito','Depóst Cartão') "
                                          "AND dsCaixa NOT IN ('Abertura','Suprimento','Sangria') AND dsDeb_Cred = :DC "
                                          "GROUP BY zv_data(dtEfetiva) ORDER BY zv_data(dtEfetiva) NULLS FIRST"));
    q.executa({{"MES", mes}, {"ANO", ano}, {"DC", recebimentos ? QStringLiteral("C") : QStringLiteral("D")}});
    return le(q);
}

} // namespace zv::relfinanceiro

namespace zv::relfinanceiro {

QList<ValorDoDia> fluxoDoMes(const QSqlDatabase& db, FonteFluxo fonte, int mes, int ano, bool somaCartao)
{
    switch (fonte) {
    case FonteFluxo::Pagamentos: return caixaDoMes(db, mes, ano, false);
    case FonteFluxo::Recebimentos: return caixaDoMes(db, mes, ano, true);
    // Unlike resumoMensal(), both installment sources here keep the special kinds, and payables
    // leave out launches with a cdConvenio, so the two results can differ for the same month.
    case FonteFluxo::APagar: return parcelasAbertasDoMes(db, mes, ano, false, true, false);
    case FonteFluxo::AReceber: return parcelasAbertasDoMes(db, mes, ano, true, !somaCartao, false);
    case FonteFluxo::ChequesEmitidos: return chequesACompensarDoMes(db, mes, ano, false);
    case FonteFluxo::ChequesRecebidos: return chequesACompensarDoMes(db, mes, ano, true);
    }
    return {};
}

} // namespace zv::relfinanceiro
