#pragma once
#include "aftersale/entregas/paginas/PaginaEntregas.h"

namespace zv::posvenda {

// The page "Imprimir" (TabImprimir): the delivered-items report from the list page's period, kind,
// customer and number, narrowed by whether the products have deliveries.
class PaginaImpressaoEntrega : public PaginaEntregas {
public:
    PaginaImpressaoEntrega(TelaEntrega& tela, QWidget* pai)
        : PaginaEntregas(tela, pai, "TabImprimir")
    {
    }
    void monta() override;
    void liga() override;
    // The report from the print page's options (tag 251 "I").
    void BitBtn2Click();
};

} // namespace zv::posvenda
