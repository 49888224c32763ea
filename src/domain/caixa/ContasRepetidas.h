#pragma once

// What an administrator reads when a database upgrade meets the same bank account registered
// twice: `Banco` keeps one row per bank and current account (ux_Banco_conta) and `Conta` one account
// per number across banks (ux_Conta_nrConta). The upgrade lists the repeated accounts and stops
// before it creates those keys, so the duplicates are merged first (zv::db::ErroChaveRepetida).
namespace zv::dominio {

void registraAvisosContasRepetidas();

} // namespace zv::dominio
