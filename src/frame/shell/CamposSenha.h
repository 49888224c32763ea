#pragma once
#include <QFrame>
#include <QValidator>

class QComboBox;
class QPushButton;
class QLabel;
class QLineEdit;

// Pieces shared by the login, password-change and first-access screens.

// Upper-case entry: whatever is typed or pasted is turned into capitals.
class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& pos) const override;
};

// The bordered panel that fills a borderless window (no style sheet: it would hide the "*"
// password character of the boxes inside).
QFrame* fundoDeJanela(QWidget* janela);
// A box for a user's password: "*" for every character, at most SenhaUsuario::TamanhoMaximoSenha
// characters (the one length of every password box).
void configuraCampoSenha(QLineEdit* edit);
// An editable user-name combo in capitals, filled with the login names.
void configuraComboUsuarios(QComboBox* combo, const QStringList& nomes);

// A button that Enter presses while it has the focus (and only then: Enter in the boxes of the
// screen moves on to the next box).
void clicaComEnter(QPushButton* botao);
// A warning box titled "Atenção", then the focus goes to the field.
void avisaCampo(QWidget* campo, const QString& texto);
// Checks the new password and its confirmation, in this order: the new one typed, the
// confirmation typed, both equal. Warns about the first that fails and answers false.
bool confereNovaSenha(QLineEdit* nova, QLineEdit* confirma);

// Strength of a new password: "" (empty), "Fraca" (4 characters or fewer), "Forte" (more than 4,
// with a digit and a character that is not a digit) or "Média" (more than 4 otherwise).
QString ForcaSenha(const QString& senha);

// The three-step strength meter: slots Image2 (low), Image3 (middle) and Image4 (high) on a white
// panel, the source pictures imgBaixa, imgNormal, imgAlta and imgTransparente, and the hidden label
// lblSenha that receives the strength word.
class IndicadorForcaSenha : public QFrame {
    Q_OBJECT
public:
    explicit IndicadorForcaSenha(QWidget* pai = nullptr);
    void atualiza(const QString& senha);
    QString palavra() const;

private:
    QLabel* m_slots[3];
    QLabel* m_fontes[4]; // baixa, normal, alta, transparente
    QLabel* m_lblSenha;
};
