#pragma once
#include <QString>
#include <optional>

class TPessoa;

// This store among its branches (persons of kind tpFilial): the branch whose CPF/CNPJ has the
// same characters as the store's CNPJ (dsCGC, letters of an alphanumeric one kept), whatever
// punctuation either side was typed with. The
// product save, the product delete and the product's branch choice recognise it by this one rule.
namespace zv::cadprodutos {

// Whether the branch is this store; a store without a CNPJ has no branch of its own.
bool ehFilialPropria(const TPessoa& filial, const QString& cnpjLoja);
// The code of this store's branch (the lowest code when several match); none when no branch
// carries the store's CNPJ.
std::optional<int> filialPropria(const QString& cnpjLoja);

} // namespace zv::cadprodutos
