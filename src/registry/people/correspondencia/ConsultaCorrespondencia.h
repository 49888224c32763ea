#pragma once
#include "frame/store/ConsultaPreparada.h"

// The correspondence list's statement, without widgets.
namespace zv::cadastros {

// The people to greet in a month, whatever their role: born in month `mes` (1 to 12; persons
// with natural-person data, by day of the month and name) or, with `porCadastro`, registered in
// that month of any year (oldest first); only active people with `somenteAtivos`.
ConsultaPreparada consultaCorrespondencia(bool porCadastro, int mes, bool somenteAtivos);

} // namespace zv::cadastros
