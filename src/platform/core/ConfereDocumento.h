#pragma once
#include "platform/core/Currency.h"

#include <QString>
#include <cstdint>

// The checks a document's save makes before its transaction, beside the number limits of
// LimiteNumero.h: the parts add up to what they make up, amounts have the signs they may have, and
// texts fit their columns. Each refusal is a zv::Erro whose message names the field, so the clerk
// knows what to correct, and nothing is written.
namespace zv {

// One entry of a document carries less than a thousand billion reais. The day's and the period's
// sums of entries are computed in Currency, which stops near 922 thousand billion: one amount near
// that limit would make every later sum over it fail (the daily closing, the cash summaries).
inline constexpr std::int64_t LimiteDinheiroReais = 1000000000000;

// The tolerance of a total stated to the cent against parts kept to four decimals.
inline constexpr Currency MeioCentavo = Currency::deBruto(49);

enum class Sinal { Positivo, NaoNegativo, Qualquer };

// `valor` within ±LimiteDinheiroReais (excluded) and of the allowed sign.
void exigeDinheiro(Currency valor, const QString& campo, Sinal sinal = Sinal::NaoNegativo);

// The parts of a document (items, means of payment, instalments) against the value they make up:
// refused when they differ by more than `tolerancia` (the rounding a screen's running sums allow).
// "A soma de "Itens" (30,00) difere de "Valor do lançamento" (10,00)."
void exigeSoma(Currency soma, Currency esperado, const QString& campoSoma, const QString& campoEsperado,
               Currency tolerancia = {});

// An amount that may not be negative ("O valor de "Dinheiro" não pode ser negativo (-10).").
void exigeNaoNegativo(Currency valor, const QString& campo);

// A finite number above zero (a quantity sold); NaN, infinities and values past LimiteValor are
// refused as exigeNumero refuses them.
void exigePositivo(double valor, const QString& campo);

// A text of at most `maximo` characters, counted as both engines count a column's width (a
// character outside the basic plane is one): refused, never cut.
void exigeTexto(const QString& texto, const QString& campo, int maximo);

} // namespace zv
