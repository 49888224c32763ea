/*
 * Owns the sale's composite payment in a single static pointer and keeps pagamentoAtual() in step
 * with it.
 */
#include "sales/pagamento/dialogos/PagamentoDaVenda.h"

#include "sales/pagamento/modelo/Pagamento.h"

#include <memory>

namespace zv::vendas {

namespace {

std::unique_ptr<TPagamentoComposto>& pagamentoDaVenda()
{
    static std::unique_ptr<TPagamentoComposto> p;
    return p;
}

} // namespace

TPagamentoComposto& novoPagamentoDaVenda(const QSqlDatabase& db)
{
    auto novo = std::make_unique<TPagamentoComposto>(db);
    // Moved before the assignment below, which frees the previous payment that pagamentoAtual()
    // may still point at.
    definePagamentoAtual(novo.get());
    pagamentoDaVenda() = std::move(novo);
    return *pagamentoDaVenda();
}

void descartaPagamentoDaVenda()
{
    // A different current payment is left in place.
    if (pagamentoAtual() == pagamentoDaVenda().get())
        definePagamentoAtual(nullptr);
    pagamentoDaVenda().reset();
}

} // namespace zv::vendas
