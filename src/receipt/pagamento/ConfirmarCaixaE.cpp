// "Con&firmar" of the payment form: the confirmation (its checks and the one transaction of the
// whole receipt) lives in confirmacao/, which reads the form; kept apart so the form's own unit
// does not include it.
#include "receipt/confirmacao/ConfirmacaoPagamento.h"
#include "receipt/pagamento/MoCaixaE.h"

void TFrmMovCaixaE::BtnConfirmarClick() { zv::recebimento::confirmaPagamentoEntrada(*this); }
