#pragma once
#include "frame/forms/TelaMdi.h"

#include <QList>

class QBarSeries;
class QBarSet;
class QButtonGroup;
class QChartView;
class QCheckBox;
class QDateEdit;
class QPushButton;

// "Gráfico de projeção de vendas (os 20 mais)": the twenty largest sellers of a period, one bar
// each, by salesman, manufacturer, group, product, customer or customer type, optionally net of
// the period's returns.
class TFrmGrafVended : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmGrafVended(QWidget* parent = nullptr);

    void RadioGroup1Click();
    void AtualizaQryComparativo();
    void BitBtn1Click();

    QButtonGroup* RadioGroup1;
    QDateEdit* DtData1;
    QDateEdit* DtData2;
    QCheckBox* CBxDevolucao;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* BtnSair;
    QChartView* Chart1;
    QBarSeries* series;        // holds the twenty bars
    QList<QBarSet*> Series;    // Series1 … Series20, one per ranked row

protected:
    void FormCreate() override;
    void FormClose() override;

private:
    void esvazia(const QString& titulo);
};
