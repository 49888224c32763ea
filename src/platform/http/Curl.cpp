/*
 * Fills the table of libcurl functions on the first call of funcoes() and keeps it for the
 * process. The outcome is kept too: after a failed load every call throws the same error, without
 * another try.
 */
#include "platform/http/Curl.h"

#include "platform/core/BibliotecaOpcional.h"
#include "platform/http/ErroRede.h"

namespace zv::curl {
namespace {

struct Carga {
    Funcoes f;
    QString erro; // empty when loaded
};

Carga carrega()
{
    // The library object below is static because the table's pointers lead into it after this
    // function returns.
    Carga c;
    // ABI 4 is libcurl's since 7.16.
    static BibliotecaOpcional lib(QStringLiteral("curl"), {QStringLiteral("4")}, QStringLiteral("comunicação (libcurl)"));
    Funcoes& f = c.f;
    lib.resolve("curl_global_init", f.global_init);
    lib.resolve("curl_easy_init", f.easy_init);
    lib.resolve("curl_easy_setopt", f.easy_setopt);
    lib.resolve("curl_easy_perform", f.easy_perform);
    lib.resolve("curl_easy_getinfo", f.easy_getinfo);
    lib.resolve("curl_easy_cleanup", f.easy_cleanup);
    lib.resolve("curl_easy_strerror", f.easy_strerror);
    lib.resolve("curl_slist_append", f.slist_append);
    lib.resolve("curl_slist_free_all", f.slist_free_all);
    c.erro = lib.erro();
    // Called through `f`, not funcoes(), whose static is still being initialised at this point. An
    // incomplete table skips the call.
    if (c.erro.isEmpty() && f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        c.erro = QStringLiteral("Não foi possível iniciar a biblioteca de comunicação (libcurl).");
    return c;
}

} // namespace

const Funcoes& funcoes()
{
    static const Carga carga = carrega();
    if (!carga.erro.isEmpty())
        throw zv::rede::ErroRede(carga.erro);
    return carga.f;
}

void LiberaLista::operator()(curl_slist* l) const
{
    if (l)
        curl_slist_free_all(l);
}

} // namespace zv::curl
