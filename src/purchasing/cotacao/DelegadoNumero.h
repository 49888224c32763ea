#pragma once
#include "frame/forms/CampoNumero.h"

#include <QList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace zv::compras {

// The column of the store a grid column's numbers go to.
struct ColunaNumero {
    TipoNumero tipo;
    QString tabela;
    QString coluna;
};

// The editor of a grid's number cells. A grid column the screen ties to a column of the store gets
// the editor bound to it (its length, its decimals, a malformed number refused naming the field and
// never written to the cell); the other columns take the number keys (digits, comma, minus,
// asterisk and backspace; a typed point becomes a comma). The `fixas` columns open no editor: what
// they show (a code and the name beside it) cannot be typed over.
class DelegadoNumero : public QStyledItemDelegate {
public:
    using Ligacao = std::function<std::optional<ColunaNumero>(int coluna)>;
    explicit DelegadoNumero(QObject* pai, Ligacao ligacao = {}, QList<int> fixas = {})
        : QStyledItemDelegate(pai)
        , m_ligacao(std::move(ligacao))
        , m_fixas(std::move(fixas))
    {
    }
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

private:
    Ligacao m_ligacao;
    QList<int> m_fixas;
};

} // namespace zv::compras
