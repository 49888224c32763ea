/*
 * Builds the ORDER BY text for a pre-sale's items, so that a query can sort them itself;
 * ordemItens only puts the keyword in front of what colunasOrdemItens returns.
 */
#include "domain/prevenda/OrdemItensPrevenda.h"

#include "domain/documentos/OrdemItem.h"

namespace zv::prevenda {

QString colunasOrdemItens(int posicao, const QString& produto, const QString& item, bool itemTexto)
{
    const QString entrada = itemTexto ? zv::dominio::sqlOrdemItem(item) : item + QStringLiteral(".cdIteLcto");
    const QString p = produto + QLatin1Char('.');
    switch (posicao) {
    case 0: return p + QStringLiteral("cdProduto, ") + entrada;
    case 1: return QStringLiteral("zv_ordem(%1nmProduto), ").arg(p) + entrada;
    case 2: return p + QStringLiteral("dsReferencia, ") + entrada;
    // With aliases p and i and a numeric item this gives zv_ordem(p.dsPrateleira),
    // zv_ordem(p.nmProduto), i.cdIteLcto: products on one shelf follow by name.
    case 3: return QStringLiteral("zv_ordem(%1dsPrateleira), zv_ordem(%1nmProduto), ").arg(p) + entrada;
    case 5: return p + QStringLiteral("cdGrupo, zv_ordem(%1nmProduto), ").arg(p) + entrada;
    default: return entrada;
    }
}

QString ordemItens(int posicao, const QString& produto, const QString& item, bool itemTexto)
{
    return QStringLiteral(" ORDER BY ") + colunasOrdemItens(posicao, produto, item, itemTexto);
}

} // namespace zv::prevenda
