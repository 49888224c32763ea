#pragma once
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

// "Produtos mais vendidos": the products sold in a period, the best sellers first.
class TfrmProdutosMaisVendidos : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmProdutosMaisVendidos(QWidget* parent = nullptr);

    void MontaComboGrupo();
    void MontaComboSubGrupo();
    void cbxGrupoExit();
    void cbxSubGrupoExit();
    void btnImprimirClick();

    QComboBox *CbxFabricante, *cbxFornecedor, *cbxGrupo, *cbxSubGrupo, *cbxRota;
    QCheckBox* chxPromocao;
    QDateEdit *DtInicial, *dtFinal;
    QPushButton *btnImprimir, *BtnSair;

protected:
    void FormCreate() override;
};
