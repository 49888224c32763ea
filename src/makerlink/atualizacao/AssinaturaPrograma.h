#pragma once
#include <QByteArray>
#include <QString>

namespace zv::makerlink {

// The maker signs each released executable with its private Ed25519 key; the detached signature
// (64 bytes) travels beside the file and in ProgramasQuillon. Each workstation holds only the public
// key, in its own Quillon.ini ([Atualizacao] ChavePublica: base64 of the key's DER form), never in
// the shared database: a workstation that could write the database still cannot make others run
// its file. Without a key the self-update is off.

// The workstation's verifying key (DER bytes); empty when none is set.
QByteArray chavePublicaAtualizacao();

// Whether `assinatura` is the signature of `dados` under the public key `chaveDer`. An empty or
// unreadable key, or an empty signature, never verifies.
bool assinaturaValida(const QByteArray& dados, const QByteArray& assinatura, const QByteArray& chaveDer);

} // namespace zv::makerlink
