#pragma once
#include "platform/nfe/Certificado.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

// The store's A1 certificate (a PKCS#12 file and its password) opened for signing and for the
// client side of TLS. The key leaves the file only as PEM held in memory, wiped when the object
// goes; no OpenSSL type shows here.
namespace zv::nfe {

class CertificadoA1 {
public:
    CertificadoA1() = default;
    ~CertificadoA1();
    CertificadoA1(const CertificadoA1&) = delete;
    CertificadoA1& operator=(const CertificadoA1&) = delete;
    CertificadoA1(CertificadoA1&& o) noexcept;
    CertificadoA1& operator=(CertificadoA1&& o) noexcept;

    DadosCertificado dados;
    QString cnpj;               // the ICP-Brasil CNPJ field, else the digits after ":" in the name
    QString arquivo;            // the file it came from
    QByteArray certificadoPem;  // the certificate of the key
    QByteArray cadeiaPem;       // the other certificates of the file (issuers), may be empty
    QByteArray chavePem;        // the private key, unencrypted: never written or logged

    bool vencido(const QDateTime& agora = QDateTime::currentDateTimeUtc()) const;
    // Throws zv::Erro naming the certificate and its end date when it is expired (or not yet valid).
    void confereValidade(const QDateTime& agora = QDateTime::currentDateTimeUtc()) const;
};

// Opens a PKCS#12 file. Throws zv::Erro: "A senha do certificado digital está incorreta." for a
// wrong password, another Portuguese message for an unreadable file or one without key and
// certificate. Files made with the older RC2/3DES encryption are read too.
CertificadoA1 abrePkcs12(const QString& arquivo, const QString& senha);

// One file of the certificate folder as the chooser shows it.
struct ItemPastaCertificados {
    QString arquivo;          // full path
    bool lido = false;        // false: no stored password, or it no longer opens the file
    DadosCertificado dados;   // when read
    QString cnpj;
    bool vencido = false;
};

// The PKCS#12 files (.pfx, .p12) of `pasta`, by file name, each read with the password that
// `senhaDe(arquivo)` gives (empty: not read).
std::vector<ItemPastaCertificados> listaPastaCertificados(const QString& pasta,
                                                          const std::function<QString(const QString& arquivo)>& senhaDe);

// The certificate of the folder whose serial number (or, without one, name) is the one given,
// opened with its stored password. Throws zv::Erro with a message telling the user to choose the
// certificate again on the configuration screen when none matches or its password fails.
CertificadoA1 achaCertificado(const QString& pasta, const QString& numeroSerie, const QString& nome,
                              const std::function<QString(const QString& arquivo)>& senhaDe);

} // namespace zv::nfe
