#pragma once
// Reading and writing the receipt screen's numbers (decimal comma, as typed).
#include "frame/forms/FuncoesGrade.h"
#include "platform/core/Currency.h"

#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QTableWidget>

namespace zv::recebimento {

// A typed number (comma or point as the decimal separator); 0 when not a number.
inline double numeroDe(const QString& texto) { return zv::leNumeroTexto(texto).value_or(0); }
inline double numeroDe(const QLineEdit* e) { return numeroDe(e->text()); }
inline zv::Currency moedaDe(const QLineEdit* e) { return zv::Currency::paraQuatroCasas(numeroDe(e)); }

// A number as the grid and the edits show it: `casas` decimals, decimal comma, no thousands.
inline QString textoNumero(double v, int casas) { return QString::number(v, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The text of a cell of an item grid by its numbering (row 0 the titles, items from 1).
inline QString celula(const QTableWidget* g, int linha, int coluna) { return CelulaGrid(g, coluna, linha); }

} // namespace zv::recebimento
