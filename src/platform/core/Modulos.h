#pragma once
// The program's own modules: libraries built with it (add_library(... MODULE ...)) and loaded on
// first use, so the program does not link what they link. They live in the folder "modulos"
// beside the program; a program that finds none there (a test program, a benchmark) uses the
// build's folder of modules, compiled in.
#include <QString>

namespace zv {

// The file of module `nome` ("zv_alcance" → ".../modulos/libzv_alcance.so"); empty when neither
// folder has it.
QString arquivoModulo(const QString& nome);

} // namespace zv
