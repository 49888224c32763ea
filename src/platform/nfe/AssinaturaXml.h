#pragma once
#include <QByteArray>
#include <QString>

// XML digital signatures of the fiscal documents (xmlsec over OpenSSL): enveloped, inclusive
// canonicalisation, RSA-SHA1 with a SHA-1 digest and the signer's certificate in KeyInfo, the
// form the NF-e and NFS-e schemas fix. No line feeds are written between the signature's tags
// (the authorities refuse them).
namespace zv::nfe {

class CertificadoA1;

// Signs the element whose attribute Id is `id`: the Signature goes as the last child of that
// element's parent. Answers the signed document (UTF-8, without declaration). Throws zv::Erro
// when the document does not parse, has no such element, or the key cannot sign.
QByteArray assinaXml(const QByteArray& xml, const QString& id, const CertificadoA1& certificado);

// Whether the document's first signature verifies with the public key of `certificadoPem`, its
// reference pointing inside the same document. `motivo` tells why not.
bool verificaAssinatura(const QByteArray& xml, const QByteArray& certificadoPem, QString* motivo = nullptr);

} // namespace zv::nfe
