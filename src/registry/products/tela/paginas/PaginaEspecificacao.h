#pragma once
#include "products/tela/paginas/ControlesEspecificacao.h"
#include "products/tela/paginas/PaginaProduto.h"

namespace zv::cadprodutos {

// The page "Especificações" (TbSheetMdEspecificacao) and its one-page print.
class PaginaEspecificacao : public PaginaProduto {
public:
    explicit PaginaEspecificacao(TFrmCdProduto& tela)
        : PaginaProduto(tela, "TbSheetMdEspecificacao")
    {
    }
    void monta() override;
    // The product details print ("Especificações"): the headings, the retail price and the text.
    void ImprimeEspecificacao();
};

} // namespace zv::cadprodutos
