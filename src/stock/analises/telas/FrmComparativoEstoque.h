#pragma once
#include "frame/forms/TelaMdi.h"

class QPushButton;
class QLineEdit;
class TGrupoOpcoes;
class QComboBox;

// "Comparativo do Estoque X (Mínimo/Máximo)": active products against their minimum and maximum.
class TFormComparativoEstoque : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFormComparativoEstoque(QWidget* parent = nullptr);
    void BtnImprimirClick();

    TGrupoOpcoes* rgFiltro;
    QComboBox* cbxFornecedor;
    QComboBox* cbxFabricante;
    QComboBox* cbxGrupo;
    QComboBox* cbxSubGrupo;
    QPushButton* BtnImprimir;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
};

// "Giro do Estoque (Mínimo/Máximo)": sales of a short window and the stock they ask for.
class TfrmGiroEstoqueMinMax : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmGiroEstoqueMinMax(QWidget* parent = nullptr);
    void BtnImprimirClick();

    QLineEdit* edtGiroMinimo;
    QLineEdit* edtGiroMaximo;
    QLineEdit* edtGiroIdeal;
    TGrupoOpcoes* rgFiltro;
    TGrupoOpcoes* rgAgrupar;
    QComboBox* cbxGrupo;
    QComboBox* cbxFabricante;
    QPushButton* BtnImprimir;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
};
