#include "payables/RegistroPagar.h"

#include "payables/baixadata/RegistroBaixaData.h"
#include "payables/comissao/RegistroComissao.h"
#include "payables/metas/RegistroMetas.h"
#include "payables/pagar/RegistroContasPagar.h"
#include "payables/percentuais/RegistroPercentuais.h"

namespace zv::pagar {

void registraTelas()
{
    registraContasPagar();
    registraBaixaData();
    registraComissao();
    registraPercentuais();
    registraMetas();
}

} // namespace zv::pagar
