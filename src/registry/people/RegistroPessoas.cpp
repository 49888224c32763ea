#include "RegistroPessoas.h"

#include "shell/RegistroTelas.h"

#include "clientes/CdCliente.h"
#include "correspondencia/Corresp.h"
#include "fornecedores/CdFornecedor.h"
#include "funcionarios/CdFuncionario.h"
#include "parametros/CdCargo.h"
#include "parametros/CdConcorrencia.h"
#include "parametros/CdCustos.h"
#include "parametros/CdEstado.h"
#include "parametros/CdGpCusto.h"
#include "parametros/CdGrupo.h"
#include "parametros/CdRegioes.h"
#include "parametros/CdTPCliente.h"
#include "parametros/CdUnidade.h"
#include "parametros/FormCdSetor.h"
#include "parametros/MdEstados.h"

namespace zv::cadastros {

void registraTelas()
{
    // People registries.
    registraTela(QStringLiteral("MiClientes"), [](QWidget* pai) { return new TFrmCdCliente(pai); });
    registraTela(QStringLiteral("MiFornecedores"), [](QWidget* pai) { return new TFrmCdFornecedor(pai); });
    registraTela(QStringLiteral("MiFuncio"), [](QWidget* pai) { return new TFrmCdFuncionarios(pai); });
    // Customer-contact tools.
    registraTela(QStringLiteral("MiAniversario"), [](QWidget* pai) { return new TFrmCorresp(pai); });
    // Parameter registries: customer types, regions, competitors, cost centres and their groups.
    registraTela(QStringLiteral("MiTipodeCliente"), [](QWidget* pai) { return new TFrmCdTPCliente(pai); });
    registraTela(QStringLiteral("MiRegiao"), [](QWidget* pai) { return new TFrmCdRegioes(pai); });
    registraTela(QStringLiteral("miCdConcorrencia"), [](QWidget* pai) { return new TFrmCdConcorrencia(pai); });
    registraTela(QStringLiteral("MiCustos"), [](QWidget* pai) { return new TFrmCdCustos(pai); });
    registraTela(QStringLiteral("MicdGpCusto"), [](QWidget* pai) { return new TFrmcdGpCusto(pai); });
    // Parameter registries: states, cities, product units and product groups.
    registraTela(QStringLiteral("MiEstados"), [](QWidget* pai) { return new TFrmCdEstado(pai); });
    registraTela(QStringLiteral("micdEstados"), [](QWidget* pai) { return new TFrmMdEstados(pai); });
    registraTela(QStringLiteral("MiUnidade"), [](QWidget* pai) { return new TFrmCdUnidade(pai); });
    registraTela(QStringLiteral("MiGrupos"), [](QWidget* pai) { return new TFrmCdGrupo(pai); });
    // Parameter registries: the employees' job positions and sectors.
    registraTela(QStringLiteral("MiCargos"), [](QWidget* pai) { return new TFrmCdCargos(pai); });
    registraTela(QStringLiteral("MiSetores"), [](QWidget* pai) { return new TFrmCdSetor(pai); });
}

} // namespace zv::cadastros
