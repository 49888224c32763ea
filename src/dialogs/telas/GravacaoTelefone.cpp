/*
 * Runs each phone insert, change and delete inside a transaction confirmed as the last step, so an
 * exception on the way skips the confirmation.
 */
#include "dialogs/telas/GravacaoTelefone.h"

#include "domain/pessoas/DaoTelefone.h"
#include "domain/pessoas/NegTelefone.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace GravacaoTelefone {

qint64 inclui(const QSqlDatabase& db, const TTelefone& telefone, int cdPessoa)
{
    zv::db::Transacao t(db);
    TNegTelefone::SalvarTelefone(telefone, cdPessoa);
    // The key lock taken by the insert lasts until this transaction ends: the largest key is ours.
    const qint64 cdTelefone = zv::db::escalar(db, QStringLiteral("SELECT MAX(cdTelefone) FROM Telefone")).toLongLong();
    // Confirm only after reading the key: with the lock gone, another station's phone could hold
    // the largest one.
    t.confirma();
    return cdTelefone;
}

QString registro(const TTelefone& telefone) { return QStringLiteral("o telefone %1").arg(telefone.numero().trimmed()); }

void altera(const QSqlDatabase& db, const QVariant& cdTelefone, const TTelefone& carregado, const TTelefone& telefone)
{
    zv::db::Transacao t(db);
    // The refusal names the number as loaded: changing 3333-4444 to 5555-6666 still reports "o
    // telefone 3333-4444".
    TDaoTelefone::AlterarTelefone(db, cdTelefone, carregado, telefone, registro(carregado));
    t.confirma();
}

bool exclui(const QSqlDatabase& db, const QVariant& cdTelefone)
{
    zv::db::Transacao t(db);
    const bool havia = TDaoTelefone::ExcluirTelefone(db, cdTelefone);
    // A missing row is no error: the transaction is confirmed all the same.
    t.confirma();
    return havia;
}

} // namespace GravacaoTelefone
