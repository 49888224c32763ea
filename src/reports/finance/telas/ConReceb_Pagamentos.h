#pragma once
#include "frame/forms/TelaMdi.h"

class QButtonGroup;
class QChartView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QTableWidget;

// "Consulta Fluxo de Caixa": one month's amounts per date of one source (cash paid or received,
// open payables or receivables, cheques to clear issued or received) in three two-row grids of 31
// places, a line chart and the month total; printable.
class TFrmRecebPagam : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmRecebPagam(QWidget* parent = nullptr);

    void limpa();
    void RadioGroup1Click(int fonte);
    void BitBtn2Click(); // "&Montar"
    void BitBtn1Click(); // "&Imprimir"

    // The grid and column of place n (0 to 30).
    QTableWidget* gradeDe(int n) const;
    static int colunaDe(int n);

    QButtonGroup* RadioGroup1;
    QCheckBox* CheckBox1;
    QLabel* LblCheques;
    QLineEdit* MskMes_Ano;
    QLineEdit* LabeledEdit1;
    QTableWidget* StringGrid1;
    QTableWidget* StringGrid2;
    QTableWidget* StringGrid3;
    QChartView* Chart1;
    QLineSeries* Series1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
};
