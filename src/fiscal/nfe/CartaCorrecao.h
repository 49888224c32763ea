#pragma once
#include "frame/forms/TelaMdi.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zv::fiscal {

// "Carta de Correção Eletrônica": the issuer's data of the store's settings, the access key of
// the NF-e and the correction. The correction event is a task of the NF-e component; the screen
// says so while the component does not send it.
class TFrmCartaCorrecao : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmCartaCorrecao(QWidget* parent = nullptr);

    void BtnEnviarClick();

    QLineEdit* EdtRazaoSocial;
    QLineEdit* EdtLogradouro;
    QLineEdit* EdtNumero;
    QLineEdit* EdtBairro;
    QLineEdit* EdtCep;
    QLineEdit* EdtTelefone;
    QLineEdit* EdtUf;
    QLineEdit* EdtChave;
    QPlainTextEdit* MemoCorrecao;
    QPushButton* BtnEnviar;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
};

// What the correction screen answers to "Enviar".
QString mensagemEnvioCartaCorrecao();

} // namespace zv::fiscal
