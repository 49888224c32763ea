#pragma once
#include "pricing/etiquetas/paginas/PaginaEtiqueta.h"

namespace zv::precos {

// Page 4 "&Arquivo Gerado" (TabSheet4): the generated text, saved in Windows-1252 and handed to the
// label printer's data file.
class PaginaArquivo : public PaginaEtiqueta {
public:
    PaginaArquivo(TelaEtiqueta& tela, QWidget* pai)
        : PaginaEtiqueta(tela, pai, "TabSheet4")
    {
    }
    void monta() override;
    void BtnSalvaTextoClick();
    void ImprimirArquivo();
};

} // namespace zv::precos
