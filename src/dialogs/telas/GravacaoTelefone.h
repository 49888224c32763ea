#pragma once
#include "domain/pessoas/Telefone.h"

#include <QSqlDatabase>
#include <QVariant>

// The phone form's writes, each in its own transaction on `db` through the domain's phone store.
namespace GravacaoTelefone {

// Adds the person's phone and answers its new key.
qint64 inclui(const QSqlDatabase& db, const TTelefone& telefone, int cdPessoa);
// Changes the phone row of that key.
void altera(const QSqlDatabase& db, const QVariant& cdTelefone, const TTelefone& telefone);
// Deletes the phone row of that key only.
void exclui(const QSqlDatabase& db, const QVariant& cdTelefone);

} // namespace GravacaoTelefone
