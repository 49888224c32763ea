#pragma once
#include <QObject>

class QAbstractItemView;

namespace zv {

// Moving through a list (a grid over a list model) as its First, Previous, Next and Last buttons,
// its keys and its scroll bar move it, over every row of its result. A list read a page at a time
// (zv::db::ModeloInteiro::paginada) reads its next page when Next or Down passes its last loaded
// row and when the user scrolls to its end, and every row for Last, Ctrl+End and End: the real last
// row is reached at the first press. While a page is read the current row, its column and the
// scroll stay where they were. Every list of the program moves through here, and the hook
// `NavegacaoListas` (installed by zv::Aplicacao) gives every grid over a list model the keys and
// the scrolling without a line of its screen.
namespace lista {

// Makes `linha` (kept within the loaded rows) the current row, in the current column (or the first
// shown one), and scrolls to it.
void vaiPara(QAbstractItemView* v, int linha);
void primeira(QAbstractItemView* v);
void anterior(QAbstractItemView* v);
// Past the last loaded row of a paged list, its next page first.
void proxima(QAbstractItemView* v);
// Every row of a paged list first.
void ultima(QAbstractItemView* v);

// A paged list's next page, or every row, read with the current row and the scroll kept; nothing
// when the list holds every row already (or is no paged list).
void cresce(QAbstractItemView* v);
void leTudo(QAbstractItemView* v);
// Whether the view's list may hold more rows than it has loaded.
bool incompleta(const QAbstractItemView* v);

} // namespace lista

// The application-wide hook behind the rule above, for grids over a list model (the registry
// lists, the search dialogs, the account lists): Ctrl+Home and Ctrl+End (Home and End too in a list
// that selects whole rows) reach the first and last rows; Down on the last loaded row and Page Down
// near it read the next page; scrolling to the end of the loaded rows, or the current row reaching
// the last of them, reads the next page.
class NavegacaoListas : public QObject {
public:
    // Installs the hook on the application (once).
    static void instala();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};

} // namespace zv
