/*
 * Sums open installments into seven due-date windows around a base date, each by its own query,
 * and accumulates them into a total to come and a total overdue. One installment text and one
 * cheque text are prepared first, then every window appends its date conditions to them. Cheques
 * join only the first three windows; their separate totals are read afterwards and rounded, while
 * the buckets keep the unrounded sums.
 */
#include "reports/finance/projecao/ProjecaoFinanceira.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"

namespace zv::relfinanceiro {

namespace {

// Binds every map entry by name, so a caller adds a key only together with the condition that uses
// it. The sum is returned unrounded.
zv::Currency somaDe(const QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    zv::db::Consulta q(db, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.param(it.key(), it.value());
    q.executa();
    return q.proxima() ? zv::Currency::deVariant(q.valor(0)) : zv::Currency();
}

} // namespace

QString tituloBalde(int balde)
{
    static const char* const titulos[] = {"A vencer até 30 dias",     "A Vencer de 31 a 60 dias", "A vencer acima de 60 dias",
                                          "Vencidas até 7 dias",      "Vencidas de 8 a 15 dias",  "Vencidas de 16 a 30 dias",
                                          "Vencidas acima de 30 dias"};
    // An index outside 0 to 6 gives an empty title.
    return balde >= 0 && balde < 7 ? QString::fromUtf8(titulos[balde]) : QString();
}

ProjecaoFinanceira projecaoFinanceira(const QSqlDatabase& db, const OpcoesProjecao& o)
{
    // The base must be a valid date: from an invalid one every window would be open on both sides
    // and all seven buckets would sum the same rows.
    const QDate d = o.base;
    // Due-date windows: {from, to}, an invalid date leaving that side open.
    const std::pair<QDate, QDate> janelas[] = {{d, d.addDays(30)},          {d.addDays(31), d.addDays(60)}, {d.addDays(61), {}},
                                               {d.addDays(-7), d.addDays(-1)}, {d.addDays(-15), d.addDays(-8)},
                                               {d.addDays(-30), d.addDays(-16)}, {{}, d.addDays(-31)}};
    const QString direcao = o.pagar ? QStringLiteral("D") : QStringLiteral("C");
    QString parcelas = QStringLiteral("SELECT SUM(%1) AS Saldo FROM TpLancto T INNER JOIN Lancto L ON T.cdTipo = L.cdTipo "
                                      "INNER JOIN Parcela P ON P.dsStatus = L.dsStatus AND P.cdPessoa = L.cdPessoa "
                                      "AND P.dsLancamento = L.dsLancamento INNER JOIN Pessoa S ON S.cdPessoa = L.cdPessoa "
                                      "WHERE L.dsCancelado IS NULL AND L.dsStatus <> 'Y' AND T.dsStatus = :DIRECAO")
                           .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("P")));
    if (!o.cartoes)
        parcelas += QStringLiteral(" AND L.cdConvenio IS NULL");
    const QString cheques = QStringLiteral("SELECT SUM(vlCheque) AS Saldo FROM Cheque WHERE dsStatus = 'A' AND dsDeb_Cred = :DIRECAO");

    ProjecaoFinanceira r;
    for (int b = 0; b < 7; ++b) {
        // Indexes 0 to 2 are the windows to come and 3 to 6 the overdue ones; the tests on `b < 3`
        // below rely on that order.
        const auto& [de, ate] = janelas[b];
        QString janela;
        QVariantMap p{{QStringLiteral("DIRECAO"), direcao}};
        if (de.isValid()) {
            janela += QStringLiteral(" AND %1 >= :DE");
            p.insert(QStringLiteral("DE"), de);
        }
        if (ate.isValid()) {
            janela += QStringLiteral(" AND %1 <= :ATE");
            p.insert(QStringLiteral("ATE"), ate);
        }
        // The window text keeps a %1 for the date column, so the same conditions and the same
        // parameters serve installments and cheques.
        zv::Currency v = somaDe(db, parcelas + janela.arg(QStringLiteral("P.dtVencimento")), p);
        // Every cheque adds to its bucket, also when its sum equals the installments'.
        if (b < 3 && o.cheques)
            v += somaDe(db, cheques + janela.arg(QStringLiteral("dtBomPara")), p);
        r.baldes[b] = v;
        (b < 3 ? r.aVencer : r.vencidas) += v;
    }
    if (o.cheques) {
        const QVariantMap p{{QStringLiteral("DIRECAO"), direcao}};
        r.chequesCompensar = somaDe(db, cheques, p).arredondaFormatado(2);
        r.chequesDevolvidos = somaDe(db,
                                     QStringLiteral("SELECT SUM(vlCheque) AS Saldo FROM Cheque WHERE dsStatus = 'D' AND dsSitCheque = 'N' "
                                                    "AND dsDeb_Cred = :DIRECAO"),
                                     p)
                                  .arredondaFormatado(2);
        // A cheque good for D+10 is already in bucket 0 and also in chequesCompensar; this
        // separate sum lets total() add the remaining cheques without counting that one twice.
        r.chequesForaDosBaldes = somaDe(db, cheques + QStringLiteral(" AND (dtBomPara IS NULL OR dtBomPara < :DE)"),
                                        {{QStringLiteral("DIRECAO"), direcao}, {QStringLiteral("DE"), d}})
                                     .arredondaFormatado(2);
    }
    return r;
}

} // namespace zv::relfinanceiro
