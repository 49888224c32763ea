#pragma once

namespace zv::precos {

// Adds this library's screens to the main menu's registry.
void registraTelas();

} // namespace zv::precos
