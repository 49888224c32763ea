#include "reports/finance/mensal/ResumoMensal.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"

#include <QDate>
#include <QRegularExpression>

namespace zv::relfinanceiro {

namespace {

// Adds the query's (date, amount) rows into one column of the month, rounded as the grid shows them.
void preenche(zv::db::Consulta& q, ResumoMensal& r, zv::Currency DiaResumoMensal::*coluna)
{
    while (q.proxima()) {
        const QDate d = q.valor(0).toDate();
        if (!d.isValid() || d.day() < 1 || d.day() > 31)
            continue;
        r.dias[d.day() - 1].*coluna += zv::Currency::deVariant(q.valor(1)).arredondaFormatado(2);
    }
}

} // namespace

void ResumoMensal::calculaSaldos()
{
    zv::Currency saldo;
    for (auto& d : dias) {
        saldo += (d.receber - d.pagar) + (d.chequesReceber - d.chequesPagar);
        d.saldo = saldo;
    }
}

std::optional<std::pair<int, int>> mesAnoDoTexto(const QString& texto)
{
    static const QRegularExpression formato(QStringLiteral("^(\\d{2})/(\\d{4})$"));
    const auto m = formato.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int mes = m.captured(1).toInt();
    const int ano = m.captured(2).toInt();
    if (mes < 1 || mes > 12 || ano < 1)
        return std::nullopt;
    return std::make_pair(mes, ano);
}

ResumoMensal resumoMensal(const QSqlDatabase& db, int mes, int ano, bool cheques, bool somaCartao)
{
    ResumoMensal r;
    r.mes = mes;
    r.ano = ano;
    for (const bool receber : {false, true}) {
        QString sql = QStringLiteral("SELECT A.dtVencimento AS DATA, SUM(%1) AS VALOR FROM Lancto L "
                                     "INNER JOIN Parcela A ON L.cdPessoa = A.cdPessoa AND L.dsLancamento = A.dsLancamento "
                                     "AND L.dsStatus = A.dsStatus INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo "
                                     "WHERE T.dsStatus = :STATUS AND zv_mes(A.dtVencimento) = :MES AND zv_ano(A.dtVencimento) = :ANO "
                                     "AND L.dsCancelado IS NULL AND L.dsStatus NOT IN ('Y','G','Q','K','H','M') "
                                     "AND (A.vlValor + A.vlAcrescimo) > (A.vlDesconto + A.vlAmortizado)")
                          .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("A")));
        if (receber && !somaCartao)
            sql += QStringLiteral(" AND L.cdConvenio IS NULL");
        sql += QStringLiteral(" GROUP BY A.dtVencimento ORDER BY A.dtVencimento");
        zv::db::Consulta q(db, sql);
        q.executa({{"STATUS", receber ? QStringLiteral("C") : QStringLiteral("D")}, {"MES", mes}, {"ANO", ano}});
        preenche(q, r, receber ? &DiaResumoMensal::receber : &DiaResumoMensal::pagar);
    }
    if (cheques) {
        for (const bool recebido : {false, true}) {
            zv::db::Consulta q(db, QStringLiteral("SELECT dtBomPara AS DATA, SUM(vlCheque) AS VALOR FROM Cheque "
                                                  "WHERE zv_mes(dtBomPara) = :MES AND zv_ano(dtBomPara) = :ANO AND dsStatus = 'A' "
                                                  "AND dsDeb_Cred = :DC GROUP BY dtBomPara ORDER BY dtBomPara"));
            q.executa({{"MES", mes}, {"ANO", ano}, {"DC", recebido ? QStringLiteral("C") : QStringLiteral("D")}});
            preenche(q, r, recebido ? &DiaResumoMensal::chequesReceber : &DiaResumoMensal::chequesPagar);
        }
    }
    r.calculaSaldos();
    return r;
}

} // namespace zv::relfinanceiro
