#pragma once

namespace zv::pagar {

// The expense and revenue screens under their menu items (registered once).
void registraDespesas();

} // namespace zv::pagar
