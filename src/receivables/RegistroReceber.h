#pragma once

namespace zv::receber {

// Adds this library's screens, start-up steps and hooks to the frame's registries.
void registraTelas();
// Drops the hooks registraTelas() added to the receivables screen (tests that registered them).
void retiraGanchos();

} // namespace zv::receber
