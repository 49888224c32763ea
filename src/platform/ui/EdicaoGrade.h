#pragma once
#include <QObject>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace zv {

// The cell editors of the grids (every QAbstractItemView: item grids, data grids, lists).
//
// What the user typed into a cell is the grid's once he moves on: the open editor gives its text
// to the grid before the grid is left, before a save or any other action that a click elsewhere on
// its screen, a shortcut key or the closing of its window starts, and before another cell becomes
// current (Qt's own rule). The program's application object installs the hook that does so
// (`EdicaoGrades`), so every grid behaves alike without a line of its screen.

// The grid whose open cell editor holds the focus, or none.
QAbstractItemView* gradeEmEdicao();
// Gives the grid's open cell editor's text to the grid and closes the editor; the focus stays on
// the grid. False when no editor was open.
bool confirmaEdicao(QAbstractItemView* grade);
// A cell editor whose text its grid refused as it was given (a number cell with a text that is no
// number, already said to the user): the click, shortcut key or key step that gave it stops there,
// as a box's refused exit stops it. Called by the delegate while it writes the cell.
void recusaCelula(QWidget* editor);
// Gives the open cell editor's text to its grid as confirmaEdicao does; false when the grid refused
// it (recusaCelula) — the step that asked must not run.
bool entregaEdicao(QAbstractItemView* grade);

// Runs `saida` each time the user leaves the grid for another control of its screen: from the grid
// itself or from the editor of one of its cells, whose text the grid already holds by then. Opening
// or closing a cell editor is no exit, nor is the focus going to another window or screen (a
// message box, a search dialog, another child window) or the screen closing: the grid is left when
// the focus comes back to another control of its screen. The hook lives as a child of the grid.
void aoSairDaGrade(QAbstractItemView* grade, std::function<void()> saida);

// The application-wide hook behind the rule above.
class EdicaoGrades : public QObject {
public:
    // Installs the hook on the application (once).
    static void instala();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};

} // namespace zv
