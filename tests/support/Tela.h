#pragma once
#include <QApplication>
#include <QImage>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

class QAbstractButton;
class QComboBox;
class QAbstractItemView;
class QModelIndex;

namespace zv::teste {

// Finds a widget (or any object) by its component name; fails the test when it is missing.
template <typename T = QWidget>
T* acha(QObject* raiz, const QString& nome)
{
    T* w = raiz ? raiz->findChild<T*>(nome) : nullptr;
    EXPECT_NE(w, nullptr) << "componente não encontrado: " << nome.toStdString();
    return w;
}

// Types text into a widget key by key, as a user would (the focus goes to it first). The keys
// follow the focus as it moves inside the widget's window, never into another window.
void digita(QWidget* w, const QString& texto);
// Types over what an editable list shows, as a user does: the focus goes to it, its text is
// selected and the new one is typed key by key.
void digitaSobre(QComboBox* lista, const QString& texto);
// Presses one key on a widget, as from the keyboard: a shortcut of its window takes it first.
void tecla(QWidget* w, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {});
// Clicks a button.
void clica(QAbstractButton* b);
// Clicks a control with the mouse, as the user does: the focus goes first to it (or to the nearest
// of its parents that takes the focus on a click; none when the window's edge is reached), then the
// press and the release reach it (a button runs its click).
void clicaComMouse(QWidget* w);
// Types into a grid's cell as the user does: the cell becomes current, F2 opens its editor, the
// text replaces the cell's and the editor stays open, with the focus.
void digitaNaCelula(QAbstractItemView* grade, const QModelIndex& celula, const QString& texto);
// Double-clicks a list's cell (the first visible one when no cell is given), as the mouse does.
void duploClique(QAbstractItemView* lista, const QModelIndex& celula = {});
// Lets queued events run.
void processa(int ms = 0);
// With ZV_FOTOS set (`./zv fotos`), saves a picture of the widget for a person to look at; otherwise
// does nothing. Only the file name of `arquivo` counts (the widget's name when empty): the picture
// goes to pastaFotos(), never to the current folder.
void foto(QWidget* w, const QString& arquivo = {});
// The widget painted into a picture, for tests that look at its pixels; saved as foto() does.
QImage imagem(QWidget* w, const QString& arquivo = {});
// ZV_FOTOS when set, otherwise the folder "fotos" next to the test program.
QString pastaFotos();

} // namespace zv::teste
