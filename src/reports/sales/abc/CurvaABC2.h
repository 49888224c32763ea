#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/sales/abc/VendasAbcGrupo.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;
class TListaCodigos;

// "Curva ABC": the ABC curve of the period's sales grouped by manufacturer, supplier, group,
// customer type, customer, salesman, region or subgroup, narrowed by three combos.
class TFrmCurvaABC2 : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmCurvaABC2(QWidget* parent = nullptr);

    void RadioGroup2Click();
    void BtnMdImprimirClick();
    zv::relvendas::FiltroCurvaAbcGrupo filtro() const;

    TGrupoOpcoes* RadioGroup1;
    TGrupoOpcoes* RadioGroup2;
    QCheckBox* CkBxSomenteNFeSemFinac;
    QLabel* Label4;
    QComboBox* ComboBox1;
    QLineEdit* EdtCodigo;
    QLabel* Label40;
    QComboBox* cbxFornecedor;
    QLineEdit* edtcdFornecedor;
    QLabel* Label42;
    QComboBox* cbxVendedor;
    QLineEdit* edtcdVendedor;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QLabel* LblStatus;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;

protected:
    void FormCreate() override;

private:
    void imprime();

    TListaCodigos *m_lista1, *m_lista2, *m_lista3;
};
