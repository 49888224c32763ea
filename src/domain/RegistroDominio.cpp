#include "domain/RegistroDominio.h"

#include "domain/produtos/ListaProdutos.h"
#include "frame/data/DModulo.h"
#include "domain/produtos/NEGProduto.h"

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
