#pragma once
#include "frame/forms/TelaMdi.h"

class QDateEdit;
class QPushButton;
class TGrupoOpcoes;

// "Relatórios de aparelhos e ativações": prints the devices sold or the phone-line activations
// of a period.
class TFrmAparelho : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmAparelho(QWidget* parent = nullptr);
    void BitBtn1Click();

    TGrupoOpcoes* RgOpcao;
    QDateEdit *DTinicial, *DTfinal;
    QPushButton *BitBtn1, *BitBtn2;

protected:
    void FormCreate() override;

private:
    bool m_ocupado = false;
};
