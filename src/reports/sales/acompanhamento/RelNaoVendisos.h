#pragma once
#include "frame/forms/MdRel.h"

// The printed items not sold (or not bought): code, bar code, reference, description, unit, stock,
// costs and price, with each product's last purchase and last sale; the stock's value at cost and
// at price in the summary.
class TRelNaoVendidos : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TRelNaoVendidos(QWidget* parent = nullptr);

    zv::rel::Elemento *QRLabel13, *QRLabel14, *qrlblUltCompra, *QRLabel8;
};
