#include "RegistroPessoas.h"

#include "shell/RegistroTelas.h"

// Parameter registries: customer types, regions, competitors, cost centres and their groups.
#include "parametros/CdConcorrencia.h"
#include "parametros/CdCustos.h"
#include "parametros/CdGpCusto.h"
#include "parametros/CdRegioes.h"
#include "parametros/CdTPCliente.h"

namespace zv::cadastros {

void registraTelas()
{
    // Parameter registries: customer types, regions, competitors, cost centres and their groups.
    registraTela(QStringLiteral("MiTipodeCliente"), [](QWidget* pai) { return new TFrmCdTPCliente(pai); });
    registraTela(QStringLiteral("MiRegiao"), [](QWidget* pai) { return new TFrmCdRegioes(pai); });
    registraTela(QStringLiteral("miCdConcorrencia"), [](QWidget* pai) { return new TFrmCdConcorrencia(pai); });
    registraTela(QStringLiteral("MiCustos"), [](QWidget* pai) { return new TFrmCdCustos(pai); });
    registraTela(QStringLiteral("MicdGpCusto"), [](QWidget* pai) { return new TFrmcdGpCusto(pai); });
}

} // namespace zv::cadastros
