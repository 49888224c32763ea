/*
 * Supplies code and name lists of operators and of banks that have an account. Both public
 * functions only supply SQL; itens runs it and reads the rows.
 */
#include "cash/cofre/ConsultasCofre.h"

#include "platform/db/Consulta.h"

namespace zv::caixa {

namespace {

// Reads by position: the code must be the first column and the name the second.
QList<ItemCodigo> itens(const QSqlDatabase& db, const QString& sql)
{
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<ItemCodigo> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

} // namespace

// The outer SELECT lets the whole union be sorted by an expression, and MIN keeps one name for
// each code.
QList<ItemCodigo> OperadoresAtivos(const QSqlDatabase& db)
{
    // The administrator logs in without a person row: he is offered under his login name.
    return itens(db, QStringLiteral("SELECT * FROM (SELECT cdPessoa, nmPessoa FROM Pessoa WHERE Ser = 'U' AND DsAtivo = 'S' "
                                    "UNION SELECT S.cdPessoa, MIN(S.dsNome) FROM Senha S "
                                    "WHERE NOT EXISTS (SELECT 1 FROM Pessoa PS WHERE PS.cdPessoa = S.cdPessoa) "
                                    "GROUP BY S.cdPessoa) X ORDER BY zv_ordem(X.nmPessoa), X.cdPessoa"));
}

QList<ItemCodigo> BancosComConta(const QSqlDatabase& db)
{
    // IN lists a bank once, however many accounts it has.
    return itens(db, QStringLiteral("SELECT cdBanco, nmBanco FROM Banco WHERE cdBanco IN (SELECT cdBanco FROM Conta) "
                                    "GROUP BY cdBanco, nmBanco ORDER BY zv_ordem(nmBanco), cdBanco"));
}

} // namespace zv::caixa
