#pragma once
#include <QString>

namespace zv::vendas {

// What the payment dialog reads of the sale that opens it: the customer, the subtotal and total
// edits, whether the sale is of the first kind ("&1 Pré Venda/OS"), and the customer credit rules
// before a cheque or store-credit payment. The sale screen answers it; tests fake it.
class TVendaEmPagamento {
public:
    virtual ~TVendaEmPagamento() = default;
    virtual QString codigoCliente() const = 0;
    virtual double subtotal() const = 0;
    virtual double total() const = 0;
    virtual bool preVenda() const = 0;
    virtual bool usuarioSemRestrincoesFinanceiras(double valorAFaturar, int codigoDestinatario) = 0;
};

} // namespace zv::vendas
