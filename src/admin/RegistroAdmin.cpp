#include "RegistroAdmin.h"

#include "shell/RegistroTelas.h"

namespace zv::admin {

void registraTelas()
{
}

} // namespace zv::admin
