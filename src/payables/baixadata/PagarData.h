#pragma once
#include <QString>

class QWidget;

namespace zv::pagar {

// Shows the batch settlement by due date modally over `tela` in mode `vTipo` with the caption
// `titulo` (the caller has checked its right). Answers true once it closed.
bool exibeBaixaPorData(QWidget* tela, const QString& vTipo, const QString& titulo);

// The payables screen's "&Baixas2..." button: the right of tag "25" in mode "B", then the
// settlement in mode "Q" (card listing ticked) or "P" under the payables caption. Answers
// whether it was shown; the caller then reloads the selected document.
bool abreBaixaPorData(QWidget* tela, const QString& vTipo);

} // namespace zv::pagar
