#include "platform/nfe/EnvioHttps.h"

#include "platform/http/Curl.h"
#include "platform/nfe/CertificadoA1.h"

#include <QUrl>

namespace zv::nfe {
namespace {

struct Cabecalhos {
    curl_slist* lista = nullptr;
    ~Cabecalhos() { curl_slist_free_all(lista); }
};

QString servidor(const QString& url) { return QUrl(url).host(); }

// The connection ended with no answer after the store's certificate was offered.
zv::Erro encerrouSemResponder(const QString& host, const QString& detalhe)
{
    return zv::Erro(QStringLiteral("O autorizador (%1) encerrou a conexão sem responder: ele pode ter recusado o "
                                   "certificado digital da loja. Confira se o certificado escolhido é o da empresa e "
                                   "está válido, e tente de novo.")
                        .arg(host),
                    detalhe);
}

} // namespace

RespostaHttps postaHttps(const QString& url, const QByteArray& corpo, const QByteArray& tipoConteudo,
                         const CertificadoA1& certificado, const OpcoesEnvio& opcoes)
{
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw zv::Erro(QStringLiteral("O endereço do autorizador não é HTTPS: %1").arg(zv::rede::enderecoSeguro(url)));
    zv::rede::Transferencia t(url, "https");
    CURL* c = t.handle();
    const int segundos = opcoes.segundos > 0 ? opcoes.segundos : 30;
    t.tempos(segundos, segundos);
    t.proxy(opcoes.proxy, 8080);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
    Cabecalhos h;
    h.lista = curl_slist_append(h.lista, ("Content-Type: " + tipoConteudo).constData());
    h.lista = curl_slist_append(h.lista, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, h.lista);
    // The key and certificate go from memory (copied by libcurl), never through a file.
    QByteArray cadeia = certificado.certificadoPem + certificado.cadeiaPem;
    curl_blob cert{cadeia.data(), size_t(cadeia.size()), CURL_BLOB_COPY};
    curl_blob chave{const_cast<char*>(certificado.chavePem.constData()), size_t(certificado.chavePem.size()), CURL_BLOB_COPY};
    curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &cert);
    curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "PEM");
    curl_easy_setopt(c, CURLOPT_SSLKEY_BLOB, &chave);
    curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, "PEM");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!opcoes.cadeiaCA.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, opcoes.cadeiaCA.toLocal8Bit().constData());
    try {
        t.executa(QStringLiteral("Envio ao autorizador"));
    } catch (const zv::rede::ErroRede& e) {
        const QString detalhe = e.mensagem();
        const QString host = servidor(url);
        switch (CURLcode(t.resultado())) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            throw zv::Erro(QStringLiteral("Não foi possível conectar ao autorizador (%1). Verifique a conexão com a internet e o "
                                          "proxy da configuração. Nada foi registrado.")
                               .arg(host),
                           detalhe);
        case CURLE_OPERATION_TIMEDOUT:
            throw zv::Erro(QStringLiteral("O autorizador (%1) não respondeu em %2 segundos. Tente de novo: se ele tiver "
                                          "registrado o pedido, a nova tentativa recebe o registro.")
                               .arg(host)
                               .arg(segundos),
                           detalhe);
        case CURLE_PEER_FAILED_VERIFICATION:
            throw zv::Erro(QStringLiteral("O certificado do servidor do autorizador (%1) não é de uma autoridade confiável "
                                          "para esta estação. Nada foi enviado.")
                               .arg(host),
                           detalhe);
        case CURLE_GOT_NOTHING:
            // A server that asks for a client certificate and does not take the one sent may just
            // close the connection after the handshake.
            throw encerrouSemResponder(host, detalhe);
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            if (detalhe.contains(QLatin1String("alert"), Qt::CaseInsensitive) || CURLcode(t.resultado()) == CURLE_SSL_CERTPROBLEM)
                throw zv::Erro(QStringLiteral("O autorizador (%1) recusou o certificado digital da loja na conexão segura. "
                                              "Confira se o certificado escolhido é o da empresa e está válido.")
                                   .arg(host),
                               detalhe);
            // Under TLS 1.3 the client certificate is checked after the handshake, and a server
            // that refuses it may drop the connection before its alert is read: the client sees a
            // reset (or an end of stream inside TLS) where it expected the answer.
            if (detalhe.contains(QLatin1String("reset by peer"), Qt::CaseInsensitive)
                || detalhe.contains(QLatin1String("SSL_ERROR_SYSCALL")))
                throw encerrouSemResponder(host, detalhe);
            [[fallthrough]];
        default:
            throw zv::Erro(QStringLiteral("Falha na comunicação com o autorizador (%1); tente de novo.")
                               .arg(host),
                           detalhe);
        }
    }
    if (t.codigoResposta() == 403)
        throw zv::Erro(QStringLiteral("O autorizador (%1) recusou o certificado digital da loja (HTTP 403). Confira se o "
                                      "certificado escolhido é o da empresa e está válido.")
                           .arg(servidor(url)),
                       QString::fromUtf8(t.recebido().left(2000)));
    return {t.codigoResposta(), t.recebido()};
}

} // namespace zv::nfe
