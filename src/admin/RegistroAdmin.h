#pragma once

namespace zv::admin {

// Adds the screens of configuration, users and maintenance to the main menu's registry.
void registraTelas();

} // namespace zv::admin
