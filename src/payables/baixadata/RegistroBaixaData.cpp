#include "payables/baixadata/RegistroBaixaData.h"

#include "payables/baixadata/PagarData.h"
#include "receivables/receber/AcoesReceber.h"

namespace zv::pagar {

void registraBaixaData()
{
    // The receivables screen's "&Baixas2..." opens the settlement in its own mode ("R" or "C").
    static const bool registrado = [] {
        zv::receber::baixasPorData().registra(
            [](const zv::receber::PedidoBaixaData& p) { return exibeBaixaPorData(p.tela, p.vTipo, p.titulo); });
        return true;
    }();
    (void)registrado;
}

} // namespace zv::pagar
