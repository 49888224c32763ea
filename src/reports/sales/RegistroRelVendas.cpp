#include "reports/sales/RegistroRelVendas.h"

#include "frame/shell/RegistroTelas.h"

namespace zv::relvendas {

void registraTelas()
{
}

} // namespace zv::relvendas
