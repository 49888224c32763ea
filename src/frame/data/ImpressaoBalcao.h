#pragma once
#include <QStringList>

// Prints a slip on the workstation's narrow counter printer: the entries (one may hold several
// lines) go to Texto.txt in the program folder, which the command of Quillon.ini
// [IMPRESSORA] ComandoTexto receives as its last argument (for example "lp -d balcao"). Throws
// zv::Erro when no command is set or the printing fails.
void ImprimeTextoBalcao(const QStringList& entradas);
