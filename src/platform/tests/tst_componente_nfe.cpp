// The NF-e and NFS-e component against a stand-in authority started here: an HTTPS server with a
// test authority made at run time, which asks for the store's certificate as client certificate.
#include "CertificadosTeste.h"
#include "GravadorMensagens.h"
#include "ServidorHttpsTeste.h"
#include "Tela.h"
#include "platform/core/Erro.h"
#include "platform/nfe/AssinaturaXml.h"
#include "platform/nfe/CertificadoA1.h"
#include "platform/nfe/ComponenteNfe.h"
#include "platform/nfe/DlgCertificados.h"
#include "platform/nfe/XmlResposta.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libxml/xmlschemas.h>
#include <map>
#include <zlib.h>

using namespace zv::nfe;

namespace {

// These tests run the certificate reading, event signing, authoriser lookup, sending and
// certificate chooser code end to end. The fixture writes certificate files into a temporary
// folder, starts a local HTTPS server and points a component configuration at both. A test then
// sets what the server answers, makes the call, and checks the returned status or the error
// thrown, and often the recorded request too. The constants below form one consistent case: the
// first key contains the CNPJ 12345678000195 of the test certificate and begins with 35, the state
// code the authoriser rows pair with SP. The helpers ahead of the fixture validate XML against a
// schema, pack and unpack gzip, and build the authority's SOAP answers.
const QString Chave = QStringLiteral("35240512345678000195550010000012341000012345");
const QString Protocolo = QStringLiteral("135240000123456");
const QString Justificativa = QStringLiteral("Venda cancelada a pedido do cliente");
const QString Momento = QStringLiteral("2024-05-10T14:30:00-03:00");
const QString ChaveNfse = QStringLiteral("35503082123456780001950000000000001234000012345678");

// The required structure of the cancellation request of the NF-e event schema (envEvento 1.00):
// elements, order, patterns and lengths the authority checks; the signature is XML-DSig's.
const char* const EsquemaEvento = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="http://www.portalfiscal.inf.br/nfe"
  targetNamespace="http://www.portalfiscal.inf.br/nfe" elementFormDefault="qualified">
  <xs:element name="envEvento">
    <xs:complexType><xs:sequence>
      <xs:element name="idLote"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{1,15}"/></xs:restriction></xs:simpleType></xs:element>
      <xs:element name="evento" maxOccurs="20">
        <xs:complexType><xs:sequence>
          <xs:element name="infEvento">
            <xs:complexType><xs:sequence>
              <xs:element name="cOrgao"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{2}"/></xs:restriction></xs:simpleType></xs:element>
              <xs:element name="tpAmb"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="1"/><xs:enumeration value="2"/></xs:restriction></xs:simpleType></xs:element>
              <xs:element name="CNPJ"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{14}"/></xs:restriction></xs:simpleType></xs:element>
              <xs:element name="chNFe"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{44}"/></xs:restriction></xs:simpleType></xs:element>
              <xs:element name="dhEvento"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[\-+][0-9]{2}:[0-9]{2}"/></xs:restriction></xs:simpleType></xs:element>
              <xs:element name="tpEvento"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="110111"/></xs:restriction></xs:simpleType></xs:element>
              <xs:element name="nSeqEvento"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[1-9][0-9]?"/></xs:restriction></xs:simpleType></xs:element>
              <xs:element name="verEvento"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="1.00"/></xs:restriction></xs:simpleType></xs:element>
              <xs:element name="detEvento">
                <xs:complexType><xs:sequence>
                  <xs:element name="descEvento"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="Cancelamento"/></xs:restriction></xs:simpleType></xs:element>
                  <xs:element name="nProt"><xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{15}"/></xs:restriction></xs:simpleType></xs:element>
                  <xs:element name="xJust"><xs:simpleType><xs:restriction base="xs:string"><xs:minLength value="15"/><xs:maxLength value="255"/><xs:pattern value="[!-ÿ]{1}[ -ÿ]*[!-ÿ]{1}"/></xs:restriction></xs:simpleType></xs:element>
                </xs:sequence>
                <xs:attribute name="versao" use="required"><xs:simpleType><xs:restriction base="xs:string"><xs:enumeration value="1.00"/></xs:restriction></xs:simpleType></xs:attribute>
                </xs:complexType>
              </xs:element>
            </xs:sequence>
            <xs:attribute name="Id" use="required"><xs:simpleType><xs:restriction base="xs:ID"><xs:pattern value="ID[0-9]{52}"/></xs:restriction></xs:simpleType></xs:attribute>
            </xs:complexType>
          </xs:element>
          <xs:any namespace="http://www.w3.org/2000/09/xmldsig#" processContents="skip"/>
        </xs:sequence>
        <xs:attribute name="versao" use="required" type="xs:string"/>
        </xs:complexType>
      </xs:element>
    </xs:sequence>
    <xs:attribute name="versao" use="required" type="xs:string"/>
    </xs:complexType>
  </xs:element>
</xs:schema>)";

// Empty when the document follows the schema, else libxml2's complaints.
QString validaEsquema(const QByteArray& xml, const char* esquema)
{
    // The error handler below receives this string's address as its context, so the string has to
    // outlive the validation call. It also serves as the result: text in it means the document was
    // not accepted.
    QString erros;
    // The three libxml2 objects depend on each other: the parser context holds the schema text,
    // the schema is built from it, and the validation context is tied to that schema. A schema
    // that fails to parse leaves s null, which is tested before anything is validated.
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewMemParserCtxt(esquema, int(strlen(esquema)));
    xmlSchemaPtr s = xmlSchemaParse(pc);
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
    // libxml2 calls this handler for each violation, so several messages may be appended to the
    // same string. The lambda captures nothing because it must convert to a plain C function
    // pointer; the string arrives through the ctx argument instead.
    xmlSchemaSetValidStructuredErrors(
        vc, [](void* ctx, xmlErrorPtr e) { *static_cast<QString*>(ctx) += QString::fromUtf8(e->message); }, &erros);
    // XML_PARSE_NONET keeps the parser from fetching anything over the network. The file name is
    // only a label for error messages, since the text comes from memory.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "evento.xml", nullptr, XML_PARSE_NONET);
    // A null schema or document must not count as a pass, so it gets its own text. The validation
    // call returns 0 only for a valid document; a positive code or -1 that came without a message
    // still yields "inválido", so an empty result really means the document was accepted.
    if (!s || !doc)
        erros += QStringLiteral("esquema ou documento ilegível");
    else if (xmlSchemaValidateDoc(vc, doc) != 0 && erros.isEmpty())
        erros = QStringLiteral("inválido");
    // The validation context refers to the schema, so it is freed before it. These free functions
    // accept null, which lets the failed-parse path share the same cleanup.
    xmlFreeDoc(doc);
    xmlSchemaFreeValidCtxt(vc);
    xmlSchemaFree(s);
    xmlSchemaFreeParserCtxt(pc);
    return erros;
}

// Compresses to gzip format in one call. The window argument 31 is 15, the largest window, plus
// 16, which asks zlib for a gzip header and trailer instead of its own; 15 alone would give a zlib
// stream.
QByteArray gz(const QByteArray& d)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can reach, and 32 bytes are added to it. With
    // that much room one deflate call with Z_FINISH completes the stream, so no loop is needed.
    QByteArray o(int(deflateBound(&z, uLong(d.size()))) + 32, Qt::Uninitialized);
    // zlib declares its input pointer as non-const but does not write through it, so casting the
    // const away leaves the caller's data unchanged.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(d.constData()));
    z.avail_in = uInt(d.size());
    z.next_out = reinterpret_cast<Bytef*>(o.data());
    z.avail_out = uInt(o.size());
    deflate(&z, Z_FINISH);
    // The buffer was allocated for the worst case and left uninitialised; total_out is the number
    // of bytes really written, so this cut removes the unused tail. It is read before deflateEnd
    // releases the stream state.
    o.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return o;
}

// Reverse of gz for what the component sends. The window argument 47 is 15 plus 32, which makes
// zlib recognise a gzip or a zlib header by itself.
QByteArray ungz(const QByteArray& d)
{
    z_stream z{};
    inflateInit2(&z, 47);
    // The output has one fixed buffer of 1 << 20, that is 1,048,576 bytes, and inflate is called
    // once, so a document has to fit in that size when unpacked. Empty input leaves total_out at 0
    // and gives an empty result.
    QByteArray o(1 << 20, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(d.constData()));
    z.avail_in = uInt(d.size());
    z.next_out = reinterpret_cast<Bytef*>(o.data());
    z.avail_out = uInt(o.size());
    inflate(&z, Z_FINISH);
    o.resize(qsizetype(z.total_out));
    inflateEnd(&z);
    return o;
}

// The authority's answer to one event: batch status, then the event's own status.
QByteArray retornoEvento(int statusLote, int status, const QString& motivo)
{
    // The two statuses sit at different depths, and statusLote decides which of them the answer
    // carries. With 128 the batch has its own fixed text and motivo goes into the event block;
    // with another value, such as 215, motivo explains the batch and there is no event block, so
    // status is not used.
    QByteArray r = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                   "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\">"
                   "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
                   "<verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>"
                   + QByteArray::number(statusLote) + "</cStat><xMotivo>"
                   + (statusLote == 128 ? QByteArray("Lote de evento processado") : motivo.toUtf8()) + "</xMotivo>";
    // motivo goes into the XML without escaping. The entity test depends on this to place
    // "&motivo;" in the answer, so a text with & or < that is meant literally has to be escaped by
    // the caller.
    if (statusLote == 128)
        r += "<retEvento versao=\"1.00\"><infEvento Id=\"ID135240000999999\"><tpAmb>2</tpAmb><verAplic>SP_EVENTOS</verAplic>"
             "<cOrgao>35</cOrgao><cStat>" + QByteArray::number(status) + "</cStat><xMotivo>" + motivo.toUtf8()
             + "</xMotivo><chNFe>" + Chave.toLatin1() + "</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento registrado</xEvento>"
               "<nSeqEvento>1</nSeqEvento><dhRegEvento>2024-05-10T14:30:05-03:00</dhRegEvento><nProt>135240000999999</nProt>"
               "</infEvento></retEvento>";
    return r + "</retEnvEvento></nfeResultMsg></soap:Body></soap:Envelope>";
}

// Each test gets its own folder, password store, configuration and server, so the requests counted
// in one test are not mixed with another's. Only the generated certificates are shared. The
// configuration's callbacks capture the fixture and read its members when called, so a test can
// change a password after SetUp and the component will see it.
class ComponenteNfeTeste : public ::testing::Test {
protected:
    // The order matters in two places: the folder must exist before the certificate files are
    // written, and the server must have started before a request is made, because inicia supplies
    // the port used in the addresses.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_pasta = m_dir.filePath(QStringLiteral("Certificados"));
        QDir().mkpath(m_pasta);
        // Keys take a while to make: one authority and its certificates serve the whole suite.
        static CertificadosTeste ac;
        // The two numbers after the serial are the first and last day of validity counted from
        // now. The client certificate runs from yesterday to 365 days ahead, while the old one ran
        // from 400 days ago to 2 days ago and is therefore expired. Serial 0x1A2B3C is what the
        // tests expect to read back as "1A2B3C".
        static const auto servidor = ac.emite(QStringLiteral("localhost"), 10, -1, 30, true);
        static const auto cliente = ac.emite(QStringLiteral("LOJA TESTE LTDA:12345678000195"), 0x1A2B3C, -1, 365, false,
                                             QStringLiteral("12345678000195"));
        static const auto vencido = ac.emite(QStringLiteral("LOJA TESTE LTDA ANTIGO"), 0x77, -400, -2, false);
        m_ac = &ac;
        m_cliente = cliente;
        m_vencido = vencido;
        CertificadosTeste::grava(m_pasta + QStringLiteral("/loja.pfx"), CertificadosTeste::pkcs12(m_cliente, QStringLiteral("segredo1")));
        CertificadosTeste::grava(m_pasta + QStringLiteral("/antigo.p12"), CertificadosTeste::pkcs12(m_vencido, QStringLiteral("velha")));
        CertificadosTeste::grava(m_dir.filePath(QStringLiteral("ac.pem")), m_ac->autoridadePem());
        // Only loja.pfx gets a stored password. antigo.p12 is left without one on purpose: the
        // chooser test needs a file it cannot read, and the expired-certificate case adds the
        // password itself.
        m_senhas[m_pasta + QStringLiteral("/loja.pfx")] = QStringLiteral("segredo1");

        // The server is given the authority's certificate as well as its own pair, so it can tell
        // client certificates of that authority from foreign ones; the failure test counts on such
        // a refusal.
        m_servidor = std::make_unique<ServidorHttpsTeste>(servidor.certificadoPem, servidor.chavePem, m_ac->autoridadePem());
        m_porta = m_servidor->inicia();

        auto c = std::make_shared<ConfiguracaoComponente>();
        c->pastaCertificados = m_pasta;
        // An unknown file gives an empty string. The lookup goes through count and at because
        // operator[] would insert an empty entry, and the chooser test checks that no entry exists
        // for a refused certificate.
        c->senhaCertificado = [this](const QString& a) { return m_senhas.count(a) ? m_senhas.at(a) : QString(); };
        c->guardaSenhaCertificado = [this](const QString& a, const QString& s) { m_senhas[a] = s; };
        // The address spells out the arguments the component passed, so a recorded request shows
        // which authoriser, service and environment were chosen. SP, the event service and
        // environment 2 become the path /SP/RecepcaoEvento/2.
        c->endereco = [this](ServicoNfe s, const QString& autorizador, int ambiente) {
            return QStringLiteral("https://127.0.0.1:%1/%2/%3/%4").arg(m_porta).arg(autorizador, nomeServico(s)).arg(ambiente);
        };
        c->enderecoNfseNacional = [this](int) { return QStringLiteral("https://127.0.0.1:%1/SefinNacional").arg(m_porta); };
        // The server's certificate comes from the authority made at run time, which no system
        // store knows. Giving its PEM as the CA chain lets the component verify the server instead
        // of failing the connection.
        c->cadeiaCA = m_dir.filePath(QStringLiteral("ac.pem"));
        c->segundosPadrao = 5;
        m_config = c;
        // The context and the certificate have to agree: name and serial are those of the
        // certificate in loja.pfx, so this selects that file and not antigo.p12, which lies in the
        // same folder.
        m_ctx.uf = QStringLiteral("SP");
        m_ctx.ambiente = 2;
        m_ctx.certificado = QStringLiteral("LOJA TESTE LTDA:12345678000195");
        m_ctx.numeroSerie = QStringLiteral("1A2B3C");
    }

    // Sends the standard cancellation with a new component on each call, so no component state
    // carries over between two sends in one test. What comes back depends on the answer the test
    // gave the server beforehand.
    RespostaEventoCancelamento envia()
    {
        return NfeUtilComponente(m_config).EnviarEventoCancelamento(m_ctx, Chave, Protocolo, Justificativa, Momento);
    }

    QTemporaryDir m_dir;
    QString m_pasta;
    // Points to the static authority inside SetUp, which lives until the program ends; the fixture
    // does not own it and must not delete it.
    CertificadosTeste* m_ac = nullptr;
    CertificadosTeste::Emitido m_cliente, m_vencido;
    // Passwords by full file path. The key has to be the same text the component passes to its
    // callbacks, that is m_pasta, a slash and the file name, or the password is not found.
    std::map<QString, QString> m_senhas;
    std::unique_ptr<ServidorHttpsTeste> m_servidor;
    quint16 m_porta = 0;
    // Kept non-const so a test can replace a callback after SetUp, as the chooser test does with
    // pedeSenha. The callbacks hold a pointer to the fixture, so no copy of this configuration may
    // be used after the test ends.
    std::shared_ptr<ConfiguracaoComponente> m_config;
    ContextoNfe m_ctx;
};

TEST_F(ComponenteNfeTeste, CertificadoA1TrazTitularCnpjSerieEValidade)
{
    // The CNPJ is checked apart from the name, although the name also ends with it after the
    // colon. The expired file still opens with its password: being out of date is reported by
    // vencido, not by an exception.
    const CertificadoA1 c = abrePkcs12(m_pasta + QStringLiteral("/loja.pfx"), QStringLiteral("segredo1"));
    EXPECT_EQ(c.dados.nome, QStringLiteral("LOJA TESTE LTDA:12345678000195"));
    EXPECT_EQ(c.cnpj, QStringLiteral("12345678000195"));
    EXPECT_EQ(c.dados.numeroSerie, QStringLiteral("1A2B3C"));
    EXPECT_FALSE(c.vencido());
    EXPECT_TRUE(abrePkcs12(m_pasta + QStringLiteral("/antigo.p12"), QStringLiteral("velha")).vencido());
    try {
        abrePkcs12(m_pasta + QStringLiteral("/loja.pfx"), QStringLiteral("errada"));
        ADD_FAILURE() << "a wrong password must not open the file";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("A senha do certificado digital está incorreta."));
        // The message may reach the screen or a log, so it must not repeat the password that was
        // typed.
        EXPECT_FALSE(e.mensagem().contains(QLatin1String("errada")));
    }
}

// The chooser's reading (leCertificado) of the three file kinds it offers: the same holder, issuer,
// serial and validity from the A1 file, its PEM and its DER certificate; a file without a
// certificate and a wrong password are refused.
TEST_F(ComponenteNfeTeste, LeCertificadoDeArquivoPfxPemEDer)
{
    const QString pem = m_dir.filePath(QStringLiteral("loja.pem"));
    const QString der = m_dir.filePath(QStringLiteral("loja.cer"));
    const QString lixo = m_dir.filePath(QStringLiteral("nada.crt"));
    CertificadosTeste::grava(pem, m_cliente.certificadoPem);
    // A PEM certificate is the DER bytes in Base64 between two marker lines. Removing the markers,
    // turning line breaks into spaces with simplified and then dropping the spaces leaves pure
    // Base64, whose decoding is the DER file. Both files thus hold the same certificate, and the
    // readings can be compared field by field.
    QByteArray corpo = m_cliente.certificadoPem;
    corpo.replace("-----BEGIN CERTIFICATE-----", "").replace("-----END CERTIFICATE-----", "");
    CertificadosTeste::grava(der, QByteArray::fromBase64(corpo.simplified().replace(" ", "")));
    CertificadosTeste::grava(lixo, "não é um certificado");

    const DadosCertificado doPfx = leCertificado(m_pasta + QStringLiteral("/loja.pfx"), QStringLiteral("segredo1"));
    EXPECT_EQ(doPfx.nome, QStringLiteral("LOJA TESTE LTDA:12345678000195"));
    EXPECT_EQ(doPfx.emissor, QStringLiteral("AC TESTE ZIVAVIDEZE"));
    EXPECT_EQ(doPfx.numeroSerie, QStringLiteral("1A2B3C"));
    EXPECT_TRUE(doPfx.validoDe.isValid() && doPfx.validoAte > doPfx.validoDe);
    for (const QString& arquivo : {pem, der}) {
        SCOPED_TRACE(arquivo.toStdString());
        // No password is passed here: the PEM and DER files contain only the public certificate,
        // with no private key to unlock.
        const DadosCertificado d = leCertificado(arquivo);
        EXPECT_EQ(d.nome, doPfx.nome);
        EXPECT_EQ(d.emissor, doPfx.emissor);
        EXPECT_EQ(d.numeroSerie, doPfx.numeroSerie);
        EXPECT_EQ(d.validoDe, doPfx.validoDe);
        EXPECT_EQ(d.validoAte, doPfx.validoAte);
    }
    EXPECT_THROW(leCertificado(lixo), zv::Erro);
    EXPECT_THROW(leCertificado(m_pasta + QStringLiteral("/loja.pfx"), QStringLiteral("errada")), zv::Erro);
}

// The request follows the event schema's structure, has nothing between its tags, and its
// signature verifies with xmlsec against the store's certificate, and only against it, and only
// while the signed part is untouched.
TEST_F(ComponenteNfeTeste, EventoAssinadoSegueOEsquemaEAAssinaturaConfere)
{
    const CertificadoA1 c = abrePkcs12(m_pasta + QStringLiteral("/loja.pfx"), QStringLiteral("segredo1"));
    // The extra spaces at the ends and in the middle check that the text is normalised before it
    // is signed. The schema requires the first and last character of xJust to be other than a
    // space, so the raw text would be refused.
    const QByteArray xml = eventoCancelamentoNfe(Chave, Protocolo, QStringLiteral("  Venda   cancelada a pedido do cliente "),
                                                 Momento, 2, c);
    EXPECT_EQ(validaEsquema(xml, EsquemaEvento), QString()) << xml.constData();
    EXPECT_FALSE(xml.contains('\n'));
    EXPECT_FALSE(xml.contains("> <"));
    // The Id is "ID", the event type 110111, the 44 digits of the key and the sequence 01. That
    // makes 6 + 44 + 2 = 52 digits, the length the schema pattern asks for.
    EXPECT_TRUE(xml.contains("Id=\"ID110111" + Chave.toLatin1() + "01\""));
    EXPECT_TRUE(xml.contains("<xJust>Venda cancelada a pedido do cliente</xJust>"));
    EXPECT_TRUE(xml.contains("<CNPJ>12345678000195</CNPJ>"));
    EXPECT_TRUE(xml.contains("http://www.w3.org/2000/09/xmldsig#rsa-sha1"));
    EXPECT_TRUE(xml.contains("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
    EXPECT_TRUE(xml.contains("<X509Certificate>"));
    QString motivo;
    EXPECT_TRUE(verificaAssinatura(xml, c.certificadoPem, &motivo)) << motivo.toStdString();
    QByteArray alterado = xml;
    // The replacement has the same length and leaves the XML well formed, so the only thing that
    // can fail is the digest of the signed part.
    alterado.replace("pedido do cliente", "pedido do gerente");
    EXPECT_FALSE(verificaAssinatura(alterado, c.certificadoPem));
    EXPECT_FALSE(verificaAssinatura(xml, m_vencido.certificadoPem));

    // Each row spoils one argument and leaves the others valid, so the message can only come from
    // that check. The lengths sit near the limits: 43 digits of a 44-digit key, and 256 characters
    // where 255 are allowed. "Curta demais" has 12 characters and reaches 14 with its trailing
    // spaces, so it is below 15 with or without them.
    const struct {
        QString chave, protocolo, justificativa, momento, mensagem;
    } recusados[] = {
        {Chave.left(43), Protocolo, Justificativa, Momento, QStringLiteral("44 dígitos")},
        {Chave, QStringLiteral("12345"), Justificativa, Momento, QStringLiteral("15 dígitos")},
        {Chave, Protocolo, QStringLiteral("Curta demais  "), Momento, QStringLiteral("de 15 a 255")},
        {Chave, Protocolo, QString(256, QLatin1Char('x')), Momento, QStringLiteral("de 15 a 255")},
        {Chave, Protocolo, Justificativa, QStringLiteral("10/05/2024 14:30"), QStringLiteral("aaaa-mm-dd")},
    };
    for (const auto& r : recusados) {
        try {
            eventoCancelamentoNfe(r.chave, r.protocolo, r.justificativa, r.momento, 2, c);
            ADD_FAILURE() << r.mensagem.toStdString();
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(r.mensagem)) << e.mensagem().toStdString();
        }
    }
}

// What the authority answers becomes the component's status and message; on 135 and 155 the
// document to keep is the procEventoNFe (the signed request and the authority's answer).
TEST_F(ComponenteNfeTeste, RespostasDoAutorizador)
{
    // Accepted events keep the authority's text unchanged, while the others get the code appended,
    // as in "(código 573)". In the last row the batch itself is refused with 215, so that number
    // becomes the result and the event status 0 is not sent.
    const struct {
        int statusLote, status;
        const char* motivo;
        int esperado;
        const char* mensagem;
        bool documento;
    } casos[] = {
        {128, 135, "Evento registrado e vinculado a NF-e", 135, "Evento registrado e vinculado a NF-e", true},
        {128, 155, "Cancelamento homologado fora de prazo", 155, "Cancelamento homologado fora de prazo", true},
        {128, 573, "Rejeicao: Duplicidade de evento", 573, "Rejeicao: Duplicidade de evento (código 573)", false},
        {128, 501, "Rejeicao: Prazo de cancelamento superior ao previsto na Legislacao", 501,
         "Rejeicao: Prazo de cancelamento superior ao previsto na Legislacao (código 501)", false},
        {215, 0, "Rejeicao: Falha no schema XML", 215, "Rejeicao: Falha no schema XML (código 215)", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        // The handler holds a reference to the current row, so it is valid only within this pass
        // of the loop. The next pass replaces it before sending again.
        m_servidor->resposta = [&](const ServidorHttpsTeste::Pedido&) {
            return ServidorHttpsTeste::Resposta{200, retornoEvento(c.statusLote, c.status, QString::fromUtf8(c.motivo))};
        };
        const RespostaEventoCancelamento r = envia();
        EXPECT_EQ(r.status, c.esperado);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(r.xmlPedido.contains("<envEvento"));
        EXPECT_EQ(!r.xmlResultado.isEmpty(), c.documento);
        if (c.documento) {
            EXPECT_TRUE(r.xmlResultado.startsWith("<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"))
                << r.xmlResultado.constData();
            EXPECT_TRUE(r.xmlResultado.contains("<cStat>" + QByteArray::number(c.status) + "</cStat>"));
            // Wrapping the request and the answer in procEventoNFe must not alter the signed
            // bytes. An added namespace or a reformatted tag inside the event would make this
            // verification fail.
            EXPECT_TRUE(verificaAssinatura(r.xmlResultado, m_cliente.certificadoPem)) << "the kept event is the signed one";
        }
    }
    const auto pedidos = m_servidor->pedidos();
    // Five rows, five requests: one send makes exactly one call, even for 573. Fetching the
    // registered event is a separate step that the caller asks for.
    ASSERT_EQ(pedidos.size(), 5);
    const auto& p = pedidos.first();
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.alvo, "/SP/RecepcaoEvento/2");
    EXPECT_EQ(p.titularCliente, QStringLiteral("LOJA TESTE LTDA:12345678000195")) << "the store's certificate is the client one";
    EXPECT_TRUE(p.campos.value("content-type").startsWith("application/soap+xml"));
    EXPECT_TRUE(p.campos.value("content-type").contains("NFeRecepcaoEvento4/nfeRecepcaoEvento"));
    // The event must follow the opening tag directly, with no XML declaration or white space in
    // between. A declaration is only allowed at the very start of a document, so one here would
    // make the envelope malformed.
    EXPECT_TRUE(p.corpo.contains("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\"><envEvento"));
}

// An answer that declares entities is not read: none is expanded into a status or a text, and the
// component reports an answer it could not read instead of the status the entity spelt.
TEST_F(ComponenteNfeTeste, RespostaComEntidadeNaoEhExpandida)
{
    // The status parameter is a number and cannot carry an entity, so 999 is a marker that the
    // next statement swaps for "&status;". The batch status is 128, so that replacement touches
    // only the event's status.
    QByteArray comEntidade = retornoEvento(128, 999, QStringLiteral("&motivo;"));
    comEntidade.replace("<cStat>999</cStat>", "<cStat>&status;</cStat>");
    // The declarations go in front of the envelope, because a DOCTYPE must precede the root
    // element. The entity spells 135, so a reader that expanded it would report a registered
    // cancellation.
    comEntidade.prepend("<?xml version=\"1.0\"?><!DOCTYPE soap:Envelope [<!ENTITY status \"135\">"
                        "<!ENTITY motivo \"Evento registrado\">]>");
    // The reader is tested directly first, then through a full send. An unreadable document gives
    // an empty text for a path, so calling texto without checking valido gives no status either.
    const XmlResposta x(comEntidade);
    EXPECT_FALSE(x.valido());
    EXPECT_EQ(x.texto("retEnvEvento/retEvento/infEvento/cStat"), QString());

    m_servidor->resposta = [&](const ServidorHttpsTeste::Pedido&) { return ServidorHttpsTeste::Resposta{200, comEntidade}; };
    try {
        const RespostaEventoCancelamento r = envia();
        ADD_FAILURE() << "answered status " << r.status;
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("não pôde ser lida"))) << e.mensagem().toStdString();
    }
    // The same answer without the declaration reads as before.
    m_servidor->resposta = [](const ServidorHttpsTeste::Pedido&) {
        return ServidorHttpsTeste::Resposta{200, retornoEvento(128, 135, QStringLiteral("Evento registrado"))};
    };
    EXPECT_EQ(envia().status, 135);
}

// The authoriser each configured name and state is served by, and its event address: the
// contingency follows the key's state, to SVC-RS or to SVAN (which took over SVC-AN).
TEST(Autorizadores, AutorizadorEEnderecoPorEstado)
{
    // The rows cover the forms a configured name can take: BA3 loses its digit, svrs is matched in
    // lower case, and SVC-AN is replaced by SVAN. CE is a state and XX is not, but neither names
    // an authoriser here, so both give an empty name and then an empty address.
    const struct {
        const char* autorizador;
        int uf;
        const char* efetivo;
        const char* producao;
    } casos[] = {
        {"SP", 35, "SP", "https://nfe.fazenda.sp.gov.br/ws/nferecepcaoevento4.asmx"},
        {"BA3", 29, "BA", "https://nfe.sefaz.ba.gov.br/webservices/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"},
        {"svrs", 23, "SVRS", "https://nfe.svrs.rs.gov.br/ws/recepcaoevento/recepcaoevento4.asmx"},
        {"SVAN", 21, "SVAN", "https://www.sefazvirtual.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"},
        {"SVC-AN", 35, "SVAN", "https://www.sefazvirtual.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"},
        {"CE", 23, "", ""},
        {"XX", 35, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.autorizador);
        const QString efetivo = autorizadorEfetivo(QString::fromLatin1(c.autorizador), c.uf);
        EXPECT_EQ(efetivo, QString::fromLatin1(c.efetivo));
        EXPECT_EQ(enderecoServico(ServicoNfe::RecepcaoEvento, efetivo, 1), QString::fromLatin1(c.producao));
    }
    // Contingency by the key's state: the thirteen states of SVC-RS, every other one on SVAN.
    const QList<int> svcRs{13, 15, 21, 22, 23, 24, 26, 29, 32, 41, 50, 51, 52};
    // The loop runs through all 27 state codes, so 13 go to SVC-RS and the other 14 to SVAN. For
    // example 29 gives SVC-RS and 35 gives SVAN. Each result must also have a consultation address
    // in environment 2, so a contingency name without an address would show up here.
    for (int uf : {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53}) {
        SCOPED_TRACE(uf);
        const QString esperado = svcRs.contains(uf) ? QStringLiteral("SVC-RS") : QStringLiteral("SVAN");
        EXPECT_EQ(autorizadorEfetivo(QStringLiteral("SCAN"), uf), esperado);
        EXPECT_FALSE(enderecoServico(ServicoNfe::ConsultaProtocolo, esperado, 2).isEmpty());
    }
    // Code 0 is no state, so there is no contingency to pick and the name stays empty instead of
    // falling to SVAN like the remaining states.
    EXPECT_EQ(autorizadorEfetivo(QStringLiteral("SCAN"), 0), QString());
    EXPECT_EQ(enderecoServico(ServicoNfe::RecepcaoEvento, QStringLiteral("SVC-RS"), 2),
              QStringLiteral("https://nfe-homologacao.svrs.rs.gov.br/ws/recepcaoevento/recepcaoevento4.asmx"));
}

// 573: the event was registered before; the distribution XML is the registered cancellation the
// authority's consultation gives back. A consultation without it is an error, never a document.
TEST_F(ComponenteNfeTeste, EventoJaRegistradoBuscaODocumentoDeDistribuicao)
{
    m_servidor->resposta = [](const ServidorHttpsTeste::Pedido&) {
        return ServidorHttpsTeste::Resposta{200, retornoEvento(128, 573, QStringLiteral("Rejeicao: Duplicidade de evento"))};
    };
    NfeUtilComponente componente(m_config);
    const RespostaEventoCancelamento r = envia();
    ASSERT_EQ(r.status, StatusEventoJaRegistrado);

    // The registered event carries no namespace of its own and inherits it from the consultation
    // answer around it. Once taken out of there it has to declare it itself, which the check on
    // the start of the result verifies.
    const QByteArray registrado =
        "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110111" + Chave.toLatin1()
        + "01\"><tpEvento>110111</tpEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento><cStat>135</cStat>"
          "<nProt>135240000777777</nProt></infEvento></retEvento></procEventoNFe>";
    // replace changes the array in place, so it works on a copy. This event has type 110110 and
    // another protocol and comes before the cancellation in the answer, so code that took the
    // first event found would return the wrong one.
    const QByteArray outroEvento = QByteArray(registrado).replace("110111", "110110").replace("135240000777777", "135240000666666");
    // The handler captures this flag by reference, so setting it to false later removes the
    // cancellation from the answer without installing a new handler.
    bool comCancelamento = true;
    m_servidor->resposta = [&](const ServidorHttpsTeste::Pedido&) {
        return ServidorHttpsTeste::Resposta{
            200, "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg>"
                 "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cStat>101</cStat>"
                 "<xMotivo>Cancelamento de NF-e homologado</xMotivo><chNFe>"
                     + Chave.toLatin1() + "</chNFe>" + outroEvento + (comCancelamento ? registrado : QByteArray())
                     + "</retConsSitNFe></nfeResultMsg></soap:Body></soap:Envelope>"};
    };
    QString mensagem;
    // The context holds no access key, so the component has to take it from the signed request in
    // r.xmlPedido. The consultation body checked below shows that it was the same key.
    const QByteArray xml = componente.GerarXmlDistribuicao(m_ctx, r.xmlPedido, mensagem);
    EXPECT_EQ(mensagem, QStringLiteral("Cancelamento de NF-e homologado"));
    EXPECT_TRUE(xml.startsWith("<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"")) << xml.constData();
    EXPECT_TRUE(xml.contains("135240000777777"));
    EXPECT_FALSE(xml.contains("135240000666666"));
    const auto consulta = m_servidor->pedidos().last();
    EXPECT_EQ(consulta.alvo, "/SP/ConsultaProtocolo/2");
    EXPECT_TRUE(consulta.corpo.contains("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                                        "<xServ>CONSULTAR</xServ><chNFe>" + Chave.toLatin1() + "</chNFe></consSitNFe>"));

    // The consultation still answers 101 and still brings the other event. Neither is enough:
    // without the cancellation event itself there is nothing to return, and the call has to throw.
    comCancelamento = false;
    EXPECT_THROW(componente.GerarXmlDistribuicao(m_ctx, r.xmlPedido, mensagem), zv::Erro);
}

// Every failure of the send is an error with its own message: nothing comes back as a status.
TEST_F(ComponenteNfeTeste, FalhasDoEnvioDaoSuaMensagem)
{
    // Listening on port 0 makes the system pick a free port. Closing the socket right away leaves
    // a port number where nothing answers, so the connection is refused at once instead of waiting
    // for a time limit.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
    const quint16 fechada = livre.serverPort();
    livre.close();
    CertificadosTeste outraAc(QStringLiteral("AC ESTRANHA"));
    // This certificate has the same holder name as the store's and differs in its serial and
    // issuer. Choosing it by serial 99 gives a certificate the component accepts but the server
    // does not.
    const auto estranho = outraAc.emite(QStringLiteral("LOJA TESTE LTDA:12345678000195"), 0x99, -1, 30, false);
    CertificadosTeste::grava(m_pasta + QStringLiteral("/estranho.pfx"), CertificadosTeste::pkcs12(estranho, QStringLiteral("x1")));
    m_senhas[m_pasta + QStringLiteral("/estranho.pfx")] = QStringLiteral("x1");

    // Environment 1 gets an immediate 503. The other requests get an accepted answer that comes
    // late: the delay of 3000 milliseconds is longer than the 1 second of the time-out case but
    // shorter than the default of 5, so a case that wrongly reached the server would return 135
    // and fail the test.
    m_servidor->resposta = [](const ServidorHttpsTeste::Pedido& p) {
        if (p.corpo.contains("<tpAmb>1</tpAmb>"))
            return ServidorHttpsTeste::Resposta{503, "Service Unavailable", "text/plain", 0};
        return ServidorHttpsTeste::Resposta{200, retornoEvento(128, 135, QStringLiteral("ok")), "application/soap+xml", 3000};
    };
    const struct {
        const char* caso;
        std::function<void(ContextoNfe&, ConfiguracaoComponente&)> prepara;
        const char* mensagem;
    } casos[] = {
        {"expired certificate",
         [this](ContextoNfe& c, ConfiguracaoComponente&) {
             m_senhas[m_pasta + QStringLiteral("/antigo.p12")] = QStringLiteral("velha");
             // Only the serial changes here and the holder name stays that of the valid
             // certificate, so this case also shows that the serial decides which file is used.
             c.numeroSerie = QStringLiteral("77");
         },
         "venceu em"},
        {"stored password no longer opens the file",
         [this](ContextoNfe&, ConfiguracaoComponente&) { m_senhas[m_pasta + QStringLiteral("/loja.pfx")] = QStringLiteral("mudou"); },
         "a senha guardada não o abre mais"},
        {"no certificate chosen", [](ContextoNfe& c, ConfiguracaoComponente&) { c.numeroSerie.clear(), c.certificado.clear(); },
         "Nenhum certificado digital foi escolhido"},
        {"unreachable server",
         [fechada](ContextoNfe&, ConfiguracaoComponente& k) {
             k.endereco = [fechada](ServicoNfe, const QString&, int) { return QStringLiteral("https://127.0.0.1:%1/x").arg(fechada); };
         },
         "Não foi possível conectar ao autorizador"},
        {"time-out", [](ContextoNfe& c, ConfiguracaoComponente&) { c.segundos = 1; }, "não respondeu em 1 segundos"},
        {"certificate of another authority refused", [](ContextoNfe& c, ConfiguracaoComponente&) { c.numeroSerie = QStringLiteral("99"); },
         "certificado digital da loja"},
        {"authority unavailable", [](ContextoNfe& c, ConfiguracaoComponente&) { c.ambiente = 1; }, "indisponível no momento (HTTP 503)"},
        {"unknown authoriser", [](ContextoNfe& c, ConfiguracaoComponente&) { c.uf = QStringLiteral("XX"); }, "não é conhecido"},
    };
    // These copies are taken after the foreign certificate's password was stored, so it is still
    // there when its case runs. The callbacks in a copied configuration still read m_senhas of the
    // fixture, so copying the configuration is not enough and the passwords are restored before
    // each case too.
    const auto original = *m_config;
    const auto senhas = m_senhas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ContextoNfe ctx = m_ctx;
        auto config = std::make_shared<ConfiguracaoComponente>(original);
        m_senhas = senhas;
        c.prepara(ctx, *config);
        try {
            const auto r = NfeUtilComponente(config).EnviarEventoCancelamento(ctx, Chave, Protocolo, Justificativa, Momento);
            ADD_FAILURE() << "answered status " << r.status;
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.mensagem))) << e.mensagem().toStdString() << " / " << e.detalhe().toStdString();
            // Checked for all the cases, because the password passes through the same code that
            // writes these messages.
            EXPECT_FALSE(e.mensagem().contains(QLatin1String("segredo1")));
        }
    }
    // Proves that the refusal came from the server during the handshake and was not a local check
    // on the certificate. It asks for at least one, so the number of connection attempts does not
    // matter.
    EXPECT_GE(m_servidor->recusas(), 1) << "the stand-in refused the foreign certificate";
}

// The national NFS-e cancellation event: accepted (5000 and the registered event), refused (the
// API's errors as the message, its answer kept), and the municipalities outside the standard.
TEST_F(ComponenteNfeTeste, CancelamentoNfseNacional)
{
    PedidoCancelamentoNfse p;
    p.codigoMunicipio = QStringLiteral("3550308");
    p.nomeMunicipio = QStringLiteral("São Paulo");
    p.certificado = m_ctx.certificado;
    p.numeroSerie = m_ctx.numeroSerie;
    p.ambiente = 2;
    // Given with punctuation to check that only the digits go into the request: 12.345.678/0001-95
    // must become 12345678000195 in CNPJAutor.
    p.cnpj = QStringLiteral("12.345.678/0001-95");
    p.chave = ChaveNfse;
    p.justificativa = Justificativa;
    QByteArray pedidoXml;
    // The request is XML, packed with gzip, coded in Base64 and placed in a JSON field; the
    // handler undoes these steps in reverse and keeps the XML for the checks after the call. The
    // justification chooses the answer: a text starting with "Recusar" gets the 400 with an error
    // list, another text gets the 201 with a registered event packed the same way.
    m_servidor->resposta = [&](const ServidorHttpsTeste::Pedido& r) {
        pedidoXml = ungz(QByteArray::fromBase64(
            QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("pedidoRegistroEventoXmlGZipB64")).toString().toLatin1()));
        if (pedidoXml.contains("<xMotivo>Recusar"))
            return ServidorHttpsTeste::Resposta{
                400, R"({"erros":[{"codigo":"E1235","descricao":"NFS-e já cancelada"}]})", "application/json", 0};
        QJsonObject o;
        o.insert(QStringLiteral("eventoXmlGZipB64"), QString::fromLatin1(gz("<evento><infEvento>registrado</infEvento></evento>").toBase64()));
        return ServidorHttpsTeste::Resposta{201, QJsonDocument(o).toJson(), "application/json", 0};
    };
    NfseCancelNacional servico(m_config);
    const RespostaCancelamentoNfse ok = servico.SolicitarCancelamentoNFSe(p);
    EXPECT_EQ(ok.status, StatusNfseCancelada);
    EXPECT_EQ(ok.xmlResultado, QByteArray("<evento><infEvento>registrado</infEvento></evento>"));
    EXPECT_EQ(m_servidor->pedidos().last().alvo, "/SefinNacional/nfse/" + ChaveNfse.toLatin1() + "/eventos");
    EXPECT_EQ(m_servidor->pedidos().last().titularCliente, m_ctx.certificado);
    EXPECT_TRUE(pedidoXml.contains("<CNPJAutor>12345678000195</CNPJAutor><chNFSe>" + ChaveNfse.toLatin1() + "</chNFSe>"));
    EXPECT_TRUE(pedidoXml.contains("<e101101><xDesc>Cancelamento de NFS-e</xDesc>"));
    EXPECT_TRUE(verificaAssinatura(pedidoXml, m_cliente.certificadoPem));

    p.justificativa = QStringLiteral("Recusar este pedido de teste");
    const RespostaCancelamentoNfse recusa = servico.SolicitarCancelamentoNFSe(p);
    // A refusal is returned, not thrown: the status is the HTTP code, the message joins the code
    // and description of the error, and the raw answer stays in retorno. There is no document
    // because no event was registered.
    EXPECT_EQ(recusa.status, 400);
    EXPECT_EQ(recusa.mensagem, QStringLiteral("E1235 - NFS-e já cancelada"));
    EXPECT_TRUE(recusa.retorno.contains("E1235"));
    EXPECT_TRUE(recusa.xmlResultado.isEmpty());

    // Counted after the two real sends, so the comparison at the end shows that the refusals below
    // happened before a connection was made.
    const int enviados = int(m_servidor->pedidos().size());
    // The first row has a valid key but a provider of its own, so the provider alone stops it. The
    // second passes the provider check with "Nenhum" and stops at the key, as 123456 is too short
    // for a national one.
    const struct {
        QString provedor, chave, mensagem;
    } fora[] = {
        {QStringLiteral("proGINFES"), ChaveNfse, QStringLiteral("O município São Paulo (3550308) emite NFS-e pelo provedor \"proGINFES\"")},
        {QStringLiteral("Nenhum"), QStringLiteral("123456"), QStringLiteral("A NFS-e do município São Paulo (3550308) não tem a chave")},
    };
    for (const auto& f : fora) {
        p.provedor = f.provedor;
        p.chave = f.chave;
        try {
            servico.SolicitarCancelamentoNFSe(p);
            ADD_FAILURE() << f.provedor.toStdString();
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().startsWith(f.mensagem)) << e.mensagem().toStdString();
        }
    }
    EXPECT_EQ(m_servidor->pedidos().size(), enviados) << "nothing is sent for a municipality outside the standard";
}

// The chooser lists the folder: holder, CNPJ, serial and validity of what it can read, "Senha não
// informada" for the rest; a file chosen without stored password asks it and keeps it; an
// expired certificate is shown as such and refused.
TEST_F(ComponenteNfeTeste, EscolhaListaAPastaDeCertificados)
{
    // Ownership passes to Mensagens in the next statement; the raw pointer is kept only to read
    // the recorded messages. It is valid until the guard below puts the previous object back.
    auto* gravador = new zv::teste::GravadorMensagens;
    auto anterior = zv::Mensagens::troca(std::unique_ptr<zv::Mensagens>(gravador));
    // A failed ASSERT returns from the test early, and the guard restores the previous message
    // object on that path as well. It is declared before the dialogs, so they are destroyed first,
    // while the recorder is still installed.
    const auto volta = qScopeGuard([&] { zv::Mensagens::troca(std::move(anterior)); });
    auto& mensagens = *gravador;
    // The password callback returns this variable by reference capture, so assigning to it changes
    // what is typed the next time the chooser asks.
    std::optional<QString> senhaDigitada = QStringLiteral("velha");
    m_config->pedeSenha = [&](QWidget*, const QString&) { return senhaDigitada; };
    TDlgCertificados d(*m_config, nullptr);
    QTableWidget* t = d.tabela();
    ASSERT_EQ(t->rowCount(), 2);
    // by file name: antigo.p12, loja.pfx
    EXPECT_EQ(t->item(0, 5)->text(), QStringLiteral("Senha não informada"));
    EXPECT_EQ(t->item(1, 0)->text(), QStringLiteral("LOJA TESTE LTDA:12345678000195"));
    EXPECT_EQ(t->item(1, 1)->text(), QStringLiteral("12345678000195"));
    EXPECT_EQ(t->item(1, 2)->text(), QStringLiteral("1A2B3C"));
    EXPECT_EQ(t->item(1, 4)->text(), QDateTime::currentDateTime().addDays(365).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(t->item(1, 5)->text(), QStringLiteral("Válido"));
    zv::teste::foto(&d, QStringLiteral("escolha-certificado.png"));

    // No password is stored for this row, so the chooser asks, gets "velha" and opens the file.
    // Only then can it see that the certificate has expired, which is why the expected message is
    // about validity and not about the password.
    EXPECT_FALSE(d.escolhe(0)) << "an expired certificate is refused";
    EXPECT_TRUE(mensagens.ultimo().contains(QLatin1String("venceu em"))) << mensagens.ultimo().toStdString();
    EXPECT_FALSE(m_senhas.count(m_pasta + QStringLiteral("/antigo.p12"))) << "the password of a refused certificate is not kept";

    // With no stored passwords, row 1 now has to ask for one as well. A new dialog is built
    // because the first one read the folder while the password was still known.
    m_senhas.clear();
    CertificadosTeste::grava(m_pasta + QStringLiteral("/loja.pfx"), CertificadosTeste::pkcs12(m_cliente, QStringLiteral("segredo1")));
    TDlgCertificados semSenha(*m_config, nullptr);
    senhaDigitada = QStringLiteral("errada");
    // A wrong password ends the attempt with its message but leaves the dialog usable, so the same
    // row can be chosen again. The second attempt succeeds, and only then are the chosen
    // certificate and its stored password checked.
    EXPECT_FALSE(semSenha.escolhe(1));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("A senha do certificado digital está incorreta."));
    senhaDigitada = QStringLiteral("segredo1");
    ASSERT_TRUE(semSenha.escolhe(1));
    EXPECT_EQ(semSenha.escolhido()->nome, QStringLiteral("LOJA TESTE LTDA:12345678000195"));
    EXPECT_EQ(semSenha.escolhido()->numeroSerie, QStringLiteral("1A2B3C"));
    EXPECT_EQ(m_senhas[m_pasta + QStringLiteral("/loja.pfx")], QStringLiteral("segredo1"));
}

} // namespace
