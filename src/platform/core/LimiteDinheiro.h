#pragma once
#include "platform/core/Currency.h"

#include <QString>

// The refusals of the document saves (settlement, cash office, cheques, payables): an amount of a
// sign its field does not allow or past what one entry may carry, a stated total that its parts do
// not add up to, a text longer than its column. Each names the field, is raised before the save's
// transaction, and nothing is written.
namespace zv {

// One entry of a document carries less than a thousand billion reais. The day's and the period's
// sums of entries are computed in Currency, which stops near 922 thousand billion: one amount near
// that limit would make every later sum over it fail (the daily closing, the cash summaries).
inline constexpr std::int64_t LimiteDinheiroReais = 1000000000000;

enum class Sinal { Positivo, NaoNegativo, Qualquer };

// `valor` within ±LimiteDinheiroReais (excluded) and of the allowed sign.
void exigeDinheiro(Currency valor, const QString& campo, Sinal sinal = Sinal::NaoNegativo);

// A sum stated by the document against the sum of its parts, to the cent; the message reads
// "<partes> (R$ x) não confere com <declarado> (R$ y)", both given with their article
// ("A soma das parcelas", "o valor total do lançamento").
void exigeSoma(Currency declarado, Currency partes, const QString& doDeclarado, const QString& dasPartes);

// A text for a column of `largura` characters (counted as the database counts them): a longer one
// is refused, never cut.
void exigeTexto(const QString& texto, int largura, const QString& campo);

} // namespace zv
