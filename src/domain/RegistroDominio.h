#pragma once

namespace zv::dominio {

// Plugs the domain's periodic work into the frame: the data module's synchronisation tick
// resends the products' cloud change rows still pending. Also registers the domain's schema
// steps (the product search's columns and indexes) and the words of its repeated bank accounts, so
// call it before the schema is applied.
void registraGanchos();

} // namespace zv::dominio
