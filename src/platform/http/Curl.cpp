#include "platform/http/Curl.h"

#include "platform/http/ErroRede.h"

#include <QLibrary>

namespace zv::curl {
namespace {

struct Carga {
    Funcoes f;
    QString erro; // empty when loaded
};

template <typename T>
bool resolve(QLibrary& lib, const char* nome, T& destino)
{
    destino = reinterpret_cast<T>(lib.resolve(nome));
    return destino != nullptr;
}

Carga carrega()
{
    Carga c;
    // ABI 4 is libcurl's since 7.16; the library stays loaded for the life of the process.
    static QLibrary lib(QStringLiteral("curl"), 4);
    if (!lib.load()) {
        c.erro = QStringLiteral("Não foi possível carregar a biblioteca de comunicação (libcurl): %1").arg(lib.errorString());
        return c;
    }
    Funcoes& f = c.f;
    const bool completa = resolve(lib, "curl_global_init", f.global_init) && resolve(lib, "curl_easy_init", f.easy_init)
                          && resolve(lib, "curl_easy_setopt", f.easy_setopt) && resolve(lib, "curl_easy_perform", f.easy_perform)
                          && resolve(lib, "curl_easy_getinfo", f.easy_getinfo) && resolve(lib, "curl_easy_cleanup", f.easy_cleanup)
                          && resolve(lib, "curl_easy_strerror", f.easy_strerror)
                          && resolve(lib, "curl_slist_append", f.slist_append)
                          && resolve(lib, "curl_slist_free_all", f.slist_free_all);
    if (!completa) {
        c.erro = QStringLiteral("A biblioteca de comunicação (libcurl) instalada está incompleta: %1").arg(lib.errorString());
        return c;
    }
    if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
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
