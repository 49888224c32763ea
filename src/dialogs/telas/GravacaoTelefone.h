#pragma once
#include "domain/pessoas/Telefone.h"

#include <QSqlDatabase>
#include <QVariant>

// The phone form's writes, each in its own transaction on `db` through the domain's phone store.
namespace GravacaoTelefone {

// Adds the person's phone and answers its new key.
qint64 inclui(const QSqlDatabase& db, const TTelefone& telefone, int cdPessoa);
// Changes the phone row of that key the form loaded as `carregado`: only what changed is written;
// a phone deleted or changed in those fields by another station since the load raises
// zv::db::CopiaVencida, nothing written.
void altera(const QSqlDatabase& db, const QVariant& cdTelefone, const TTelefone& carregado, const TTelefone& telefone);
// Deletes the phone row of that key only; false when it was not there.
bool exclui(const QSqlDatabase& db, const QVariant& cdTelefone);
// "o telefone 3333-4444": how a refusal names a phone.
QString registro(const TTelefone& telefone);

} // namespace GravacaoTelefone
