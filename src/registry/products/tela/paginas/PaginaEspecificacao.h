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
    void liga() override;
    // Checks the change right (tag 19 "A") before the choice, as the links change the product: the
    // customer types chosen in the multi-select replace the product's links in Produto_TipoCli at
    // once, in one transaction (none chosen: no link left); a failure writes nothing and is shown.
    void SpdBProdutoTipCliClick();
    // The product details print ("Especificações"): the headings, the retail price and the text.
    void ImprimeEspecificacao();
    // "Isento de código Anvisa" checked: the registration reads "ISENTO" and is locked; unchecked frees it again.
    void chkAnvisaClick();
    // While the details memo has the focus Enter makes a new line.
    void Memo1Enter();
    void Memo1Exit();

private:
    // Set while the memo holds the Enter-as-Tab hook suspended.
    bool m_memoSemEnter = false;
};

} // namespace zv::cadprodutos
