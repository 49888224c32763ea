#include "RegistroDominio.h"

#include "busca/ListaProdutos.h"
#include "data/DModulo.h"
#include "produtos/NEGProduto.h"

namespace zv::dominio {

void registraGanchos()
{
    static bool registrado = false;
    if (registrado)
        return;
    registrado = true;
    registraPassosBuscaProduto();
    TDModulo::sincronizacoes().registra([] { TNEGProduto::reenviaAlteracoesNuvem(); });
}

} // namespace zv::dominio
