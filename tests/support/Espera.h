#pragma once
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <functional>

namespace zv::teste {

// Lets the event loop run (queued answers of worker threads arrive) until `condicao` holds;
// answers whether it does. `limiteMs` only keeps a broken test from hanging: it is no speed check.
inline bool esperaAte(const std::function<bool()>& condicao, int limiteMs = 30000)
{
    const QDeadlineTimer prazo(limiteMs);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QThread::msleep(1);
    }
    return true;
}

} // namespace zv::teste
