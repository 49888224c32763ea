#pragma once

namespace zv::relvendas {

// Registers the absence, route and device screens under their menu items.
void registraTelasAcompanhamento();

} // namespace zv::relvendas
