/*
 * Single entry point that passes registration on to the seven payables areas, from accounts
 * payable to expenses; it holds no state of its own, so tolerance of repeated calls rests with the
 * areas.
 */
#include "payables/RegistroPagar.h"

#include "payables/baixadata/RegistroBaixaData.h"
#include "payables/comissao/RegistroComissao.h"
#include "payables/despesas/RegistroDespesas.h"
#include "payables/metas/RegistroMetas.h"
#include "payables/pagar/RegistroContasPagar.h"
#include "payables/percentuais/RegistroPercentuais.h"
#include "payables/recibos/RegistroRecibos.h"

namespace zv::pagar {

void registraTelas()
{
    registraContasPagar();
    registraBaixaData();
    registraComissao();
    registraPercentuais();
    registraMetas();
    registraRecibos();
    registraDespesas();
}

} // namespace zv::pagar
