#include "domain/caixa/DAOConta.h"

#include "platform/db/Consulta.h"

QList<TDAOConta::ContaBanco> TDAOConta::contasDoBanco(const QSqlDatabase& db, int cdBanco)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrConta, nrAgencia FROM Conta WHERE cdBanco = :banco ORDER BY nrConta"));
    q.executa({{"banco", cdBanco}});
    QList<ContaBanco> contas;
    while (q.proxima())
        contas.append({q.valor(0).toString().trimmed(), q.valor(1).isNull() ? QString() : q.valor(1).toString()});
    return contas;
}
