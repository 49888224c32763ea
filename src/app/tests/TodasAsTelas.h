#pragma once
#include "../RegistroSubsistemas.h"

// Every subsystem's screens and hooks, registered once per test program as the program's main
// registers them; every test of the program that opens screens goes through here.
inline void registraTodasAsTelas()
{
    static const bool feito = [] {
        registraSubsistemas();
        return true;
    }();
    (void)feito;
}
