#pragma once

class QAction;
class QMenu;
class QWidget;

// The screen's pop-up menu "PopupMenu1" with its first item "Ajuda..." ("Ajuda1", F1 anywhere in
// the screen), which opens the help at `contexto`; the menu pops up on the screen's context-menu
// request. Answers the menu for the screen's own items after the help. The item is named `nomeItem`.
QMenu* criaMenuAjuda(QWidget* tela, int contexto, const char* nomeItem = "Ajuda1");

// The screen's "Ajuda..." action named `nome`: F1 anywhere in the screen opens the help at
// `contexto`. The pop-up menus above and the screens' own context menus carry it.
QAction* criaAcaoAjuda(QWidget* tela, int contexto, const char* nome);
