#pragma once

namespace zv::relfinanceiro {

// Adds this library's screens to the frame's registry of menu items.
void registraTelas();

} // namespace zv::relfinanceiro
