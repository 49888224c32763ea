#pragma once
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMdiArea;
class QWidget;

// Gives the active child window's mnemonics precedence over the main window's. A child window is
// part of the main window, so its buttons' Alt+letter (Sai&r, &Alterar, Últi&mo) and the menu bar's
// (&Relatórios, &Ajuda) are shortcuts of one window, and Qt takes turns between them. Installed on
// the application, this filter takes Alt+letter first for the active child window of `area` when
// one of its visible, enabled controls has that mnemonic: a button is pressed, a caption's field
// gets the focus, a page tab comes forward. Other keys, and letters the child does not use, reach
// the menu as before.
class MnemonicosMdi : public QObject {
public:
    explicit MnemonicosMdi(QMdiArea* area);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    // What in the active child window answers the key; null when nothing does.
    QObject* alvoDaTecla(QObject* receptor, const QKeyEvent* k) const;
    static void aciona(QObject* alvo, int tecla);

    QPointer<QMdiArea> m_area;
};
