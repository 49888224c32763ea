#pragma once
#include "cash/RegistroCaixa.h"
#include "frame/shell/RegistroTelas.h"

// Registers this library's screens afresh: whatever an earlier test of the process registered or
// removed, each item ends with exactly the library's own factory.
inline void registraTelasCaixa()
{
    for (const char* item : {"MiCaixa", "MiBancos", "MiContas", "MiControle", "MiCartao", "MiAdmCartao", "ResumoCaixa1",
                             "MiCheque", "MiImpChe"})
        registraTela(QString::fromLatin1(item), {});
    zv::caixa::registraTelas();
}

