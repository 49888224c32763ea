#pragma once

namespace zv::posvenda {

// Adds this library's screens, start-up steps and hooks to the frame's registries.
void registraTelas();

} // namespace zv::posvenda
