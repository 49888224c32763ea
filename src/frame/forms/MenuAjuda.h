#pragma once

class QMenu;
class QWidget;

// The screen's pop-up menu "PopupMenu1" with its first item "Ajuda..." ("Ajuda1", F1 anywhere in
// the screen), which opens the help at `contexto`; the menu pops up on the screen's context-menu
// request. Answers the menu for the screen's own items after the help.
QMenu* criaMenuAjuda(QWidget* tela, int contexto);
