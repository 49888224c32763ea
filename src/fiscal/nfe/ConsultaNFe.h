#pragma once
#include "frame/forms/TelaMdi.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zv::fiscal {

// "Consulta de NF-e e NFC-e emitidas pelo sistema": the NF-e and NFC-e of a period with their key,
// protocol and situation, under the store's legal name.
class TFrmConsultaNFe : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmConsultaNFe(QWidget* parent = nullptr);

    void BtnConsultarClick();

    QLabel* LblRazaoSocial;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QPushButton* BtnConsultar;
    QTableWidget* DbgNotas;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
};

} // namespace zv::fiscal
