#pragma once
#include "frame/forms/TelaMdi.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

// "Relatório dos descontos nas vendas ": the sales of a period whose discount reaches a
// percentage of the launch value.
class TFrmRelVendasSimplificado : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmRelVendasSimplificado(QWidget* parent = nullptr);

    void edtDescontoExit();
    void btnImprimirClick();

    QDateEdit *DTinicial, *DTfinal;
    QLineEdit* edtDesconto;
    QPushButton *btnImprimir, *btn1;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
