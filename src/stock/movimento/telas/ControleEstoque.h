#pragma once
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// "Relatório de Controle de Estoque": the stock card of one product for one month, with the
// running balance in quantity, value and average unit value. The preview does not hold the screen.
class TfrmControleEstoque : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmControleEstoque(QWidget* parent = nullptr);

    void btnImprimirClick();
    void edtCodigoExit();
    void edtCodigoBusca(); // "*": the product search
    void preencheProdutos();

    QLineEdit* edtCodigo;
    QComboBox* cbxProduto;
    QCheckBox* ckbAtivos;
    QDateEdit* dtpPeriodo;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
