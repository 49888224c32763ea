#pragma once

namespace zv::cadprodutos {

// Adds the screens of the product registry to the main menu's registry.
void registraTelas();

} // namespace zv::cadprodutos
