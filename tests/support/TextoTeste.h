#pragma once
#include "platform/core/Currency.h"

#include <QString>

namespace zv::teste {

// A UTF-8 literal of the test source as a QString.
inline QString u(const char* texto) { return QString::fromUtf8(texto); }

// An amount written as the screens show it ("1.234,56").
inline zv::Currency moeda(const char* texto) { return zv::Currency::deTexto(QString::fromUtf8(texto)); }

} // namespace zv::teste
