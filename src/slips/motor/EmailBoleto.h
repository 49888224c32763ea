#pragma once
#include "platform/mail/Email.h"

#include <QString>
#include <functional>
#include <optional>

namespace zv::boletos {

// The outcome of a slip e-mail, for the user.
struct TResultadoEmail {
    bool enviado = false;
    QString mensagem;       // "Email enviado com sucesso!" or why nothing went out
};

// The mail relay account of slip e-mails, a setting of the installation kept in Quillon.ini
// (section EMAILBOLETO): Servidor ("host" or "host:porta"; port 587 with STARTTLS when none is
// given), Usuario, ChaveApi (stored encrypted with the store's key, never in the clear) and
// Remetente (the sender address); Site and Telefone complete the message's closing line. Nothing of
// it is built into the program.
struct TContaEmailBoleto {
    zv::email::ContaSmtp conta;
    QString remetente;
};
// The account; none when the server, the user or the sender is missing.
std::optional<TContaEmailBoleto> contaEmailBoleto();
// Stores the account, the API key encrypted (an empty key keeps the stored one).
void gravaContaEmailBoleto(const QString& servidor, const QString& usuario, const QString& chaveApi,
                           const QString& remetente);
// The relay's URL: a bare host or "host:porta" goes over smtp:// (STARTTLS), port 587 by default.
QString urlRelayBoleto(const QString& servidor);

// A slip e-mail ready to go: the account and the complete message (attachment read).
struct TEnvioEmailBoleto {
    zv::email::ContaSmtp conta;
    zv::email::Mensagem mensagem;
};
// The e-mail of `arquivo` (the slip's PDF) to the payer; none with the reason in `motivo` when
// the workstation has no internet (`InternetConectada`), or there is no address, no PDF or no
// relay account.
std::optional<TEnvioEmailBoleto> preparaEmailBoleto(const QString& arquivo, const QString& emailDestinatario,
                                                     const QString& nomeDestinatario, QString& motivo);
// Sends it (any thread) and answers the outcome; the reason of a failure never holds the key.
TResultadoEmail enviaEmailBoleto(const TEnvioEmailBoleto& envio);
// The SMTP sender: zv::email::envia unless a test hands another.
std::function<void(const zv::email::ContaSmtp&, const zv::email::Mensagem&)>& enviadorEmailBoleto();

} // namespace zv::boletos
