#pragma once
#include "sales/impressao/ComprovanteSaida.h"

namespace zv::vendas {
struct TSaidaGravada;
class TfrmRelPedidos;
} // namespace zv::vendas

// The prints after a saved outgoing: the supplier-return slip, or the 40-column sale slip and the
// 80-column order, each as the configuration and the clerk's answers say.
namespace zv::vendas::impressao {

// What the routine printed (for the caller's tests and log).
struct ResultadoImpressao {
    bool comprovante = false; // a 40-column slip went to the printer
    bool pedido = false;      // the 80-column order went to the printer
    QStringList erros;        // one text per print that failed
};

// ImprimeComprovanteSaida: kind 7 prints only its return slip (when the clerk wants it). Other
// kinds: the 40-column slip is offered when the sale has a payment or is kind 2, Texto.txt exists in
// the program folder and campo_26 is "S"; the order prints when dsImprimePedido is "S". A failed
// print does not stop the other; every failure is answered in `erros`.
ResultadoImpressao imprimeSaida(const TSaidaGravada& saida);

// The slip's values of a saved sale (reads the items, customer, salesman, open instalments).
DadosComprovanteSaida dadosComprovanteSaida(const TSaidaGravada& saida);
// The return slip's values (items of status "M", the supplier, the employee).
DadosComprovanteSaida dadosComprovanteDevolucao(const TSaidaGravada& saida);

// Fills the order print with the saved sale: title, customer block and documents, items,
// payment amounts, observation and the first twelve store-credit instalments.
void preencheRelPedidos(TfrmRelPedidos& rel, const TSaidaGravada& saida);

} // namespace zv::vendas::impressao
