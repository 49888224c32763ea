#include "payables/recibos/RegistroRecibos.h"

namespace zv::pagar {

void registraRecibos() {}

} // namespace zv::pagar
