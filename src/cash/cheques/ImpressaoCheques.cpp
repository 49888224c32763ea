#include "cash/cheques/ImpressaoCheques.h"

#include "cash/cheques/CdCheque.h"

namespace zv::caixa {

void imprimeCheques(TFrmCdCheque& tela) { Q_UNUSED(tela); }

} // namespace zv::caixa
