#include "sales/gravacao/ImpressaoSaida.h"

#include "platform/core/Erro.h"
#include "sales/impressao/ImpressaoVenda.h"

namespace zv::vendas {

void ImprimeComprovanteSaida(const TSaidaGravada& saida)
{
    const impressao::ResultadoImpressao r = impressao::imprimeSaida(saida);
    if (!r.erros.isEmpty())
        throw zv::Erro(r.erros.join(QLatin1Char('\n')));
}

} // namespace zv::vendas
