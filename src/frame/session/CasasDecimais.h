#pragma once
#include <QString>

// Quantities and prices at the decimals the store's configuration sets (CasasQtd and CasasPreco,
// read at login into EstadoLogin): the one place screens, prints and files take them from, so a
// quantity of 1,255 kg reads "1,255" at three decimals and is compared as the screens show it.
// Money is not here: it is zv::Currency with two decimals ("#,##0.00").
namespace zv::casas {

// CasasQtd from 1 to 5; any other stored value reads as the default (CasasQtdPadrao).
int quantidade();
// CasasPreco from 1 to 10; any other stored value reads as the default (CasasPrecoPadrao).
int preco();

// The quantity with the configured decimals and the decimal comma, with thousands points unless
// `milhar` is false ("1.234,567"; half away from zero; an empty text for a value that is not a number).
QString formataQtd(double qtd, bool milhar = true);
// The report mask of a quantity: "#,##0.000" (or "0.000" without thousands) at the configured decimals.
QString mascaraQtd(bool milhar = true);
// The price with the configured price decimals ("1.234,567"), as formataQtd.
QString formataPreco(double preco, bool milhar = true);
// The report mask of a price at the configured price decimals ("#,##0.000" or "0.000").
QString mascaraPreco(bool milhar = true);

// The quantity rounded to the configured decimals (half away from zero, as it is shown).
double arredondaQtd(double qtd);
// -1, 0 or 1 as `a` is below, equal to or above `b` at the configured decimals: 0,1 + 0,2 delivered
// of 0,3 sold is equal, whatever binary noise the sum carries.
int comparaQtd(double a, double b);

} // namespace zv::casas
