#include "frame/forms/DelegadoNumero.h"

#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/ui/Mensagens.h"

#include <QLineEdit>

namespace zv {

QWidget* DelegadoNumero::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    if (m_fixas.contains(indice.column()))
        return nullptr;
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e)
        return w;
    const std::optional<ColunaNumero> c = m_ligacao ? m_ligacao(indice.column()) : std::nullopt;
    if (c) {
        // The grid's title names the field in a refusal.
        e->setAccessibleName(indice.model()->headerData(indice.column(), Qt::Horizontal).toString());
        ligaNumeroAColuna(e, c->tipo, c->tabela, c->coluna);
    } else if (!m_soLigadas) {
        AplicaFiltro(e, Filtro::SoNumero);
    }
    return w;
}

void DelegadoNumero::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    // A number cell keeps its number: a malformed text is refused, never written.
    if (!numeroParaCelula(editor, modelo, indice))
        QStyledItemDelegate::setModelData(editor, modelo, indice);
}

} // namespace zv
