#pragma once

namespace zv::caixa {

// Adds this library's screens, start-up steps and hooks to the frame's registries.
void registraTelas();

} // namespace zv::caixa
