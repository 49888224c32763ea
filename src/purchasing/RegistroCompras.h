#pragma once

namespace zv::compras {

// Adds this library's screens to the frame's registries.
void registraTelas();

} // namespace zv::compras
