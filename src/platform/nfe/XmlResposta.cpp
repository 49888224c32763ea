#include "platform/nfe/XmlResposta.h"
#include "platform/core/Erro.h"
#include "platform/core/LibXml2.h"

#include <cstring>

namespace zv::nfe {
namespace {

const zv::libxml2::Funcoes& lx() { return zv::libxml2::funcoes(); }

bool nomeDe(const xmlNode* n, const char* nome, size_t tamanho)
{
    return n->type == XML_ELEMENT_NODE && std::strlen(reinterpret_cast<const char*>(n->name)) == tamanho
           && std::strncmp(reinterpret_cast<const char*>(n->name), nome, tamanho) == 0;
}

xmlNode* procura(xmlNode* n, const char* nome, size_t tamanho)
{
    for (; n; n = n->next) {
        if (nomeDe(n, nome, tamanho))
            return n;
        if (xmlNode* f = procura(n->children, nome, tamanho))
            return f;
    }
    return nullptr;
}

xmlNode* filho(xmlNode* n, const char* nome, size_t tamanho)
{
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (nomeDe(c, nome, tamanho))
            return c;
    return nullptr;
}

// Follows a "a/b/c" path from `inicio` (the first `a` found at or below it).
xmlNode* segue(xmlNode* inicio, const char* caminho)
{
    xmlNode* n = nullptr;
    const char* p = caminho;
    bool primeiro = true;
    while (*p) {
        const char* fim = std::strchr(p, '/');
        const size_t t = fim ? size_t(fim - p) : std::strlen(p);
        n = primeiro ? procura(inicio, p, t) : filho(n, p, t);
        if (!n)
            return nullptr;
        primeiro = false;
        p += t + (fim ? 1 : 0);
    }
    return n;
}

QString conteudo(xmlNode* n)
{
    if (!n)
        return {};
    xmlChar* c = lx().xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(c)).trimmed();
    zv::libxml2::libera(c);
    return r;
}

bool declaraPadrao(const xmlNode* no)
{
    for (const xmlNs* d = no->nsDef; d; d = d->next)
        if (!d->prefix)
            return true;
    return false;
}

// The element's own text, as it came: signatures inside it keep verifying. An element in a default
// namespace declared on an ancestor gets the declaration on itself; a prefixed one is copied with
// its namespaces reconciled.
QByteArray documentoDe(xmlDoc* doc, xmlNode* no)
{
    if (!no->ns || !no->ns->prefix) {
        QByteArray t = zv::libxml2::despeja(doc, no);
        if (no->ns && !declaraPadrao(no))
            t.insert(1 + qsizetype(std::strlen(reinterpret_cast<const char*>(no->name))),
                     " xmlns=\"" + QByteArray(reinterpret_cast<const char*>(no->ns->href)) + "\"");
        return t;
    }
    xmlDoc* novo = lx().xmlNewDoc(BAD_CAST "1.0");
    xmlNode* copia = lx().xmlDocCopyNode(no, novo, 1);
    lx().xmlDocSetRootElement(novo, copia);
    lx().xmlReconciliateNs(novo, copia);
    const QByteArray r = zv::libxml2::serializa(novo);
    lx().xmlFreeDoc(novo);
    return r;
}

} // namespace

struct XmlResposta::Dados {
    xmlDoc* doc = nullptr;
    ~Dados()
    {
        if (doc)
            lx().xmlFreeDoc(doc);
    }
    xmlNode* raiz() const { return doc ? lx().xmlDocGetRootElement(doc) : nullptr; }
};

namespace {

// A document type declaration stops the reading: an answer of the authority (SOAP forbids one) or a
// request of ours never has one, and without it no entity can be declared, so none is ever expanded.
void recusaDtd(void* contexto, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* ctxt = static_cast<xmlParserCtxt*>(contexto);
    *static_cast<bool*>(ctxt->_private) = true;
    lx().xmlStopParser(ctxt);
}

xmlDoc* leSemEntidades(const QByteArray& xml)
{
    xmlParserCtxt* ctxt = lx().xmlNewParserCtxt();
    if (!ctxt)
        return nullptr;
    bool temDtd = false;
    ctxt->_private = &temDtd;
    ctxt->sax->internalSubset = recusaDtd;
    // No network, no entity substitution, no DTD loading.
    xmlDoc* doc = lx().xmlCtxtReadMemory(ctxt, xml.constData(), int(xml.size()), "resposta.xml", nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const bool bom = doc && !temDtd && ctxt->wellFormed;
    lx().xmlFreeParserCtxt(ctxt);
    if (!bom && doc) {
        lx().xmlFreeDoc(doc);
        doc = nullptr;
    }
    return doc;
}

} // namespace

XmlResposta::XmlResposta(const QByteArray& xml)
    : d(std::make_unique<Dados>())
{
    lx().xmlInitParser();
    if (!xml.trimmed().isEmpty())
        d->doc = leSemEntidades(xml);
}

XmlResposta::~XmlResposta() = default;
XmlResposta::XmlResposta(XmlResposta&&) noexcept = default;
XmlResposta& XmlResposta::operator=(XmlResposta&&) noexcept = default;

bool XmlResposta::valido() const { return d->raiz() != nullptr; }

bool XmlResposta::acha(const char* caminho) const { return segue(d->raiz(), caminho) != nullptr; }

QString XmlResposta::texto(const char* caminho) const { return conteudo(segue(d->raiz(), caminho)); }

QByteArray XmlResposta::procEventoRegistrado(const QString& tipoEvento) const
{
    for (xmlNode* p = procura(d->raiz(), "procEventoNFe", 13); p;) {
        const QString tipo = conteudo(segue(p, "procEventoNFe/evento/infEvento/tpEvento"));
        const int status = conteudo(segue(p, "procEventoNFe/retEvento/infEvento/cStat")).toInt();
        if (tipo == tipoEvento && (status == 135 || status == 155))
            return documentoDe(d->doc, p);
        // the next procEventoNFe among the following siblings
        xmlNode* s = p->next;
        while (s && !nomeDe(s, "procEventoNFe", 13))
            s = s->next;
        p = s;
    }
    return {};
}

QByteArray procEventoNfe(const QByteArray& pedido, const XmlResposta& resposta)
{
    const XmlResposta ped(pedido);
    xmlNode* evento = segue(ped.d->raiz(), "evento");
    xmlNode* retorno = segue(resposta.d->raiz(), "retEvento");
    if (!evento || !retorno)
        throw zv::Erro(QStringLiteral("Não foi possível montar o documento do evento registrado."));
    // Both parts go in as they are; in the default NF-e namespace of procEventoNFe they need no
    // declaration of their own.
    const auto parte = [](xmlDoc* doc, xmlNode* no) {
        const bool padraoNfe = !no->ns || (!no->ns->prefix && lx().xmlStrEqual(no->ns->href, BAD_CAST "http://www.portalfiscal.inf.br/nfe"));
        return padraoNfe && !declaraPadrao(no) ? zv::libxml2::despeja(doc, no) : documentoDe(doc, no);
    };
    return "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">" + parte(ped.d->doc, evento)
           + parte(resposta.d->doc, retorno) + "</procEventoNFe>";
}

} // namespace zv::nfe
