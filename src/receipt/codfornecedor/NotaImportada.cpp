/*
 * Decides from the own-code cell whether an item is linked, and bases the invoice-wide count and
 * check on that one test.
 */
#include "receipt/codfornecedor/NotaImportada.h"

namespace zv::recebimento {

bool ItemNotaImportada::vinculado() const
{
    const QString c = (*this)[colnf::CodProprio].trimmed();
    // Case is ignored, so "NÃO VINCULADO" counts as unlinked too.
    return !c.isEmpty() && c.compare(NaoVinculado, Qt::CaseInsensitive) != 0;
}

int itensVinculados(const QList<ItemNotaImportada>& itens)
{
    int n = 0;
    for (const ItemNotaImportada& i : itens)
        n += i.vinculado() ? 1 : 0;
    return n;
}

bool todosVinculados(const QList<ItemNotaImportada>& itens)
{
    return !itens.isEmpty() && itensVinculados(itens) == itens.size();
}

} // namespace zv::recebimento
