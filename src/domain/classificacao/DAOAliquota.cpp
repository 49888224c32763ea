/*
 * Looks up ICMS and IPI rates by tribute code and registers new ICMS ones, handing them over as
 * TAliquota values. The lookups run directly on the shared connection and answer none when the
 * code has no row. The insert runs in its own transaction and then reuses the ICMS lookup, so its
 * caller gets the rate as the table holds it.
 */
#include "domain/classificacao/DAOAliquota.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;
using zv::dominio::conexao;

std::optional<TAliquota> TDAOAliquota::buscarAliquota(const QString& dsCodTributacao)
{
    Consulta q(conexao(), QStringLiteral("SELECT dsCodTributacao, vlValor, dsFlag, nrReducao, vlAliquotaReduzida "
                                         "FROM Aliquotas WHERE dsCodTributacao = :dsCodTributacao"));
    q.param(QStringLiteral("dsCodTributacao"), dsCodTributacao).executa();
    if (!q.proxima())
        return std::nullopt;
    // A NULL column does not fail here: QVariant turns it into 0 for the numbers and an empty
    // string for the texts.
    TAliquota a;
    a.setdsCodTributacao(q.valor(QStringLiteral("dsCodTributacao")).toString());
    a.setvlValor(q.valor(QStringLiteral("vlValor")).toDouble());
    a.setdsFlag(q.valor(QStringLiteral("dsFlag")).toString());
    a.setnrReducao(q.valor(QStringLiteral("nrReducao")).toDouble());
    a.setvlAliquotaReduzida(q.valor(QStringLiteral("vlAliquotaReduzida")).toDouble());
    return a;
}

std::optional<TAliquota> TDAOAliquota::buscarAliquotaIPI(const QString& cdIPI)
{
    Consulta q(conexao(), QStringLiteral("SELECT vlValor FROM AliquotasIPI WHERE dsCodTributacao = :dsCodTributacao"));
    q.param(QStringLiteral("dsCodTributacao"), cdIPI).executa();
    if (!q.proxima())
        return std::nullopt;
    // The other fields keep their defaults, so even dsCodTributacao is empty in the answer; a
    // caller that needs the code must keep cdIPI.
    TAliquota a;
    a.setvlValor(q.valor(QStringLiteral("vlValor")).toDouble());
    return a;
}

std::optional<TAliquota> TDAOAliquota::InserirAliquota(const TAliquota& aliquota)
{
    // semFalha turns a failure inside the lambda into none, and leaving before confirma drops the
    // insert.
    return zv::dominio::semFalha([&]() -> std::optional<TAliquota> {
        const QSqlDatabase db = conexao();
        zv::db::Transacao t(db);
        zv::db::executa(db,
            QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, vlValor, dsFlag, nrReducao, vlAliquotaReduzida) "
                           "VALUES (:dsCodTributacao, :vlValor, :dsFlag, :nrReducao, :vlAliquotaReduzida)"),
            {{"dsCodTributacao", aliquota.dsCodTributacao()},
             {"vlValor", aliquota.vlValor()},
             {"dsFlag", aliquota.dsFlag()},
             {"nrReducao", aliquota.nrReducao()},
             {"vlAliquotaReduzida", aliquota.vlAliquotaReduzida()}});
        t.confirma();
        return buscarAliquota(aliquota.dsCodTributacao());
    });
}
