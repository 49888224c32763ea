#pragma once
#include <QStyledItemDelegate>

namespace zv::compras {

// The editor of a grid's number cells: digits, comma, minus, asterisk and backspace; a typed point
// becomes a comma (the screens' number keys).
class DelegadoNumero : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
};

} // namespace zv::compras
