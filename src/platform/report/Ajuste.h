#pragma once
#include "platform/report/Modelo.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <vector>

namespace zv::rel {

// How texts fit their boxes. Widths are measured as the painter draws them (the font at its true
// point size), in mm, on a 720 dpi device: fine enough that the paper and the PDF draw the same.

// The width of the text's widest line.
double larguraTexto(const QFont& fonte, const QString& texto);
// The lines of a text wrapped inside a width (mm): broken between words, and inside a word only
// where the word alone is wider than the width (a long e-mail, a name without blanks), so no line
// runs past the width unless a single character does. The painter draws these very lines.
QStringList linhasQuebradas(const QFont& fonte, double largura, const QString& texto);
// The height of a text wrapped inside a width (its lines, as linhasQuebradas breaks them, at the
// font's line spacing).
double alturaTextoQuebrado(const QFont& fonte, double largura, Qt::Alignment alinhamento, const QString& texto);

// Whether a single-line text drawn in a box of `largura` mm with that alignment loses a digit: the
// characters the box cuts off (on the right of a left-aligned text, on the left of a right-aligned
// one, on both sides of a centred one) hold one.
bool perdeDigito(const QFont& fonte, const QString& texto, double largura, Qt::Alignment alinhamento);

// The smallest size a text that holds a digit is shrunk to (points). Below it the layout must give
// the column room.
inline constexpr double FonteMinima = 4.0;

// Fits the texts one band printing put on the page: a single-line text wider than its box takes
// the free room beside it (what no other text, picture or barcode of the band uses on its lines,
// between `esquerda` and `direita`, the page's margins) on the side its alignment grows to; when
// that is not enough, its font shrinks until it fits (a text that holds a digit down to
// FonteMinima, any other by a sixth at most, the rest cut by its box as before). Wrapped texts
// are left as they are.
void ajustaTextos(const std::vector<ItemPagina*>& itens, double esquerda, double direita);

} // namespace zv::rel
