/*
 * Finds two moments in a customer's use of points, each with a query that keeps only the use with
 * the highest iduso. Both bind their values first and then share a helper that runs the query.
 */
#include "pessoas/DAOUsoPontos.h"

#include "comum/Dominio.h"
#include "db/Consulta.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// Reads by position, so the moment must stay the first selected column.
QDateTime primeiroMomento(Consulta& q)
{
    q.executa();
    return q.proxima() ? zv::db::momentoDe(q.valor(0)) : QDateTime();
}

} // namespace

QDateTime TDAOUsoPontos::GetUltimaDataDeUsoDePontos(const TCliente& cliente)
{
    // A null dsCancelado compared with 'S' is not true in SQL, so without the IS NULL test
    // unmarked sales would be lost.
    Consulta q(conexao(), QStringLiteral("SELECT L.dtDataHora AS dtEmissao FROM Lancto L "
                                         "INNER JOIN UsoPontos U ON L.dsLancamento = U.dsLancamento "
                                         "AND L.cdPessoa = U.cdPessoa AND L.dsStatus = U.dsStatus "
                                         "WHERE L.cdPessoa = :cdPessoa AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S') "
                                         "ORDER BY U.iduso DESC LIMIT 1"));
    q.param(QStringLiteral("cdPessoa"), cliente.codigo());
    return primeiroMomento(q);
}

QDateTime TDAOUsoPontos::GetUltimaDataZerouPontos(const TCliente& cliente)
{
    Consulta q(conexao(), QStringLiteral("SELECT U.dtUso FROM UsoPontos U INNER JOIN Premio P ON U.idPremio = P.idPremio "
                                         "WHERE U.cdPessoa = :cdPessoa AND P.dsPremio = :dsPremio "
                                         "ORDER BY U.iduso DESC LIMIT 1"));
    q.param(QStringLiteral("cdPessoa"), cliente.codigo());
    // The prize is matched by this exact text, so renaming it in Premio hides its resets.
    q.param(QStringLiteral("dsPremio"), QStringLiteral("ZERAR PONTUAÇÃO"));
    return primeiroMomento(q);
}
