#pragma once
#include <functional>

class ConsultaPreparada;

// Whoever wants to see what the screens ask for (the report screens' tests): every statement
// prepared from a ConsultaPreparada is shown to the observers, with its values, as it is
// prepared.
namespace ObservaConsultas {

using Observador = std::function<void(const ConsultaPreparada&)>;
// Answers the key that deixaDeObservar takes.
int observa(Observador observador);
void deixaDeObservar(int chave);

} // namespace ObservaConsultas
