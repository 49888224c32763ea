#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The desktop accessories of the "Acessórios" menu: a text editor ("Bloco de Notas") and a
// calculator. The program is the one Quillon.ini names in section [ACESSORIOS] (keys BlocoDeNotas
// and Calculadora: a program name looked up on the PATH, or a path, relative to the program
// folder or absolute), else the first of the usual Linux programs found on the PATH. It runs on
// its own, with no arguments and never through a shell.
namespace Acessorios {

enum class Tipo { BlocoDeNotas, Calculadora };

// The usual programs looked for, in this order, when Quillon.ini names none.
QStringList padroes(Tipo tipo);
// The program to run (its full path): the configured one when Quillon.ini names one (empty when
// it cannot be found there), else the first usual one found; empty when there is none.
QString escolhe(Tipo tipo);
// Runs the chosen program, or says why nothing opens.
void abre(Tipo tipo);

// Starts a program detached and answers whether it started (tests replace it).
void defineExecutor(std::function<bool(const QString& programa)> executor);

} // namespace Acessorios
