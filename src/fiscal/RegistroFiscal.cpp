#include "fiscal/RegistroFiscal.h"

#include "frame/shell/RegistroTelas.h"

namespace zv::fiscal {

void registraTelas()
{
}

} // namespace zv::fiscal
