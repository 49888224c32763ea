#pragma once
#include <QWidget>

class QTableWidget;
class TFormPrincipal;

// The system-change messages: the user's unread ones, shown after the login, and the list of
// every alert (toolbar "Alertas").
class TFormMudancasSistema : public QWidget {
    Q_OBJECT
public:
    // `todas`: every alert; otherwise the unread messages of `cdUsuario`, each marked read when clicked.
    TFormMudancasSistema(int cdUsuario, bool todas, QWidget* parent = nullptr);
    // Number of messages listed.
    int quantidade() const;
    // Marks the message of a row as read and takes it off the list.
    void MarcaLida(int linha);
    // Sized for its content: the title, every column's text and the rows (up to a limit).
    QSize sizeHint() const override;

private:
    void carrega();
    int larguraTexto() const;
    int m_cdUsuario;
    bool m_todas;
    QTableWidget* m_grade;
};

// Opens the unread messages after the login (when there are any) and registers the alert list.
void registraMudancasSistema();
