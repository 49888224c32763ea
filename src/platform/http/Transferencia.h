#pragma once
#include "platform/http/ErroRede.h"

#include <QByteArray>
#include <QString>
#include <memory>

typedef void CURL;

namespace zv::rede {

// A proxy: "host" or "host:port", with optional basic authentication.
struct Proxy {
    QString endereco;
    QString usuario;
    QString senha;
    bool vazio() const { return endereco.trimmed().isEmpty(); }
};

// One libcurl transfer: the handle with the program's defaults (time limits, no signals, no
// progress output) and the body received. Every option that carries a secret is set here from
// fields, never written into an address.
class Transferencia {
public:
    // `protocolos`: libcurl's list of allowed schemes ("http,https", "ftp").
    Transferencia(const QString& url, const char* protocolos);
    ~Transferencia();
    Transferencia(const Transferencia&) = delete;
    Transferencia& operator=(const Transferencia&) = delete;

    CURL* handle() const { return m_curl; }
    void conta(const QString& usuario, const QString& senha);
    // Sends the transfer through `p` (every host, whatever the environment's no_proxy says).
    void proxy(const Proxy& p, int portaPadrao);
    void tempos(int segundosConexao, int segundosTotal);
    // Sends `dados` as the upload body.
    void envia(const QByteArray& dados);
    // Runs it; ErroRede "<acao> <endereço>: <motivo>" on failure.
    void executa(const QString& acao);
    const QByteArray& recebido() const { return m_recebido; }
    long codigoResposta() const;
    // libcurl's result code of the last run (0: done), for callers that tell failures apart.
    int resultado() const { return m_resultado; }

private:
    CURL* m_curl = nullptr;
    QString m_url;
    QByteArray m_recebido;
    QByteArray m_envio;
    qsizetype m_enviados = 0;
    int m_resultado = 0;
    std::unique_ptr<char[]> m_erro;
};

// An address for messages: without user information or query.
QString enderecoSeguro(const QString& url);

} // namespace zv::rede
