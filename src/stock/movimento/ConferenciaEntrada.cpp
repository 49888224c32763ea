/*
 * Fetches what was stored about one receipt through three separate read-only queries: its totals,
 * its instalments with the access key, and its products' prices before and after. They share no
 * state and may be called in any order. Each finds the launch by number and person and joins its
 * type to test the type's mark. A receipt that is not found gives nullopt from the totals and
 * empty results from the other two.
 */
#include "stock/movimento/ConferenciaEntrada.h"

#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"

namespace zv::estoque {

namespace {

// Starts with AND and uses the alias L, so it fits only after an existing WHERE of a query that
// names Lancto L, and before its ORDER BY.
const QString SoPedido = QStringLiteral(" AND L.dsStatus = 'D'");

} // namespace

std::optional<TotaisConferencia> totaisConferencia(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa)
{
    // The cash rows are summed per launch before the join; joined directly they would repeat the
    // launch once per payment. Payments of 100,00 and 50,00 give one row with 150,00. The join is
    // an inner one, so a launch without cash rows yields no totals. When number and person exist
    // under several statuses, the first status in order is taken.
    zv::db::Consulta q(db, QStringLiteral("SELECT L.nrBaseCalculoIcms, L.nrValorIcms, L.nrBaseIcmsSub, L.nrIcmsSub, L.VlValorProd, "
                                          "L.vlValor, L.vlFrete, L.vlFreteConhecimento, L.vlDespAcessorias, L.vlIPI_Nota, L.vlDesconto, "
                                          // "Tot Nota": every cash row of the receipt, however many means paid it.
                                          "L.nrFrete, C.tot FROM Lancto L INNER JOIN (SELECT dsLancamento, cdPessoa, dsStatus, "
                                          "SUM(vlValor) AS tot FROM Caixa GROUP BY dsLancamento, cdPessoa, dsStatus) C "
                                          "ON C.dsLancamento = L.dsLancamento "
                                          "AND C.cdPessoa = L.cdPessoa AND C.dsStatus = L.dsStatus INNER JOIN TpLancto TP ON TP.cdTipo = L.cdTipo "
                                          "WHERE TP.dsStatus = 'D' AND L.dsLancamento = :DSLANCAMENTO AND L.cdPessoa = :CDPESSOA "
                                          "ORDER BY L.dsStatus LIMIT 1"));
    q.executa({{"DSLANCAMENTO", dsLancamento}, {"CDPESSOA", cdPessoa}});
    if (!q.proxima())
        return std::nullopt;
    // Reads a column of the current row by name, so it is valid only after proxima has succeeded.
    auto m = [&](const char* c) { return zv::Currency::deVariant(q.valor(QString::fromLatin1(c))); };
    TotaisConferencia t;
    t.baseIcms = m("nrBaseCalculoIcms");
    t.valorIcms = m("nrValorIcms");
    t.baseIcmsSub = m("nrBaseIcmsSub");
    t.icmsSub = m("nrIcmsSub");
    t.valorProdutos = m("VlValorProd");
    // This total is the cash sum, not the launch's vlValor, which serves below only as the base of
    // the discount percentage.
    t.totalNota = m("tot");
    t.frete = m("vlFrete");
    t.freteConhecimento = m("vlFreteConhecimento");
    t.despAcessorias = m("vlDespAcessorias");
    t.valorIpi = m("vlIPI_Nota");
    const zv::Currency valor = m("vlValor");
    // A discount of 15,00 on a launch of 300,00 gives 5. The test avoids dividing by zero and
    // leaves the percentage at 0.
    if (valor.paraDouble() != 0)
        t.percentualDesconto = m("vlDesconto").paraDouble() * 100 / valor.paraDouble();
    bool ok = false;
    // The column is read as text so that a recorded 0 stays apart from a blank: "0" gives 0, while
    // an empty or non-numeric text fails the conversion and gives -1.
    const int frete = q.valor(QStringLiteral("nrFrete")).toString().trimmed().toInt(&ok);
    t.nrFrete = ok ? frete : -1;
    return t;
}

ParcelasConferencia parcelasConferencia(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, bool pedido)
{
    // The LEFT JOIN keeps a launch that has no instalments as one row with null P columns, which
    // still brings the access key. The loop reads by position, so the order of the selected
    // columns must stay as it is.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.dsDocumento, P.vlValor, P.dtVencimento, L.nrChvAcesso FROM Lancto L "
                                          "LEFT JOIN Parcela P ON P.dsLancamento = L.dsLancamento AND P.cdPessoa = L.cdPessoa "
                                          "AND P.dsStatus = L.dsStatus INNER JOIN TpLancto TP ON TP.cdTipo = L.cdTipo "
                                          "WHERE TP.dsStatus = 'D' AND L.dsLancamento = :DSLANCAMENTO AND L.cdPessoa = :CDPESSOA")
                               + (pedido ? SoPedido : QString()) + QStringLiteral(" ORDER BY P.dtVencimento NULLS FIRST, P.dsDocumento NULLS FIRST"));
    q.executa({{"DSLANCAMENTO", dsLancamento}, {"CDPESSOA", cdPessoa}});
    ParcelasConferencia r;
    bool primeira = true;
    while (q.proxima()) {
        // The key belongs to the launch and repeats on each instalment row, so one reading is
        // enough. It comes before the null test below, or a launch without instalments would lose
        // it.
        if (primeira) {
            r.chaveAcesso = q.valor(3).toString();
            primeira = false;
        }
        if (q.valor(0).isNull())
            continue; // the launch without instalments
        // Each piece ends in " - ", the last one too, and the pieces follow in due-date order.
        r.vencimentos += QLatin1Char(' ') + q.valor(0).toString() + QLatin1Char(' ')
            + zv::formataNumero(zv::Currency::deVariant(q.valor(1)).paraDouble(), 2, false) + QLatin1Char(' ')
            + zv::db::momentoDe(q.valor(2)).date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ");
    }
    return r;
}

QList<zv::recebimento::ProdutoAntesDepois> antesDepoisConferencia(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                                                  bool pedido)
{
    // The %1 is replaced by the column list before the optional condition and the order are
    // appended. A receipt without rows in ImpressaoConferencia returns an empty list.
    zv::db::Consulta q(db, QStringLiteral("SELECT L.nrChvAcesso, %1 FROM ImpressaoConferencia I INNER JOIN Lancto L "
                                          "ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
                                          "INNER JOIN TpLancto TP ON TP.cdTipo = L.cdTipo "
                                          "WHERE TP.dsStatus = 'D' AND L.dsLancamento = :DSLANCAMENTO AND L.cdPessoa = :CDPESSOA")
                                   .arg(zv::db::colunasDe(QStringLiteral("ImpressaoConferencia"), QStringLiteral("I")))
                               + (pedido ? SoPedido : QString()) + QStringLiteral(" ORDER BY I.cdProduto NULLS FIRST"));
    q.executa({{"DSLANCAMENTO", dsLancamento}, {"CDPESSOA", cdPessoa}});
    QList<zv::recebimento::ProdutoAntesDepois> r;
    while (q.proxima()) {
        // A null figure becomes 0 here, so the result does not tell a missing price from a zero
        // one.
        auto d = [&](const char* c) { return q.valor(QString::fromLatin1(c)).toDouble(); };
        zv::recebimento::ProdutoAntesDepois p;
        p.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
        p.dsReferencia = q.valor(QStringLiteral("dsReferencia")).toString();
        p.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
        // Fields with a leading underscore take the "Antes" column and their namesakes the
        // "Depois" one; swapping a pair would reverse the comparison.
        p._vlCompra = d("ValorCompraAntes");
        p.vlCompra = d("ValorCompraDepois");
        p._vlPreco = d("PrecoVarejoAntes");
        p.vlPreco = d("PrecoVarejoDepois");
        p._MarkupV = d("MarkupVarejoAntes");
        p.MarkupV = d("MarkupVarejoDepois");
        p._vlAtacado = d("PrecoAtacadoAntes");
        p.vlAtacado = d("PrecoAtacadoDepois");
        p._MarkupA = d("MarkupAtacadoAntes");
        p.MarkupA = d("MarkupAtacadoDepois");
        r.append(p);
    }
    return r;
}

} // namespace zv::estoque
