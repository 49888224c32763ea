#pragma once
#include "platform/core/Currency.h"

#include <QString>

class QAbstractItemModel;
class QLineEdit;
class QModelIndex;
class QWidget;

// A box that takes or shows a number stored in a column: an amount, a price, a quantity or a rate.
//
// Binding it gives it, from the column (zv::db::medidaColuna) and the decimals its kind shows:
//  - its maximum length: the most characters the column's largest value takes as shown (thousands
//    points, comma, decimals and sign; a rate has no thousands points), or the screen's own shorter
//    one (`maximo`, a fixed mask of the screen); a value shown in it is never cut;
//  - a width that shows that many characters (a narrower maximum of the screen is widened);
//  - the key filter of its kind (amounts, prices, quantities: the number filter with thousands;
//    rates: Filtro::Taxa, never a thousands point);
//  - the exit check with the one reader of typed numbers (zv::numeroDigitado): a malformed text or
//    one with more decimals than the box takes is refused naming the field, the box keeps the focus
//    and the screen's own exit does not run (nor a step behind the box, see platform/ui/EdicaoCaixa);
//  - its display format (mostraNumero, mostraValor) and its reading (numeroDoCampo, valorDoCampo).
//
// The decimals a box takes: an amount 2 (or `casas`); a price up to the ten a price may be
// configured to, its length measured at the configured price decimals it shows; a quantity up to
// the five a quantity is kept to; a rate `casas` (2 when not given). A NUMERIC column keeping fewer
// decimals bounds them. Throws zv::Erro when the column is not a declared number column.
enum class TipoNumero { Valor, Preco, Quantidade, Taxa };

void ligaNumeroAColuna(QLineEdit* campo, TipoNumero tipo, const QString& tabela, const QString& coluna, int casas = -1,
                       int maximo = 0);

// A new number box named `nome` showing `inicial`, aligned right as numbers are, bound to the
// column as ligaNumeroAColuna binds it.
QLineEdit* campoNumeroDaColuna(QWidget* pai, const char* nome, TipoNumero tipo, const QString& tabela, const QString& coluna,
                               const QString& inicial = QStringLiteral("0,00"), int casas = -1);

// The decimals the bound box takes (-1 for a box that is not bound).
int casasDoCampo(const QLineEdit* campo);

// The box's number read by the one reader (with the box's rule when bound); zv::Erro naming the
// field when the text is not a number. A blank box reads 0.
double numeroDoCampo(const QLineEdit* campo);
zv::Currency valorDoCampo(const QLineEdit* campo);

// The value in the box's display format: an amount "#,##0.00", a price at the configured price
// decimals ("#,##0.00"), a quantity as zv::casas shows it without thousands points (every decimal it
// has), a rate at its decimals without thousands points.
QString textoDoCampo(const QLineEdit* campo, double valor);
void mostraNumero(QLineEdit* campo, double valor);
void mostraValor(QLineEdit* campo, zv::Currency valor);

// A grid cell's editor closing on a number cell: the editor bound to a column (or given the exit
// check) has its text read by the one reader of typed numbers; the number goes to the cell in the
// box's display format (an unbound box's text as typed), and a malformed text is refused naming the
// field (the column's title) with the cell keeping what it had: never written, never read as 0.
// False for an editor that is neither (the delegate writes it as usual).
bool numeroParaCelula(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice);
