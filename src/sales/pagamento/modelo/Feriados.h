#pragma once
#include <QDate>
#include <QDateTime>
#include <array>

namespace zv::vendas {

// The national holiday calendar: eight fixed dates and four moved with Easter.
// Order of the table: 1 Jan, 21 Apr, 1 May, 7 Sep, 12 Oct, 2 Nov, 15 Nov, 25 Dec, Good Friday
// (Easter − 2), Carnival Tuesday (− 47), Carnival Monday (− 48), Corpus Christi (+ 60).
// Easter Sunday itself is not a holiday of the table.
using FeriadosAno = std::array<QDate, 12>;

// Easter Sunday of a year (Gregorian computus).
QDate domingoDePascoa(int ano);
FeriadosAno feriadosDoAno(int ano);
// Whether the date is one of the holidays of its own year.
bool isFeriado(const QDate& data);
// A moment with a time part is never a holiday.
bool isFeriado(const QDateTime& momento);
// False on Saturday, Sunday and a holiday.
bool isDiaUtil(const QDate& data);
// The date itself when it is a working day, otherwise the next working day.
QDate proximoDiaUtil(const QDate& data);

} // namespace zv::vendas
