#pragma once
#include "frame/forms/TelaMdi.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

// "Resumo diário das vendas": the sales, cost, margin and returns of a period, one line per day.
class TfrmResumoDiarioVendas : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmResumoDiarioVendas(QWidget* parent = nullptr);
    void btnImprimirClick();

    QDateEdit *DtInicial, *dtFinal;
    QGroupBox* GroupBox1;
    QComboBox* CbxFabricante;
    QPushButton *btnImprimir, *BtnSair;

protected:
    void FormCreate() override;
};
