/*
 * Formats delivery quantities through the shared decimals helper, passing false as its flag.
 */
#include "aftersale/entregas/paginas/TelaEntrega.h"

#include "frame/session/CasasDecimais.h"

namespace zv::posvenda {

QString TelaEntrega::quantidade(double q) { return zv::casas::formataQtd(q, false); }

} // namespace zv::posvenda
