#include "platform/core/Erro.h"
#include "platform/nfe/AssinaturaXml.h"
#include "platform/nfe/CertificadoA1.h"
#include "platform/nfe/ComponenteNfe.h"
#include "platform/nfe/EnvioHttps.h"
#include "platform/text/CpfCnpj.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamWriter>
#include <zlib.h>

namespace zv::nfe {
namespace {

// The national API refuses bigger answers long before this; a larger inflated text is not read.
constexpr qsizetype MaiorXmlNfse = 16 * 1024 * 1024;

QByteArray gzip(const QByteArray& dados)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw zv::Erro(QStringLiteral("Não foi possível compactar o pedido da NFS-e."));
    QByteArray saida(qsizetype(deflateBound(&z, uLong(dados.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw zv::Erro(QStringLiteral("Não foi possível compactar o pedido da NFS-e."));
    return saida;
}

// gzip or zlib data; empty when it does not inflate or grows past the limit.
QByteArray gunzip(const QByteArray& dados)
{
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK)
        return {};
    QByteArray saida;
    char bloco[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(bloco);
        z.avail_out = sizeof bloco;
        r = inflate(&z, Z_NO_FLUSH);
        saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
        if (saida.size() > MaiorXmlNfse)
            r = Z_DATA_ERROR;
    }
    inflateEnd(&z);
    return r == Z_STREAM_END ? saida : QByteArray();
}

bool semProvedorMunicipal(const QString& provedor)
{
    const QString p = provedor.trimmed();
    return p.isEmpty() || p.compare(QLatin1String("Nenhum"), Qt::CaseInsensitive) == 0;
}

QString municipioDe(const PedidoCancelamentoNfse& p)
{
    return p.nomeMunicipio.trimmed().isEmpty() ? p.codigoMunicipio.trimmed()
                                               : QStringLiteral("%1 (%2)").arg(p.nomeMunicipio.trimmed(), p.codigoMunicipio.trimmed());
}

// The errors of a refusal, as the API lists them ("erros" or "erro", each with code and text).
QString errosDe(const QByteArray& corpo)
{
    const QJsonObject o = QJsonDocument::fromJson(corpo).object();
    QStringList linhas;
    const auto junta = [&](const QJsonObject& e) {
        const QString codigo = e.value(QStringLiteral("codigo")).toVariant().toString() + e.value(QStringLiteral("Codigo")).toVariant().toString();
        const QString texto = e.value(QStringLiteral("descricao")).toString() + e.value(QStringLiteral("Descricao")).toString();
        const QString extra = e.value(QStringLiteral("complemento")).toString() + e.value(QStringLiteral("Complemento")).toString();
        QString l = codigo.isEmpty() ? texto : codigo + QStringLiteral(" - ") + texto;
        if (!extra.isEmpty())
            l += QStringLiteral(" (") + extra + QLatin1Char(')');
        if (!l.trimmed().isEmpty())
            linhas << l.trimmed();
    };
    for (const QString& chave : {QStringLiteral("erros"), QStringLiteral("Erros"), QStringLiteral("erro"), QStringLiteral("Erro")}) {
        const QJsonValue v = o.value(chave);
        if (v.isArray())
            for (const QJsonValue& e : v.toArray())
                junta(e.toObject());
        else if (v.isObject())
            junta(v.toObject());
    }
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

RespostaCancelamentoNfse NfseCancelNacional::SolicitarCancelamentoNFSe(const PedidoCancelamentoNfse& pedido)
{
    const QString chave = pedido.chave.trimmed();
    if (!semProvedorMunicipal(pedido.provedor))
        throw zv::Erro(QStringLiteral("O município %1 emite NFS-e pelo provedor \"%2\", fora do padrão nacional: o programa só "
                                      "cancela NFS-e do padrão nacional. Cancele esta nota no portal do município.")
                           .arg(municipioDe(pedido), pedido.provedor.trimmed()));
    // Places 10 to 23 hold the issuer's CNPJ or CPF: an alphanumeric CNPJ brings its letters.
    if (!QRegularExpression(QStringLiteral("^\\d{9}[0-9A-Z]{14}\\d{27}$")).match(chave).hasMatch())
        throw zv::Erro(QStringLiteral("A NFS-e do município %1 não tem a chave de acesso de 50 dígitos do padrão nacional: o "
                                      "programa só cancela NFS-e do padrão nacional. Cancele esta nota no portal do município.")
                           .arg(municipioDe(pedido)));
    const QString justificativa = pedido.justificativa.simplified();
    if (justificativa.size() < 15 || justificativa.size() > 255)
        throw zv::Erro(QStringLiteral("A justificativa do cancelamento deve ter de 15 a 255 caracteres."));
    if (pedido.ambiente != 1 && pedido.ambiente != 2)
        throw zv::Erro(QStringLiteral("O ambiente da NFS-e deve ser 1 (produção) ou 2 (homologação)."));
    // An alphanumeric CNPJ goes as it is, its letters in capitals.
    const QString cnpj = zv::documento::caracteres(pedido.cnpj);
    if (cnpj.size() != 14)
        throw zv::Erro(QStringLiteral("O CNPJ da loja na configuração deve ter 14 caracteres."));

    CertificadoA1 cert = achaCertificado(m_config->pastaCertificados, pedido.numeroSerie, pedido.certificado, m_config->senhaCertificado);
    cert.confereValidade();

    const QString id = QStringLiteral("PRE") + chave + QStringLiteral("101101") + QStringLiteral("001");
    QDateTime agora = QDateTime::currentDateTime();
    agora = agora.toOffsetFromUtc(agora.offsetFromUtc());
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("pedRegEvento"));
    w.writeDefaultNamespace(QStringLiteral("http://www.sped.fazenda.gov.br/nfse"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("1.00"));
    w.writeStartElement(QStringLiteral("infPedReg"));
    w.writeAttribute(QStringLiteral("Id"), id);
    w.writeTextElement(QStringLiteral("tpAmb"), QString::number(pedido.ambiente));
    w.writeTextElement(QStringLiteral("verAplic"), m_config->versaoAplicativo.isEmpty() ? QStringLiteral("Zivavideze") : m_config->versaoAplicativo.left(20));
    w.writeTextElement(QStringLiteral("dhEvento"), agora.toString(Qt::ISODate));
    w.writeTextElement(QStringLiteral("CNPJAutor"), cnpj);
    w.writeTextElement(QStringLiteral("chNFSe"), chave);
    w.writeTextElement(QStringLiteral("nPedRegEvento"), QStringLiteral("1"));
    w.writeStartElement(QStringLiteral("e101101"));
    w.writeTextElement(QStringLiteral("xDesc"), QStringLiteral("Cancelamento de NFS-e"));
    w.writeTextElement(QStringLiteral("cMotivo"), QStringLiteral("9")); // "outros": the reason is the justification
    w.writeTextElement(QStringLiteral("xMotivo"), justificativa);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    const QByteArray assinado = assinaXml(xml, id, cert);

    QString base = m_config->enderecoNfseNacional ? m_config->enderecoNfseNacional(pedido.ambiente) : QString();
    if (base.isEmpty())
        base = pedido.ambiente == 1 ? QStringLiteral("https://sefin.nfse.gov.br/SefinNacional")
                                    : QStringLiteral("https://sefin.producaorestrita.nfse.gov.br/SefinNacional");
    const QString url = base + QStringLiteral("/nfse/") + chave + QStringLiteral("/eventos");
    QJsonObject corpo;
    corpo.insert(QStringLiteral("pedidoRegistroEventoXmlGZipB64"), QString::fromLatin1(gzip(assinado).toBase64()));
    OpcoesEnvio opcoes;
    opcoes.proxy = {pedido.proxyHost, pedido.proxyUsuario, pedido.proxySenha};
    opcoes.segundos = pedido.segundos > 0 ? pedido.segundos : m_config->segundosPadrao;
    opcoes.cadeiaCA = m_config->cadeiaCA;
    const RespostaHttps r = postaHttps(url, QJsonDocument(corpo).toJson(QJsonDocument::Compact), "application/json", cert, opcoes);

    RespostaCancelamentoNfse resp;
    resp.retorno = r.corpo;
    if (r.status == 200 || r.status == 201) {
        const QJsonObject o = QJsonDocument::fromJson(r.corpo).object();
        const QByteArray evento = gunzip(QByteArray::fromBase64(o.value(QStringLiteral("eventoXmlGZipB64")).toString().toLatin1()));
        if (evento.isEmpty())
            throw zv::Erro(QStringLiteral("A resposta da NFS-e nacional não traz o evento registrado; confira no portal se o "
                                          "cancelamento foi registrado."),
                           QString::fromUtf8(r.corpo.left(2000)));
        resp.status = StatusNfseCancelada;
        resp.mensagem = QStringLiteral("Cancelamento registrado.");
        resp.xmlResultado = evento;
        return resp;
    }
    if (r.status >= 500)
        throw zv::Erro(QStringLiteral("O serviço nacional da NFS-e (%1) está indisponível no momento (HTTP %2). Tente mais tarde.")
                           .arg(QUrl(url).host())
                           .arg(r.status),
                       QString::fromUtf8(r.corpo.left(2000)));
    resp.status = int(r.status);
    const QString erros = errosDe(r.corpo);
    resp.mensagem = erros.isEmpty() ? QStringLiteral("O serviço nacional da NFS-e recusou o cancelamento (HTTP %1).").arg(r.status) : erros;
    return resp;
}

} // namespace zv::nfe
