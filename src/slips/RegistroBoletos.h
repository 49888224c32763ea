#pragma once

namespace zv::boletos {

// Adds this library's screens, start-up steps and hooks to the frame's registries.
void registraTelas();

} // namespace zv::boletos
