#pragma once

namespace zv::pagar {

// The receipt screen under its menu item (registered once).
void registraRecibos();

} // namespace zv::pagar
