#pragma once

namespace zv::estoque {

// Adds this library's screens to the frame's registries.
void registraTelas();

} // namespace zv::estoque
