#pragma once

namespace zv::pagar {

// The sellers' goals screen under its menu item (registered once).
void registraMetas();

} // namespace zv::pagar
