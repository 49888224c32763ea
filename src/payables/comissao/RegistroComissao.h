#pragma once

namespace zv::pagar {

// The commission screen under its menu item (registered once).
void registraComissao();

} // namespace zv::pagar
