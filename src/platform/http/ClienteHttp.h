#pragma once
#include "platform/http/Transferencia.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

namespace zv::rede {

struct OpcoesHttp {
    Proxy proxy;
    int portaProxy = 8080; // when the proxy address names no port
    int segundosConexao = 15;
    int segundosTotal = 60;
};

// GET of an http or https address (redirects followed, to http or https only; certificates
// checked against the system's authorities). Answers the body; ErroRede when the transfer fails
// or the server answers with a status of 400 or more.
QByteArray obtem(const QUrl& url, const OpcoesHttp& opcoes = {});

// The answer of a request, whatever its status.
struct RespostaHttp {
    long status = 0;
    QByteArray corpo;
    bool sucesso() const { return status >= 200 && status < 300; }
};

// A request of `metodo` ("GET", "POST", …) to an http or https address with the header lines
// given ("Content-Type: application/json"); `corpo`, when not empty, goes as the body as it is.
// Redirects are not followed (a body is never sent on to another address). Answers the status and
// the body whatever the status; ErroRede when the transfer fails (no connection, TLS, time limit).
RespostaHttp pede(const QByteArray& metodo, const QUrl& url, const QList<QByteArray>& cabecalhos,
                  const QByteArray& corpo = {}, const OpcoesHttp& opcoes = {});

} // namespace zv::rede
