#pragma once
#include "frame/util/Ganchos.h"

#include <QDate>
#include <QString>

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSqlRecord;
class TFormPrincipal;
namespace Inicio {
struct Etapas;
}

// The login window: the first window of the start-up, then over the main window at every user
// switch. It lists the users, checks the password (three attempts per showing), fills the login
// state (user, permission vector, configuration copy) and closes, leaving the main window usable;
// at the first login that window is built then (Inicio::principal()).
class TFrmPedeSenha : public QWidget {
    Q_OBJECT
public:
    // `principal` null: the start-up's login, before the main window exists.
    explicit TFrmPedeSenha(TFormPrincipal* principal);
    ~TFrmPedeSenha() override;

    // Creation work: backup reminder, instance check (first login only), first administrator on an
    // empty database, user list. False when the program must end.
    bool FormCreate();
    // The login itself (Enter in the password box).
    void ValidaLogin();
    // "Alterar Senha": the password-change screen, modal.
    void LblAlterarClick();
    // Esc: closes the main window, which ends the program; at the first login, before that window
    // exists, the same exit question (TFormPrincipal::ConfirmaSaida) ends it.
    void Cancelar1Click();
    // Shows the user's unread system-change messages.
    void ExibeMudancasSistema();
    // Hands a user name back from the password-change screen and waits in the password box.
    void recebeUsuario(const QString& nome);

    // Whether this database is already used by another running copy on this workstation.
    bool BancoJaEmUso() const;
    // Records this copy's database among the running copies.
    void RegistraBancoEmUso(int instancias) const;

    // NF-e authorising service for an IBGE state code ("35" gives "SP"); empty for any other text.
    static QString RetornaWS(const QString& uf);
    // Points the cloud catalogue connection at the configured server, or at the main connection
    // when the catalogue is not in use. `linha` is the configuration row.
    static void DefineConexaoNuvem(const QSqlRecord& linha);

    // Hooks of the later subsystems; each library appends its own, all run in order.
    // After every successful login, once the state is filled (the main menu adapts itself).
    static Ganchos<void()> aposLogin;
    // The day's changes and the operator's turn at login: GanchosShell.
    // Once the window has read the database (the internet-connection check starts).
    static Ganchos<void()> CriaConexao2;
    // For a user with unread system-change messages (their window opens).
    static Ganchos<void(TFormPrincipal&, const QString& cdUsuario)> abreMudancasSistema;
    // Ends the program at once (the instance check, a refused first access).
    static std::function<void()> TerminaAplicacao;

    QComboBox* editUsuario() const { return m_editUsuario; }
    QLineEdit* EditSenha() const { return m_editSenha; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void FormActivate();
    void EditSenhaKeyPress();
    bool verificaInstancias();
    void lembraBackup();
    void marca(std::int64_t& cronometro, const QString& etapa);
    void defineTentativas(int n);

    // The main window under the login; null until the first login builds it.
    QPointer<TFormPrincipal> m_principal;
    // The main window, built on the first accepted login.
    TFormPrincipal& principal();
    // Ends the program from the login (Esc, the third refusal).
    void sai();
    QComboBox* m_editUsuario;
    QLineEdit* m_editSenha;
    QLabel* m_lblNomeCliente;
    QLabel* m_lblData;
    QLabel* m_lblAlterar;
    QAction* m_cancelar1;
    bool m_validando = false;
};

// The open login window, if any.
extern QPointer<TFrmPedeSenha> FrmPedeSenha;

// Creates and shows the login window: at start-up without a main window (null), at "Mudar de
// Usuário..." over it. At start-up, before the database is open, the window is shown first and reads
// the database at the start-up's aoConectar step.
void AbreLogin(TFormPrincipal* principal);
inline void AbreLogin(TFormPrincipal& principal) { AbreLogin(&principal); }
// "Mudar de Usuário...": the login window again, over the main window (not the first login), and
// the open system-change messages close.
void TrocaUsuario(TFormPrincipal& principal);
// Start-up registration: the login window opens at start-up, before the main window.
void registraLogin(Inicio::Etapas& etapas);
