#pragma once
#include "platform/http/Transferencia.h"

#include <QByteArray>
#include <QString>

// One POST to an authority's web service over HTTPS with the store's certificate as the client
// certificate (mutual TLS), through the configured proxy and within the configured time.
namespace zv::nfe {

class CertificadoA1;

struct OpcoesEnvio {
    zv::rede::Proxy proxy;
    int segundos = 30;   // the whole attempt, connection included
    QString cadeiaCA;    // a PEM file of the authorities to trust; empty: the system's
};

struct RespostaHttps {
    long status = 0;
    QByteArray corpo;
};

// Answers whatever HTTP status came back (the caller reads SOAP faults and API errors). Throws
// zv::Erro with a Portuguese message naming the case: no connection (network or proxy), time-out,
// the certificate refused by the server, the server's own certificate not trusted, other failures;
// the technical text goes to the detail only.
RespostaHttps postaHttps(const QString& url, const QByteArray& corpo, const QByteArray& tipoConteudo,
                         const CertificadoA1& certificado, const OpcoesEnvio& opcoes);

} // namespace zv::nfe
