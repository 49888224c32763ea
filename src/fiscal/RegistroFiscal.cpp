#include "fiscal/RegistroFiscal.h"

#include "fiscal/registros/RegistroRegistros.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::fiscal {

void registraTelas()
{
    registraRegistros();
}

} // namespace zv::fiscal
