/*
 * Keeps the rows of a purchase order in memory, in the order they were added, and does their
 * arithmetic. Rows come in typed or loaded from a stored order, take arrivals, and leave as plain
 * records for the save. Removal goes by position in the list, an arrival by the row's own item
 * number.
 */
#include "purchasing/orders/ItensPedido.h"

namespace zv::compras {

bool ItensPedido::contem(int cdProduto) const
{
    for (const Linha& l : m_linhas)
        if (l.dados.cdProduto == cdProduto)
            return true;
    return false;
}

void ItensPedido::inclui(int cdProduto, const QString& referencia, const QString& descricao, double qtd, double preco, double ipi,
                         double icms, double fretePercentual, const QString& referFornecedor)
{
    Linha l;
    // Follows the last row, not the count: with rows 1 and 3 left after a removal, the next is 4.
    l.item = m_linhas.isEmpty() ? 1 : m_linhas.last().item + 1;
    l.referencia = referencia;
    l.descricao = descricao;
    l.dados.cdProduto = cdProduto;
    l.dados.nrQtd = qtd;
    l.dados.vlUnitario = zv::Currency::paraQuatroCasas(preco);
    l.dados.nrIpi = ipi;
    l.dados.nrIcms = icms;
    // 5 percent on 10 units at 20.00 is stored as 10.00.
    l.dados.nrFrete = zv::Currency::arredondaCasas(fretePercentual * qtd * preco / 100.0, 2);
    l.dados.dsReferForn = referFornecedor.toUpper();
    l.dados.nrQtdBanco = qtd;
    m_linhas.append(l);
}

void ItensPedido::carrega(const TItemPedidoCompra& it, const QString& referencia, const QString& descricao)
{
    Linha l;
    l.item = static_cast<int>(m_linhas.size()) + 1;
    l.referencia = referencia;
    l.descricao = descricao;
    l.saldo = it.nrQtd - it.nrQtdChegada;
    l.dados = it;
    m_linhas.append(l);
}

void ItensPedido::exclui(int indice)
{
    if (indice >= 0 && indice < m_linhas.size())
        m_linhas.removeAt(indice);
}

zv::Currency ItensPedido::total() const
{
    zv::Currency t;
    // Each row is brought to four decimals before it is added; freight and taxes stay out.
    for (const Linha& l : m_linhas)
        t += zv::Currency::paraQuatroCasas(l.dados.nrQtd * l.dados.vlUnitario.paraDouble());
    return t;
}

int ItensPedido::recebidos() const
{
    int n = 0;
    for (const Linha& l : m_linhas)
        if (l.dados.nrQtdChegada > 0)
            ++n;
    return n;
}

QString ItensPedido::baixaParcial(int item, double qtd)
{
    for (Linha& l : m_linhas) {
        if (l.item != item)
            continue;
        // The margin absorbs floating-point residue: with 10 ordered and 4 arrived, 6 passes and
        // 6.0001 is refused.
        if (qtd > l.dados.nrQtd - l.dados.nrQtdChegada + 0.00005)
            return QStringLiteral("Quantidade maior que a pedida para a compra deste produto!");
        l.dados.nrQtdChegada += qtd;
        return {};
    }
    return QStringLiteral("Item não encontrado");
}

QList<TItemPedidoCompra> ItensPedido::paraGravar() const
{
    QList<TItemPedidoCompra> r;
    for (const Linha& l : m_linhas)
        r.append(l.dados);
    return r;
}

} // namespace zv::compras
