#pragma once
#include "receipt/entrada/PaginaEntrada.h"

namespace zv::recebimento {

// The reopening page of the goods-receipt screen: "Localizar" (BtnMdNovo, beside the confirmation)
// brings a saved invoice or order back by its number and person (right 21 "A"), over the
// widget-free reabreEntrada.
class PaginaReabertura : public PaginaEntrada {
public:
    explicit PaginaReabertura(TTelaEntrada& tela);

    void monta() override;
    void BtnMdNovoClick();
    // Empties every data row of the item grid.
    void LimpaGradeItens();
};

} // namespace zv::recebimento
