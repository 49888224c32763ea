#pragma once
#include <QRectF>
#include <QString>
#include <vector>

namespace zv::rel {

enum class TipoBarras { Interleaved2de5, Ean13, Code128, Code128B, QrCode };

// The bars of a barcode (through libzint) stretched over an area, in the area's units.
// Interleaved 2 of 5 takes digits (an odd count gets a leading zero); EAN-13 takes 12 digits (the
// check digit is added) or 13 (checked). Code128B keeps subset B throughout (digits are never packed
// in pairs). QrCode takes any text (UTF-8) and answers its dark modules, a row's neighbours joined,
// without the quiet zone around them. Invalid data throws zv::Erro.
std::vector<QRectF> barrasDoCodigo(TipoBarras tipo, const QString& dados, const QRectF& area);

} // namespace zv::rel
