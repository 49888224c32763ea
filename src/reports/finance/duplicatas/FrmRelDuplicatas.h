#pragma once
#include "platform/report/Relatorio.h"
#include "reports/finance/duplicatas/Duplicatas.h"

#include <QWidget>

// The trade bills ("duplicatas"): one portrait band per installment with the store, the dates,
// the invoice and bill values, the debtor, the place of payment, the amount in words and the
// acceptance block.
class TFormRelDuplicatas : public QWidget {
    Q_OBJECT
public:
    explicit TFormRelDuplicatas(QWidget* parent = nullptr);

    // The bills to print and their debtor (the same for all).
    void preenche(const QList<zv::relfinanceiro::Duplicata>& duplicatas, const zv::relfinanceiro::DevedorDuplicata& devedor);
    bool Preview();

    zv::rel::Relatorio QuickRep1;
};
