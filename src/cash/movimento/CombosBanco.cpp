/*
 * Fills and reads combo boxes whose entries carry a code and a name besides the shown text. The
 * readers rely on the roles that preencheItens sets, so lists must be filled through it.
 */
#include "cash/movimento/CombosBanco.h"

#include <QComboBox>
#include <algorithm>

namespace zv::caixa {

namespace {
constexpr int PapelNome = Qt::UserRole + 1;
}

void preencheItens(QComboBox* lista, const QList<ItemLista>& itens)
{
    lista->clear();
    for (const ItemLista& i : itens) {
        lista->addItem(i.texto(), i.codigo);
        lista->setItemData(lista->count() - 1, i.nome, PapelNome);
    }
    // The first item added becomes current by itself; this undoes that.
    lista->setCurrentIndex(-1);
}

void mantemBancos(QComboBox* lista, const QList<ItemLista>& itens)
{
    // Goes backwards because removing an entry shifts those after it.
    for (int i = lista->count() - 1; i >= 0; --i) {
        const QString codigo = lista->itemData(i).toString();
        if (std::none_of(itens.cbegin(), itens.cend(), [&](const ItemLista& b) { return b.codigo == codigo; }))
            lista->removeItem(i);
    }
}

int codigoBanco(const QComboBox* lista) { return lista->currentIndex() >= 0 ? lista->currentData().toInt() : 0; }

QString codigoItem(const QComboBox* lista) { return lista->currentIndex() >= 0 ? lista->currentData().toString() : QString(); }

QString nomeItem(const QComboBox* lista)
{
    return lista->currentIndex() >= 0 ? lista->itemData(lista->currentIndex(), PapelNome).toString() : QString();
}

bool escolheCodigo(QComboBox* lista, const QString& codigo)
{
    // An empty code clears the choice without a search.
    const int i = codigo.isEmpty() ? -1 : lista->findData(codigo);
    lista->setCurrentIndex(i);
    return i >= 0;
}

} // namespace zv::caixa
