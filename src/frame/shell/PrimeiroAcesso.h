#pragma once
#include <QDialog>

class IndicadorForcaSenha;
class QLineEdit;

// First start on a database without users: asks for the password of the administrator "ADM",
// who is then created with every right. There is no built-in password.
class TFrmPrimeiroAcesso : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrimeiroAcesso(QWidget* pai = nullptr);

    // Shows the screen modally; true once a user exists (created here or meanwhile elsewhere).
    static bool pede(QWidget* pai);

    // "&Salvar": checks the two boxes and creates the administrator.
    void BtnSalvarClick();

private:
    QLineEdit* m_edtNova;
    QLineEdit* m_edtConfirma;
    IndicadorForcaSenha* m_indicador;
};
