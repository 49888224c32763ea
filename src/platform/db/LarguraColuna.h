#pragma once
#include <QString>

namespace zv::db {

// The width the compiled definition (Esquema::embutido) declares for the text column `coluna` of
// `tabela`, its VARCHAR(n): the most a box bound to the column may hold and a save may write to it.
// Names are compared without case. Throws zv::Erro when the table or the column is not declared, or
// when the column is not a VARCHAR (a mistake in the caller, found when its screen is built).
// Reads only the statements that declare the table, once per table.
int larguraDe(const QString& tabela, const QString& coluna);

// What any column holds, as the same definition declares it: the measure a number box, a grid
// cell or a code read from a box takes, so that nothing typed or shown is longer than what the
// store keeps.
struct MedidaColuna {
    enum class Tipo { Texto, Inteiro, Decimal, Real, Outro };
    Tipo tipo = Tipo::Outro;
    int comprimento = 0; // characters of VARCHAR(n) / CHAR(n); 0 for an unbounded text
    int digitos = 0;     // the digits an integer or a NUMERIC(p,s) holds: 9 for INTEGER (its every
                         // nine-digit value fits), 4 for SMALLINT, 18 for BIGINT, p for NUMERIC, 15
                         // for a DOUBLE/REAL (the decimal digits a binary float keeps exactly)
    int escala = 0;      // the decimals of NUMERIC(p,s)

    // The most characters the column's value takes as a person types it: a text's length; an
    // integer's digits and sign; a decimal's integer digits with thousands points, its comma and
    // decimals (`casas` shown, or its scale when `casas` < 0; a DOUBLE's 15 digits less the `casas`
    // shown, 5 when not given) and sign. 0 when the column has no such bound (TEXT, DATE …).
    int caracteres(int casas = -1) const;
};

// The measure of `coluna` of `tabela` (names without case); throws zv::Erro when not declared.
MedidaColuna medidaColuna(const QString& tabela, const QString& coluna);

} // namespace zv::db
