#pragma once
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TGrupoOpcoes;

// "Relatório de giro dos produtos nos últimos 12 meses": turnover classes and purchase suggestion.
class TfrmGiro12meses : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmGiro12meses(QWidget* parent = nullptr);
    void rgFiltroClick();
    void BtnImprimirClick();

    TGrupoOpcoes* rgFiltro;
    QLabel* lblNome;
    QComboBox* cbxNome;
    QComboBox* cbxCodigo;
    TGrupoOpcoes* rgGiro;
    QCheckBox* ckbAtivos;
    QPushButton* BtnImprimir;
    QPushButton* BtnSair;
};
