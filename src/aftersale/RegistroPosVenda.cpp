#include "aftersale/RegistroPosVenda.h"

#include "frame/shell/RegistroTelas.h"

namespace zv::posvenda {

void registraTelas()
{
}

} // namespace zv::posvenda
