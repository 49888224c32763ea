#pragma once
#include "products/tela/paginas/PaginaProduto.h"

namespace zv::cadprodutos {

// The page "Geral" (TbSheetGeral).
class PaginaGeral : public PaginaProduto {
public:
    explicit PaginaGeral(TFrmCdProduto& tela)
        : PaginaProduto(tela, "TbSheetGeral")
    {
    }
    void monta() override;
};

} // namespace zv::cadprodutos
