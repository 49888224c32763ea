#pragma once
#include <QObject>

class QKeyEvent;

namespace zv {

// Whether a key press is Enter: the main keyboard's Return or the numeric keypad's Enter (which
// arrives as Key_Enter with the keypad modifier), without Shift, Ctrl, Alt or Meta. The one test
// of the program: the Enter-to-Tab hook below and every key handler that acts on Enter ask it.
bool ehEnter(const QKeyEvent* k);

// The application-wide keyboard hook. In its full mode every Enter key press (either Enter key) is
// followed by a Tab, so Enter moves to the next field while the focused control still receives the
// Enter; in both modes a wheel notch over a focused data grid moves it one row (Up or Down).
class FiltroTeclado : public QObject {
    Q_OBJECT
public:
    enum class Modo { Completo, SemEnter };

    static FiltroTeclado& instancia();
    // Installs the hook on the application (once), in its full mode.
    static void instala();

    Modo modo() const { return m_modo; }
    void defineModo(Modo m) { m_modo = m; }
    // The Tab that follows the Enter being handled is not sent: what the Enter started was refused
    // (a box's exit said why) and the focus stays where the user is.
    void descartaTab() { m_descartado = m_enters; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    Modo m_modo = Modo::Completo;
    quint64 m_enters = 0;     // counts the Enters followed by a Tab
    quint64 m_descartado = 0; // the Enter whose Tab is not sent
};

// While alive, Enter reaches controls without the Tab that follows it (message boxes, grids,
// fields that act on Enter); the previous mode comes back afterwards.
class SemEnterParaTab {
public:
    SemEnterParaTab();
    ~SemEnterParaTab();
    SemEnterParaTab(const SemEnterParaTab&) = delete;
    SemEnterParaTab& operator=(const SemEnterParaTab&) = delete;

private:
    FiltroTeclado::Modo m_anterior;
};

} // namespace zv
