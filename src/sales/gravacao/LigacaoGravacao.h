#pragma once
#include "sales/gravacao/DadosSaida.h"
#include "sales/gravacao/ImpressaoSaida.h"

#include <functional>

namespace zv::vendas {

class TFrmSaidas;

// The sale screen's save (SalvaSaida): reads the screen, runs the save, and after the commit prints,
// clears the screen and only then tells a print failure. A refused save rolls back, says why and
// leaves the screen as it was, confirm enabled.
void SalvaSaidaDaTela(TFrmSaidas& tela);
// What the save reads of the screen and the login.
TDadosSaida leDadosDaTela(TFrmSaidas& tela);

// The prints after the commit; ImprimeComprovanteSaida unless a test replaces it.
using ImpressaoDaSaida = std::function<void(const TSaidaGravada&)>;
ImpressaoDaSaida& impressaoDaSaida();

// Sets the save as the sale screen's (defineGravacaoSaida).
void registraGravacaoSaida();

} // namespace zv::vendas
