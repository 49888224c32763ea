#pragma once
#include <QString>

// The limits every number a save writes must respect, and the refusals that name the field.
// A save checks its values with these before its transaction starts, so a number that is not a
// number (NaN), infinite or past a column's range is refused with a Portuguese message and
// nothing is written.
namespace zv {

// The largest amount the money type holds, in whole units (922 337 203 685 477,5807): also the
// bound of every price, cost and quantity, which end up in money computations.
inline constexpr double LimiteValor = 922337203685477.0;

// The number as a message shows it: "12,5", "-3", "1e+308", "NaN", "infinito".
QString textoNumero(double valor);

// The refusals, as zv::Erro with the field's name in the message.
[[noreturn]] void recusaNaoNumero(const QString& campo);
[[noreturn]] void recusaLimite(const QString& campo, const QString& valor);
[[noreturn]] void recusaFaixa(const QString& campo, double valor, double minimo, double maximo);

// A finite number within ±LimiteValor; otherwise zv::Erro naming `campo`.
void exigeNumero(double valor, const QString& campo);
// A finite number from `minimo` to `maximo` (both included); otherwise zv::Erro naming `campo`
// ("não pode ser negativo" when only a negative is refused).
void exigeFaixa(double valor, const QString& campo, double minimo, double maximo = LimiteValor);

// A whole number typed in a field: blank reads `vazio`; anything but digits (an optional minus
// sign first) or a number outside `minimo`..`maximo` is refused naming `campo`.
int inteiroDoCampo(const QString& texto, const QString& campo, int minimo, int maximo, int vazio = 0);

} // namespace zv
