#pragma once
#include <QDialog>
#include <functional>

class IndicadorForcaSenha;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Password change from the login screen: the user picks his name, types the current password and
// the new one twice, and saves. The chosen name goes back to the login screen, which then waits in
// its password box.
class TFormAlteraSenha : public QDialog {
    Q_OBJECT
public:
    // Receives the chosen user name when the screen closes after a save attempt.
    using DevolveUsuario = std::function<void(const QString& nome)>;
    explicit TFormAlteraSenha(QWidget* pai = nullptr, DevolveUsuario devolve = {});

    // Shows the screen modally over the login screen; it frees itself when closed.
    static void abre(QWidget* login, DevolveUsuario devolve);

    // "&Salvar": checks and stores the new password.
    void BtnMdImprimirClick();
    // Esc.
    void Cancelar1Click();

private:
    void devolveUsuario(const QString& nome);

    DevolveUsuario m_devolve;
    QComboBox* m_cbxFun;
    QLineEdit* m_edtAtual;
    QLineEdit* m_edtNova;
    QLineEdit* m_edtConfirma;
    QPushButton* m_btnSalvar;
    IndicadorForcaSenha* m_indicador;
    QLabel* m_lblNomeCliente;
};
