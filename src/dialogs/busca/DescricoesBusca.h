#pragma once
#include "dialogs/busca/DescricaoBusca.h"
#include "domain/classificacao/Grupo.h"
#include "domain/classificacao/Subgrupo.h"
#include "domain/pessoas/CentroCusto.h"
#include "domain/pessoas/Cliente.h"
#include "domain/pessoas/Convenio.h"
#include "domain/pessoas/Fornecedor.h"
#include "domain/pessoas/Medico.h"
#include "domain/pessoas/Regiao.h"
#include "domain/pessoas/TipoCliente.h"

#include <optional>

// The registry searches, each a description for TFormBuscaRegistro. A pick loads the record by
// its code through the registry's rules class into `resultado`; Esc clears it. Except for the
// customers', the result is cleared when the description is made (as the dialog opens).
namespace DescricoesBusca {

// Customers ("Pesquisar", FormBuscaCliente): modes "Código" (equal code) and "Nome" (chosen at
// opening), the status box over dsAtivo and the count; a blank filter text adds no condition.
// With `somenteClientesComParcelasAbertas` only customers with an unpaid installment. The pick
// loads the customer, active or not, with its main address.
DescricaoBusca cliente(bool somenteClientesComParcelasAbertas, std::optional<TCliente>& resultado);
// Suppliers ("Pesquisar", FormBuscaFornecedor): as the customers', the name column titled by its
// column name ("nmPessoa"); a click on a row leaves the focus in the list.
DescricaoBusca fornecedor(std::optional<TFornecedor>& resultado);
// Cost centres ("Pesquisar", FormBuscaCentroCusto) of kind `tipoStatus`: "D" debit, "C" credit,
// any other text both. Modes "Código" (code prefix) and "Descrição" (chosen at opening), the
// status box over dsFlag (not dsAtivo) and the count.
DescricaoBusca centroCusto(const QString& tipoStatus, std::optional<TCentroCusto>& resultado);
// Customer types ("Pesquisar", FormBuscaTipoCliente): modes "Todos", "Código" (equal code) and
// "Descrição" (chosen at opening), no status box, the count. A change of mode keeps the text.
DescricaoBusca tipoCliente(std::optional<TDOMTipoCliente>& resultado);
// Product groups and subgroups ("Pesquisar", FormBuscaGrupo, FormBuscaSubGrupo): modes "Todos",
// "Código" (code prefix) and "Grupo" (the name; chosen at opening), no count. The status box is
// shown but filters nothing: they have no status column.
DescricaoBusca grupo(std::optional<TGrupo>& resultado);
DescricaoBusca subGrupo(std::optional<TSubgrupo>& resultado);
// Regions ("Pesquisa de Região", FormBuscaRegiao): modes "Todos", "Código" (code prefix, chosen
// at opening) and "Região", no status box, no count.
DescricaoBusca regiao(std::optional<TRegiao>& resultado);
// Active health-plan agreements ("Pesquisa de Convenios", FormBuscaConvenio) and doctors
// ("Pesquisa de Médicos", formBuscaMedico): modes "Todos", "Código" (code prefix) and "Nome"
// (chosen at opening), no status box, no count; a resizable window.
DescricaoBusca convenio(std::optional<TConvenio>& resultado);
DescricaoBusca medico(std::optional<TMedico>& resultado);

} // namespace DescricoesBusca
