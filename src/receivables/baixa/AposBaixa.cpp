#include "receivables/baixa/AposBaixa.h"

namespace zv::receber {

ResultadoCartaoBaixa geraReceberCartao(const PedidoCartaoBaixa&)
{
    return {};
}

ResultadoReciboBaixa imprimeReciboBaixa(const PedidoReciboBaixa&)
{
    return {};
}

} // namespace zv::receber
