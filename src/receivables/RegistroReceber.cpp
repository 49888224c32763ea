#include "receivables/RegistroReceber.h"

#include "frame/shell/RegistroTelas.h"

namespace zv::receber {

void registraTelas()
{
}

} // namespace zv::receber
