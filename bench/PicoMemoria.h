#pragma once
// Peak memory of a benchmark's step: the process's peak resident size, and a step run in a child
// process of its own so that the peak of one step does not hide the next.
#include "platform/core/Erro.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zv::bench {

// The process's peak resident size so far, in kB.
inline long picoKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Runs `passo` in a child process and waits for it.
template <class F> void emProcessoProprio(F passo)
{
    std::fflush(stdout);
    const pid_t filho = fork();
    if (filho == 0) {
        passo();
        std::fflush(stdout);
        _exit(0);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
}

// Runs `le` (which reads a file of `tamanho` bytes and returns what it read, or throws zv::Erro on a
// refusal) and prints one line: the file's size, the peak memory the reading added and its time.
template <class F> void medeLeitura(const char* nome, int largura, qint64 tamanho, F le)
{
    const long antes = picoKb();
    QElapsedTimer t;
    t.start();
    QString resultado;
    try {
        resultado = le();
    } catch (const zv::Erro& e) {
        resultado = QStringLiteral("recusado: ") + e.mensagem().left(60);
    }
    const qint64 ms = t.elapsed();
    const long leitura = picoKb() - antes;
    std::printf("%-*s arquivo %5.1f MB  leitura: pico %6.1f MB (%4.1fx o arquivo), %6lld ms  %s\n", largura, nome,
                double(tamanho) / (1024 * 1024), double(leitura) / 1024, double(leitura) * 1024 / double(tamanho),
                static_cast<long long>(ms), resultado.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace zv::bench
