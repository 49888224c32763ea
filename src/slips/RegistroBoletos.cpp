#include "slips/RegistroBoletos.h"

#include "frame/shell/RegistroTelas.h"

namespace zv::boletos {

void registraTelas()
{
}

} // namespace zv::boletos
