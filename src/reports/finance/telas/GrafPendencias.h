#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/finance/projecao/ProjecaoFinanceira.h"

class QBarCategoryAxis;
class QButtonGroup;
class QChartView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedBarSeries;

// "Como estou financeiramente": the open receivables or payables in seven due-date buckets as a
// bar chart and totals, optionally with the cheques to clear and the returned cheques.
class TFrmGrafPendencias : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmGrafPendencias(QWidget* parent = nullptr);

    void CarregaProjecao();
    void BitBtn1Click();

    QButtonGroup* RgOpcoes;
    QCheckBox* CkbCheques;
    QCheckBox* CkbCartoes;
    QLineEdit* EdtChequeD;
    QLineEdit* EdtChequeC; // the cheques to clear that no bucket of "A Vencer" holds
    QLabel* lblChequeCFora = nullptr;
    QLineEdit* EdtAVencer;
    QLineEdit* EdtVencidas;
    QLineEdit* EdtTotal;
    QChartView* Chart1;
    QStackedBarSeries* Series1;
    QBarCategoryAxis* eixoPercentuais;
    QPushButton* BitBtn1;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
};
