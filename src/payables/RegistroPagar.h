#pragma once

namespace zv::pagar {

// Adds this library's screens and hooks to the frame's registries. Safe to call more than once
// (the test fixtures do): each area registers its items once.
void registraTelas();

} // namespace zv::pagar
