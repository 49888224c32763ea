#pragma once
#include "pricing/etiquetas/paginas/PaginaEtiqueta.h"

namespace zv::precos {

// Page 2 "&Específicas" (TabSheet2): products found with the stock search, each with its number of
// sheets, printed in one of four label kinds.
class PaginaEspecificas : public PaginaEtiqueta {
public:
    PaginaEspecificas(TelaEtiqueta& tela, QWidget* pai)
        : PaginaEtiqueta(tela, pai, "TabSheet2")
    {
    }
    void monta() override;
    void PesquisaEspecifica();
    void AdicionaEspecifica();
    void ExcluiEspecifica(int linha);
    void ImprimirEspecificas();
};

} // namespace zv::precos
