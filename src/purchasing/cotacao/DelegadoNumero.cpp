/*
 * Puts the number-key filter on a cell's default editor when that is a line edit; an editor of
 * another type is returned unchanged.
 */
#include "purchasing/cotacao/DelegadoNumero.h"

#include "frame/util/FiltrosTecla.h"

#include <QLineEdit>

namespace zv::compras {

QWidget* DelegadoNumero::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        AplicaFiltro(e, Filtro::SoNumero);
    return w;
}

} // namespace zv::compras
