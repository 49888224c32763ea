#pragma once
#include <QString>

namespace zv {

// A UTF-8 literal of the source (an accented text) as a QString.
inline QString u8(const char* texto) { return QString::fromUtf8(texto); }

} // namespace zv
