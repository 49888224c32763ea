#pragma once
// libcurl, loaded on first use instead of linked into the program.
//
// libcurl pulls a long chain of libraries behind it (GnuTLS, LDAP, Kerberos, SSH, RTMP …), and
// some of them initialise themselves when they are loaded: linked in, they added their whole
// loading cost to every start of the program, although only the screens that go online use them.
// The sources that talk to libcurl include this header in place of <curl/curl.h>; it keeps libcurl's
// types and constants and routes the few functions the program calls through a table filled when
// the library is first needed (the way OpenGL loaders bind their functions). A source that calls a
// libcurl function without this header fails to link, as the program no longer links libcurl.
#include <curl/curl.h>

namespace zv::curl {

// The libcurl functions the program calls.
struct Funcoes {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

// The table, libcurl loaded and curl_global_init run on the first call (once per process, safe
// from any thread). Throws zv::rede::ErroRede when the library or one of its functions is missing.
const Funcoes& funcoes();

// Frees a header or command list (for std::unique_ptr).
struct LiberaLista {
    void operator()(curl_slist* l) const;
};

} // namespace zv::curl

// curl.h's type-checking wrappers are macros of the same names: drop them, the table's calls
// go straight to the library.
#undef curl_easy_setopt
#undef curl_easy_getinfo
#define curl_easy_init zv::curl::funcoes().easy_init
#define curl_easy_setopt zv::curl::funcoes().easy_setopt
#define curl_easy_perform zv::curl::funcoes().easy_perform
#define curl_easy_getinfo zv::curl::funcoes().easy_getinfo
#define curl_easy_cleanup zv::curl::funcoes().easy_cleanup
#define curl_easy_strerror zv::curl::funcoes().easy_strerror
#define curl_slist_append zv::curl::funcoes().slist_append
#define curl_slist_free_all zv::curl::funcoes().slist_free_all
