#pragma once
#include "frame/forms/MdRel.h"

#include <QList>
#include <QStringList>

// The print of the month's payments and receipts: the grid's six columns side by side, each with
// its heading and the 31 days, under the company name and address.
class TFrmRelFinanceirMensal : public TFrmMdRel {
    Q_OBJECT
public:
    // `colunas`: six columns of texts, the heading first.
    TFrmRelFinanceirMensal(const QList<QStringList>& colunas, QWidget* parent = nullptr);

protected:
    void QRMdRelBeforePrint() override;

private:
    zv::rel::Elemento* QRLblEndereco;
};
