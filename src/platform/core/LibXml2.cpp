/*
 * Fills a table of libxml2 function pointers by symbol name and uses that table to write a node as
 * XML text.
 */
#include "platform/core/LibXml2.h"
#include "platform/core/BibliotecaOpcional.h"

namespace zv::libxml2 {
namespace {

Funcoes carregaLibXml2()
{
    static BibliotecaOpcional lib(QStringLiteral("xml2"), {QStringLiteral("2")}, QStringLiteral("leitura de XML (libxml2)"));
    Funcoes f;
// Each listed name serves twice, as the symbol to look up and as the member that receives its
// address.
#define ZV_RESOLVE_LIBXML2(nome) lib.resolve(#nome, f.nome);
    ZV_FUNCOES_LIBXML2(ZV_RESOLVE_LIBXML2)
#undef ZV_RESOLVE_LIBXML2
    lib.resolve("xmlFree", f.xmlFree);
    f.erro = lib.erro();
    return f;
}

} // namespace

const Funcoes& funcoes() { return BibliotecaOpcional::tabela<Funcoes, carregaLibXml2>(); }

QByteArray despeja(xmlDoc* doc, xmlNode* no)
{
    const Funcoes& f = funcoes();
    xmlBuffer* buf = f.xmlBufferCreate();
    f.xmlNodeDump(buf, doc, no, 0, 0);
    // The content pointer belongs to buf, so the bytes are copied before xmlBufferFree releases
    // them.
    QByteArray r(reinterpret_cast<const char*>(f.xmlBufferContent(buf)), f.xmlBufferLength(buf));
    f.xmlBufferFree(buf);
    return r;
}

} // namespace zv::libxml2
