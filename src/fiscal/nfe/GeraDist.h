#pragma once
#include "frame/forms/TelaMdi.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zv::fiscal {

// "XML de Distribuição": hands the request XML of a registered event to the NF-e component and
// keeps the distribution document it answers in the "Distribuição" folder of the month; the
// component's message (or its refusal) is shown.
class TFrmGeraDist : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmGeraDist(QWidget* parent = nullptr);

    void BtnArquivoClick();
    void BtnGerarClick();

    QLineEdit* EdtArquivo;
    QPushButton* BtnArquivo;
    QLabel* LblTempoLimite;
    QPushButton* BtnGerar;
    QPlainTextEdit* MemoResultado;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
};

} // namespace zv::fiscal
