#include "RegistroProdutos.h"

#include "shell/RegistroTelas.h"

namespace zv::cadprodutos {

void registraTelas()
{
}

} // namespace zv::cadprodutos
