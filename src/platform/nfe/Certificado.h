#pragma once
#include <QDateTime>
#include <QString>

// The digital certificate that signs NF-e: read from a PKCS#12 file (.pfx/.p12, with its
// password) or a PEM/DER certificate file. The first piece of the NF-e component's interface.
namespace zv::nfe {

struct DadosCertificado {
    QString nome;        // the subject's common name (the whole subject when it has none)
    QString numeroSerie; // hexadecimal, upper case, without separators
    QString emissor;     // the issuer's common name
    QDateTime validoDe;
    QDateTime validoAte;
};

// Whether the file is a PKCS#12 bundle, which asks for a password.
bool ehPkcs12(const QString& arquivo);
// Reads the certificate of a file (for PKCS#12 the one that goes with the private key, opened by
// abrePkcs12 of CertificadoA1.h; PEM or DER otherwise), with the OpenSSL reader of CertificadoA1.cpp.
// Throws zv::Erro with a Portuguese message when the file cannot be read, the password is wrong or
// the file holds no certificate; the password never appears in a message.
DadosCertificado leCertificado(const QString& arquivo, const QString& senha = {});

} // namespace zv::nfe
