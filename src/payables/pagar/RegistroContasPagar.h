#pragma once

namespace zv::pagar {

// The payables screen under its menu item (registered once).
void registraContasPagar();

} // namespace zv::pagar
