#pragma once
#include <QString>

// Reversible scramblers of stored texts. None of them is cryptography: stored data depends on
// their exact rules, so they stay byte-exact.

// Keyed scrambler with a random start. Mode "C" scrambles, "D" restores; any other mode or an
// empty text gives the empty text. The scrambled form is upper-case hexadecimal: two digits for
// the start offset, then two per character.
QString CifraTexto(const QString& modo, const QString& texto);

// Password shift: mode "C" adds 150 + i to the i-th character (from 0), any other mode subtracts
// it; the result is a single-byte Windows-1252 text of at most 6 characters.
QString CodificaSenha(const QString& texto, const QString& modo);

// Position shift: each character moves up (or back) by its 0-based position plus 16.
QString EmbaralhaTexto(const QString& texto);
QString DesembaralhaTexto(const QString& texto);
