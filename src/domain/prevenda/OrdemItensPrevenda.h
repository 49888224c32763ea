#pragma once
#include <QString>

namespace zv::prevenda {

// The columns that order a pre-sale's items as the store prints them (`ordemImpressaoPreVenda`, the
// position of "CODIGO", "DESCRIÇÃO", "REFERENCIA INTERNA", "PRATELEIRA", "ORDEM DE INSERÇÃO",
// "GRUPO DO PRODUTO"), over the product (alias `produto`) and the item (alias `item`), for an
// ORDER BY. Every order ends on the order the items were entered, so equal values keep it; a
// position without an order of its own (none set) is the entered order. `itemTexto`: the item
// number is a text ("1", "2", … "10"), ordered by its length first.
QString colunasOrdemItens(int posicao, const QString& produto, const QString& item, bool itemTexto = false);
// " ORDER BY " and the columns above.
QString ordemItens(int posicao, const QString& produto, const QString& item, bool itemTexto = false);

} // namespace zv::prevenda
