/*
 * Sends the help-desk requests through zv::rede::pede and reads the JSON answers into the entity
 * types. enderecoServico turns the store's setting into a checked base address, to which each
 * client appends its operation. The login comes first: its token must be in TokenAcesso before a
 * ticket or image client is made with the default arguments, because the client keeps a copy and
 * sends that as its Authorization header.
 */
#include "makerlink/chamados/Clients.h"

#include "frame/session/Configuracao.h"
#include "frame/session/SegredosConfiguracao.h"
#include "platform/core/Erro.h"
#include "platform/http/ClienteHttp.h"
#include "platform/ui/Mensagens.h"

namespace zv::chamados {
namespace {

const QByteArray TipoJson = QByteArrayLiteral("Content-Type: application/json");

QUrl recurso(const QUrl& base, const char* nome)
{
    // A base path of "/api/v1" with "tickets/image" gives "/api/v1/tickets/image".
    QUrl u(base);
    u.setPath(base.path() + QLatin1Char('/') + QLatin1String(nome));
    return u;
}

// The bearer token's header, left out while there is no token.
QList<QByteArray> comAutorizacao(const QString& token, QList<QByteArray> cabecalhos)
{
    if (!token.isEmpty())
        cabecalhos << QByteArrayLiteral("Authorization: Bearer ") + token.toUtf8();
    return cabecalhos;
}

bool estaMaquina(const QString& host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString& TokenAcesso()
{
    // Nothing locks this string, so reading and setting it belong on one thread; a client already
    // made works from its own copy.
    static QString token;
    return token;
}

QUrl enderecoServico()
{
    const QString texto = ConfiguracaoLoja().atual()->urlChamados();
    if (texto.isEmpty())
        throw zv::Erro(QStringLiteral("O endereço do serviço de chamados não está configurado (Configurações, Config. de Rede)."));
    // Strict mode makes a malformed text invalid instead of repairing it. An address carrying a
    // user name or password is refused too.
    QUrl u(texto, QUrl::StrictMode);
    const bool seguro = u.scheme() == QLatin1String("https") || (u.scheme() == QLatin1String("http") && estaMaquina(u.host()));
    if (!u.isValid() || u.host().isEmpty() || !seguro || !u.userInfo().isEmpty())
        throw zv::Erro(QStringLiteral("O endereço do serviço de chamados não é um endereço https válido: %1")
                           .arg(zv::rede::enderecoSeguro(texto)));
    QString caminho = u.path();
    // "/api//" becomes "/api/v1", and both "/" and an empty path become "/v1". Query and fragment
    // are dropped because recurso replaces only the path and would carry them into each request.
    while (caminho.endsWith(QLatin1Char('/')))
        caminho.chop(1);
    u.setPath(caminho + QStringLiteral("/v1"));
    u.setQuery(QString());
    u.setFragment(QString());
    return u;
}

TCredentials credenciaisServico(const QString& cnpj)
{
    const auto config = ConfiguracaoLoja().atual();
    TCredentials c;
    c.email = config->emailChamados();
    c.password = zv::segredos::decifra(config->texto(QString::fromLatin1(zv::configuracao::nome::SenhaChamados)),
                                       QString::fromLatin1(zv::configuracao::nome::SenhaChamados));
    c.cnpj = cnpj;
    if (c.email.isEmpty() || c.password.isEmpty())
        throw zv::Erro(QStringLiteral("A conta do serviço de chamados não está configurada (Configurações, Config. de Rede)."));
    return c;
}

TLoggedUser& TUserClient::RequestToLogin(TLoggedUser& aObject, const TCredentials& Credentials) const
{
    const zv::rede::RespostaHttp r = zv::rede::pede("POST", recurso(m_base, "login"), {TipoJson}, Credentials.paraJson());
    // An error answer that is a JSON object passes quietly with an empty token, so the caller has
    // to test for that; a body that is not a JSON object throws.
    aObject.leJson(r.corpo);
    return aObject;
}

bool TTicketClient::RequestToCreateTicket(const TCreateTicket& Ticket) const
{
    const zv::rede::RespostaHttp r = zv::rede::pede("POST", recurso(m_base, "tickets"), comAutorizacao(m_token, {TipoJson}), Ticket.paraJson());
    // Only an HTTP status is judged here; a failed transfer throws before either message is shown.
    if (r.sucesso()) {
        zv::mensagens().informa(QStringLiteral("Chamado enviado com sucesso"));
        return true;
    }
    zv::mensagens().erro(QStringLiteral("Algo de errado ao enviar chamado"));
    return false;
}

TTickets& TTicketClient::RequestAllTickets(TTickets& aObject) const
{
    const zv::rede::RespostaHttp r =
        zv::rede::pede("GET", recurso(m_base, "tickets-store"), comAutorizacao(m_token, {QByteArrayLiteral("Accept: application/json")}));
    // An error answer without a "data" array leaves an empty list, which looks the same as a store
    // with no tickets.
    aObject.leJson(r.corpo);
    return aObject;
}

void TImageClient::RequestToPostImage(const TImage64& Image) const
{
    zv::rede::pede("POST", recurso(m_base, "tickets/image"), comAutorizacao(m_token, {TipoJson}), Image.paraJson());
}

} // namespace zv::chamados
