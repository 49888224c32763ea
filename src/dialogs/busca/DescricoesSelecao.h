#pragma once
#include "dialogs/busca/DescricaoSelecao.h"
#include "domain/pessoas/CentroCusto.h"
#include "domain/pessoas/Pessoa.h"
#include "domain/pessoas/TipoCliente.h"

#include <QList>
#include <optional>

// The multi-selections, each a description for TFormSelecionaRegistros. "Confirmar" writes a new
// list of the checked records loaded by code (none when nothing is checked); the leaving button
// writes what each says. The records of `checkedDefault` start checked; the result is not touched
// before.
namespace DescricoesSelecao {

// The store's branches ("Selecione as Filiais", FormSelecionaFiliais): every person of kind
// tpFilial, active or not; "Cancelar" writes `checkedDefault`.
DescricaoSelecao filiais(std::optional<QList<TPessoa>>& resultado, const std::optional<QList<TPessoa>>& checkedDefault);
// Cost centres of one kind ("Selecione os Centros de Custos", FormSelecionaCentroCustos), by
// description; with `chkAtivos` ("Listar Somente os Ativos") only the active ones; "Sair" writes
// none.
DescricaoSelecao centroCustos(const QString& tipoStatus, std::optional<QList<TCentroCusto>>& resultado,
                              const std::optional<QList<TCentroCusto>>& checkedDefault);
// Customer types ("Selecione os Tipos de Cliente", FormSelecionaTipoCliente), by name;
// "Cancelar" writes `checkedDefault`.
DescricaoSelecao tiposCliente(std::optional<QList<TDOMTipoCliente>>& resultado,
                              const std::optional<QList<TDOMTipoCliente>>& checkedDefault);

} // namespace DescricoesSelecao
