#include "platform/ui/AquecimentoFontes.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <dlfcn.h>
#include <mutex>
#include <thread>

namespace zv::fontes {
namespace {

std::mutex& trava()
{
    static std::mutex m;
    return m;
}

// Joined at the latest when the process ends (a thread left joinable there would end the process).
struct Linha {
    std::thread t;
    ~Linha()
    {
        if (t.joinable())
            t.join();
    }
};

std::thread& linha()
{
    static Linha l;
    return l.t;
}

std::thread& linhaConfiguracao()
{
    static Linha l;
    return l.t;
}

bool& iniciado()
{
    static bool sim = false;
    return sim;
}

} // namespace

void preparaConfiguracao()
{
    const std::lock_guard<std::mutex> t(trava());
    if (linhaConfiguracao().joinable())
        return;
    // Qt Gui has loaded the library already when Qt's font database is fontconfig's; its first call
    // reads the configuration once per process, safely from any thread.
    using Inicia = int (*)();
    const auto inicia = reinterpret_cast<Inicia>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (inicia)
        linhaConfiguracao() = std::thread(inicia);
}

void aquece()
{
    const std::lock_guard<std::mutex> t(trava());
    if (iniciado() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    iniciado() = true;
    const QFont fonte = QGuiApplication::font();
    linha() = std::thread([fonte] {
        QFontDatabase::families();
        // The application font resolved, with its fallbacks for the texts of the login.
        QFontMetrics(fonte).horizontalAdvance(QStringLiteral("Usuário Senha Ç"));
    });
}

void espera()
{
    const std::lock_guard<std::mutex> t(trava());
    if (linha().joinable())
        linha().join();
    if (linhaConfiguracao().joinable())
        linhaConfiguracao().join();
}

} // namespace zv::fontes
