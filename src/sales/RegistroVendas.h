#pragma once

namespace zv::vendas {

// Adds this library's screens, start-up steps and hooks to the frame's registries.
void registraTelas();

} // namespace zv::vendas
