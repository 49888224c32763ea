/*
 * Keeps the record of prizes that customers took with their points. Recording a use locks the
 * prize, inserts the row and checks what it refers to, in one transaction on the caller's
 * connection; the reads use the connection from conexao(). A use is tied to its sale by person,
 * dsLancamento and dsStatus together, and the cancel, the existence test and the join with Lancto
 * match on all three.
 */
#include "domain/fidelidade/DAOUsoPontos.h"

#include "domain/comum/Dominio.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Relogio.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// Runs the query itself, so its parameters must be set beforehand. It looks at the first column of
// the first row alone, which is why the statements passed in sort the wanted moment to the top.
QDateTime primeiroMomento(Consulta& q)
{
    q.executa();
    return q.proxima() ? zv::db::momentoDe(q.valor(0)) : QDateTime();
}

} // namespace

void TDAOUsoPontos::RegistraUsoPontosFidelidade(const QSqlDatabase& db, const TPremio& Premio, const QString& dsStatus,
                                                const QString& dsLancamento, const TCliente& Cliente)
{
    zv::dominio::comMotivo(QStringLiteral("Erro ao registrar uso de pontos. Motivo: "), [&] {
        // Opened before the prize is read, because a row lock lasts no longer than the transaction
        // that took it.
        zv::db::Transacao t(db);
        // The prize, under a lock that keeps it until the use names it: another station may have
        // deleted it since it was chosen (its delete refuses only uses already stored).
        Consulta premio(db, QStringLiteral("SELECT idPremio FROM Premio WHERE idPremio = :idPremio")
                                + zv::db::dialeto::travaParaReferir(zv::db::motor(db)));
        premio.executa({{"idPremio", Premio.idPremio()}});
        if (!premio.proxima())
            throw zv::Erro(QStringLiteral("O prêmio %1 - %2 foi excluído por outra estação. Nada foi gravado.")
                               .arg(Premio.idPremio())
                               .arg(Premio.dsPremio()));
        Consulta q(db, QStringLiteral("INSERT INTO UsoPontos (idPremio, cdPessoa, dsLancamento, dsStatus, dtUso) "
                                      "VALUES (:idPremio, :cdPessoa, :dsLancamento, :dsStatus, :dtUso)"));
        // dtUso comes from the server's clock, so uses recorded at stations with different clocks
        // stay comparable.
        q.executa({{"idPremio", Premio.idPremio()},
                   {"cdPessoa", Cliente.codigo()},
                   {"dsLancamento", dsLancamento},
                   {"dsStatus", dsStatus},
                   {"dtUso", zv::db::Relogio::agoraServidor(db)}});
        // The lock above covers the prize; this check also covers the customer. It runs before the
        // commit, so a missing one takes the new row back. The values must stand in the same order
        // as the column names.
        zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("UsoPontos"),
                                              {QStringLiteral("idPremio"), QStringLiteral("cdPessoa")},
                                              {QVariantList{Premio.idPremio(), Cliente.codigo()}},
                                              QStringLiteral("o uso do prêmio %1").arg(Premio.idPremio()));
        t.confirma();
    });
}

void TDAOUsoPontos::CancelaUsoPontosFidelidade(int cdPessoa, const QString& dsLancamento, const QString& dsStatus)
{
    zv::dominio::comMotivo(QStringLiteral("Erro ao cancelar uso de pontos. "), [&] {
        // Deletes by launch and not by a single use, so several prizes taken in the same launch go
        // together. The number of rows deleted is not reported to the caller.
        zv::dominio::grava(QStringLiteral("DELETE FROM UsoPontos WHERE cdPessoa = :cdPessoa "
                                          "AND dsLancamento = :dsLancamento AND dsStatus = :dsStatus"),
                           {{"cdPessoa", cdPessoa}, {"dsLancamento", dsLancamento}, {"dsStatus", dsStatus}});
    });
}

bool TDAOUsoPontos::GetLancamento(int cdPessoa, const QString& dsLancamento, const QString& dsStatus)
{
    // One row is enough to answer the question, hence the LIMIT 1.
    Consulta q(conexao(), QStringLiteral("SELECT dsLancamento FROM UsoPontos WHERE cdPessoa = :cdpessoa "
                                         "AND dsLancamento = :dslancamento AND dsStatus = :dsstatus LIMIT 1"));
    q.executa({{"cdpessoa", cdPessoa}, {"dslancamento", dsLancamento}, {"dsstatus", dsStatus}});
    return q.proxima();
}

QDateTime TDAOUsoPontos::GetUltimaDataDeUsoDePontos(const TCliente& cliente)
{
    // The most recent use is the one with the highest iduso, but the moment returned is that of
    // its sale. The inner join skips uses without a sale in Lancto. The IS NULL test is needed
    // because in SQL a null compared with 'S' is not true, so sales without a mark would be left
    // out.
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
    // Returns the moment of the use itself and needs no sale, unlike the query above.
    Consulta q(conexao(), QStringLiteral("SELECT U.dtUso FROM UsoPontos U INNER JOIN Premio P ON U.idPremio = P.idPremio "
                                         "WHERE U.cdPessoa = :cdPessoa AND P.dsPremio = :dsPremio "
                                         "ORDER BY U.iduso DESC LIMIT 1"));
    q.param(QStringLiteral("cdPessoa"), cliente.codigo());
    // A reset is recognised by the prize's description alone. DaoPremio.cpp holds the same text in
    // ZerarPontuacao, so the two have to change together, along with the stored row.
    q.param(QStringLiteral("dsPremio"), QStringLiteral("ZERAR PONTUAÇÃO"));
    return primeiroMomento(q);
}
