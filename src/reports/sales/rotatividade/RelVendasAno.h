#pragma once
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

// "Relatório de rotatividade dos produtos": the quantity of each product sold in each of twelve
// months from the reference month, narrowed by group, manufacturer or region.
class TFrmRelVendasAno : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmRelVendasAno(QWidget* parent = nullptr);
    void RGOpcaoClick();
    void BtnMdImprimirClick();

    TGrupoOpcoes *RGOpcao, *RGCampo;
    QLabel* LblNome;
    QComboBox *CbxNome, *CbxCodigo, *CbxFabricante;
    QLineEdit* EdtCdFabricante;
    QDateEdit* DateTimePicker1;
    QCheckBox* CheckBox11;
    QPushButton *BtnMdImprimir, *BtnMdSair;

protected:
    void FormCreate() override;
};
