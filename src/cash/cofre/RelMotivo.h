#pragma once
#include "frame/forms/MdRel.h"

// "Suprimentos e/ou Sangrias": the reason of a back-office supply or withdrawal, the operator, the
// kind, the date and the amount, with a framed box for the signature. No data: it prints once.
class TFrmRelMotivo : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelMotivo(QWidget* parent = nullptr);

    zv::rel::Elemento* QRLblMotivo;
    zv::rel::Elemento* QRLblOperador;
    zv::rel::Elemento* QRLblTipo;
    zv::rel::Elemento* QRLblData;
    zv::rel::Elemento* QRLblValor;
};
