#pragma once
#include "aftersale/RegistroPosVenda.h"
#include "frame/shell/RegistroTelas.h"

// Registers this library's screens afresh: whatever an earlier test of the process registered or
// removed, each item ends with exactly the library's own factory.
inline void registraTelasPosVenda()
{
    for (const char* item : {"MiCancelamento", "Localdeentregadosprodutos1", "miCreditoCliente", "CrditodeFornecedor1", "MiControleVasilhames", "Midepsito", "MiCaminhao", "Consignaes1"})
        registraTela(QString::fromLatin1(item), {});
    zv::posvenda::registraTelas();
}
