#include "payables/metas/RegistroMetas.h"

namespace zv::pagar {

void registraMetas()
{
}

} // namespace zv::pagar
