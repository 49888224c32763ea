#pragma once
#include "frame/forms/MdRel.h"

#include <QList>
#include <QStringList>

// The print of the month's cash flow: six lines (each grid's date labels, then its amounts), every
// place of the three grids.
class TFrmRelFluxoCaixa : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelFluxoCaixa(const QList<QStringList>& linhas, QWidget* parent = nullptr);

protected:
    void QRMdRelBeforePrint() override;

private:
    zv::rel::Elemento* QRLblEndereco;
};
