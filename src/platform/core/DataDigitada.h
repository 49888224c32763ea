#pragma once
#include <QDate>
#include <QString>

// The one reading of a date a person typed in a box or a grid cell, or a file brought, as the
// screens show dates: "dd/mm/aaaa" (a two-digit year is of this century). A blank text, or the
// empty mask "  /  /    ", is no date: the invalid QDate. A text that is no such date, or names a
// day that does not exist ("31/02/2024", "00/01/2024"), is refused with zv::Erro naming the field,
// never read as no date.
namespace zv {

QDate dataDigitada(const QString& texto, const QString& campo);

// True for a blank text or the empty date mask.
bool dataEmBranco(const QString& texto);

} // namespace zv
