#include "sales/RegistroVendas.h"

#include "frame/shell/RegistroTelas.h"

namespace zv::vendas {

void registraTelas()
{
}

} // namespace zv::vendas
