#pragma once
#include <QString>

// Quantities and prices at the decimals the store's configuration sets (CasasQtd and CasasPreco,
// read at login into EstadoLogin): the one place screens, prints and files take them from.
// Money is not here: it is zv::Currency with two decimals ("#,##0.00").
//
// A quantity is shown with at least the configured decimals and never fewer than it has, up to
// the five a quantity is kept to: at two decimals 1,5 reads "1,50" and 1,125 reads "1,125", so no
// figure a person reads, prints or files differs from the one stored. A print whose layout fixes
// more decimals ("0.000") passes them as `piso`, the least it shows. Quantities are compared as
// they are shown.
namespace zv::casas {

// The most decimals a quantity has: what the configuration allows and what a stored quantity is
// read to (binary noise beyond it is no decimal).
constexpr int QtdMaxima = 5;

// CasasQtd from 1 to 5; any other stored value reads as the default (CasasQtdPadrao).
int quantidade();
// CasasPreco from 1 to 10; any other stored value reads as the default (CasasPrecoPadrao).
int preco();
// The same rules for a value read from the store's row (a screen that follows a change of the
// settings while it is open).
int quantidadeValida(int configurado);
int precoValido(int configurado);

// The decimals `qtd` has, from 0 to QtdMaxima (1,125 has 3; 2,50 has 1; 0,1 + 0,2 has 1).
int decimaisDe(double qtd);
// The decimals a quantity is shown with: the configured ones or `piso` when more, and more when the
// value has them, up to QtdMaxima.
int casasQtd(double qtd, int piso = 0);
// The quantity as shown: casasQtd decimals, the decimal comma, thousands points unless `milhar` is
// false ("1.234,567"; half away from zero; an empty text for a value that is not a number).
QString formataQtd(double qtd, bool milhar = true, int piso = 0);
// The report mask of a quantity column, the same rule for every value it prints: the configured
// decimals (or `piso`) as "0", then optional ones up to QtdMaxima ("#,##0.00###", "0.000##").
QString mascaraQtd(bool milhar = true, int piso = 0);
// The price with the configured price decimals ("1.234,567"), as formataQtd.
QString formataPreco(double preco, bool milhar = true);
// The report mask of a price at the configured price decimals ("#,##0.000" or "0.000").
QString mascaraPreco(bool milhar = true);

// The quantity as it is shown (rounded to casasQtd decimals, half away from zero).
double arredondaQtd(double qtd);
// -1, 0 or 1 as `a` is below, equal to or above `b` as both are shown: 0,1 + 0,2 delivered of 0,3
// sold is equal, whatever binary noise the sum carries; 12.345,678 is not 12.345,68.
int comparaQtd(double a, double b);

// The price at the configured price decimals (half away from zero), as a price box holds it.
double arredondaPreco(double preco);
// -1, 0 or 1 as `a` is below, equal to or above `b` at the configured price decimals: a suggested
// 115,002 is the 115,00 a two-decimal price box holds.
int comparaPreco(double a, double b);
// The same at `casas` decimals (a screen that keeps its own copy of the setting).
int comparaPreco(double a, double b, int casas);

} // namespace zv::casas
