#include "platform/core/OpenSsl.h"
#include "platform/core/BibliotecaOpcional.h"

namespace zv::openssl {
namespace {

Funcoes carrega()
{
    static BibliotecaOpcional lib(QStringLiteral("crypto"), {QStringLiteral("3")}, QStringLiteral("criptografia (OpenSSL)"));
    Funcoes f;
#define ZV_RESOLVE(nome) lib.resolve(#nome, f.nome);
    ZV_FUNCOES_OPENSSL(ZV_RESOLVE)
#undef ZV_RESOLVE
    f.erro = lib.erro();
    return f;
}

} // namespace

const Funcoes& funcoes() { return BibliotecaOpcional::tabela<Funcoes, carrega>(); }

} // namespace zv::openssl
