#pragma once
#include "frame/data/MensagensSistema.h"

#include <QList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TFormPrincipal;

// What both system-change windows share: the grid of the user's messages, the detail box, the
// read filter "Exibir as mensagens" and "Sai&r". Clicking a cell shows the whole text and marks
// the user's copy read (the grid is not read again: the row stays until the next refresh).
class TBaseMudancasSistema : public QWidget {
    Q_OBJECT
public:
    int quantidade() const;
    // The row's message in the detail box, its copy marked read (a failure is not reported).
    void CelulaClicada(int linha);
    // Reads the grid again under the current choice.
    void Atualiza();

    QTableWidget* DBGrid1;
    QLabel* LblDetalhes;
    QPlainTextEdit* MemoDetalhes;
    QGroupBox* RgExibir;
    QRadioButton* RbTodas;
    QRadioButton* RbLidas;
    QRadioButton* RbNaoLidas;
    QPushButton* BtnSair;

protected:
    // `colunasChave`: the message and user codes as two more columns.
    TBaseMudancasSistema(int cdUsuario, bool colunasChave, QWidget* parent);
    MensagensSistema::Leitura leitura() const;
    virtual QList<MensagensSistema::Mudanca> consulta(MensagensSistema::Leitura leitura) const = 0;
    int cdUsuario() const { return m_cdUsuario; }

private:
    int m_cdUsuario;
    bool m_colunasChave;
};

// The user's messages, shown after the login when he has unread ones; opens on "Não Lidas",
// oldest first. Esc in the grid closes it.
class TFormMudancasSistema : public TBaseMudancasSistema {
    Q_OBJECT
public:
    explicit TFormMudancasSistema(int cdUsuario, QWidget* parent = nullptr);

protected:
    QList<MensagensSistema::Mudanca> consulta(MensagensSistema::Leitura leitura) const override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};

// At the end of a login with unread messages: the window as a child of the main form, centred,
// brought to the front when it lists any.
void abreMudancasSistema(TFormPrincipal& principal, int cdUsuario);
