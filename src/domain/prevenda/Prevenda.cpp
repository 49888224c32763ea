#include "domain/prevenda/Prevenda.h"

#include "platform/db/Funcoes.h"

#include <algorithm>
#include <functional>

namespace {

QString codigoGrupo(const TItemPrevenda& item)
{
    return item.Grupo() ? QString::number(item.Grupo()->codigo()) : QString();
}

} // namespace

bool TPrevenda::ordenarItemsPrevenda(QList<TItemPrevenda>& lista, int ordenacao)
{
    // The key of each order; codes compare as decimal text (so 10 comes before 9).
    std::function<QString(const TItemPrevenda&)> chave;
    switch (ordenacao) {
    case 0: chave = [](const TItemPrevenda& i) { return QString::number(i.cdProduto()); }; break;
    case 1: chave = [](const TItemPrevenda& i) { return i.descricao(); }; break;
    case 2: chave = [](const TItemPrevenda& i) { return i.referenciaInterna(); }; break;
    case 3: chave = [](const TItemPrevenda& i) { return i.prateleira(); }; break;
    case 5: chave = codigoGrupo; break;
    default:
        // 4 keeps the order the items were added in; any other code makes every item equal.
        return true;
    }
    std::stable_sort(lista.begin(), lista.end(), [&](const TItemPrevenda& a, const TItemPrevenda& b) {
        return zv::db::antesNaOrdem(chave(a), chave(b));
    });
    return true;
}
