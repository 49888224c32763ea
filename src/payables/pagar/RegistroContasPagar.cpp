#include "payables/pagar/RegistroContasPagar.h"

namespace zv::pagar {

void registraContasPagar()
{
}

} // namespace zv::pagar
