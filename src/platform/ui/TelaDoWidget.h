#pragma once

class QWidget;

namespace zv {

// The widget or one of its ancestors, across windows: a pop-up (a calendar, a list's drop-down, a
// cell editor's) belongs to the control that opened it.
bool dentroDe(const QWidget* w, const QWidget* ancestral);

// The screen a widget is on: its child window in the main window's area, or its own window
// (dialogs and message boxes are screens of their own; a pop-up belongs to its owner's screen).
const QWidget* telaDe(const QWidget* w);

} // namespace zv
