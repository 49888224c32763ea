#pragma once
#include "platform/http/Transferencia.h"

#include <QByteArray>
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

} // namespace zv::rede
