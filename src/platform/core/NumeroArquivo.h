#pragma once
#include "platform/core/Currency.h"

#include <QString>

// The one reading of a number that a file brings (an import line, a returned sheet, an exchange
// file): the file's format says how its numbers are written, and a field that is not a number in
// that format is refused naming the field, never read as zero or as another number.
//
// In the format: the decimal separator (a point or a comma), whether the other sign may group the
// integer digits in threes ("1.234,5" with a comma, "1,234.5" with a point), and the most decimals
// taken. An optional minus comes first. A field with letters, a currency sign, an exponent
// ("1e3"), a second decimal separator, a separator the format does not take or groups that are not
// of three is refused ("12,5O", "R$ 9,90", "1,250" in a file whose decimal is the point and has no
// thousands). A blank field is refused too unless the format reads it as zero.
namespace zv {

struct FormatoNumero {
    QChar decimal = u',';   // the decimal separator of the file
    bool milhar = false;    // the other separator may group thousands
    int casas = -1;         // the most decimals taken; < 0: any number of them
    bool vazioZero = false; // a blank field reads 0 (otherwise it is refused)
};

// "no campo "Preço" da linha 12, coluna 3" (the line and the column left out when < 1).
QString localNoArquivo(const QString& campo, int linha = 0, int coluna = 0);

// The field's number, or zv::Erro whose message quotes the text and names `local`
// (localNoArquivo's text, or the field's name alone).
double numeroDeArquivo(const QString& texto, const QString& local, FormatoNumero formato);
// The same as money; a value past the money type's limits is refused too.
Currency moedaDeArquivo(const QString& texto, const QString& local, FormatoNumero formato);

} // namespace zv
