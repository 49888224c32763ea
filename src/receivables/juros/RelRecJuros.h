#pragma once
#include "frame/forms/MdRel.h"

// "Simulação de cálculo de juros": the interest form's simulation, one line per instalment
// (document, balance, due date, surcharge, days overdue, total) with the sums. Its rows are the
// form's grid, held in memory for this print only.
class TFrmRelRecJuros : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelRecJuros(QWidget* parent = nullptr);

    zv::rel::Elemento* QRLblCliente;
    zv::rel::Elemento* QRLblJuros;
    zv::rel::Elemento* QRLblMulta;
    zv::rel::Elemento* QRLblDataBase;
};
