/*
 * Loads the module zv_alcance on first use and passes its int notices on to the caller's bool
 * callback through repassa.
 */
#include "platform/http/AlcanceInternet.h"
#include "platform/core/Modulos.h"

#include <QLibrary>

namespace zv::rede {
namespace {

using Acompanha = int (*)(void (*)(int));

void (*avisoAtual)(bool) = nullptr;

void repassa(int alcancavel)
{
    if (avisoAtual)
        avisoAtual(alcancavel != 0);
}

Acompanha funcao()
{
    // Resolved once: a missing module gives null for the rest of the process.
    static const Acompanha f = [] {
        const QString arquivo = arquivoModulo(QStringLiteral("zv_alcance"));
        if (arquivo.isEmpty())
            return Acompanha(nullptr);
        static QLibrary lib(arquivo); // stays loaded: its object lives for the life of the process
        return reinterpret_cast<Acompanha>(lib.resolve("zv_acompanha_alcance"));
    }();
    return f;
}

} // namespace

int acompanhaAlcance(void (*aviso)(bool alcancavel))
{
    const Acompanha f = funcao();
    if (!f)
        return -1;
    // Stored before the module is called, so that repassa already has its target. A later call
    // replaces the earlier callback.
    avisoAtual = aviso;
    return f(repassa);
}

} // namespace zv::rede
