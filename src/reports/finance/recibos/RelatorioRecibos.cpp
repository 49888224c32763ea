/*
 * Builds the receipts report in two stages: one filtered query lists the receipts, then further
 * queries per receipt fetch its documents, its cash rows and its bank account. The grand total and
 * the totals per means of payment grow during the second stage, from the receipts that are kept.
 * The remaining functions supply the payment forms, the classification names and the person lists.
 */
#include "reports/finance/recibos/RelatorioRecibos.h"

#include "frame/store/ListasFiltro.h"
#include "platform/db/Consulta.h"

#include <QHash>

namespace zv::relfinanceiro {

const QStringList& formasPagamento()
{
    // The texts are compared with Caixa.dsExtenso as they stand, so the abbreviated spellings are
    // part of the key and cannot be tidied up here alone.
    static const QStringList formas = {QStringLiteral("Dinheiro"),     QStringLiteral("Ticket"),         QStringLiteral("Cheque"),
                                       QStringLiteral("Ch a Vista"),   QStringLiteral("Cartão"),         QStringLiteral("Depóst Bancário"),
                                       QStringLiteral("Vend Prazo"),   QStringLiteral("Ch a Prazo"),     QStringLiteral("Compra Prazo"),
                                       QStringLiteral("Credito"),      QStringLiteral("Dupl Banco"),     QStringLiteral("Depóst Cartão")};
    return formas;
}

const QList<std::pair<QString, QString>>& formasComTotal()
{
    // The first text of each pair is the key looked up among the cash sums, the second the printed
    // caption. "Vend Prazo" and "Compra Prazo" can be filtered by but have no total.
    static const QList<std::pair<QString, QString>> formas = {
        {QStringLiteral("Dinheiro"), QStringLiteral("DINHEIRO: ")},
        {QStringLiteral("Ticket"), QStringLiteral("TICKET: ")},
        {QStringLiteral("Cheque"), QStringLiteral("CHEQUE: ")},
        {QStringLiteral("Ch a Vista"), QStringLiteral("CHEQUE AVISTA: ")},
        {QStringLiteral("Cartão"), QStringLiteral("CARTÃO: ")},
        {QStringLiteral("Depóst Bancário"), QStringLiteral("DEPOSITO BANCÁRIO: ")},
        {QStringLiteral("Ch a Prazo"), QStringLiteral("CHEQUE A PRAZO: ")},
        {QStringLiteral("Credito"), QStringLiteral("CREDITO: ")},
        {QStringLiteral("Dupl Banco"), QStringLiteral("DUPL BANCO: ")},
        {QStringLiteral("Depóst Cartão"), QStringLiteral("DEPOST CARTÃO: ")},
    };
    return formas;
}

QString classificacaoPessoa(const QString& ser)
{
    static const QHash<QString, QString> nomes = {{QStringLiteral("C"), QStringLiteral("CLIENTE")},
                                                  {QStringLiteral("U"), QStringLiteral("FUNCIONARIO")},
                                                  {QStringLiteral("F"), QStringLiteral("FORNECEDOR")},
                                                  {QStringLiteral("P"), QStringLiteral("TRANSPORTADOR")},
                                                  {QStringLiteral("D"), QStringLiteral("CREDOR")}};
    // The trimmed letter is both the key and the fallback, so an unknown letter prints as itself.
    return nomes.value(ser.trimmed(), ser.trimmed());
}

RelatorioRecibos relatorioRecibos(const QSqlDatabase& db, const FiltroRecibos& f)
{
    QString sql = QStringLiteral("SELECT R.nrRecibo, R.dtEmissao, R.vlValor, P.cdPessoa, P.nmPessoa, P.ser FROM Pessoa P "
                                 "INNER JOIN Recibo R ON R.cdPessoa = P.cdPessoa ");
    // An inner join: a customer without a Cliente row loses its receipts from the list.
    if (!f.pagamentos)
        sql += QStringLiteral("INNER JOIN Cliente L ON L.cdPessoa = P.cdPessoa ");
    sql += QStringLiteral("WHERE R.dtEmissao BETWEEN :DT1 AND :DT2 ");
    sql += f.pagamentos ? QStringLiteral("AND P.ser IN ('F','U','P','D') ") : QStringLiteral("AND P.ser = 'C' ");
    if (f.cdPessoa > 0)
        sql += QStringLiteral("AND R.cdPessoa = :CDPESSOA ");
    // The cash conditions pick the receipt; one of its cash rows must meet them all.
    sql += QStringLiteral("AND EXISTS (SELECT 1 FROM Caixa C WHERE C.nrRecibo = R.nrRecibo");
    // Even with no cash filter set the EXISTS stays, so a receipt without any cash row is not
    // listed.
    if (f.cdOperador > 0)
        sql += QStringLiteral(" AND C.cdPessoa_1 = :CDPESSOA_1");
    if (!f.lancamento.trimmed().isEmpty())
        sql += QStringLiteral(" AND C.dsLancamento = :DSLANCAMENTO");
    if (!f.forma.isEmpty())
        sql += QStringLiteral(" AND C.dsExtenso = :FORMA");
    sql += QStringLiteral(") ORDER BY R.nrRecibo");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("DT1"), f.de).param(QStringLiteral("DT2"), f.ate);
    // Each test from here on repeats the one that added its placeholder above. The pairs must stay
    // alike, or a value is bound without a placeholder or a placeholder is left without a value.
    if (f.cdPessoa > 0)
        q.param(QStringLiteral("CDPESSOA"), f.cdPessoa);
    if (f.cdOperador > 0)
        q.param(QStringLiteral("CDPESSOA_1"), f.cdOperador);
    if (!f.lancamento.trimmed().isEmpty())
        q.param(QStringLiteral("DSLANCAMENTO"), f.lancamento);
    if (!f.forma.isEmpty())
        q.param(QStringLiteral("FORMA"), f.forma);
    q.executa();

    RelatorioRecibos r;
    while (q.proxima()) {
        ReciboListado rec;
        rec.nrRecibo = q.valor(0).toInt();
        rec.emissao = q.valor(1).toDate();
        rec.valor = zv::Currency::deVariant(q.valor(2));
        rec.cdPessoa = q.valor(3).toInt();
        rec.nmPessoa = q.valor(4).toString();
        rec.classificacao = classificacaoPessoa(q.valor(5).toString());
        r.recibos.append(rec);
    }

    QHash<QString, zv::Currency> porForma;
    // The candidates move to a working list and r.recibos is refilled with those that have
    // documents; clear() puts the moved-from list into a known empty state.
    QList<ReciboListado> recibos = std::move(r.recibos);
    r.recibos.clear();
    for (ReciboListado& rec : recibos) {
        // Each item of the receipt once, with the due date and remark of one of its installments
        // (an order and an invoice may share a launch number and document).
        const QString parcela = QStringLiteral("FROM Parcela Parc WHERE Parc.cdPessoa = :P AND Parc.dsLancamento = I.dsLancamento "
                                               "AND Parc.dsDocumento = I.dsDocumento");
        // Due date and remark come from two separate subqueries; sharing this order is what leads
        // both to the same installment. An installment without a due date is taken only when no
        // other has one.
        const QString primeira = QStringLiteral(" ORDER BY Parc.dtVencimento NULLS LAST, Parc.dsStatus LIMIT 1)");
        zv::db::Consulta d(db, QStringLiteral("SELECT I.dsLancamento, I.dsDocumento, I.dtEmissao_Doc, (SELECT Parc.dtVencimento ") + parcela
                                   + primeira + QStringLiteral(", I.vlPagamento, (SELECT Parc.dsObservacao ") + parcela + primeira
                                   + QStringLiteral(" FROM IteRecibo I WHERE I.nrRecibo = :R AND EXISTS (SELECT 1 ") + parcela
                                   + QStringLiteral(") ORDER BY I.dsDocumento NULLS FIRST, I.dsLancamento NULLS FIRST"));
        d.executa({{"P", rec.cdPessoa}, {"R", rec.nrRecibo}});
        while (d.proxima()) {
            // The fields do not follow the SELECT order: the remark is column 5 but the third
            // field, and the amount paid is column 4 but the last.
            DocumentoRecibo doc{d.valor(0).toString(), d.valor(1).toString(), d.valor(5).toString(), d.valor(2).toDate(),
                                d.valor(3).toDate(), zv::Currency::deVariant(d.valor(4))};
            rec.documentos.append(doc);
        }
        // A receipt lists through its settled installments: one without any is left out.
        if (rec.documentos.isEmpty())
            continue;
        // The totals add the values as their lines print them, to the cent.
        for (const DocumentoRecibo& doc : rec.documentos)
            r.total += doc.pago.arredondaFormatado(2);
        // Runs after the check for documents, so a receipt left out adds nothing to the totals per
        // means. All cash rows of the receipt are read, not just those the filter matched:
        // filtering by "Cheque" a receipt of 100 in "Dinheiro" and 50 in "Cheque" lists and totals
        // both.
        zv::db::Consulta c(db, QStringLiteral("SELECT vlValor, dsExtenso, dtEfetiva FROM Caixa WHERE nrRecibo = :R ORDER BY cdCaixa"));
        c.executa({{"R", rec.nrRecibo}});
        while (c.proxima()) {
            CaixaRecibo cx{zv::db::momentoDe(c.valor(2)), zv::Currency::deVariant(c.valor(0)), c.valor(1).toString()};
            porForma[cx.forma] += cx.valor.arredondaFormatado(2);
            rec.caixa.append(cx);
        }
        // The left joins keep a movement whose account or bank has no record; the bank name is
        // then null.
        zv::db::Consulta b(db, QStringLiteral("SELECT M.nrConta, B.nmBanco FROM MovConta M LEFT JOIN Conta CT ON CT.nrConta = M.nrConta "
                                              "LEFT JOIN Banco B ON CT.cdBanco = B.cdBanco WHERE M.nrRecibo = :R ORDER BY M.nrConta NULLS FIRST"));
        b.executa({{"R", QString::number(rec.nrRecibo)}});
        // Only the first row is used: a receipt with movements in several accounts shows the first
        // in account order.
        if (b.proxima()) {
            rec.conta = b.valor(0).toString();
            rec.banco = b.valor(1).toString();
        }
        r.recibos.append(rec);
    }
    // porForma may hold means without a printed total, which are passed over here. A means with no
    // cash row gets a default Currency, so the list has its ten entries in print order even when
    // no receipt was found.
    for (const auto& [forma, rotulo] : formasComTotal())
        r.formas.append({forma, porForma.value(forma)});
    return r;
}

QList<std::pair<QString, int>> pessoasRecibo(const QSqlDatabase& db, bool pagamentos)
{
    // Customers are picked by the letter "C", the same one the customer receipts are filtered by.
    return pagamentos ? ListasFiltro::pessoasPagamento(db) : ListasFiltro::pessoasDoTipo(db, QStringLiteral("C"));
}

QList<std::pair<QString, int>> operadoresCaixa(const QSqlDatabase& db)
{
    // "U" is the letter classificacaoPessoa prints as "FUNCIONARIO".
    return ListasFiltro::pessoasDoTipo(db, QStringLiteral("U"));
}

} // namespace zv::relfinanceiro
