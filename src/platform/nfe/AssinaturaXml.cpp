#include "platform/nfe/AssinaturaXml.h"
#include "platform/core/BibliotecaOpcional.h"
#include "platform/core/Erro.h"
#include "platform/core/LibXml2.h"
#include "platform/nfe/CertificadoA1.h"

#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <memory>
#include <mutex>

namespace zv::nfe {
namespace {

// xmlsec and its OpenSSL back end, loaded on the first signature made or checked (only the fiscal
// documents use them). The back end's library brings xmlsec's own.
#define ZV_FUNCOES_XMLSEC(F) \
    F(xmlSecBase64SetDefaultLineSize) \
    F(xmlSecCheckVersionExt) \
    F(xmlSecDSigCtxCreate) \
    F(xmlSecDSigCtxDestroy) \
    F(xmlSecDSigCtxSign) \
    F(xmlSecDSigCtxVerify) \
    F(xmlSecFindNode) \
    F(xmlSecInit) \
    F(xmlSecOpenSSLAppInit) \
    F(xmlSecOpenSSLAppKeyCertLoadMemory) \
    F(xmlSecOpenSSLAppKeyLoadMemory) \
    F(xmlSecOpenSSLInit) \
    F(xmlSecOpenSSLTransformRsaSha1GetKlass) \
    F(xmlSecOpenSSLTransformSha1GetKlass) \
    F(xmlSecSetDefaultLineFeed) \
    F(xmlSecTmplKeyInfoAddX509Data) \
    F(xmlSecTmplReferenceAddTransform) \
    F(xmlSecTmplSignatureAddReference) \
    F(xmlSecTmplSignatureCreate) \
    F(xmlSecTmplSignatureEnsureKeyInfo) \
    F(xmlSecTmplX509DataAddCertificate) \
    F(xmlSecTransformEnvelopedGetKlass) \
    F(xmlSecTransformInclC14NGetKlass)

struct Xmlsec {
#define ZV_PONTEIRO(f) decltype(&::f) f = nullptr;
    ZV_FUNCOES_XMLSEC(ZV_PONTEIRO)
#undef ZV_PONTEIRO
    const xmlChar* xmlSecNodeSignature = nullptr;
    const xmlChar* xmlSecDSigNs = nullptr;
    QString erro; // empty when loaded
};

Xmlsec carregaXmlsec()
{
    static zv::BibliotecaOpcional lib(QStringLiteral("xmlsec1-openssl"), {QStringLiteral("1")},
                                  QStringLiteral("assinatura digital (xmlsec)"));
    Xmlsec x;
#define ZV_RESOLVE_XMLSEC(f) lib.resolve(#f, x.f);
    ZV_FUNCOES_XMLSEC(ZV_RESOLVE_XMLSEC)
#undef ZV_RESOLVE_XMLSEC
    lib.resolve("xmlSecNodeSignature", x.xmlSecNodeSignature);
    lib.resolve("xmlSecDSigNs", x.xmlSecDSigNs);
    x.erro = lib.erro();
    return x;
}
#undef ZV_FUNCOES_XMLSEC

const Xmlsec& xs() { return zv::BibliotecaOpcional::tabela<Xmlsec, carregaXmlsec>(); }
const zv::libxml2::Funcoes& libxml() { return zv::libxml2::funcoes(); }

struct LiberaDoc {
    void operator()(xmlDoc* d) const { libxml().xmlFreeDoc(d); }
};
struct LiberaCtx {
    void operator()(xmlSecDSigCtx* c) const { xs().xmlSecDSigCtxDestroy(c); }
};
using DocPtr = std::unique_ptr<xmlDoc, LiberaDoc>;
using CtxPtr = std::unique_ptr<xmlSecDSigCtx, LiberaCtx>;

// xmlsec and its OpenSSL back end start once per process; the line settings suit the
// authorities (no line feeds between tags, base64 on one line).
bool iniciaXmlsec()
{
    static bool ok = false;
    static std::once_flag feito;
    std::call_once(feito, [] {
        libxml().xmlInitParser();
        if (xs().xmlSecInit() < 0
            || xs().xmlSecCheckVersionExt(XMLSEC_VERSION_MAJOR, XMLSEC_VERSION_MINOR, XMLSEC_VERSION_SUBMINOR,
                                          xmlSecCheckVersionABICompatible) != 1)
            return;
        if (xs().xmlSecOpenSSLAppInit(nullptr) < 0 || xs().xmlSecOpenSSLInit() < 0)
            return;
        xs().xmlSecSetDefaultLineFeed(BAD_CAST "");
        xs().xmlSecBase64SetDefaultLineSize(1 << 20); // one line: no certificate or signature comes near
        ok = true;
    });
    return ok;
}

void exigeXmlsec()
{
    xs(); // a library that is missing says so
    if (!iniciaXmlsec())
        throw zv::Erro(QStringLiteral("Não foi possível iniciar a biblioteca de assinatura digital (xmlsec)."));
}

DocPtr le(const QByteArray& xml)
{
    // No network, no entity substitution, no DTD loading: the text is data only.
    DocPtr doc(libxml().xmlReadMemory(xml.constData(), int(xml.size()), "documento.xml", "UTF-8", XML_PARSE_NONET));
    return doc;
}

// Registers every attribute named Id as an XML ID, so "#..." references find their element
// without a DTD; answers the element whose Id is `procurado` (null when none).
xmlNode* registraIds(xmlDoc* doc, xmlNode* no, const QByteArray& procurado)
{
    xmlNode* achado = nullptr;
    for (xmlNode* n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlAttr* a = libxml().xmlHasProp(n, BAD_CAST "Id")) {
            xmlChar* v = libxml().xmlNodeListGetString(doc, a->children, 1);
            if (v) {
                if (!libxml().xmlGetID(doc, v))
                    libxml().xmlAddID(nullptr, doc, v, a);
                if (!achado && !procurado.isEmpty() && procurado == reinterpret_cast<const char*>(v))
                    achado = n;
                zv::libxml2::libera(v);
            }
        }
        if (xmlNode* f = registraIds(doc, n->children, procurado); f && !achado)
            achado = f;
    }
    return achado;
}

} // namespace

QByteArray assinaXml(const QByteArray& xml, const QString& id, const CertificadoA1& certificado)
{
    exigeXmlsec();
    DocPtr doc = le(xml);
    if (!doc || !libxml().xmlDocGetRootElement(doc.get()))
        throw zv::Erro(QStringLiteral("O documento a assinar não é um XML válido."));
    const QByteArray idUtf8 = id.toUtf8();
    xmlNode* alvo = registraIds(doc.get(), libxml().xmlDocGetRootElement(doc.get()), idUtf8);
    if (!alvo || !alvo->parent || alvo->parent->type != XML_ELEMENT_NODE)
        throw zv::Erro(QStringLiteral("O documento a assinar não tem o elemento %1.").arg(id));

    xmlNode* assinatura = xs().xmlSecTmplSignatureCreate(doc.get(), xs().xmlSecTransformInclC14NGetKlass(), xs().xmlSecOpenSSLTransformRsaSha1GetKlass(), nullptr);
    if (!assinatura)
        throw zv::Erro(QStringLiteral("Não foi possível preparar a assinatura digital."));
    libxml().xmlAddChild(alvo->parent, assinatura);
    const QByteArray uri = "#" + idUtf8;
    xmlNode* ref = xs().xmlSecTmplSignatureAddReference(assinatura, xs().xmlSecOpenSSLTransformSha1GetKlass(), nullptr, BAD_CAST uri.constData(), nullptr);
    if (!ref || !xs().xmlSecTmplReferenceAddTransform(ref, xs().xmlSecTransformEnvelopedGetKlass())
        || !xs().xmlSecTmplReferenceAddTransform(ref, xs().xmlSecTransformInclC14NGetKlass()))
        throw zv::Erro(QStringLiteral("Não foi possível preparar a assinatura digital."));
    xmlNode* info = xs().xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr);
    xmlNode* x509 = info ? xs().xmlSecTmplKeyInfoAddX509Data(info) : nullptr;
    if (!x509 || !xs().xmlSecTmplX509DataAddCertificate(x509))
        throw zv::Erro(QStringLiteral("Não foi possível preparar a assinatura digital."));

    CtxPtr ctx(xs().xmlSecDSigCtxCreate(nullptr));
    if (!ctx)
        throw zv::Erro(QStringLiteral("Não foi possível preparar a assinatura digital."));
    ctx->signKey = xs().xmlSecOpenSSLAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(certificado.chavePem.constData()),
                                                static_cast<xmlSecSize>(certificado.chavePem.size()), xmlSecKeyDataFormatPem, nullptr,
                                                nullptr, nullptr);
    if (!ctx->signKey
        || xs().xmlSecOpenSSLAppKeyCertLoadMemory(ctx->signKey, reinterpret_cast<const xmlSecByte*>(certificado.certificadoPem.constData()),
                                            static_cast<xmlSecSize>(certificado.certificadoPem.size()), xmlSecKeyDataFormatPem) < 0)
        throw zv::Erro(QStringLiteral("A chave do certificado digital não pôde ser usada para assinar."));
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    if (xs().xmlSecDSigCtxSign(ctx.get(), assinatura) < 0)
        throw zv::Erro(QStringLiteral("Não foi possível assinar o documento com o certificado digital."));
    return zv::libxml2::serializa(doc.get());
}

bool verificaAssinatura(const QByteArray& xml, const QByteArray& certificadoPem, QString* motivo)
{
    const auto falha = [motivo](const QString& m) {
        if (motivo)
            *motivo = m;
        return false;
    };
    exigeXmlsec();
    DocPtr doc = le(xml);
    if (!doc || !libxml().xmlDocGetRootElement(doc.get()))
        return falha(QStringLiteral("XML inválido"));
    registraIds(doc.get(), libxml().xmlDocGetRootElement(doc.get()), {});
    xmlNode* assinatura = xs().xmlSecFindNode(libxml().xmlDocGetRootElement(doc.get()), xs().xmlSecNodeSignature, xs().xmlSecDSigNs);
    if (!assinatura)
        return falha(QStringLiteral("sem assinatura"));
    CtxPtr ctx(xs().xmlSecDSigCtxCreate(nullptr));
    ctx->signKey = xs().xmlSecOpenSSLAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(certificadoPem.constData()),
                                                static_cast<xmlSecSize>(certificadoPem.size()), xmlSecKeyDataFormatCertPem, nullptr, nullptr,
                                                nullptr);
    if (!ctx->signKey)
        return falha(QStringLiteral("certificado ilegível"));
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    if (xs().xmlSecDSigCtxVerify(ctx.get(), assinatura) < 0)
        return falha(QStringLiteral("a verificação falhou"));
    if (ctx->status != xmlSecDSigStatusSucceeded)
        return falha(QStringLiteral("assinatura inválida"));
    return true;
}

} // namespace zv::nfe
