/*
 * Builds the queries on Credito_vendedor for the list and the print, sums its credits and debits,
 * and deletes the rows of one launch. The two consulta functions return prepared statements that
 * haven't run, leaving the caller to open them or load them into a dataset, whereas the sums and
 * the deletion run at once on the connection passed in. The period includes both end dates
 * throughout, so a start later than the end matches no rows.
 */
#include "reports/sales/rotatividade/CreditoVendedor.h"

#include "domain/documentos/DAOCreditoVendedor.h"
#include "frame/data/LogEventos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::relvendas {

namespace {

// The kind's condition on the status column, ignoring its case.
QString condicaoTipo(const QString& coluna, TipoCredito tipo)
{
    switch (tipo) {
    case TipoCredito::Credito:
        return QStringLiteral("AND UPPER(%1) = 'C'").arg(coluna);
    case TipoCredito::Debito:
        return QStringLiteral("AND UPPER(%1) = 'D'").arg(coluna);
    case TipoCredito::Todos:
        break;
    }
    return {};
}

} // namespace

ConsultaPreparada consultaCreditosVendedor(const QDate& inicio, const QDate& fim, std::optional<int> vendedor,
                                           TipoCredito tipo)
{
    ConsultaPreparada c(QStringLiteral("SELECT dsLancamento AS Lancamento, cdPessoa AS Codigo, vlValor AS Valor, "
                                       "vlDesconto AS Desconto, vlValorVenda AS Valor_Venda, dsStatus AS Status, dtData AS Data "
                                       "FROM Credito_vendedor WHERE dtData >= :DATA1 AND dtData <= :DATA2"));
    if (vendedor)
        c << QStringLiteral("AND cdPessoa = :CODIGO");
    // Conditions must be in place before ORDER BY is appended.
    c << condicaoTipo(QStringLiteral("dsStatus"), tipo);
    // A credit and a debit of one launch and day keep one order on both engines.
    c << QStringLiteral("ORDER BY dtData NULLS FIRST, dsLancamento NULLS FIRST, cdPessoa NULLS FIRST, UPPER(dsStatus) NULLS FIRST, vlValor NULLS FIRST, vlValorVenda NULLS FIRST, vlDesconto NULLS FIRST");
    c.param(QStringLiteral("DATA1"), inicio).param(QStringLiteral("DATA2"), fim);
    // CODIGO is bound under the same test that put its placeholder in the text, so the statement
    // and its parameters agree.
    if (vendedor)
        c.param(QStringLiteral("CODIGO"), *vendedor);
    return c;
}

ConsultaPreparada consultaRelCreditosVendedor(const QDate& inicio, const QDate& fim, std::optional<int> vendedor,
                                              TipoCredito tipo)
{
    const QString colunas = QStringLiteral("P.nmPessoa AS Nome, C.dsLancamento AS Lancamento, C.cdPessoa AS Codigo, "
                                           "C.vlValor AS Valor, C.vlDesconto AS Desconto, C.vlValorVenda AS Valor_Venda, "
                                           "C.dsStatus AS Status, C.dtData AS Data");
    ConsultaPreparada c(QStringLiteral("SELECT %1 FROM Credito_vendedor C INNER JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
                                       "WHERE C.dtData >= :DATA1 AND C.dtData <= :DATA2")
                            .arg(colunas));
    c.param(QStringLiteral("DATA1"), inicio).param(QStringLiteral("DATA2"), fim);
    if (vendedor) {
        // The kind is applied inside this branch, so without a salesman tipo has no effect on the
        // statement.
        c << QStringLiteral("AND C.cdPessoa = :CODIGO") << condicaoTipo(QStringLiteral("C.dsStatus"), tipo);
        // Grouping by all eight selected columns works like DISTINCT: two rows equal in every
        // column come out as one, while a difference in one value keeps both. A column added to
        // colunas has to be added here too, as standard SQL wants selected columns grouped or
        // aggregated.
        c << QStringLiteral("GROUP BY P.nmPessoa, C.dsLancamento, C.cdPessoa, C.vlValor, C.vlDesconto, C.vlValorVenda, "
                            "C.dsStatus, C.dtData");
        c.param(QStringLiteral("CODIGO"), *vendedor);
    }
    // The name comes first, and the code next keeps two salesmen of the same name from being
    // interleaved.
    c << QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), C.cdPessoa NULLS FIRST, C.dtData NULLS FIRST, C.dsLancamento NULLS FIRST, UPPER(C.dsStatus) NULLS FIRST, C.vlValor NULLS FIRST, "
                        "C.vlValorVenda NULLS FIRST, C.vlDesconto NULLS FIRST");
    return c;
}

bool ehDebitoVendedor(const QString& status)
{
    // Surrounding spaces and case are ignored, so "d " counts as a debit; an empty status does
    // not.
    return status.trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
}

bool ehCreditoVendedor(const QString& status)
{
    return status.trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
}

SaldosCredito saldosCreditoVendedor(const QSqlDatabase& db, const QDate& inicio, const QDate& fim,
                                    std::optional<int> vendedor)
{
    // One pass gives both sums. Rows of 100 'C', 20 'c' and 30 'D' yield 120 and 30; a row with
    // another status adds 0 to each.
    QString sql = QStringLiteral("SELECT SUM(CASE WHEN UPPER(dsStatus) = 'C' THEN vlValor ELSE 0 END) AS Credito, "
                                 "SUM(CASE WHEN UPPER(dsStatus) = 'D' THEN vlValor ELSE 0 END) AS Debito "
                                 "FROM Credito_vendedor WHERE dtData >= :D1 AND dtData <= :D2");
    if (vendedor)
        sql += QStringLiteral(" AND cdPessoa = :P");
    db::Consulta q(db, sql);
    q.param(QStringLiteral("D1"), inicio).param(QStringLiteral("D2"), fim);
    if (vendedor)
        q.param(QStringLiteral("P"), *vendedor);
    q.executa();
    SaldosCredito s;
    // An aggregate without GROUP BY returns one row even when nothing matches, with NULL in both
    // sums, so deVariant receives NULLs for an empty period.
    if (q.proxima()) {
        s.credito = Currency::deVariant(q.valor(0));
        s.debito = Currency::deVariant(q.valor(1));
    }
    return s;
}

bool excluiCreditoVendedor(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QDate& dtData,
                           int cdUsuario)
{
    db::Transacao t(db);
    // One launch may cover several rows, so any positive count is accepted, unlike a deletion by a
    // unique key.
    if (TDAOCreditoVendedor::exclui(t.db(), cdPessoa, dsLancamento, dtData) <= 0)
        return false; // the guard rolls back
    // Written on the transaction's own connection and before confirma(), so the deletion and its
    // log row are kept or undone together.
    LogEventos::registra(QStringLiteral("Exclusão de Credito de Vendedores"), dsLancamento, {}, Currency(), cdUsuario,
                         QStringLiteral("1"), {}, t.db());
    t.confirma();
    return true;
}

} // namespace zv::relvendas
