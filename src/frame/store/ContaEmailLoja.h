#pragma once
#include "platform/mail/Email.h"

#include <optional>

namespace zv::loja {

// The store's own mail account (settings copied at login): the server dsServidorSmtp, the user
// dsEnviaEmail (with "@" and dsDominioEmail appended when it has no "@") and the decrypted
// dsSenhaEmail. None when the store has no server or no account: nothing is built into the
// program, so without it no mail goes out.
std::optional<zv::email::ContaSmtp> contaEmailLoja();

} // namespace zv::loja
