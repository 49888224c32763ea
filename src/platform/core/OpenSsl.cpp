/*
 * Fills a table of libcrypto function pointers by symbol name and hands it out through funcoes().
 */
#include "platform/core/OpenSsl.h"
#include "platform/core/BibliotecaOpcional.h"

namespace zv::openssl {
namespace {

Funcoes carregaOpenSsl()
{
    // Static, so the library object outlives this call, as the pointers in the returned table stay
    // in use.
    static BibliotecaOpcional lib(QStringLiteral("crypto"), {QStringLiteral("3")}, QStringLiteral("criptografia (OpenSSL)"));
    Funcoes f;
#define ZV_RESOLVE_OPENSSL(nome) lib.resolve(#nome, f.nome);
    ZV_FUNCOES_OPENSSL(ZV_RESOLVE_OPENSSL)
#undef ZV_RESOLVE_OPENSSL
    f.erro = lib.erro();
    return f;
}

} // namespace

const Funcoes& funcoes() { return BibliotecaOpcional::tabela<Funcoes, carregaOpenSsl>(); }

} // namespace zv::openssl
