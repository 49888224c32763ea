#include "RegistroPessoas.h"

#include "shell/RegistroTelas.h"
#include "parametros/CdEstado.h"
#include "parametros/CdGrupo.h"
#include "parametros/CdUnidade.h"
#include "parametros/MdEstados.h"

namespace zv::cadastros {

void registraTelas()
{
    // Parameter registries: states, cities, product units and product groups.
    registraTela(QStringLiteral("MiEstados"), [](QWidget* pai) { return new TFrmCdEstado(pai); });
    registraTela(QStringLiteral("micdEstados"), [](QWidget* pai) { return new TFrmMdEstados(pai); });
    registraTela(QStringLiteral("MiUnidade"), [](QWidget* pai) { return new TFrmCdUnidade(pai); });
    registraTela(QStringLiteral("MiGrupos"), [](QWidget* pai) { return new TFrmCdGrupo(pai); });
}

} // namespace zv::cadastros
