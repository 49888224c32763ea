/*
 * Answers the cheque screen's lookups with one read per call and keeps nothing between calls.
 * Functions that look for a single value return nullopt when no row fits, while the lists simply
 * come back empty. Errors are not caught here, so an exception from the database layer reaches the
 * caller.
 */
#include "cash/impcheque/ConsultasImpCheque.h"

#include "platform/db/Consulta.h"

namespace zv::caixa {

std::optional<QString> bancoComContas(const QSqlDatabase& db, int cdBanco)
{
    // The inner join yields a row per account and none for a bank without accounts, hence the
    // LIMIT 1.
    zv::db::Consulta q(db, QStringLiteral("SELECT B.nmBanco FROM Banco B INNER JOIN Conta C ON C.cdBanco = B.cdBanco "
                                          "WHERE B.cdBanco = :cdBanco ORDER BY B.ContaCorrente NULLS FIRST LIMIT 1"));
    q.executa({{"cdBanco", cdBanco}});
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).toString().trimmed();
}

QStringList contasParaCheque(const QSqlDatabase& db, int cdBanco)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrConta FROM Conta WHERE cdBanco = :cdBanco ORDER BY nrConta"));
    q.executa({{"cdBanco", cdBanco}});
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString().trimmed();
    return r;
}

std::optional<QString> agenciaParaCheque(const QSqlDatabase& db, int cdBanco, const QString& nrConta)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrAgencia FROM Conta WHERE cdBanco = :cdBanco AND nrConta = :nrConta LIMIT 1"));
    q.executa({{"cdBanco", cdBanco}, {"nrConta", nrConta.trimmed()}});
    if (!q.proxima())
        return std::nullopt;
    // An account found with a null agency gives an empty string, which keeps it apart from an
    // account not found.
    return q.valor(0).isNull() ? QString() : q.valor(0).toString();
}

QStringList nomesPessoas(const QSqlDatabase& db)
{
    // The code breaks ties, so people with equal names keep a stable order; repeated names stay in
    // the list.
    zv::db::Consulta q(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE nmPessoa IS NOT NULL ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    q.executa();
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

std::optional<int> filialUnica(const QSqlDatabase& db)
{
    // Two rows are enough to tell one branch from several: with codes 3 and 8 the second proxima
    // succeeds and the result is none.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdPessoa FROM Filial ORDER BY cdPessoa LIMIT 2"));
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    // Read before the next proxima, which moves the query off this row.
    const int codigo = q.valor(0).toInt();
    if (q.proxima())
        return std::nullopt;
    return codigo;
}

PosicoesCheque posicoesDoBanco(const QSqlDatabase& db, int cdBanco, bool* incompleto)
{
    return posicoesDoLayout(zv::dominio::leLayoutCheque(db, cdBanco), incompleto);
}

} // namespace zv::caixa
