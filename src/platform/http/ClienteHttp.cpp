/*
 * Runs HTTP requests, each on a Transferencia of its own that ends with the call. Both functions
 * check the scheme first, then set proxy and time limits, run the transfer and read its status and
 * body. obtem follows redirects and turns error statuses into exceptions, while pede hands the
 * status back.
 */
#include "platform/http/ClienteHttp.h"

#include "platform/http/Curl.h"

#include <memory>

namespace zv::rede {
namespace {

// The address as sent; only http and https are taken.
QString enderecoHttp(const QUrl& url)
{
    const QString endereco = url.toString(QUrl::FullyEncoded);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        throw ErroRede(QStringLiteral("Endereço não suportado: %1").arg(enderecoSeguro(endereco)));
    return endereco;
}

} // namespace

QByteArray obtem(const QUrl& url, const OpcoesHttp& opcoes)
{
    const QString endereco = enderecoHttp(url);
    Transferencia t(endereco, "http,https");
    t.proxy(opcoes.proxy, opcoes.portaProxy);
    t.tempos(opcoes.segundosConexao, opcoes.segundosTotal);
    curl_easy_setopt(t.handle(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t.handle(), CURLOPT_MAXREDIRS, 10L);
    t.executa(QStringLiteral("Erro ao acessar"));
    const long status = t.codigoResposta();
    // After redirects this is the last answer's status: a 302 leading to a 404 throws with 404.
    if (status >= 400)
        throw ErroRede(QStringLiteral("Erro ao acessar %1: o servidor respondeu %2.")
                           .arg(enderecoSeguro(endereco))
                           .arg(status));
    return t.recebido();
}

RespostaHttp pede(const QByteArray& metodo, const QUrl& url, const QList<QByteArray>& cabecalhos, const QByteArray& corpo,
                  const OpcoesHttp& opcoes)
{
    const QString endereco = enderecoHttp(url);
    Transferencia t(endereco, "http,https");
    t.proxy(opcoes.proxy, opcoes.portaProxy);
    t.tempos(opcoes.segundosConexao, opcoes.segundosTotal);
    // The list lives until the transfer has run; "Expect:" keeps libcurl from waiting for a
    // "100 Continue" before a larger body.
    std::unique_ptr<curl_slist, zv::curl::LiberaLista> lista;
    for (QByteArray linha : cabecalhos + QList<QByteArray>{QByteArrayLiteral("Expect:")}) {
        curl_slist* nova = curl_slist_append(lista.get(), linha.constData());
        // A failed append leaves the old list untouched, still owned by `lista`, which frees it as
        // the exception leaves.
        if (!nova)
            throw ErroRede(QStringLiteral("Não foi possível montar o pedido a %1.").arg(enderecoSeguro(endereco)));
        // Appending to a list that is not empty returns the same head. Without the release, reset
        // would free the very list it is about to own.
        lista.release();
        lista.reset(nova);
    }
    curl_easy_setopt(t.handle(), CURLOPT_HTTPHEADER, lista.get());
    if (metodo == "POST") {
        // The size must come before the copy: COPYPOSTFIELDS copies that many bytes at once, and
        // without a size it would stop at the first zero byte.
        curl_easy_setopt(t.handle(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
        curl_easy_setopt(t.handle(), CURLOPT_COPYPOSTFIELDS, corpo.constData());
    } else if (metodo == "GET") {
        curl_easy_setopt(t.handle(), CURLOPT_HTTPGET, 1L);
    } else {
        // Only the method's name is replaced. With a body the transfer runs as a POST under that
        // name, without one as a GET.
        curl_easy_setopt(t.handle(), CURLOPT_CUSTOMREQUEST, metodo.constData());
        if (!corpo.isEmpty()) {
            curl_easy_setopt(t.handle(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
            curl_easy_setopt(t.handle(), CURLOPT_COPYPOSTFIELDS, corpo.constData());
        }
    }
    t.executa(QStringLiteral("Erro ao acessar"));
    // `lista` is destroyed before `t`, so the handle must let go of it first.
    curl_easy_setopt(t.handle(), CURLOPT_HTTPHEADER, nullptr);
    return {t.codigoResposta(), t.recebido()};
}

} // namespace zv::rede
