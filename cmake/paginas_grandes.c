/* Preloaded into the compiler (see CMakeLists.txt): asks the kernel for huge pages on every large
 * anonymous mapping the process makes. GCC keeps its heap in such mappings; where transparent huge
 * pages are given only on request, that heap would otherwise be paged in 4 KB at a time. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <sys/mman.h>

typedef void* (*Mapeia)(void*, size_t, int, int, int, off_t);

void* mmap(void* endereco, size_t tamanho, int protecao, int opcoes, int arquivo, off_t deslocamento)
{
    static Mapeia original;
    if (!original)
        original = (Mapeia)dlsym(RTLD_NEXT, "mmap");
    void* p = original(endereco, tamanho, protecao, opcoes, arquivo, deslocamento);
    if (p != MAP_FAILED && (opcoes & MAP_ANONYMOUS) && tamanho >= ((size_t)1 << 20))
        madvise(p, tamanho, MADV_HUGEPAGE);
    return p;
}

void* mmap64(void* endereco, size_t tamanho, int protecao, int opcoes, int arquivo, off_t deslocamento)
{
    return mmap(endereco, tamanho, protecao, opcoes, arquivo, deslocamento);
}
