#pragma once
#include "frame/data/SenhaUsuario.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class TEsperaTentativas;
class TLimiteTentativas;

// The supervisor release ("Verificar Permissão"): when the logged-in user lacks a right, another
// user types his login and password on the spot. The release is granted when that user's password
// matches his stored one and one of his permission rows for the tag holds "X" in the column of the
// asked action ("N" include, "A" change, "V" view, "E" delete, "B" settle, "I" print); any other
// action letter (such as "0") grants on a row for the tag alone. Granted: `TemPermissao` becomes
// true, `cdfuncionario` the releasing user's person code, and the dialog closes. Refused: "Acesso
// Negado", one event-log row without any typed text, and another try; after the workstation's
// allowed number of refusals the password box stays disabled for a wait that grows with every
// further refusal. Esc closes with `TemPermissao` false. The dialog frees itself when it closes.
class TFormLiberaAutorizacao : public QDialog {
    Q_OBJECT
public:
    // Sets `TemPermissao` to false at once.
    TFormLiberaAutorizacao(QWidget* AOwner, const QString& vTag, const QString& vColuna, bool& TemPermissao,
                           int& cdfuncionario, const QString& nomeUsuarioLogado);
    ~TFormLiberaAutorizacao() override;

    // Components, by their names.
    QLabel* LblUsuario;
    QComboBox* cbbUsuario;
    QLabel* LblSenha;
    QLineEdit* EdtSenha;
    QLabel* LblAguarde; // the wait after too many refusals
    QLabel* Label3;

    // Enter in the password box: the release check of the typed user and password.
    void EdtSenhaKeyPress();

    // The check itself: the user row of `nome` (as the login finds it), his password against the
    // stored value (a legacy value is accepted and replaced by a hash, as at the login), then his
    // permission rows for `tag` and the column of `coluna`.
    struct Verificacao {
        bool liberado = false;
        SenhaUsuario::Usuario usuario;
    };
    static Verificacao Verifica(const QString& nome, const QString& senha, const QString& tag, const QString& coluna);

    // Refusals are counted (TLimiteTentativas) for the whole program run (closing and opening the
    // dialog again does not start a new count) until a release is granted. From the allowed number
    // on (Quillon.ini [Seguranca] TentativasLiberacao, 3 when missing or not a positive number), each
    // refusal makes the user wait: `atraso(n)` milliseconds for the n-th refusal at or past that number.
    static int tentativasPermitidas();
    // 15 s for the first, doubling with each further refusal, at most 10 min.
    static int atrasoPadrao(int excedente);
    using Atraso = std::function<int(int excedente)>;
    // Replaces the wait rule (tests); an empty function puts atrasoPadrao back.
    static void defineAtraso(Atraso atraso);
    // Forgets the refusals and any wait running.
    static void zeraRecusas();
    static int recusas();
    // The refusal count and wait themselves, shared by every supervisor prompt that checks with
    // Verifica (the sale's discount and release dialogs count against the same limit).
    static TLimiteTentativas& limite();

private:
    TEsperaTentativas* m_espera = nullptr;
    QString m_tag;
    QString m_coluna;
    bool& m_temPermissao;
    int& m_cdfuncionario;
};

// The open release dialog, set by TBuscaObjeto::LiberaAutorizacao before showing it.
extern QPointer<TFormLiberaAutorizacao> FormLiberaAutorizacao;
