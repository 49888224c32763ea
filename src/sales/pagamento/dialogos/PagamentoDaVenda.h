#pragma once
#include <QSqlDatabase>

namespace zv::vendas {

class TPagamentoComposto;

// The composite payment of the sale under way: the payment dialog makes it (a new one replaces and
// frees the one before), the sale save reads it and the sale screen drops it when the sale is
// cancelled, refused or saved. pagamentoAtual() points at it while it exists.
TPagamentoComposto& novoPagamentoDaVenda(const QSqlDatabase& db);
void descartaPagamentoDaVenda();

} // namespace zv::vendas
