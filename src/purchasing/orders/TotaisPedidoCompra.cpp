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
    // The totals print to the cent, and "Total" adds them as printed: the sub-total less its
    // discount plus the IPI total, as a reader adds them.
    t.ipi = t.ipi.arredondaFormatado(2);
    t.icms = t.icms.arredondaFormatado(2);
    const zv::Currency desconto = zv::Currency::arredondaCasas(t.subTotal.paraDouble() * descontoPercentual / 100.0, 2);
    t.total = t.subTotal - desconto + t.ipi;
    t.totalComIcms = t.total + t.icms;
    return t;
}

} // namespace zv::compras
