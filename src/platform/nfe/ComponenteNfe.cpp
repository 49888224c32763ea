#include "platform/nfe/ComponenteNfe.h"
#include "platform/core/Erro.h"
#include "platform/nfe/AssinaturaXml.h"
#include "platform/nfe/CertificadoA1.h"
#include "platform/nfe/DlgCertificados.h"
#include "platform/nfe/EnvioHttps.h"
#include "platform/nfe/XmlResposta.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamWriter>

namespace zv::nfe {
namespace {

const char* const NsNfe = "http://www.portalfiscal.inf.br/nfe";
const QLatin1String TipoCancelamento("110111");

void exige(bool ok, const QString& mensagem)
{
    if (!ok)
        throw zv::Erro(mensagem);
}

bool casa(const char* padrao, const QString& texto)
{
    return QRegularExpression(QLatin1String(padrao)).match(texto).hasMatch();
}

OpcoesEnvio opcoesDe(const ConfiguracaoComponente& c, const QString& host, const QString& usuario, const QString& senha, int segundos)
{
    OpcoesEnvio o;
    o.proxy = {host, usuario, senha};
    o.segundos = segundos > 0 ? segundos : c.segundosPadrao;
    o.cadeiaCA = c.cadeiaCA;
    return o;
}

CertificadoA1 certificadoDe(const ConfiguracaoComponente& c, const QString& numeroSerie, const QString& nome)
{
    CertificadoA1 a = achaCertificado(c.pastaCertificados, numeroSerie, nome, c.senhaCertificado);
    a.confereValidade();
    return a;
}

QString enderecoDe(const ConfiguracaoComponente& c, ServicoNfe servico, const QString& autorizador, const QString& chave, int ambiente)
{
    const QString efetivo = autorizadorEfetivo(autorizador, chave.left(2).toInt());
    exige(!efetivo.isEmpty(), QStringLiteral("O autorizador \"%1\" da configuração não é conhecido: confira o município da loja na "
                                             "configuração.")
                                  .arg(autorizador));
    QString url = c.endereco ? c.endereco(servico, efetivo, ambiente) : QString();
    if (url.isEmpty())
        url = enderecoServico(servico, efetivo, ambiente);
    exige(!url.isEmpty(), QStringLiteral("O autorizador %1 não tem o serviço %2 no ambiente %3.")
                              .arg(efetivo, nomeServico(servico))
                              .arg(ambiente));
    return url;
}

QByteArray envelopeSoap(const char* servico, const QByteArray& dados)
{
    return QByteArrayLiteral("<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                             "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                             "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/")
           + servico + "\">" + dados + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

// Posts the message and answers the authority's reply, its SOAP faults and unreadable or
// unavailable answers turned into errors.
XmlResposta chamaSoap(const QString& url, const char* servico, const char* operacao, const QByteArray& dados,
                      const CertificadoA1& cert, const OpcoesEnvio& opcoes)
{
    const QByteArray tipo = QByteArrayLiteral("application/soap+xml; charset=utf-8; action=\"http://www.portalfiscal.inf.br/nfe/wsdl/")
                            + servico + "/" + operacao + "\"";
    const RespostaHttps r = postaHttps(url, envelopeSoap(servico, dados), tipo, cert, opcoes);
    XmlResposta x(r.corpo);
    if (x.valido()) {
        if (x.acha("Fault"))
            throw zv::Erro(QStringLiteral("O autorizador recusou a mensagem: %1").arg(x.texto("Text").isEmpty() ? x.texto("faultstring") : x.texto("Text")),
                           QString::fromUtf8(r.corpo.left(2000)));
        if (r.status < 400)
            return x;
    }
    if (r.status >= 400)
        throw zv::Erro(QStringLiteral("O autorizador (%1) está indisponível no momento (HTTP %2). Tente mais tarde.")
                           .arg(QUrl(url).host())
                           .arg(r.status),
                       QString::fromUtf8(r.corpo.left(2000)));
    throw zv::Erro(QStringLiteral("A resposta do autorizador (%1) não pôde ser lida.").arg(QUrl(url).host()),
                   QString::fromUtf8(r.corpo.left(2000)));
}

QString idLote()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000000000000LL);
}

} // namespace

QByteArray eventoCancelamentoNfe(const QString& chave, const QString& protocolo, const QString& justificativa,
                                 const QString& dataHoraEvento, int ambiente, const CertificadoA1& certificado)
{
    exige(casa("^\\d{6}[0-9A-Z]{14}\\d{24}$", chave), QStringLiteral("A chave de acesso da NF-e deve ter 44 dígitos."));
    exige(casa("^\\d{15}$", protocolo), QStringLiteral("O protocolo de autorização da NF-e deve ter 15 dígitos."));
    const QString just = justificativa.simplified();
    exige(just.size() >= 15 && just.size() <= 255,
          QStringLiteral("A justificativa do cancelamento deve ter de 15 a 255 caracteres."));
    exige(casa("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$", dataHoraEvento),
          QStringLiteral("O momento do evento deve ser escrito como aaaa-mm-ddThh:mm:ss-hh:mm."));
    exige(ambiente == 1 || ambiente == 2, QStringLiteral("O ambiente da NF-e deve ser 1 (produção) ou 2 (homologação)."));
    const QString id = QStringLiteral("ID") + TipoCancelamento + chave + QStringLiteral("01");

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("envEvento"));
    w.writeDefaultNamespace(QLatin1String(NsNfe));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("1.00"));
    w.writeTextElement(QStringLiteral("idLote"), idLote());
    w.writeStartElement(QStringLiteral("evento"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("1.00"));
    w.writeStartElement(QStringLiteral("infEvento"));
    w.writeAttribute(QStringLiteral("Id"), id);
    w.writeTextElement(QStringLiteral("cOrgao"), chave.left(2));
    w.writeTextElement(QStringLiteral("tpAmb"), QString::number(ambiente));
    // The author is the issuer named in the key (positions 7 to 20).
    w.writeTextElement(QStringLiteral("CNPJ"), chave.mid(6, 14));
    w.writeTextElement(QStringLiteral("chNFe"), chave);
    w.writeTextElement(QStringLiteral("dhEvento"), dataHoraEvento);
    w.writeTextElement(QStringLiteral("tpEvento"), TipoCancelamento);
    w.writeTextElement(QStringLiteral("nSeqEvento"), QStringLiteral("1"));
    w.writeTextElement(QStringLiteral("verEvento"), QStringLiteral("1.00"));
    w.writeStartElement(QStringLiteral("detEvento"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("1.00"));
    w.writeTextElement(QStringLiteral("descEvento"), QStringLiteral("Cancelamento"));
    w.writeTextElement(QStringLiteral("nProt"), protocolo);
    w.writeTextElement(QStringLiteral("xJust"), just);
    w.writeEndElement(); // detEvento
    w.writeEndElement(); // infEvento
    w.writeEndElement(); // evento
    w.writeEndElement(); // envEvento
    return assinaXml(xml, id, certificado);
}

std::optional<CertificadoNfe> NfeUtilComponente::EscolherCertificado(QWidget* pai)
{
    return escolheCertificadoDaPasta(pai, *m_config);
}

RespostaEventoCancelamento NfeUtilComponente::EnviarEventoCancelamento(const ContextoNfe& ctx, const QString& chave,
                                                                       const QString& protocolo, const QString& justificativa,
                                                                       const QString& dataHoraEvento)
{
    const CertificadoA1 cert = certificadoDe(*m_config, ctx.numeroSerie, ctx.certificado);
    const QByteArray pedido = eventoCancelamentoNfe(chave.trimmed(), protocolo.trimmed(), justificativa, dataHoraEvento,
                                                    ctx.ambiente, cert);
    const QString url = enderecoDe(*m_config, ServicoNfe::RecepcaoEvento, ctx.uf, chave.trimmed(), ctx.ambiente);
    const XmlResposta r = chamaSoap(url, "NFeRecepcaoEvento4", "nfeRecepcaoEvento", pedido, cert,
                                    opcoesDe(*m_config, ctx.proxyHost, ctx.proxyUsuario, ctx.proxySenha, ctx.segundos));
    exige(r.acha("retEnvEvento"), QStringLiteral("A resposta do autorizador não traz o retorno do evento."));

    RespostaEventoCancelamento resp;
    resp.xmlPedido = pedido;
    // The batch's status first (128: processed); a refused batch carries the reason there.
    const int statusLote = r.texto("retEnvEvento/cStat").toInt();
    if (statusLote != 128 || !r.acha("retEnvEvento/retEvento/infEvento/cStat")) {
        resp.status = statusLote;
        resp.mensagem = QStringLiteral("%1 (código %2)").arg(r.texto("retEnvEvento/xMotivo")).arg(statusLote);
        return resp;
    }
    resp.status = r.texto("retEnvEvento/retEvento/infEvento/cStat").toInt();
    const QString motivo = r.texto("retEnvEvento/retEvento/infEvento/xMotivo");
    if (resp.status == StatusCancelamentoHomologado || resp.status == StatusCancelamentoForaPrazo) {
        resp.mensagem = motivo;
        resp.xmlResultado = procEventoNfe(pedido, r);
    } else {
        resp.mensagem = QStringLiteral("%1 (código %2)").arg(motivo).arg(resp.status);
    }
    return resp;
}

QByteArray NfeUtilComponente::GerarXmlDistribuicao(const ContextoNfe& ctx, const QByteArray& xmlPedido, QString& mensagem)
{
    const XmlResposta pedido(xmlPedido);
    exige(pedido.valido() && pedido.acha("infEvento/chNFe"),
          QStringLiteral("O pedido do evento entregue para a distribuição não é um evento de NF-e."));
    const QString chave = pedido.texto("infEvento/chNFe");
    const int ambiente = pedido.texto("infEvento/tpAmb").toInt();
    exige(casa("^\\d{6}[0-9A-Z]{14}\\d{24}$", chave), QStringLiteral("A chave de acesso da NF-e deve ter 44 dígitos."));

    const CertificadoA1 cert = certificadoDe(*m_config, ctx.numeroSerie, ctx.certificado);
    QByteArray consulta;
    QXmlStreamWriter w(&consulta);
    w.writeStartElement(QStringLiteral("consSitNFe"));
    w.writeDefaultNamespace(QLatin1String(NsNfe));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
    w.writeTextElement(QStringLiteral("tpAmb"), QString::number(ambiente));
    w.writeTextElement(QStringLiteral("xServ"), QStringLiteral("CONSULTAR"));
    w.writeTextElement(QStringLiteral("chNFe"), chave);
    w.writeEndElement();
    const QString url = enderecoDe(*m_config, ServicoNfe::ConsultaProtocolo, ctx.uf, chave, ambiente);
    const XmlResposta r = chamaSoap(url, "NFeConsultaProtocolo4", "nfeConsultaNF", consulta, cert,
                                    opcoesDe(*m_config, ctx.proxyHost, ctx.proxyUsuario, ctx.proxySenha, ctx.segundos));
    exige(r.acha("retConsSitNFe"), QStringLiteral("A resposta do autorizador não traz a situação da NF-e."));
    mensagem = r.texto("retConsSitNFe/xMotivo");
    const QByteArray proc = r.procEventoRegistrado(TipoCancelamento);
    if (proc.isEmpty())
        throw zv::Erro(QStringLiteral("O autorizador não devolveu o registro do cancelamento da NF-e %1 (%2 - código %3).")
                           .arg(chave, mensagem, r.texto("retConsSitNFe/cStat")));
    return proc;
}

} // namespace zv::nfe
