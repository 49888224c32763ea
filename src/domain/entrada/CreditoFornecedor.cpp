// A supplier's available credit and the open installments it is spent from.
#include "domain/entrada/CreditoFornecedor.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "domain/documentos/SaldoParcela.h"

namespace {

// The open "Y" installments of one person whose launch stands; `colunas` is the select list.
QString consulta(const QString& colunas, const QString& resto = {})
{
    return QStringLiteral("SELECT %1 FROM Parcela P INNER JOIN Lancto L ON L.dsLancamento = P.dsLancamento "
                          "AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus "
                          "WHERE P.dsStatus = 'Y' AND P.cdPessoa = :cdPessoa AND L.dsCancelado IS NULL AND %2 > 0 %3")
        .arg(colunas, zv::dominio::sqlSaldoParcela(QStringLiteral("P")), resto);
}

} // namespace

zv::Currency TCreditoFornecedor::saldo(int cdPessoa)
{
    const QString sql = consulta(QStringLiteral("SUM(%1) AS SALDO").arg(zv::dominio::sqlSaldoParcela(QStringLiteral("P"))));
    return zv::Currency::deVariant(zv::db::escalar(zv::dominio::conexao(), sql, {{"cdPessoa", cdPessoa}}));
}

QList<TParcelaCredito> TCreditoFornecedor::parcelas(int cdPessoa)
{
    zv::db::Consulta q(zv::dominio::conexao(),
                       consulta(QStringLiteral("P.dsLancamento, P.dsDocumento, P.dtVencimento, %1 AS Saldo")
                                    .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("P"))),
                                QStringLiteral("ORDER BY P.dtVencimento, P.dsLancamento, P.dsDocumento")));
    q.executa({{"cdPessoa", cdPessoa}});
    QList<TParcelaCredito> lista;
    while (q.proxima())
        lista.append({q.valor(0).toString(), q.valor(1).toString(), zv::db::momentoDe(q.valor(2)).date(),
                      zv::Currency::deVariant(q.valor(3))});
    return lista;
}
