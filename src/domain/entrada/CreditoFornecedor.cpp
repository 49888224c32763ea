// A supplier's available credit and the open installments it is spent from.
#include "domain/entrada/CreditoFornecedor.h"

#include "domain/comum/Dominio.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/DAORecibo.h"
#include "domain/documentos/SaldoParcela.h"

namespace {

// The open "Y" installments of one person whose launch stands and belongs to no agreement (a credit
// tied to an agreement is not the person's own, as the credit lists show it); `colunas` is the
// select list.
QString consulta(const QString& colunas, const QString& resto = {})
{
    // The join takes the launch's whole key, as a number alone may also belong to another person
    // or kind. `resto` follows the WHERE, so it can hold an ORDER BY.
    return QStringLiteral("SELECT %1 FROM Parcela P INNER JOIN Lancto L ON L.dsLancamento = P.dsLancamento "
                          "AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus "
                          "WHERE P.dsStatus = 'Y' AND P.cdPessoa = :cdPessoa AND L.dsCancelado IS NULL "
                          "AND COALESCE(L.cdConvenio, 0) = 0 AND %2 > 0 %3")
        .arg(colunas, zv::dominio::sqlSaldoParcela(QStringLiteral("P")), resto);
}

} // namespace

zv::Currency TCreditoFornecedor::saldo(int cdPessoa)
{
    return saldo(zv::dominio::conexao(), cdPessoa);
}

zv::Currency TCreditoFornecedor::saldo(const QSqlDatabase& db, int cdPessoa)
{
    // Sums the same rows, by the same balance expression, that parcelas lists, so under the
    // credit's lock the total matches what baixa can spend.
    const QString sql = consulta(QStringLiteral("SUM(%1) AS SALDO").arg(zv::dominio::sqlSaldoParcela(QStringLiteral("P"))));
    return zv::Currency::deVariant(zv::db::escalar(db, sql, {{"cdPessoa", cdPessoa}}));
}

QList<TParcelaCredito> TCreditoFornecedor::parcelas(int cdPessoa)
{
    return parcelas(zv::dominio::conexao(), cdPessoa);
}

QList<TParcelaCredito> TCreditoFornecedor::parcelas(const QSqlDatabase& db, int cdPessoa)
{
    // The order here is the order of spending: undated credits first, then the earliest due date,
    // with launch and document settling ties. NULLS FIRST is written out because the engines
    // differ in where they put NULL by default.
    zv::db::Consulta q(db,
                       consulta(QStringLiteral("P.dsLancamento, P.dsDocumento, P.dtVencimento, %1 AS Saldo")
                                    .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("P"))),
                                QStringLiteral("ORDER BY P.dtVencimento NULLS FIRST, P.dsLancamento, P.dsDocumento")));
    q.executa({{"cdPessoa", cdPessoa}});
    QList<TParcelaCredito> lista;
    while (q.proxima())
        lista.append({q.valor(0).toString(), q.valor(1).toString(), zv::db::momentoDe(q.valor(2)).date(),
                      zv::Currency::deVariant(q.valor(3))});
    return lista;
}

int TCreditoFornecedor::baixa(int cdPessoa, zv::Currency valor, int operador, const QDate& dtCaixa)
{
    return baixa(zv::dominio::conexao(), cdPessoa, valor, operador, dtCaixa);
}

// Spends `valor` of the person's credit: it locks the credit, checks the balance, writes a
// receipt, then draws on the instalments in their listed order with one receipt item for each. It
// returns the receipt's number, or 0 when the amount is not above zero and nothing is written.
int TCreditoFornecedor::baixa(const QSqlDatabase& db, int cdPessoa, zv::Currency valor, int operador, const QDate& dtCaixa)
{
    if (!(valor > zv::Currency()))
        return 0;
    zv::db::Transacao t(db);
    // Two receipts spending one supplier's credit take their turns: the balance read here is the
    // one spent.
    TDAOParcela::travaCredito(db, cdPessoa);
    const zv::Currency disponivel = saldo(db, cdPessoa);
    // Credit equal to the amount passes. This check is also what lets the loop below bring `resta`
    // down to zero.
    if (disponivel < valor)
        throw zv::Erro(QStringLiteral("Crédito insuficiente. Valor de crédito disponível : R$ ") + disponivel.formata());
    TLinhaRecibo linhaRecibo;
    linhaRecibo.cdPessoa = cdPessoa;
    linhaRecibo.dtEmissao = dtCaixa;
    linhaRecibo.cdPessoa_1 = operador;
    linhaRecibo.vlValor = valor;
    linhaRecibo.dsObs = QString(QLatin1String(""));
    // The receipt goes in before its items because each of them carries the number returned here.
    const int recibo = TDAORecibo::insere(db, linhaRecibo, TDAORecibo::ColunasRecibo());
    QList<TLinhaIteRecibo> itens;
    zv::Currency resta = valor;
    // parcelas returns a finished list, so the updates in the loop don't disturb a query still
    // being read.
    for (const TParcelaCredito& p : parcelas(db, cdPessoa)) {
        if (!(resta > zv::Currency()))
            break;
        // Spending 100 over balances of 60 and 70 takes 60, then 40, and leaves 30 open on the
        // second.
        const zv::Currency gasto = resta >= p.saldo ? p.saldo : resta;
        TLinhaIteRecibo item;
        item.nrRecibo = recibo;
        item.dsLancamento = p.lancamento;
        item.dsDocumento = p.documento;
        item.vlPagamento = gasto;
        item.dtEmissao_Doc = dtCaixa;
        item.dtVencimento_Doc = p.vencimento;
        // The balance open before this payment, not the instalment's original value.
        item.vlValorParcela = p.saldo;
        item.cdPessoaParcela = cdPessoa;
        item.dsStatusParcela = QStringLiteral("Y");
        itens.append(item);
        // The payment date goes only with an instalment spent to its last cent. A part payment
        // passes a null of date type, so the instalment stays open for the next use.
        TDAOParcela::gastaCredito(db, cdPessoa, p.lancamento, p.documento, gasto,
                                  gasto == p.saldo ? QVariant(dtCaixa) : QVariant(QMetaType(QMetaType::QDate)));
        resta -= gasto;
    }
    // The items are gathered in the loop and written in one call, still inside the transaction, so
    // the receipt, its items and the spent credit are confirmed together.
    TDAORecibo::insereItens(db, itens, TDAORecibo::ColunasItem());
    t.confirma();
    return recibo;
}
