#pragma once
#include "slips/motor/ComponenteBoleto.h"

#include <memory>

namespace zv::rel { class Relatorio; }

namespace zv::boletos {

// The component's titles laid out on the report engine in its print layout (standard, booklet,
// invoice, standard with delivery receipt), with the typeable line and Interleaved 2 of 5 bars.
std::unique_ptr<zv::rel::Relatorio> relatorioBoletos(const TComponenteBoleto& componente);

} // namespace zv::boletos
