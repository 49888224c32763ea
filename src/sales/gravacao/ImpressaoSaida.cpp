#include "sales/gravacao/ImpressaoSaida.h"

namespace zv::vendas {

void ImprimeComprovanteSaida(const TSaidaGravada&)
{
}

} // namespace zv::vendas
