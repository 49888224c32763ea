#include "RegistroDominio.h"

#include "data/DModulo.h"
#include "produtos/NEGProduto.h"

namespace zv::dominio {

void registraGanchos()
{
    static bool registrado = false;
    if (registrado)
        return;
    registrado = true;
    TDModulo::sincronizacoes().registra([] { TNEGProduto::reenviaAlteracoesNuvem(); });
}

} // namespace zv::dominio
