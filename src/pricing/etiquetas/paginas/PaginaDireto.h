#pragma once
#include "pricing/etiquetas/paginas/PaginaEtiqueta.h"

namespace zv::precos {

// Page 1 "&Direto Para Impressora" (TabSheet1): label sheets of one product (normal or small), of
// the customers of one customer type or of one customer, straight to the printer.
class PaginaDireto : public PaginaEtiqueta {
public:
    PaginaDireto(TelaEtiqueta& tela, QWidget* pai)
        : PaginaEtiqueta(tela, pai, "TabSheet1")
    {
    }
    void monta() override;
    void RgOpcoesDiretoClick();
    void ImprimirDireto();
};

} // namespace zv::precos
