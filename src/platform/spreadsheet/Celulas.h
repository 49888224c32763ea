#pragma once
#include <QString>
#include <QStringView>
#include <QVariant>

// Cell addresses and values shared by the .xlsx reader and writer. Rows and columns count from 1
// (row 1, column 1 is cell "A1").
namespace zv::planilha {

// Column index of a column's letters, either case: "A" = 1, "Z" = 26, "AA" = 27; 0 when invalid.
int indiceColuna(QStringView letras);
// Letters of a column index: 1 = "A", 28 = "AB"; empty for 0 or less.
QString letrasColuna(int indice);
// Splits a cell reference such as "B12" (a "$" before either part is accepted); false when invalid.
bool leReferencia(QStringView referencia, int& linha, int& coluna);

// A cell value as text, the way the program shows it: numbers with a decimal comma and no
// thousands separator ("1234,5"), dates "dd/MM/yyyy" (with " hh:mm:ss" when there is a time),
// booleans "True"/"False", texts as they are, an empty cell as the empty text.
QString textoValor(const QVariant& valor);

} // namespace zv::planilha
