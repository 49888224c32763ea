#pragma once
#include "platform/core/Currency.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace zv::rel {

enum class TipoMascara { Nenhuma, Numero, Data, Edicao };

// Display masks of report fields:
//  numbers     "#,##0.00", "0.000", "R$ #,##0.00", sections "positive;negative;zero";
//              decimal comma, point for thousands, rounded half away from zero
//  dates       "dd/mm/yyyy", "dd/mm/yy hh:nn", "hh:nn:ss" ("nn" and "mm" right after hours are
//              minutes; "mmm"/"mmmm" and "ddd"/"dddd" are Portuguese month and weekday names)
//  edit masks  "99.999.999/9999-99", "00.000.000/0000-00;0;_": the value's digits (or letters) fill
//              the placeholders 0 9 # (digit), L l (letter), A a (letter or digit), C c (any); a
//              value whose letters and digits fill every digit placeholder keeps its letters (an
//              alphanumeric CNPJ prints whole), otherwise only its digits go into them
TipoMascara tipoMascara(const QString& mascara);

// The printed text of a value. Null prints empty. Without a mask: zv::Currency as "#,##0.00",
// dates as "dd/mm/yyyy", moments as "dd/mm/yyyy hh:nn:ss", other numbers with a decimal comma.
// A value that does not fit the mask (text under a number mask) prints as it is.
QString formata(const QVariant& valor, const QString& mascara = {});

// The value as a number (zv::Currency, numbers, numeric texts with point or comma); false when it is not one.
bool comoNumero(const QVariant& valor, double* numero);
// The value as a moment (QDate, QDateTime, ISO texts); an invalid QDateTime when it is not one.
QDateTime comoMomento(const QVariant& valor);

// A figure as a line prints it with `casas` decimals (0 to 4; half away from zero), exactly: what
// a total of printed lines adds. Null, what is not a number and what a line cannot hold (not finite,
// past 100 trillion) give nothing.
std::optional<zv::Currency> valorImpresso(const QVariant& valor, int casas = 2);

// The decimals a number mask prints at most ("#,##0.00": 2, "0.##": 2, "0": 0); -1 for other masks.
int casasMascara(const QString& mascara);

// A number as a report prints it ("1.234,56", "-0,5", "R$ 12,00", "18,00%": points group thousands,
// the comma opens the decimals, text around the figure is left out), in millionths; false when the
// text holds no figure or more than one.
bool numeroImpresso(const QString& texto, qint64* milionesimos);

// The spreadsheet number format equivalent to a number or date mask (empty for edit masks and none).
QString formatoPlanilha(const QString& mascara);

} // namespace zv::rel
