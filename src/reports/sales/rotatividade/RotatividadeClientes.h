#pragma once
#include "frame/forms/TelaMdi.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

// "Rotatividade das compras de clientes": what each customer bought in each of twelve months from
// the reference date, narrowed by type, region, salesman, customer or manufacturer.
class TFrmRotatividadeVendas : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmRotatividadeVendas(QWidget* parent = nullptr);
    void RGOpcaoClick();
    void BtnMdImprimirClick();

    TGrupoOpcoes* RGOpcao;
    QLabel *Label1, *Lbl2;
    QComboBox *CbxFabricante, *CBx2;
    QLineEdit *EdtCdFabricante, *Edt2;
    QDateEdit* DateTimePicker1;
    QPushButton *BtnMdImprimir, *BtnMdSair;

protected:
    void FormCreate() override;
};
