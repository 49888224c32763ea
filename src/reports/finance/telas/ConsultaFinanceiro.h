#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/finance/mensal/ResumoMensal.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Resumo Financeiro Mensal": the month's open payables and receivables by due date, the cheques
// still to clear by good-for date and the running balance, day by day; printable.
class TFrmConsultaFinanceiro : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmConsultaFinanceiro(QWidget* parent = nullptr);

    // Every day of the month at "0,00" (a change of month or option asks for a new build).
    void inicializaGrade();
    void BitBtn2Click(); // "&Montar"
    void BitBtn1Click(); // "&Imprimir"

    // The text of a cell; row 0 holds the headings.
    QString celula(int linha, int coluna) const;

    QLineEdit* MskMes_Ano;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QTableWidget* StringGrid1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;

private:
    void mostra(const zv::relfinanceiro::ResumoMensal& r);
};
