#pragma once

namespace zv::pagar {

// The commission percentages by discount range under their menu item (registered once).
void registraPercentuais();

} // namespace zv::pagar
