#include "RegistroPessoas.h"

#include "shell/RegistroTelas.h"

#include "agendamento/CdAgendamento.h"
#include "clientes/CdCliente.h"
#include "convenios/CdConvenio.h"
#include "correspondencia/Corresp.h"
#include "credores/CdDiversos.h"
#include "filiais/CdFilial.h"
#include "fornecedores/CdFornecedor.h"
#include "funcionarios/CdFuncionario.h"
#include "medicos/CdMedico.h"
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
#include "profissionais/CdProfissional.h"
#include "telemarketing/Telemarketing.h"
#include "transportadoras/CdTransportadora.h"

namespace zv::cadastros {

void registraTelas()
{
    // People registries.
    registraTela(QStringLiteral("MiClientes"), [](QWidget* pai) { return new TFrmCdCliente(pai); });
    registraTela(QStringLiteral("MiFornecedores"), [](QWidget* pai) { return new TFrmCdFornecedor(pai); });
    registraTela(QStringLiteral("MiFuncio"), [](QWidget* pai) { return new TFrmCdFuncionarios(pai); });
    // Other parties: branches, professionals, creditors and carriers.
    registraTela(QStringLiteral("MiFiliais"), [](QWidget* pai) { return new TFrmCdFilial(pai); });
    registraTela(QStringLiteral("MiProfissionais"), [](QWidget* pai) { return new TFrmCdProfissional(pai); });
    registraTela(QStringLiteral("MiCredores"), [](QWidget* pai) { return new TFrmCdDiversos(pai); });
    registraTela(QStringLiteral("MiTransportadora"), [](QWidget* pai) { return new TFrmCdTransportadora(pai); });
    // Doctors and patients; health-plan agreements.
    registraTela(QStringLiteral("MiMedico"), [](QWidget* pai) { return new TfrmCdMedico(pai); });
    registraTela(QStringLiteral("MiConvenio"), [](QWidget* pai) { return new TfrmcdConvenio(pai); });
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
    // Customer contact tools: the correspondence list, the sellers' pre-sale bookings and the
    // telemarketing agenda.
    registraTela(QStringLiteral("MiAniversario"), [](QWidget* pai) { return new TFrmCorresp(pai); });
    registraTela(QStringLiteral("miAgendamento"), [](QWidget* pai) { return new TfrmCdAgendamento(pai); });
    registraTela(QStringLiteral("MiTelemarketing"), [](QWidget* pai) { return new TFrmTelemaketing(pai); });
}

} // namespace zv::cadastros
