#pragma once
#include "frame/forms/MdRel.h"

// "Relatório de clientes que não compraram": each customer with phones, address and the latest
// purchase (launch, date, value).
class TFrmrelNaoCompraram : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmrelNaoCompraram(QWidget* parent = nullptr);

    zv::rel::Elemento* QRLabel13;
};
