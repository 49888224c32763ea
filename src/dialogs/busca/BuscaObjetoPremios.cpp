/*
 * Gates the prize dialog behind the points check, then runs it modally and returns whatever it
 * left in a local optional.
 */
#include "dialogs/busca/BuscaObjeto.h"

#include "dialogs/busca/FormBusca.h"
#include "dialogs/busca/FrmConsultaPremios.h"
#include "domain/fidelidade/NegPremio.h"

std::optional<TPremio> TBuscaObjeto::BuscaPremios(const TCliente& Cliente)
{
    // No dialog when the customer's points reach no current prize.
    if (!TNegPremio::VerificaSeClienteFoiContempladoFidelidade(Cliente))
        return std::nullopt;
    std::optional<TPremio> premio;
    // The dialog gets the address of `premio`, which stays alive until exec() returns.
    FormConsultaPremios = new TFormConsultaPremios(TFormBusca::janelaDona(), &premio, Cliente);
    FormConsultaPremios->exec();
    return premio;
}
