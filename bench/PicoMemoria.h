#pragma once
// Peak memory of a benchmark's step: the process's peak resident size, and a step run in a child
// process of its own so that the peak of one step does not hide the next.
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

} // namespace zv::bench
