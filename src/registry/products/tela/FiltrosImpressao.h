#pragma once

namespace zv::db {
class Consulta;
}

// The values a filter of the product screen's print page offers, without its widgets.
namespace zv::cadprodutos {

// Prepares the list of the values of filter `filtro` (OpcoesImpressao::Filtro): name and code of
// each group, maker, supplier, subgroup or customer type, by name. False for "Nenhum" or another
// value (nothing to list).
bool preparaValoresFiltroImpressao(zv::db::Consulta& consulta, int filtro);

} // namespace zv::cadprodutos
