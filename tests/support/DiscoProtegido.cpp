#include "DiscoProtegido.h"

#include <sqlite3.h>

namespace zv::teste {
namespace {

sqlite3_vfs* base = nullptr;
sqlite3_vfs protegido{};
DiscoProtegido::Modo modoAtual = DiscoProtegido::Modo::Arquivo;

int abre(sqlite3_vfs*, const char* nome, sqlite3_file* f, int flags, int* saida)
{
    if (modoAtual == DiscoProtegido::Modo::Arquivo && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    else if (modoAtual == DiscoProtegido::Modo::Pasta && !(flags & SQLITE_OPEN_MAIN_DB))
        return SQLITE_CANTOPEN;
    return base->xOpen(base, nome, f, flags, saida);
}

} // namespace

DiscoProtegido::DiscoProtegido(Modo modo)
{
    base = sqlite3_vfs_find(nullptr);
    modoAtual = modo;
    protegido = *base;
    protegido.pNext = nullptr;
    protegido.zName = "zv_teste_protegido";
    protegido.xOpen = abre;
    sqlite3_vfs_register(&protegido, 1);
}

DiscoProtegido::~DiscoProtegido() { sqlite3_vfs_unregister(&protegido); }

} // namespace zv::teste
