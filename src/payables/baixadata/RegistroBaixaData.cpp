#include "payables/baixadata/RegistroBaixaData.h"

namespace zv::pagar {

void registraBaixaData()
{
}

} // namespace zv::pagar
