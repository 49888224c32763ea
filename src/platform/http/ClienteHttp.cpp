#include "platform/http/ClienteHttp.h"

#include <curl/curl.h>

namespace zv::rede {

QByteArray obtem(const QUrl& url, const OpcoesHttp& opcoes)
{
    const QString endereco = url.toString(QUrl::FullyEncoded);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        throw ErroRede(QStringLiteral("Endereço não suportado: %1").arg(enderecoSeguro(endereco)));
    Transferencia t(endereco, "http,https");
    t.proxy(opcoes.proxy, opcoes.portaProxy);
    t.tempos(opcoes.segundosConexao, opcoes.segundosTotal);
    curl_easy_setopt(t.handle(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t.handle(), CURLOPT_MAXREDIRS, 10L);
    t.executa(QStringLiteral("Erro ao acessar"));
    const long status = t.codigoResposta();
    if (status >= 400)
        throw ErroRede(QStringLiteral("Erro ao acessar %1: o servidor respondeu %2.")
                           .arg(enderecoSeguro(endereco))
                           .arg(status));
    return t.recebido();
}

} // namespace zv::rede
