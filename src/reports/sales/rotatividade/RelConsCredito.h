#pragma once
#include "frame/forms/MdRel.h"

// "Relatório de credito por vendedor": one line per credit or debit (date, launch, sale value,
// discount, value, status) under the period and the salesman, with the column totals. A credit's
// value prints in red, a debit's in blue.
class TFrmRelConsCred : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelConsCred(QWidget* parent = nullptr);
    zv::rel::Elemento *QRLblvendedor, *QRDBText5;
};
