#pragma once
#include "frame/forms/TelaMdi.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

// "Relatório dos lotes dos produtos": the lots in stock per product, all products or one
// product, manufacturer or group, optionally only those expiring inside a date range.
class TFormRelLotes : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFormRelLotes(QWidget* parent = nullptr);

    void rgOpcoesClick(int opcao);
    void btnImprimirClick();

    QButtonGroup* rgOpcoes;
    QLabel* lblLista;
    QComboBox* cbxLista;
    QCheckBox* ckbValidade;
    QDateEdit* dtpInicial;
    QDateEdit* dtpFinal;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

protected:
    void FormCreate() override;
};
