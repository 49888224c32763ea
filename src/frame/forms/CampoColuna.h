#pragma once
#include <QString>

#include <optional>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QWidget;

// A box whose text is stored in a column holds no more than the column stores: it takes the width the
// schema declares for the column (zv::db::larguraDe) as its maximum length, or `maximo` where the
// screen keeps a shorter limit of its own (0: the column's width; a `maximo` past the width counts as
// the width). What the user types or pastes past it never reaches the box, so the save never meets a
// text the column would cut or refuse. The box remembers its column for the check over every screen
// (colunaDoCampo). Throws zv::Erro when the column is not a declared text column.
void limitaAColuna(QLineEdit* campo, const QString& tabela, const QString& coluna, int maximo = 0);
// An editable list: the text typed into it.
void limitaAColuna(QComboBox* campo, const QString& tabela, const QString& coluna, int maximo = 0);
// A memo: the characters typed or pasted past the maximum are taken out again where they went in.
void limitaAColuna(QPlainTextEdit* campo, const QString& tabela, const QString& coluna, int maximo = 0);

// A grid whose cells are typed into and stored in the column: every text editor the grid opens in a
// cell (only in the grid's column `colunaDaGrade`, when one is given) takes the maximum, whatever
// delegate opens it. A grid whose columns go to different columns binds each of them.
void limitaCelulasAColuna(QAbstractItemView* grade, const QString& tabela, const QString& coluna, int maximo = 0,
                          int colunaDaGrade = -1);

// A box where a code kept in `coluna` of `tabela` is typed or shown: it holds the column's every code
// whole, an integer column's digits (nine for an INTEGER) or a text column's width, never a fixed
// shorter length that would cut a code coming from an import or another branch. Bound for the check
// over every screen as limitaAColuna binds. Throws zv::Erro when the column is neither.
void limitaCodigoAColuna(QLineEdit* campo, const QString& tabela, const QString& coluna);
// The code written in `texto` (spaces around it left out): digits only, as many as an int holds;
// nothing for anything else (empty, a sign, a letter, too long), never part of it.
std::optional<int> codigoDoTexto(const QString& texto);
// The refusal of a code that is not one, naming the box: Código inválido em "Produto": 12A.
QString mensagemCodigoInvalido(const QString& campo, const QString& texto);

// A new text box named `nome`, bound to the column as limitaAColuna binds it.
QLineEdit* campoDaColuna(QWidget* pai, const char* nome, const QString& tabela, const QString& coluna, int maximo = 0);

// "Tabela.coluna" of a box bound by limitaAColuna (for a list, its text box); empty for any other.
// For a grid, its bindings joined by ";", each "Tabela.coluna" or, for one column of the grid,
// "Tabela.coluna@n".
QString colunaDoCampo(const QObject* campo);
// The most a bound memo, or a cell of a bound grid, takes; 0 for any other widget.
int maximoDoMemo(const QPlainTextEdit* campo);
int maximoDaCelula(const QAbstractItemView* grade, int colunaDaGrade = -1);
