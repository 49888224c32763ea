#pragma once

namespace zv::pagar {

// The batch settlement by due date behind the "&Baixas2..." buttons (registered once).
void registraBaixaData();

} // namespace zv::pagar
