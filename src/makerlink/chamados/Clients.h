#pragma once
#include "makerlink/chamados/Entities.h"

#include <QString>
#include <QUrl>

// The clients of the help-desk ticket service: a JSON REST service whose operations lie under
// "<the store's service address>/v1/". Each client keeps no state of its own; the calls after the
// login are tied to the store by the access token. A transfer that fails (no connection, TLS,
// time limit) throws zv::rede::ErroRede; no client logs a password or a token.
namespace zv::chamados {

// The program-wide access token: empty at start, set by the ticket list's login.
QString& TokenAcesso();

// The service's base address: the setting dsUrlChamados followed by "/v1". The service speaks
// HTTPS; plain http is taken only for this machine (127.0.0.1, localhost). Throws zv::Erro when
// the setting is empty or not such an address.
QUrl enderecoServico();
// The service account of the settings: dsEmailChamados and the decrypted dsSenhaChamados, with
// the store's CNPJ. Throws zv::Erro when the e-mail or the password is not set.
TCredentials credenciaisServico(const QString& cnpj);

class TUserClient {
public:
    explicit TUserClient(QUrl base = enderecoServico()) : m_base(std::move(base)) {}
    // POST "login" without Authorization; `aObject` filled from the answer whatever its status
    // (an answer without a token leaves the token empty).
    TLoggedUser& RequestToLogin(TLoggedUser& aObject, const TCredentials& Credentials) const;

private:
    QUrl m_base;
};

class TTicketClient {
public:
    // The token is read when the client is made (on the thread that made it).
    explicit TTicketClient(QUrl base = enderecoServico(), QString token = TokenAcesso())
        : m_base(std::move(base)), m_token(std::move(token)) {}
    // POST "tickets". Any 2xx status: "Chamado enviado com sucesso" and true; any other status:
    // "Algo de errado ao enviar chamado" and false.
    bool RequestToCreateTicket(const TCreateTicket& Ticket) const;
    // GET "tickets-store"; `aObject` filled from the answer whatever its status ("Error parsing JSON
    // string" when it is not JSON).
    TTickets& RequestAllTickets(TTickets& aObject) const;

private:
    QUrl m_base;
    QString m_token;
};

class TImageClient {
public:
    // The token is read when the client is made (on the thread that made it).
    explicit TImageClient(QUrl base = enderecoServico(), QString token = TokenAcesso())
        : m_base(std::move(base)), m_token(std::move(token)) {}
    // POST "tickets/image"; the answer is not looked at.
    void RequestToPostImage(const TImage64& Image) const;

private:
    QUrl m_base;
    QString m_token;
};

} // namespace zv::chamados
