#pragma once
#include "frame/forms/TelaMdi.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

// "Estatística Financeira": the position of payables or receivables, paid or open, over twelve
// months from a reference month by creditor or debtor, cost centre or cost-centre group, or per
// cost centre of each group over a period; the twelve months also go to a workbook.
class TFrmPosFin : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmPosFin(QWidget* parent = nullptr);

    void RGPRClick(int contas);
    void RgFiltroClick(int agrupar);
    void BtnImprimirClick();
    void BtnExportarClick();

    QButtonGroup* RGPR;
    QButtonGroup* RgFiltro;
    QLabel* Label20;
    QDateEdit* Date1;
    QLabel* Label1;
    QDateEdit* date2;
    QCheckBox* chkbxCartao;
    QPushButton* BtnImprimir;
    QPushButton* BtnExportar;
    QPushButton* BtnMdSair;

protected:
    void FormCreate() override;
};
