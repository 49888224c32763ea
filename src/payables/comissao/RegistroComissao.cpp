#include "payables/comissao/RegistroComissao.h"

namespace zv::pagar {

void registraComissao()
{
}

} // namespace zv::pagar
