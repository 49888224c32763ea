#pragma once
#include "frame/forms/MdRel.h"

// The composed-products report: code, description, reference, unit, quantity and value per
// product, then "Listados --> " with the count and "Totais --> " with the sums.
class TfrmRelSaidaProdutoComposto : public TformMDRel3 {
    Q_OBJECT
public:
    explicit TfrmRelSaidaProdutoComposto(QWidget* parent = nullptr);
};
