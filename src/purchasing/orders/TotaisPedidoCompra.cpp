#include "purchasing/orders/TotaisPedidoCompra.h"

namespace zv::compras {

TotaisPedido calculaTotais(const QList<LinhaTotal>& linhas, double descontoPercentual)
{
    TotaisPedido t;
    for (const LinhaTotal& l : linhas) {
        const double valor = l.qtd * l.preco;
        // The sub-total is the sum of the line totals as printed, each at two decimals.
        t.subTotal += zv::Currency::arredondaCasas(valor, 2);
        t.ipi += zv::Currency::paraQuatroCasas(valor * l.ipi / 100.0);
        t.icms += zv::Currency::paraQuatroCasas(valor * l.icms / 100.0);
        t.frete += zv::Currency::paraQuatroCasas(l.frete);
    }
    const zv::Currency desconto = zv::Currency::paraQuatroCasas(t.subTotal.paraDouble() * descontoPercentual / 100.0);
    t.total = t.subTotal - desconto + t.ipi;
    t.totalComIcms = t.total + t.icms;
    return t;
}

} // namespace zv::compras
