#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAbstractButton;
class QWidget;

namespace zv {

// The boxes the user types in (line edits, editable lists, number and date boxes).
//
// A box's exit (its look-up of a code, the name it fills, the figure it works out) runs when the
// focus leaves it. The steps that leave the focus where it is would otherwise act on a text the
// box never took: a shortcut key (a save on F2, a button's Alt+letter, a screen's F-key), a click
// on a control that takes no focus (a tool button, the window's frame) and a screen's pop-up menu.
// Before any of them a box typed in since the focus came to it is settled: its exit runs as when
// the user leaves it, and the focus comes back to it. When the exit refused (a message or a dialog
// came up meanwhile) the step does not run: the user sees why and the box keeps the focus. A click
// on a control that takes the focus leaves the box by itself; when that exit refused, the click
// does not act either (a button clicked is not pressed). The
// program's application object installs the hook (`EdicaoCaixas`), so every screen behaves alike
// without a line of its own; a key the box itself takes (its own search key) is no such step.

// The box that holds the focus and was typed in since it got it (or since it was last settled):
// none when the focus is elsewhere or nothing was typed that changed its text.
QWidget* caixaEmDigitacao();
// Settles the box being typed in, as the hook does before a step: false when its exit refused.
bool assentaCaixa();
// While the hook settles a box for a step, the control of that step: the button whose Alt+letter
// was pressed, the control clicked, a dialog's default button pressed by Enter (none at any other
// time, and for a step of no control). A box
// whose exit the step itself refuses can tell it apart from the user leaving the box.
QObject* controleDoPasso();

// The one step before whatever a key does besides typing into the box that has it: a button
// pressed by its Alt+letter (also the main window's own handling of them), a screen's F-key, a key
// handler that saves, prints, picks or cancels, a grid key that saves, a dialog's default button
// on Enter. The cell being edited in a grid goes to its grid, the box being typed in is settled,
// and the step runs only when the box's exit did not refuse. Answers whether it ran.
// `controle`: the control the step is for (the button of an Alt+letter), named by controleDoPasso()
// while the box is settled.
bool porTecla(const std::function<void()>& passo, QObject* controle = nullptr);
// A button pressed for a key: porTecla, then the button's click when it is still shown and enabled
// after the box was settled (`foca`: the button takes the focus first, as Qt's own Alt+letter does).
bool pressionaPorTecla(QAbstractButton* botao, bool foca = false);

// The application-wide hook behind the rule above.
class EdicaoCaixas : public QObject {
public:
    // Installs the hook on the application (once).
    static void instala();
    static EdicaoCaixas* instalado();

    QWidget* emDigitacao() const;
    bool assenta();
    // Settles the box for a step of `controle` (controleDoPasso() names it meanwhile).
    bool assentaPara(QObject* controle);
    QObject* controle() const { return m_controle; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

    ~EdicaoCaixas() override;

private:
    class Vigia;
    void acompanha(QWidget* caixa);
    bool digitada() const;
    bool antesDoPasso(QObject* alvo, QEvent* evento);
    bool saiPorClique(QWidget* caixa, QEvent* evento);
    // Delivers the exit of a box left by Tab, Enter or another move, watched: a refusal that keeps
    // the focus in the box leaves it refused.
    bool saiVigiada(QWidget* caixa, QEvent* evento);
    // After an exit ran watched: the box stays refused (its text unsettled, every later step
    // settling it again) while it keeps the focus and the text its exit refused.
    void anotaSaida(QWidget* caixa, bool recusada);
    // What the exit of a box shows while it runs: a message, a question or a dialog is a refusal.
    void vigia();
    bool recusou();

    QPointer<QWidget> m_caixa; // the box with the focus
    QString m_texto;           // its text when it got the focus or was last settled
    bool m_digitou = false;    // a key that edits text reached it since
    std::unique_ptr<Vigia> m_vigia;
    QEvent* m_copia = nullptr;            // the exit delivered by saiPorClique
    QPointer<QObject> m_controle;         // the control of the step the box is settled for
    QPointer<QWidget> m_cliqueRecusado;   // the control whose click a refusing exit stops
    QPointer<QWidget> m_recusada;         // the box whose exit refused its text
    QString m_textoRecusado;              // that text
};

} // namespace zv
