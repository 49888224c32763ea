#pragma once

namespace zv::cadastros {

// Adds the screens of the people and general registries to the main menu's registry.
void registraTelas();

} // namespace zv::cadastros
