#pragma once
#include "frame/forms/MdRel.h"
#include "reports/finance/recibos/RelatorioRecibos.h"

// The receipts and payments report: each receipt with its documents and, once after its last
// document, the cash rows that paid it; the grand total and one total per means of payment.
class TFrmRelRecibos : public TFrmMdRel {
    Q_OBJECT
public:
    struct Legendas {
        QString titulo, pessoa, forma, total;
    };
    TFrmRelRecibos(const zv::relfinanceiro::RelatorioRecibos& dados, const Legendas& legendas, QWidget* parent = nullptr);
};
