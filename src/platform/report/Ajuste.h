#pragma once
#include "platform/report/Modelo.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QPaintDevice;

namespace zv::rel {

// How texts fit their boxes. Widths are measured as the painter draws them (the font at its true
// point size), in mm, on a 720 dpi device: fine enough that the paper and the PDF draw the same.

// How wide the lines of texts are in one font on one device, in the device's pixels: each text is
// laid out once (widths are kept per text), and a line of figures alone (digits, points, commas,
// dashes, slashes, colons and blanks: numbers, money, dates, codes) can be bounded without laying
// it out, by its characters' advances, where the font is checked to draw no pair of them wider
// than the two apart.
class MedidorTexto {
public:
    MedidorTexto(const QFont& fonte, const QPaintDevice* dispositivo);
    const QFontMetricsF& metricas() const { return m_fm; }
    // The width of a line (a text without line feeds), as the painter lays it out.
    double largura(const QString& linha);
    // A width the line's is not above; `exata` tells whether it is the line's width itself.
    double limite(const QString& linha, bool* exata = nullptr);
    // For a line of figures alone, a width the line's is not above; -1 for any other text (one
    // with letters, or several lines).
    double limiteFiguras(const QString& linha);

private:
    bool somaSegura();

    QFontMetricsF m_fm;
    QHash<QString, double> m_larguras;
    int m_segura = -1; // -1 not yet checked
    double m_avancos[16] = {};
};

// The measurer of a font (as asked: the report font at its size, FonteRelatorio.h, is what it
// measures) on a device of that resolution, kept for the thread: a report uses a few fonts.
MedidorTexto& medidorTexto(const QFont& fonte, const QPaintDevice* dispositivo);

// The width of the text's widest line.
double larguraTexto(const QFont& fonte, const QString& texto);
// A bound, in pixels, of a text's width on a device of k pixels per mm (300 dpi or more) from its
// layout width (mm, larguraTexto or a bound above it) and its number of characters: scaled, with a
// pixel per character for the rounding of each glyph's advance on either device, and one more.
inline constexpr double MinimoPxPorMmDoLimite = 300 / 25.4;
inline double limiteNoDispositivo(double larguraMm, qsizetype caracteres, double k)
{
    return larguraMm * k + double(caracteres) + 1;
}
// The lines of a text wrapped inside a width (mm): broken between words, and inside a word only
// where the word alone is wider than the width (a long e-mail, a name without blanks), so no line
// runs past the width unless a single character does. The painter draws these very lines.
QStringList linhasQuebradas(const QFont& fonte, double largura, const QString& texto);
// The height of a text wrapped inside a width (its lines, as linhasQuebradas breaks them, at the
// font's line spacing).
double alturaTextoQuebrado(const QFont& fonte, double largura, Qt::Alignment alinhamento, const QString& texto);

// Where the layout places the lines of a wrapped text (linhasQuebradas) in a box `altura` mm tall:
// each line's baseline in mm from the box's top, the lines spread over the height
// alturaTextoQuebrado measures for them and placed by the box's vertical alignment. A device that
// rounds glyph heights and line places to its pixels runs taller than that: drawn at these
// baselines, its lines stay in the box.
std::vector<double> basesLinhasQuebradas(const QFont& fonte, const QStringList& linhas, double largura, double altura,
                                         Qt::Alignment alinhamento);

// Whether a single-line text drawn in a box of `largura` mm with that alignment loses a digit: the
// characters the box cuts off (on the right of a left-aligned text, on the left of a right-aligned
// one, on both sides of a centred one) hold one.
bool perdeDigito(const QFont& fonte, const QString& texto, double largura, Qt::Alignment alinhamento);

// The smallest size a text that holds a digit is shrunk to (points). Below it the layout must give
// the column room.
inline constexpr double FonteMinima = 4.0;

// The least room between two texts of a line (mm): closer, a reader takes two figures side by side
// for one ("12.345.678,9112.345,00").
inline constexpr double Separacao = 0.5;

// Where a text is drawn across the page (mm, its left and right ends): its widest line (of a
// wrapped text, as linhasQuebradas breaks it) placed in its box by its alignment; a text wider
// than its box is clipped to it.
std::pair<double, double> extensaoDesenhada(const ItemPagina& it);
// Where a text's letters stand down the page (mm, top and bottom): from the capitals' top of its
// first line to the baseline of its last, its lines placed in its box by its vertical alignment.
std::pair<double, double> alturaDesenhada(const ItemPagina& it);

// Fits the texts one band printing put on the page: a single-line text wider than its box takes
// the free room beside it (what no other text, picture or barcode of the band uses on its lines,
// Separacao apart, between `esquerda` and `direita`, the page's margins; and where it would run
// across a line or a frame's side of the band, only up to Separacao before it) on the side its
// alignment grows to; when that is not enough, its font shrinks until it fits (a text that holds a digit down
// to FonteMinima, any other by a sixth at most, the rest cut by its box as before). Then two texts
// side by side on a line closer than Separacao move apart: the one whose end draws back as its
// font shrinks (a left-aligned text's right end, a right-aligned one's left end, either end of a
// centred one) gives way, its box narrowed on that side and the text refitted as above; when both
// can, each gives half; two ends anchored there (a right-aligned figure against a left-aligned
// text) both move back half way. Wrapped texts (which may take any line of their box), pictures
// and barcodes stay as they are.
void ajustaTextos(const std::vector<ItemPagina*>& itens, double esquerda, double direita);

} // namespace zv::rel
