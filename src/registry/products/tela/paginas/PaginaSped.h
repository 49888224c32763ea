#pragma once
#include "products/tela/paginas/PaginaProduto.h"

namespace zv::cadprodutos {

// The page "SPED" (TbShtSped).
class PaginaSped : public PaginaProduto {
public:
    explicit PaginaSped(TFrmCdProduto& tela)
        : PaginaProduto(tela, "TbShtSped")
    {
    }
    void monta() override;
};

} // namespace zv::cadprodutos
