#pragma once
#include <QList>
#include <QPair>
#include <QString>

class QDialog;
class QEvent;
class QLineEdit;
class QPushButton;
class QWidget;

// What the goods-receipt calculator dialogs share: their value boxes, buttons and layout, and
// when leaving a box counts.
namespace zv::cadprodutos::calculadora {

// A right-aligned value box of fixed width.
QLineEdit* campo(QWidget* pai, const char* nome, const QString& dica);
// A button that Enter does not press by default; `dica` empty leaves it without a tooltip.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {});
// The captioned boxes in a column, the buttons on the right below them; the dialog keeps the
// size of its contents.
void monta(QDialog* dialogo, const QList<QPair<QString, QWidget*>>& linhas, QPushButton* confirmar, QPushButton* cancelar);
// A box of the shown dialog lost the focus to another control of it (not the dialog closing or
// the window losing the focus).
bool saidaDeCampo(const QDialog* dialogo, const QEvent* e);

} // namespace zv::cadprodutos::calculadora
