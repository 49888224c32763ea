#pragma once
#include "frame/forms/TelaMdi.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zv::fiscal {

// "Nota Fiscal de Contingência": the NF-e issued in contingency that still wait for their
// authorisation, and the time limit of one send. Sending them is a task of the NF-e component;
// the screen says so while the component does not do it.
class TFrmContingencia : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmContingencia(QWidget* parent = nullptr);

    void BtnAtualizarClick();
    void BtnEnviarClick();

    QLabel* LblTempoLimite;
    QTableWidget* DbgNotas;
    QPushButton* BtnAtualizar;
    QPushButton* BtnEnviar;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
};

// What the contingency screen answers to "Enviar".
QString mensagemEnvioContingencia();

} // namespace zv::fiscal
