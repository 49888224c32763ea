#pragma once
#include "frame/forms/MdRel.h"

namespace zv::vendas {

// The pre-sales' products summed: code, name, unit and quantity (with the configured quantity
// decimals), and the count. The consultation sets the title and ADOQryRelDados (cdProduto,
// nmProduto, UNIDADE, nrQtd).
class TFrmRelPreVendaSintetico : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelPreVendaSintetico(QWidget* parent = nullptr);

    zv::rel::Banda* ColumnHeaderBand1;
    zv::rel::Banda* DetailBand1;
    zv::rel::Banda* SummaryBand1;
    zv::rel::Elemento* QrlQtd;
};

} // namespace zv::vendas
