#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// What the person reports print beside each person's row: its phones and its documents, read on
// the calling thread's connection.
namespace zv::cadastros {

// The person's phone numbers in the order they were registered (extensions are not printed); at
// most `maximo` of them when it is above 0.
QStringList telefonesImpressos(const QVariant& cdPessoa, int maximo = 0);

// CPF and RG of a natural person (`fisica`), CNPJ and state registration of a legal one; empty
// texts when the row is missing or the value empty.
struct TDocumentosPessoa {
    QString documento;  // CPF or CNPJ
    QString inscricao;  // RG or state registration
};
TDocumentosPessoa documentosImpressos(const QVariant& cdPessoa, bool fisica);

} // namespace zv::cadastros
