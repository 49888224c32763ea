#include "cash/RegistroCaixa.h"

#include "frame/shell/RegistroTelas.h"

namespace zv::caixa {

void registraTelas()
{
}

} // namespace zv::caixa
