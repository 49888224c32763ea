/*
 * Reads a customer's open installments into LinhaExtrato rows, lays each row out as one line of
 * fixed-width text and adds up the balances. The amounts stay Currency values from the query
 * onward; text is made from them and not read back. The sum rounds each balance to the cent first,
 * so it agrees with the figures textoLinhaExtrato shows.
 */
#include "reports/finance/cobranca/ExtratoParcelas.h"

#include "domain/documentos/SaldoParcela.h"
#include "frame/store/ListasFiltro.h"
#include "platform/db/Consulta.h"

namespace zv::relfinanceiro {

namespace {

// With corta, a text longer than the column keeps its first characters, so a 16-character document
// loses its last two in a column of 14. Without it a long amount widens the line rather than
// losing digits.
QString campo(const QString& texto, int largura, bool corta)
{
    return corta ? texto.rightJustified(largura, QLatin1Char(' '), true) : texto.rightJustified(largura, QLatin1Char(' '));
}

} // namespace

QList<std::pair<QString, int>> clientesExtrato(const QSqlDatabase& db) { return ListasFiltro::pessoasDoTipo(db, QStringLiteral("C")); }

QList<std::pair<QString, int>> assinantesExtrato(const QSqlDatabase& db) { return ListasFiltro::pessoasDoTipo(db, QStringLiteral("U")); }

QList<LinhaExtrato> parcelasExtrato(const QSqlDatabase& db, int cdPessoa, const QDate& de, const QDate& ate, bool porParcela)
{
    // This expression replaces both %1 marks: WHERE tests it on each installment before SUM adds
    // the group, so an installment with nothing left is dropped first. The %2 mark receives one of
    // two fixed column lists, while dates and code are bound as parameters.
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("S"));
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT L.dsLancamento, (SELECT MIN(O.nrOrcamento) FROM Orcamento O WHERE O.dsLancamento_1 = L.dsLancamento) AS Prevenda, "
        "S.dsDocumento, S.dtVencimento, S.vlValor, L.vlValor AS Total, SUM(%1) AS Saldo "
        "FROM Lancto L INNER JOIN Parcela S ON L.dsLancamento = S.dsLancamento AND S.dsStatus = L.dsStatus AND S.cdPessoa = L.cdPessoa "
        "INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
        "WHERE L.dsCancelado IS NULL AND L.dsStatus <> 'Y' AND %1 > 0 AND P.Ser IN ('C','I') AND L.cdConvenio IS NULL "
        "AND S.dtPagamento IS NULL AND S.dtVencimento >= :DATA1 AND S.dtVencimento <= :DATA2 AND P.cdPessoa = :CD "
        "GROUP BY L.dsLancamento, S.dsDocumento, S.dtVencimento, S.vlValor, L.vlValor "
        "ORDER BY %2")
                               .arg(saldo, porParcela ? QStringLiteral("S.dsDocumento, S.dtVencimento NULLS FIRST, L.dsLancamento")
                                                      : QStringLiteral("S.dtVencimento, S.dsDocumento, L.dsLancamento")));
    q.executa({{"DATA1", de}, {"DATA2", ate}, {"CD", cdPessoa}});
    QList<LinhaExtrato> r;
    while (q.proxima()) {
        LinhaExtrato l;
        const QVariant prevenda = q.valor(1);
        // Pre-sale 123 becomes "000123"; a number longer than six digits is kept whole. NULL means
        // that no Orcamento row points at the launch, and MIN settles the choice when several do.
        l.prevenda = prevenda.isNull() ? q.valor(0).toString() : QStringLiteral("%1").arg(prevenda.toLongLong(), 6, 10, QLatin1Char('0'));
        l.documento = q.valor(2).toString();
        l.vencimento = zv::db::momentoDe(q.valor(3)).date();
        l.valor = zv::Currency::deVariant(q.valor(4));
        l.total = zv::Currency::deVariant(q.valor(5));
        l.saldo = zv::Currency::deVariant(q.valor(6));
        r.append(l);
    }
    return r;
}

QString textoLinhaExtrato(const LinhaExtrato& l)
{
    const QString sep = QStringLiteral(" - ");
    return campo(l.prevenda, 11, true) + sep + campo(l.documento, 14, true) + sep
           + campo(l.vencimento.toString(QStringLiteral("dd/MM/yyyy")), 10, true) + sep + campo(l.valor.formata(2, false), 12, false) + sep
           + campo(l.saldo.formata(2, false), 12, false) + sep + campo(l.total.formata(2, false), 12, false);
}

zv::Currency somaSaldos(const QList<LinhaExtrato>& linhas)
{
    zv::Currency total;
    // Two balances of 10,004 add to 20,00 here, as a reader of the lines would get; rounding the
    // raw sum 20,008 would give 20,01.
    for (const LinhaExtrato& l : linhas)
        total += l.saldo.arredondaFormatado(2);
    return total;
}

QString numeroGeral(zv::Currency v)
{
    // The four fixed decimals guarantee a comma, which stops the loop before the zeros of the
    // whole part: "1200,0000" is cut to "1200," and then to "1200", while "1234,5000" ends as
    // "1234,5".
    QString s = v.formata(4, false);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

} // namespace zv::relfinanceiro
