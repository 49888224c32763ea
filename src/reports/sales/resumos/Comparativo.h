#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/sales/resumos/ComparativoFinanceiro.h"

class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class TGrupoOpcoes;

class QChartView;
class QBarSeries;

// "Comparativo Financeiro": revenue against expense of a period (launched, open, settled), in six
// read-outs and a bar chart whose bars equal them.
class TFrmComparativo : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmComparativo(QWidget* parent = nullptr);

    // Reads the six values again and redraws the chart.
    void Calcula();
    void ImprimirClick();

    TGrupoOpcoes* RgOpcoes;
    QDateEdit *DtData1, *DtData2;
    QLineEdit *EdtReceitas, *EdtReceber, *EdtRecebido, *EdtDespesas, *EdtPagar, *EdtPago;
    QChartView* Chart1;
    QBarSeries* Series1;
    QPushButton *BitBtn1, *BitBtn2;
    QMenu* PopupMenu1;

    // The bars' values, in the order revenue, expense, to receive, to pay, received, paid.
    QList<double> barras() const;

protected:
    void FormCreate() override;

private:
    bool m_pronto = false;
};
