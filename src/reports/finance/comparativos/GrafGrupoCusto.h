#pragma once
#include "frame/forms/TelaMdi.h"

class QChartView;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPieSeries;
class QPushButton;
class QStackedLayout;
class QTableWidget;

// "Gráfico e Demonstrativo de Valores por Grupo de Centro de Custo": the period's payments by
// cost-centre group as a pie, or as a grid by group or by cost centre with their shares of the
// payments, sales and receipts; prints what it shows.
class TFrmGrafGrupoCusto : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmGrafGrupoCusto(QWidget* parent = nullptr);

    void BitBtn2Click();              // the pie
    void MontaGrade(bool porGrupo);   // the grids (BitBtn3: by group, BitBtn4: by cost centre)
    void BitBtn1Click();              // print
    void LimpaTudo();                 // a date changed
    // Whether the grid shows (else the chart).
    bool gradeVisivel() const;

    QDateEdit* date1;
    QDateEdit* Date2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* BtnSair;
    QTableWidget* sgGrupo;
    QLineEdit* EdtValor2;
    QLineEdit* EdtValor3;
    QLineEdit* EdtValor4;
    QLineEdit* EdtValor1;
    QLabel* Label4;
    QChartView* Chart1;
    QPieSeries* Series1;

private:
    void mostraTotais(bool mostra);
    QStackedLayout* m_pilha;
    bool m_porGrupo = true;
};
