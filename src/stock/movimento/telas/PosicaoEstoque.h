#pragma once
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Posição do Estoque do Dia": the products moved on the workstation's date, with the day's
// entries, exits, quantities in unprinted quotations and the current stock, for a hand count.
class TFrmPosicaoEstoque : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmPosicaoEstoque(QWidget* parent = nullptr);

    void btnImprimirClick();
    // The filter cascade: leaving a box (an unreadable code gives "<<TODOS>>") and refilling.
    void saiDaCaixa(QComboBox* caixa);
    void preencheSubgrupos();
    void preencheProdutos();

    QComboBox* cbxFornecedor;
    QComboBox* cbxGrupo;
    QComboBox* cbxSubGrupo;
    QComboBox* cbxItem;
    QLineEdit* edtPrateleira;
    QCheckBox* ckbAtivos;
    QPushButton* btnImprimir;
    QPushButton* btnSair;
    int codigoAoEntrarNaCombo = -1;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
