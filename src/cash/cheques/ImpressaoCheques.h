#pragma once

class TFrmCdCheque;

namespace zv::caixa {

// "&Imprimir" of the cheque registry: the cheque list from the list page, the exchanged cheques
// from the exchange page.
void imprimeCheques(TFrmCdCheque& tela);

} // namespace zv::caixa
