#pragma once
#include "cash/resumos/ResumoPeriodo.h"
#include "frame/forms/MdRel.h"

// "Resumo do caixa no período de : …": one page of the store's money by means of payment, the open
// receivables and payables and the stock at purchase price. The band `v` holds every value label
// under its component name.
class TFrmResumoCaixa2 : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmResumoCaixa2(const QDate& inicio, const QDate& fim, const zv::caixa::ResumoPeriodo& resumo, QWidget* parent = nullptr);
};
