/*
 * Lists payables or receivables, paid or open, in two shapes: twelve monthly columns per person,
 * cost centre or centre group, or one amount per cost centre over a free period. Both build their
 * SQL from the account kind through the same two helpers, so pagas and condicoes decide alike
 * which rows count. posicaoFinanceira lets the database sum by key and month and folds those rows
 * into arrays; posicaoPorPeriodo returns the grouped rows as they come.
 */
#include "reports/finance/posicao/PosicaoFinanceira.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"

#include <QHash>

namespace zv::relfinanceiro {

namespace {

// The answer switches the amount, the date column and the row condition together; a new kind has
// to be settled here and in condicoes.
bool pagas(int contas) { return contas == 0 || contas == 2; }

// The kind's row conditions over the installment alias `a`.
QString condicoes(int contas, const QString& a)
{
    // Both texts open with WHERE, so every join must come before them and whatever follows must
    // begin with AND.
    QString s = contas <= 1 ? QStringLiteral(" WHERE T.dsStatus = 'D'") : QStringLiteral(" WHERE T.dsStatus = 'C' AND L.dsStatus <> 'Y'");
    if (pagas(contas))
        s += QStringLiteral(" AND (%1.vlAmortizado + %1.vlAcrescimo - %1.vlDesconto) > 0").arg(a);
    else
        s += QStringLiteral(" AND (%1) > 0").arg(zv::dominio::sqlSaldoParcela(a));
    return s;
}

} // namespace

zv::Currency LinhaPosicao::total() const
{
    // Adds the months already rounded, so the total agrees with the printed columns.
    zv::Currency t;
    for (const auto& m : meses)
        t += m;
    return t;
}

QString tituloContas(int contas)
{
    switch (contas) {
    case 0: return QStringLiteral("Contas Pagas (quitadas totalmente)");
    case 1: return QStringLiteral("Contas a Pagar");
    case 2: return QStringLiteral("Contas Recebidas (quitadas totalmente)");
    default: return QStringLiteral("Contas a Receber");
    }
}

QList<LinhaPosicao> posicaoFinanceira(const QSqlDatabase& db, const FiltroPosicao& f)
{
    const QString data = pagas(f.contas) ? QStringLiteral("A.dtPagamento") : QStringLiteral("A.dtVencimento");
    const QString valor = pagas(f.contas) ? QStringLiteral("(A.vlAmortizado + A.vlAcrescimo - A.vlDesconto)")
                                          : zv::dominio::sqlSaldoParcela(QStringLiteral("A"));
    QString chave, nome, junta;
    // The key and name chosen here go into SELECT, GROUP BY and ORDER BY alike.
    if (f.agrupar == 0) {
        // A card agreement's launches belong to the agreement's person.
        chave = QStringLiteral("PC.cdPessoa");
        nome = QStringLiteral("PC.nmPessoa");
        // With cdPessoa 10 and cdConvenio 7 the launch is listed under person 7; without an
        // agreement, under 10.
        junta = QStringLiteral(" INNER JOIN Pessoa PC ON PC.cdPessoa = COALESCE(L.cdConvenio, L.cdPessoa)");
    } else if (f.agrupar == 1) {
        chave = QStringLiteral("T.cdTipo");
        nome = QStringLiteral("T.dsCusto");
    } else {
        chave = QStringLiteral("GP.cdCusto");
        nome = QStringLiteral("GP.dsCusto");
    }
    // Year and month packed into one integer, March 2024 as 202403, which sorts in calendar order
    // and is unpacked below.
    const QString mes = QStringLiteral("(zv_ano(%1) * 100 + zv_mes(%1))").arg(data);
    QString sql = QStringLiteral("SELECT %1, %2, %3, SUM(%4) FROM TpLancto T INNER JOIN Lancto L ON T.cdTipo = L.cdTipo "
                                 "INNER JOIN Parcela A ON L.dsStatus = A.dsStatus AND L.cdPessoa = A.cdPessoa "
                                 "AND L.dsLancamento = A.dsLancamento INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa")
                      .arg(chave, nome, mes, valor);
    // Grouping 2 takes its key from GP and needs this join even without soComGrupo; being an inner
    // join, it drops cost centres without a group.
    if (f.soComGrupo || f.agrupar == 2)
        sql += QStringLiteral(" INNER JOIN GpCusto GP ON T.cdCusto = GP.cdCusto");
    sql += junta + condicoes(f.contas, QStringLiteral("A"));
    // The twelve months as a bound range of the date itself, so its index finds them.
    sql += QStringLiteral(" AND %1 >= :INICIO AND %1 < :DEPOIS").arg(data);
    if (!f.cartao)
        sql += QStringLiteral(" AND L.cdConvenio IS NULL");
    sql += QStringLiteral(" GROUP BY %1, %2, %3 ORDER BY zv_ordem(%2), %1, %3").arg(chave, nome, mes);

    // A reference of 15/03/2024 gives 01/03/2024 up to but not including 01/03/2025, so a time on
    // the last day still counts.
    const QDate inicio(f.referencia.year(), f.referencia.month(), 1);
    const QDate fim = inicio.addMonths(11);
    zv::db::Consulta q(db, sql);
    q.executa({{"INICIO", inicio}, {"DEPOIS", fim.addMonths(1)}});
    QList<LinhaPosicao> r;
    // Maps a code to its index in `r`; an index stays good while the list grows, where a pointer
    // to a row might not.
    QHash<int, int> posicao;
    while (q.proxima()) {
        const int codigo = q.valor(0).toInt();
        auto it = posicao.find(codigo);
        if (it == posicao.end()) {
            it = posicao.insert(codigo, int(r.size()));
            r.append({codigo, q.valor(1).toString(), {}});
        }
        const int chaveMes = q.valor(2).toInt();
        // With a start in March 2024, the key 202501 gives (2025 - 2024) * 12 + (1 - 3) = 10, the
        // eleventh column.
        const int k = (chaveMes / 100 - inicio.year()) * 12 + (chaveMes % 100 - inicio.month());
        if (k >= 0 && k < 12)
            r[*it].meses[k] += zv::Currency::deVariant(q.valor(3)).arredondaFormatado(2);
    }
    return r;
}

QList<LinhaPosicaoPeriodo> posicaoPorPeriodo(const QSqlDatabase& db, int contas, const QDate& de, const QDate& ate, bool cartao)
{
    // For paid kinds the sum takes vlAmortizado alone, though condicoes tests it with surcharge
    // and discount: 100 paid off, 5 surcharge and 2 discount pass the test as 103 and add 100.
    QString sql = QStringLiteral("SELECT T.dsCusto, T.cdTipo, G.dsCusto, G.cdCusto, SUM(%1) FROM Lancto L "
                                 "INNER JOIN Parcela P ON L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa "
                                 "AND L.dsStatus = P.dsStatus INNER JOIN TpLancto T ON L.cdTipo = T.cdTipo "
                                 "INNER JOIN GpCusto G ON T.cdCusto = G.cdCusto")
                      .arg(pagas(contas) ? QStringLiteral("P.vlAmortizado") : zv::dominio::sqlSaldoParcela(QStringLiteral("P")));
    sql += condicoes(contas, QStringLiteral("P"));
    sql += pagas(contas) ? QStringLiteral(" AND P.dtPagamento BETWEEN :DATA1 AND :DATA2")
                         : QStringLiteral(" AND P.dtVencimento BETWEEN :DATA1 AND :DATA2");
    if (!cartao)
        sql += QStringLiteral(" AND L.cdConvenio IS NULL");
    sql += QStringLiteral(" GROUP BY T.dsCusto, T.cdTipo, G.dsCusto, G.cdCusto ORDER BY zv_ordem(G.dsCusto), G.cdCusto, zv_ordem(T.dsCusto), T.cdTipo");
    zv::db::Consulta q(db, sql);
    q.executa({{"DATA1", de}, {"DATA2", ate}});
    QList<LinhaPosicaoPeriodo> r;
    // The fields are filled in another order than the SELECT lists them: group name from column 2,
    // centre name from 0, then the codes from 3 and 1.
    while (q.proxima())
        r.append({q.valor(2).toString(), q.valor(0).toString(), q.valor(3).toInt(), q.valor(1).toInt(),
                  zv::Currency::deVariant(q.valor(4)).arredondaFormatado(2)});
    return r;
}

} // namespace zv::relfinanceiro
