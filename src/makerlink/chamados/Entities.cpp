/*
 * Converts the help-desk entities to and from the service's JSON. Outgoing bodies are written
 * member by member with EscritorJson, each name followed by its value. Incoming ones pass through
 * objetoJson, which throws unless the whole body is a JSON object; inside it, missing or wrongly
 * typed members turn into empty values without an error.
 */
#include "makerlink/chamados/Entities.h"

#include "domain/filiais/EscritorJson.h"
#include "platform/core/Erro.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zv::chamados {
namespace {

QJsonObject objetoJson(const QByteArray& json)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(json, &erro);
    // Valid JSON whose top level is an array is refused as well.
    if (erro.error != QJsonParseError::NoError || !d.isObject())
        throw zv::Erro(QStringLiteral("Error parsing JSON string"));
    return d.object();
}

// A missing member, a quoted number or a fraction reads as 0. A ticket without statusTicket
// therefore shows as "Aguardando Confirmação", the text for 0.
int inteiroJson(const QJsonObject& o, const char* nome) { return o.value(QLatin1String(nome)).toInt(); }
QString textoDoJson(const QJsonObject& o, const char* nome) { return o.value(QLatin1String(nome)).toString(); }

} // namespace

QByteArray TCredentials::paraJson() const
{
    zv::filiais::EscritorJson e;
    e.iniciaObjeto();
    e.membro("email");
    e.valor(email);
    e.membro("password");
    e.valor(password);
    e.membro("cnpj");
    e.valor(cnpj);
    e.terminaObjeto();
    return e.texto();
}

void TLoggedUser::leJson(const QByteArray& json)
{
    // Without a "data" object all three fields are overwritten with empty texts, a previous token
    // included; if parsing throws, they keep their old values.
    const QJsonObject d = objetoJson(json).value(QLatin1String("data")).toObject();
    data.name = textoDoJson(d, "name");
    data.adm = textoDoJson(d, "adm");
    data.token = textoDoJson(d, "token");
}

QByteArray TCreateTicket::paraJson() const
{
    zv::filiais::EscritorJson e;
    e.iniciaObjeto();
    e.membro("TipoSolicitacao");
    e.valor(TipoSolicitacao);
    e.membro("Assunto");
    e.valor(Assunto);
    e.membro("NomeContato");
    e.valor(NomeContato);
    e.membro("TelefoneContato");
    e.valor(TelefoneContato);
    e.membro("EmailContato");
    e.valor(EmailContato);
    e.membro("Descricao");
    e.valor(Descricao);
    e.membro("Base64String");
    // The bytes are written as they stand, with no base64 encoding done here; fromLatin1 maps each
    // byte to one character, which loses nothing in base64 text.
    e.valor(QString::fromLatin1(Base64String));
    e.terminaObjeto();
    return e.texto();
}

void TTickets::leJson(const QByteArray& json)
{
    // Cleared before parsing, so an unreadable answer leaves the list empty rather than showing
    // old tickets.
    data.clear();
    for (const QJsonValue& v : objetoJson(json).value(QLatin1String("data")).toArray()) {
        // An element that is not an object still adds a ticket, with zeros and empty texts.
        const QJsonObject o = v.toObject();
        TTicket t;
        t.solicitacaoId = inteiroJson(o, "solicitacaoId");
        t.tipoSolicitacao = inteiroJson(o, "tipoSolicitacao");
        t.assunto = textoDoJson(o, "assunto");
        t.descricao = textoDoJson(o, "descricao");
        t.emailContato = textoDoJson(o, "emailContato");
        t.finalizado = o.value(QLatin1String("finalizado")).toBool();
        t.statusTicket = inteiroJson(o, "statusTicket");
        t.cdAtend = inteiroJson(o, "cdAtend");
        data.append(t);
    }
}

QByteArray TImage64::paraJson() const
{
    zv::filiais::EscritorJson e;
    e.iniciaObjeto();
    e.membro("Base64String");
    e.valor(QString::fromLatin1(Base64String));
    e.terminaObjeto();
    return e.texto();
}

const QStringList& tiposSolicitacao()
{
    static const QStringList tipos{QStringLiteral("Suporte"), QStringLiteral("Agendar Treinamento"),
                                   QStringLiteral("Sugestão"), QStringLiteral("Outros")};
    return tipos;
}

QString textoStatus(int statusTicket)
{
    switch (statusTicket) {
    case 0: return QStringLiteral("Aguardando Confirmação");
    case 1: return QStringLiteral("Recebido/Em Análise");
    case 2: return QStringLiteral("Finalizado");
    // A status outside 0 to 2 gives an empty text instead of an error.
    default: return {};
    }
}

} // namespace zv::chamados
