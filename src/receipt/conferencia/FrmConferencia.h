#pragma once
#include "frame/forms/TelaMdi.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zv::recebimento {

// "Conferência Física de Entrada de Mercadorias": the items of a goods receipt, by its number,
// for the staff who count the goods that arrived.
class TFrmConferencia : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmConferencia(QWidget* parent = nullptr);

    void BtnConsultarClick();

    QLineEdit* EdtLancto;
    QPushButton* BtnConsultar;
    QTableWidget* SgItens;
    QPushButton* BtnSair;
};

} // namespace zv::recebimento
