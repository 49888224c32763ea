#pragma once
#include "cash/impcheque/ModeloImpCheque.h"
#include "frame/forms/MdRel.h"

// The printed cheque on the bank's pre-printed form: a custom page of 215,9 × 125,4 mm (top and
// right margins 10 mm), the cheque area with its seven fields at the bank's positions and the
// optional crossing, then, for a copy, the stub for the store's files. The base form's page
// header is off.
class TFrmRelImpCheque : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelImpCheque(const zv::caixa::DadosCheque& dados, const zv::caixa::PosicoesCheque& posicoes, bool copia,
                     QWidget* parent = nullptr);

    // The component name of a field's element ("QRLblValor", "QRRichText1" …).
    static QString nomeCampo(int campo);

    zv::rel::Banda* QRBandCheque;
    zv::rel::Banda* QRBandCopia;
    zv::rel::Elemento* QRImage1; // the crossing
};
