#pragma once

namespace zv::recebimento {

// Adds this library's screens, start-up steps and hooks to the frame's registries.
void registraTelas();

} // namespace zv::recebimento
