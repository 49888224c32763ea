#include "payables/percentuais/RegistroPercentuais.h"

namespace zv::pagar {

void registraPercentuais()
{
}

} // namespace zv::pagar
