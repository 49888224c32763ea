#pragma once

namespace zv::dominio {

// Plugs the domain's periodic work into the frame: the data module's synchronisation tick
// resends the products' cloud change rows still pending.
void registraGanchos();

} // namespace zv::dominio
