#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/finance/cobranca/RelatorioCobranca.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Relatório de Cobrança": the open receivable installments due in a window, per customer (by the
// sale's salesman or the customer's), or the largest debtors; previewed or exported to a workbook.
class TFrmImpCobranca : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmImpCobranca(QWidget* parent = nullptr);

    void CbxNomeChange();
    void CbxCidadeChange();
    void CbxEstadoChange();
    void CheckBox1Click();
    void BtnMdImprimirClick();
    // The filters as the boxes hold them; false, with a warning, for a code that is not a number.
    bool filtro(zv::relfinanceiro::FiltroCobranca& f);

    QButtonGroup* Rgtipo;
    QComboBox* CbxNome;
    QLineEdit* EdtCdCobrador;
    QComboBox* CbxCidade;
    QLineEdit* EdtCdregiao;
    QComboBox* CbxEstado;
    QComboBox* CbxCity;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QCheckBox* CheckBox1;
    QLabel* LblEmissao;
    QLabel* LblEmissaoA;
    QDateEdit* DtEInicial;
    QDateEdit* DtEFinal;
    QCheckBox* CbxExcel;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;

protected:
    void FormCreate() override;
};
