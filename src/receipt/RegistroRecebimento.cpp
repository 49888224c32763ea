#include "receipt/RegistroRecebimento.h"

#include "frame/shell/RegistroTelas.h"

namespace zv::recebimento {

void registraTelas()
{
}

} // namespace zv::recebimento
