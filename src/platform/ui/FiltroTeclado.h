#pragma once
#include <QObject>

namespace zv {

// The application-wide keyboard hook. In its full mode every Enter key press is followed by a Tab,
// so Enter moves to the next field while the focused control still receives the Enter; in both
// modes a wheel notch over a focused data grid moves it one row (Up or Down).
class FiltroTeclado : public QObject {
    Q_OBJECT
public:
    enum class Modo { Completo, SemEnter };

    static FiltroTeclado& instancia();
    // Installs the hook on the application (once).
    static void instala();

    Modo modo() const { return m_modo; }
    void defineModo(Modo m) { m_modo = m; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    Modo m_modo = Modo::Completo;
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
