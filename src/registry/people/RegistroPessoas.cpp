/*
 * Ties a text key to a function that builds the matching screen, for the registry the main
 * window's menu works from. Each registraTela call passes a key and a lambda, and the lambda
 * creates the form only when it is called with the parent widget, so registering opens no window
 * and reads no data. The calls are independent of each other: none uses what another returns, and
 * the lambdas capture nothing, so they stay valid after registraTelas has returned.
 */
#include "people/RegistroPessoas.h"

#include "frame/shell/RegistroTelas.h"

#include "people/agendamento/CdAgendamento.h"
#include "people/clientes/CdCliente.h"
#include "people/convenios/CdConvenio.h"
#include "people/correspondencia/Corresp.h"
#include "people/credores/CdDiversos.h"
#include "people/filiais/CdFilial.h"
#include "people/filiais/CriarArquivosImportacaoCliente.h"
#include "people/fornecedores/CdFornecedor.h"
#include "people/funcionarios/CdFuncionario.h"
#include "people/medicos/CdMedico.h"
#include "people/parametros/CdCargo.h"
#include "people/parametros/CdConcorrencia.h"
#include "people/parametros/CdCustos.h"
#include "people/parametros/CdEstado.h"
#include "people/parametros/CdGpCusto.h"
#include "people/parametros/CdGrupo.h"
#include "people/parametros/CdRegioes.h"
#include "people/parametros/CdTPCliente.h"
#include "people/parametros/CdUnidade.h"
#include "people/parametros/FormCdSetor.h"
#include "people/parametros/MdEstados.h"
#include "people/escolas/CadEscola.h"
#include "people/profissionais/CdProfissional.h"
#include "people/telemarketing/Telemarketing.h"
#include "people/transportadoras/CdTransportadora.h"

namespace zv::cadastros {

void registraTelas()
{
    // People registries.
    registraTela(QStringLiteral("MiClientes"), [](QWidget* pai) { return new TFrmCdCliente(pai); });
    // The key is plain text that the compiler cannot check: changing it here alone still builds,
    // but the screen is then registered under a name that nobody may be asking for.
    registraTela(QStringLiteral("MiFornecedores"), [](QWidget* pai) { return new TFrmCdFornecedor(pai); });
    registraTela(QStringLiteral("Escola1"), [](QWidget* pai) { return new TFrmCadEscola(pai); });
    // Keys do not follow the class names letter by letter, so look a screen up by its exact key,
    // here Srie1, and not by a spelling derived from the class.
    registraTela(QStringLiteral("Srie1"), [](QWidget* pai) { return new TFrmCadSerieEscola(pai); });
    registraTela(QStringLiteral("MiFuncio"), [](QWidget* pai) { return new TFrmCdFuncionarios(pai); });
    // Other parties: branches, professionals, creditors and carriers.
    registraTela(QStringLiteral("MiFiliais"), [](QWidget* pai) { return new TFrmCdFilial(pai); });
    registraTela(QStringLiteral("MiProfissionais"), [](QWidget* pai) { return new TFrmCdProfissional(pai); });
    // Key and class differ in name here: MiCredores opens TFrmCdDiversos.
    registraTela(QStringLiteral("MiCredores"), [](QWidget* pai) { return new TFrmCdDiversos(pai); });
    registraTela(QStringLiteral("MiTransportadora"), [](QWidget* pai) { return new TFrmCdTransportadora(pai); });
    // Customers exchanged between branches through a file.
    registraTela(QStringLiteral("ImportarExportarClientes1"),
                 [](QWidget* pai) { return new filiais::TfrmCriarArquivosImportacaoCliente(pai); });
    // Doctors and patients; health-plan agreements.
    registraTela(QStringLiteral("MiMedico"), [](QWidget* pai) { return new TfrmCdMedico(pai); });
    registraTela(QStringLiteral("MiConvenio"), [](QWidget* pai) { return new TfrmcdConvenio(pai); });
    // Parameter registries: customer types, regions, competitors, cost centres and their groups.
    registraTela(QStringLiteral("MiTipodeCliente"), [](QWidget* pai) { return new TFrmCdTPCliente(pai); });
    registraTela(QStringLiteral("MiRegiao"), [](QWidget* pai) { return new TFrmCdRegioes(pai); });
    // This key starts with a small m. QString compares case-sensitively by default, so
    // miCdConcorrencia and MiCdConcorrencia are two different keys, and the spelling has to be
    // kept as it is.
    registraTela(QStringLiteral("miCdConcorrencia"), [](QWidget* pai) { return new TFrmCdConcorrencia(pai); });
    registraTela(QStringLiteral("MiCustos"), [](QWidget* pai) { return new TFrmCdCustos(pai); });
    registraTela(QStringLiteral("MicdGpCusto"), [](QWidget* pai) { return new TFrmcdGpCusto(pai); });
    // Parameter registries: states, cities, product units and product groups.
    registraTela(QStringLiteral("MiEstados"), [](QWidget* pai) { return new TFrmCdEstado(pai); });
    // Not a second entry for the key above: MiEstados builds TFrmCdEstado and micdEstados builds
    // TFrmMdEstados, so the two must not be merged.
    registraTela(QStringLiteral("micdEstados"), [](QWidget* pai) { return new TFrmMdEstados(pai); });
    registraTela(QStringLiteral("MiUnidade"), [](QWidget* pai) { return new TFrmCdUnidade(pai); });
    registraTela(QStringLiteral("MiGrupos"), [](QWidget* pai) { return new TFrmCdGrupo(pai); });
    // Parameter registries: the employees' job positions and sectors.
    registraTela(QStringLiteral("MiCargos"), [](QWidget* pai) { return new TFrmCdCargos(pai); });
    registraTela(QStringLiteral("MiSetores"), [](QWidget* pai) { return new TFrmCdSetor(pai); });
    // Customer contact tools: the correspondence list, the sellers' pre-sale bookings and the
    // telemarketing agenda.
    registraTela(QStringLiteral("MiAniversario"), [](QWidget* pai) { return new TFrmCorresp(pai); });
    // The lambda runs only the constructor, which builds the widgets and connects them. Customers,
    // sellers and bookings are read later by the form's FormCreate.
    registraTela(QStringLiteral("miAgendamento"), [](QWidget* pai) { return new TfrmCdAgendamento(pai); });
    registraTela(QStringLiteral("MiTelemarketing"), [](QWidget* pai) { return new TFrmTelemaketing(pai); });
}

} // namespace zv::cadastros
