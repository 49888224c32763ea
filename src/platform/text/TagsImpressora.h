#pragma once
#include <QString>
#include <QStringList>

// The narrow counter printer: its tag language rendered as plain text, and the hand-off of a
// finished text to the workstation's print command.
namespace zv::impressora {

// Renders text written in the narrow printer's tag language as plain lines of at most `colunas`
// characters. Input lines end with a line feed (CR LF accepted). Known tags, in any case:
//  - <ce> … </ce> centres the lines written while it is on; </zera> turns it off;
//  - <N> … </N> (bold) prints as plain text;
//  - </linha_simples> is a line of `colunas` dashes;
//  - <barra_mostrar>, <barra_largura>, <barra_altura> (barcode settings) are dropped with their values.
// Any other tag, and a "<" that starts no tag, print as they stand. A line holding only tags gives
// no line of its own (a rule still gives its dashes); an empty input line is an empty line. A line
// longer than `colunas` goes on in the next lines, as the printer wraps it.
QStringList textoSimples(const QString& texto, int colunas);

// The paper lines of a list of entries where one entry may hold several lines (CR LF, CR or LF
// inside it); an entry that ends with a line break leaves an empty line after it.
QStringList linhasDoPapel(const QStringList& entradas);

// Writes the lines to `arquivo` in Windows-1252, each ended by CR LF, as a file of its owner only
// (mode 0600; an older wider one is narrowed), and runs `comando` with the file's path as its last
// argument: `comando` is a program followed by its arguments, split as a shell would split words
// (quotes group, nothing else is interpreted) and run without a shell.
// Throws zv::Erro when there is no command, the file cannot be written, the program does not
// start or end within `esperaMs`, or it ends with an error.
void imprime(const QStringList& linhas, const QString& arquivo, const QString& comando, int esperaMs = 60000);

} // namespace zv::impressora
