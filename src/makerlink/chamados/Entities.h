#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The records of the help-desk ticket service. Requests are compact JSON with the members in the
// order below, named exactly as the fields; answers are read by member name: a member the record
// lacks is ignored, one the answer lacks leaves the field as it starts (empty, 0, false).
namespace zv::chamados {

// The login request.
struct TCredentials {
    QString email;
    QString password;
    QString cnpj;
    QByteArray paraJson() const;
};

struct TUser {
    QString name;
    QString adm;
    QString token; // the bearer token of the calls that follow
};

// The login answer: {"data": {…}}.
struct TLoggedUser {
    TUser data;
    // Throws zv::Erro "Error parsing JSON string" when `json` is not a JSON object.
    void leJson(const QByteArray& json);
};

// A new ticket. `Base64String`: the picture as a data URI, or empty.
struct TCreateTicket {
    int TipoSolicitacao = 0;
    QString Assunto;
    QString NomeContato;
    QString TelefoneContato;
    QString EmailContato;
    QString Descricao;
    QByteArray Base64String;
    QByteArray paraJson() const;
};

struct TTicket {
    int solicitacaoId = 0;
    int tipoSolicitacao = 0;
    QString assunto;
    QString descricao;
    QString emailContato;
    bool finalizado = false;
    int statusTicket = 0; // 0 awaiting confirmation, 1 received or under analysis, 2 closed
    int cdAtend = 0;      // the protocol number shown to the user
};

// The store's tickets: {"data": [{…}, …]}, in the order received.
struct TTickets {
    QList<TTicket> data;
    // Throws zv::Erro "Error parsing JSON string" when `json` is not a JSON object.
    void leJson(const QByteArray& json);
};

// A picture on its own.
struct TImage64 {
    QByteArray Base64String;
    QByteArray paraJson() const;
};

// The kinds of request, by the position sent as TipoSolicitacao.
const QStringList& tiposSolicitacao();
// The status text of a ticket; empty for a value the service does not define.
QString textoStatus(int statusTicket);

} // namespace zv::chamados
