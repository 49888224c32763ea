#pragma once
#include <QString>

namespace zv::teste {

// A UTF-8 literal of the test source as a QString.
inline QString u(const char* texto) { return QString::fromUtf8(texto); }

} // namespace zv::teste
