#include "platform/core/LibXml2.h"
#include "platform/core/BibliotecaOpcional.h"

namespace zv::libxml2 {
namespace {

Funcoes carrega()
{
    static BibliotecaOpcional lib(QStringLiteral("xml2"), {QStringLiteral("2")}, QStringLiteral("leitura de XML (libxml2)"));
    Funcoes f;
#define ZV_RESOLVE(nome) lib.resolve(#nome, f.nome);
    ZV_FUNCOES_LIBXML2(ZV_RESOLVE)
#undef ZV_RESOLVE
    lib.resolve("xmlFree", f.xmlFree);
    f.erro = lib.erro();
    return f;
}

} // namespace

const Funcoes& funcoes() { return BibliotecaOpcional::tabela<Funcoes, carrega>(); }

} // namespace zv::libxml2
