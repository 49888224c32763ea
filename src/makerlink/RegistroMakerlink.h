#pragma once

namespace zv::makerlink {
// Plugs the maker link into the program: the executable self-update on the data module's timer and
// the internet check at the login form.
void registraTelas();
} // namespace zv::makerlink
