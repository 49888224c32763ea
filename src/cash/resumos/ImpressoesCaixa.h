#pragma once

class TFrmCaixa;

namespace zv::caixa {

class TPaginaSaldosCofre;
class TPaginaSuprimento;

// Wires the cash register screen's prints: "&Imprimir" (the cash sheet on the list page, the safe's
// cash book on "Saldos do Cofre"), "Resumo &1" (one operator's summary), "Resumo &2" (the
// period's summary) and the supply page's lists of withdrawals and supplies.
void ligaImpressoesCaixa(TFrmCaixa& tela, TPaginaSaldosCofre* saldos, TPaginaSuprimento* suprimento);

} // namespace zv::caixa
