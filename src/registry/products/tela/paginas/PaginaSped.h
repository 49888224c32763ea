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
    // The factor group's second row (packaging, reference, group, subgroup, purchase factor),
    // built by the screen after every page's controls, which keeps their place in the Tab order.
    void montaFator();
    bool saida(QObject* alvo) override;
    // The sale factor rewritten with 3 decimals (negative or not a number: 0) and the price it gives.
    void EdtFatorVendaExit();
    // The out-of-state reduction rewritten with two decimals; a text that is no number is refused.
    void edtDistRedExit();
};

} // namespace zv::cadprodutos
