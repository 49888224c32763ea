#include "RegistroPessoas.h"

#include "shell/RegistroTelas.h"

namespace zv::cadastros {

void registraTelas()
{
}

} // namespace zv::cadastros
