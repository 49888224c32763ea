#include "busca/BuscaObjeto.h"

#include "busca/FormBusca.h"
#include "busca/FrmConsultaPremios.h"
#include "fidelidade/NegPremio.h"

std::optional<TPremio> TBuscaObjeto::BuscaPremios(const TCliente& Cliente)
{
    // No dialog when the customer's points reach no current prize.
    if (!TNegPremio::VerificaSeClienteFoiContempladoFidelidade(Cliente))
        return std::nullopt;
    std::optional<TPremio> premio;
    FormConsultaPremios = new TFormConsultaPremios(TFormBusca::janelaDona(), &premio, Cliente);
    FormConsultaPremios->exec();
    return premio;
}
