#include "payables/despesas/RegistroDespesas.h"

namespace zv::pagar {

void registraDespesas() {}

} // namespace zv::pagar
