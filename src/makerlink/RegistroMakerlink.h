#pragma once

namespace zv::makerlink {
// Plugs the maker link into the program: the executable self-update on the data module's timer, the
// system-change messages (after the login and on the toolbar), the help-desk tickets ("Fale Conosco") and
// the internet check at the login form.
void registraTelas();
} // namespace zv::makerlink
