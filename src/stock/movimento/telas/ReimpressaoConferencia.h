#pragma once
#include "frame/forms/TelaMdi.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Reimpressão de Conferência": prints again the conference report of a recorded goods receipt,
// chosen by supplier and launch number, and then its before-and-after prices when it kept them.
class TfrmReimpressaoConferencia : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmReimpressaoConferencia(QWidget* parent = nullptr);

    void cbxFornecedorExit();
    void btnImprimirClick();

    QComboBox* cbxFornecedor;
    QLineEdit* edtLancamento;
    QButtonGroup* rgTipo;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
