/*
 * Computes the four figures behind a customer's credit check, namely limit, open instalments,
 * pre-dated cheques and returned cheques, and registers them with TDModulo under the numbers 1 to
 * 4. Callers there pass a plain argument list, which the registered lambdas unpack.
 */
#include "sales/liberacao/ProcedimentosLiberacao.h"

#include "domain/comum/Dominio.h"
#include "domain/documentos/SaldoParcela.h"
#include "domain/pessoas/NEGCliente.h"
#include "frame/data/DModulo.h"
#include "platform/db/Consulta.h"

namespace zv::vendas {

zv::Currency limiteCredito(int cliente) { return TNEGCliente::getLimiteCredito(cliente); }

zv::Currency saldoParcelas(const QDateTime& ate, int cliente)
{
    // The balance expression goes into the query twice, as the summed value and as the filter, so
    // balances of 100, 0 and -20 add up to 100. Just the date of ate is bound, so its time of day
    // plays no part.
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("P"));
    return zv::Currency::deVariant(zv::db::escalar(
        zv::dominio::conexao(),
        QStringLiteral("SELECT SUM(%1) FROM Parcela P "
                       "INNER JOIN Lancto L ON L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa "
                       "AND L.dsStatus = P.dsStatus "
                       "INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo "
                       "WHERE P.cdPessoa = :cliente AND T.dsStatus = 'C' AND L.dsCancelado IS NULL "
                       "AND COALESCE(L.cdConvenio, 0) = 0 AND L.dsStatus <> 'Y' AND P.dtVencimento <= :ate AND %1 > 0")
            .arg(saldo),
        {{"cliente", cliente}, {"ate", ate.date()}}));
}

namespace {
// condicao becomes part of the SQL text itself, so it must be a fixed condition from the code; the
// customer is bound.
zv::Currency somaCheques(int cliente, const QString& condicao)
{
    return zv::Currency::deVariant(zv::db::escalar(
        zv::dominio::conexao(),
        QStringLiteral("SELECT SUM(vlCheque) FROM Cheque WHERE cdPessoa = :cliente AND dsDeb_Cred = 'C' AND ") + condicao,
        {{"cliente", cliente}}));
}
} // namespace

zv::Currency chequesPreDatados(int cliente) { return somaCheques(cliente, QStringLiteral("dsStatus = 'A'")); }

zv::Currency chequesDevolvidos(int cliente)
{
    return somaCheques(cliente, QStringLiteral("dsStatus = 'D' AND dsSitCheque = 'N'"));
}

void registraProcedimentosLiberacao()
{
    // Makes a repeated call do nothing.
    static bool registrados = false;
    if (registrados)
        return;
    registrados = true;
    TDModulo::registraLiberacao(1, [](const QVariantList& a) { return limiteCredito(a.value(0).toInt()); });
    // Number 2 takes the date first and the customer second; the others take just the customer. A
    // missing argument reads as customer 0.
    TDModulo::registraLiberacao(2, [](const QVariantList& a) {
        return saldoParcelas(a.value(0).toDateTime(), a.value(1).toInt());
    });
    TDModulo::registraLiberacao(3, [](const QVariantList& a) { return chequesPreDatados(a.value(0).toInt()); });
    TDModulo::registraLiberacao(4, [](const QVariantList& a) { return chequesDevolvidos(a.value(0).toInt()); });
}

} // namespace zv::vendas
