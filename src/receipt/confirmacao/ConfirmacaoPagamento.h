#pragma once

class TFrmMovCaixaE;

namespace zv::recebimento {

// "Con&firmar" of the goods-receipt payment form: validates the payment and saves the whole
// receipt with its financial part in one transaction.
void confirmaPagamentoEntrada(TFrmMovCaixaE& form);

} // namespace zv::recebimento
