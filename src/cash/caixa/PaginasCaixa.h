#pragma once

class TFrmCaixa;

namespace zv::caixa {

// Builds the pages of the cash register screen after its list page ("Saldos do Cofre",
// "Realizar Suprimentos ou Sangrias", "Lançamentos no Cofre", "&Fechamento Diário") and sets the
// screen's hooks (TFrmCaixa::ganchos). Called once by the screen's constructor.
void montaPaginasCaixa(TFrmCaixa& tela);

} // namespace zv::caixa
