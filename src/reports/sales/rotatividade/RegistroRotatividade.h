#pragma once

namespace zv::relvendas {

// Registers the rotation, follow-up and salesman-credit screens under their menu items.
void registraTelasRotatividade();

} // namespace zv::relvendas
