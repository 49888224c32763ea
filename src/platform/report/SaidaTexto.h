#pragma once
#include "platform/report/Modelo.h"

#include <QStringList>
#include <functional>

namespace zv::rel {

// The text-mode output of a laid-out report, for printers driven in plain text (dot-matrix draft
// printing): the texts of each page on a fixed-pitch character grid. Lines, frames, pictures and
// barcodes are left out.
inline constexpr double CaracteresPorPolegada = 10;
inline constexpr double LinhasPorPolegada = 6;
inline constexpr int ColunasDaGrade = 80;

// Grid column and line of a distance in mm from the page's left edge and top.
int colunaDaGrade(double mm);
int linhaDaGrade(double mm);

// The pages as plain lines (trailing blanks dropped), each page after the first starting with a
// form feed. Each text goes to the line and column of its laid-out position: a left-aligned text
// starts at the column of its left edge, a right-aligned one ends at the column of its right edge,
// a centred one is centred on its middle. A row of texts (tops within 1 mm) shares one line and
// never shares it with the row above: a row whose line is taken goes to the next free one. A text
// that wraps (or holds line breaks) takes one line per line, wrapped at its width in columns.
// Texts of a line keep their order on the page (by left edge), whole and one blank apart: one
// that would run into the next pushes it right, and a line pushed past the last column moves back
// left; only when a line's texts do not fit in the 80 columns are its left-aligned texts without a
// digit cut, the longest first. A figure is never cut: the texts that still do not fit go on whole
// in the lines below (the rows after them move down), and a single text longer than a line is
// split over lines.
QStringList paginasEmTexto(const ModeloPaginas& m);

// Where the text-mode output goes: the lines of paginasEmTexto. Throws zv::Erro when printing fails.
using ImpressoraTexto = std::function<void(const QStringList& linhas)>;

} // namespace zv::rel
