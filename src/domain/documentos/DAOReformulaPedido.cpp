/*
 * Changes an existing order's items, header values, salesman, instalments and cash row, each found
 * by the document's three-part key. The two reads go straight to Parcela through a shared
 * condition and its binder, and tell whether something was already paid and what the instalments
 * are worth. The writes build a row holding the key and the new values, or pass the key on, and
 * leave the SQL to the table's own class. No transaction is opened here.
 */
#include "domain/documentos/DAOReformulaPedido.h"

#include "domain/documentos/DAOCaixa.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "platform/db/Consulta.h"

namespace {

// Starts with a space and ends open, so a query can add a further AND or an ORDER BY after it. Its
// three placeholders are the names chaveReformula binds.
const QString kOndeReformula = QStringLiteral(" WHERE dsLancamento = :LANCAMENTO AND cdPessoa = :PESSOA AND dsStatus = :STATUS");

// Returns the query it was given, so that the call can be chained straight into executa.
zv::db::Consulta& chaveReformula(zv::db::Consulta& q, const TChaveDocumento& c)
{
    return q.param(QStringLiteral("LANCAMENTO"), c.dsLancamento)
        .param(QStringLiteral("PESSOA"), c.cdPessoa)
        .param(QStringLiteral("STATUS"), c.dsStatus);
}

} // namespace

bool TDAOReformulaPedido::temParcelaPaga(const QSqlDatabase& db, const TChaveDocumento& c)
{
    // A null amortised value counts as zero, so an instalment with neither a received value nor a
    // payment date does not match. One matching row is enough.
    zv::db::Consulta q(db, QStringLiteral("SELECT dsDocumento FROM Parcela") + kOndeReformula +
                               QStringLiteral(" AND (COALESCE(vlAmortizado, 0) > 0 OR dtPagamento IS NOT NULL) LIMIT 1"));
    chaveReformula(q, c).executa();
    return q.proxima();
}

QList<QPair<QString, zv::Currency>> TDAOReformulaPedido::parcelas(const QSqlDatabase& db, const TChaveDocumento& c)
{
    // Instalments without a number come first; equal numbers are ordered by due date and then by
    // document, which keeps the order stable.
    zv::db::Consulta q(db, QStringLiteral("SELECT dsDocumento, vlValor FROM Parcela") + kOndeReformula +
                               QStringLiteral(" ORDER BY nrParcelas NULLS FIRST, dtVencimento NULLS FIRST, dsDocumento"));
    chaveReformula(q, c).executa();
    QList<QPair<QString, zv::Currency>> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), zv::Currency::deVariant(q.valor(1))});
    return r;
}

int TDAOReformulaPedido::alteraQuantidadeItem(const QSqlDatabase& db, const TChaveDocumento& c, const QString& cdIteLcto,
                                              double quantidade)
{
    // The row carries the key and the quantity alone; the other fields keep their initial values
    // and are not written, because the column list names just nrQtd.
    TLinhaIteLcto l;
    l.dsLancamento = c.dsLancamento;
    l.cdPessoa = c.cdPessoa;
    l.dsStatus = c.dsStatus;
    l.cdIteLcto = cdIteLcto;
    l.nrQtd = quantidade;
    return TDAOIteLcto::altera(db, l, {QStringLiteral("nrQtd")});
}

int TDAOReformulaPedido::apagaItem(const QSqlDatabase& db, const TChaveDocumento& c, const QString& cdIteLcto)
{
    // The extra condition narrows a delete by document to one item line. Without it the call would
    // address the items of the whole document.
    return TDAOIteLcto::excluiDoDocumento(db, c, QStringLiteral(" AND cdIteLcto = :CHAVE"), {{QStringLiteral("CHAVE"), cdIteLcto}});
}

int TDAOReformulaPedido::alteraValores(const QSqlDatabase& db, const TChaveDocumento& c, zv::Currency vlValor,
                                       zv::Currency vlDesconto)
{
    // Both values go in one update, so the header does not pass through a state with the new gross
    // value and the old discount.
    TLinhaLancto l = TDAOLancto::comChave(c);
    l.vlValor = vlValor;
    l.vlDesconto = vlDesconto;
    return TDAOLancto::altera(db, l, {QStringLiteral("vlValor"), QStringLiteral("vlDesconto")});
}

int TDAOReformulaPedido::alteraVendedor(const QSqlDatabase& db, const TChaveDocumento& c, int cdVendedor)
{
    TLinhaLancto l = TDAOLancto::comChave(c);
    l.cdComissao = cdVendedor;
    return TDAOLancto::altera(db, l, {QStringLiteral("cdComissao")});
}

int TDAOReformulaPedido::reduzParcelaAberta(const QSqlDatabase& db, const TChaveDocumento& c, const QString& dsDocumento,
                                            zv::Currency diferenca)
{
    return TDAOParcela::reduzAberta(db, c, dsDocumento, diferenca);
}

int TDAOReformulaPedido::reduzCaixaVendaPrazo(const QSqlDatabase& db, const TChaveDocumento& c, zv::Currency diferenca)
{
    return TDAOCaixa::reduzVendaPrazo(db, c, diferenca);
}
