#pragma once
#include "frame/forms/MdRel.h"

// "Relatório De Descontos nas Vendas": one line per launch (code, customer, value, surcharge,
// discount, net items, discount percentage) and the totals; the header and summary in one shade,
// the lines alternating between two.
class TfrmRelVendasSimplificad : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TfrmRelVendasSimplificad(QWidget* parent = nullptr);

    // The two fixed shades: the header's and summary's, and the other one of the alternate lines.
    static const QColor CorBarraMenu;
    static const QColor CorBarraRolagem;

    zv::rel::Banda* QRBand1;
    zv::rel::Banda* QRBand2;
    zv::rel::Elemento* QRShapeLinha;

protected:
    void QRMdRelBeforePrint() override;
};
