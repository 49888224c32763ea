/*
 * Wraps one libcurl easy handle from setup to result. The constructor sets the defaults, the
 * setters add account, proxy, time limits and upload body, and executa runs it all, with recebe
 * and fornece as libcurl's callbacks for the two directions. The received body, error text and
 * upload data live in the object, since libcurl works on them by address.
 */
#include "platform/http/Transferencia.h"

#include "platform/http/Curl.h"

#include <QUrl>
#include <cstring>

namespace zv::rede {
namespace {

// May run many times for one body, so it appends. Returning a count other than the one given would
// make libcurl abort the transfer.
size_t recebe(char* dados, size_t tamanho, size_t n, void* destino)
{
    static_cast<QByteArray*>(destino)->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

struct Envio {
    const QByteArray* dados;
    qsizetype* posicao;
};

// Hands over the next piece and advances the position; 0 tells libcurl that the body has ended.
// With a buffer of 16384, a body of 40000 bytes goes as 16384, 16384 and 7232.
size_t fornece(char* buffer, size_t tamanho, size_t n, void* origem)
{
    auto* e = static_cast<Envio*>(origem);
    const qsizetype resta = e->dados->size() - *e->posicao;
    const qsizetype quanto = std::min<qsizetype>(resta, qsizetype(tamanho * n));
    std::memcpy(buffer, e->dados->constData() + *e->posicao, size_t(quanto));
    *e->posicao += quanto;
    return size_t(quanto);
}

} // namespace

QString enderecoSeguro(const QString& url)
{
    QUrl u(url);
    // An address that cannot be parsed cannot have its password cut out, so none of it is shown.
    if (!u.isValid())
        return QStringLiteral("(endereço inválido)");
    return u.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

Transferencia::Transferencia(const QString& url, const char* protocolos)
    : m_url(url)
    , m_erro(new char[CURL_ERROR_SIZE])
{
    // An empty text makes executa fall back to libcurl's general description of the error.
    m_erro[0] = 0;
    m_curl = curl_easy_init();
    if (!m_curl)
        throw ErroRede(QStringLiteral("Não foi possível iniciar a comunicação de rede."));
    // libcurl copies string options, so the temporary may end with this statement.
    curl_easy_setopt(m_curl, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, protocolos);
    curl_easy_setopt(m_curl, CURLOPT_REDIR_PROTOCOLS_STR, protocolos);
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_erro.get());
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &recebe);
    // The handle keeps this member's address, one reason why the object must not be copied.
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_recebido);
    // Defaults of 30 seconds to connect and 300 in all; a later call replaces both.
    tempos(30, 300);
}

Transferencia::~Transferencia()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

void Transferencia::conta(const QString& usuario, const QString& senha)
{
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, usuario.toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, senha.toUtf8().constData());
}

void Transferencia::proxy(const Proxy& p, int portaPadrao)
{
    if (p.vazio())
        return;
    curl_easy_setopt(m_curl, CURLOPT_PROXY, p.endereco.trimmed().toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_PROXYPORT, long(portaPadrao)); // when the address names none
    // The proxy given serves every host: a no_proxy list of the environment does not bypass it.
    curl_easy_setopt(m_curl, CURLOPT_NOPROXY, "");
    // A user or a password alone is enough to turn authentication on.
    if (!p.usuario.isEmpty() || !p.senha.isEmpty()) {
        curl_easy_setopt(m_curl, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(m_curl, CURLOPT_PROXYUSERNAME, p.usuario.toUtf8().constData());
        curl_easy_setopt(m_curl, CURLOPT_PROXYPASSWORD, p.senha.toUtf8().constData());
    }
}

void Transferencia::tempos(int segundosConexao, int segundosTotal)
{
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, long(segundosConexao));
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, long(segundosTotal));
}

void Transferencia::envia(const QByteArray& dados)
{
    // The data is kept in a member because libcurl reads it only during executa, when the caller's
    // array may be gone.
    m_envio = dados;
    m_enviados = 0;
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_envio.size()));
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &fornece);
}

void Transferencia::executa(const QString& acao)
{
    // A local that libcurl reaches by address, hence the reset of READDATA right after the run.
    Envio envio{&m_envio, &m_enviados};
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &envio);
    // Without this a second run would append its body to the first one's.
    m_recebido.clear();
    const CURLcode r = curl_easy_perform(m_curl);
    // Stored before the throw, so that a caller that catches the error can still read resultado().
    m_resultado = int(r);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, nullptr);
    if (r != CURLE_OK) {
        const QString motivo = m_erro[0] ? QString::fromUtf8(m_erro.get()).trimmed()
                                         : QString::fromUtf8(curl_easy_strerror(r));
        throw ErroRede(QStringLiteral("%1 %2: %3").arg(acao, enderecoSeguro(m_url), motivo));
    }
}

long Transferencia::codigoResposta() const
{
    // Stays 0 when no server answer has arrived.
    long codigo = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &codigo);
    return codigo;
}

} // namespace zv::rede
