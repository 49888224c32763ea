#pragma once
#include "frame/forms/TelaMdi.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Acompanhamento da Dinâmica do Estoque": the products sold in the last 90 days with the three
// 30-day windows, the projections and a purchase suggestion for the chosen period.
class TFrmImpDinamicaEst : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmImpDinamicaEst(QWidget* parent = nullptr);

    void montaFiltro(); // a filter or suggestion option chosen
    void btnImprimirClick();

    QButtonGroup* rgFiltro;
    QButtonGroup* rgSugestao;
    QButtonGroup* rgOrdem;
    QLabel* lblGrupo;
    QComboBox* cbxGrupo;
    QComboBox* cbxCodGrupo;
    QLabel* lblFabricante;
    QComboBox* cbxFabricante;
    QLineEdit* edtCodFabricante;
    QCheckBox* ckbAtivos;
    QPushButton* btnImprimir;
    QPushButton* btnSair;
};
