#include "receipt/confirmacao/ConfirmacaoPagamento.h"

#include "receipt/pagamento/MoCaixaE.h"

namespace zv::recebimento {

void confirmaPagamentoEntrada(TFrmMovCaixaE& form)
{
    (void)form;
}

} // namespace zv::recebimento
