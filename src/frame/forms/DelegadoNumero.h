#pragma once
#include "frame/forms/CampoNumero.h"

#include <QList>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace zv {

// The column of the store a grid column's numbers go to.
struct ColunaNumero {
    TipoNumero tipo;
    QString tabela;
    QString coluna;
};

// The editor of a grid's number cells, the base of every grid that takes numbers. A grid column the
// screen ties to a column of the store gets the editor bound to it (its length, its decimals, a
// malformed number refused naming the field and never written to the cell: numeroParaCelula); the
// other columns take the number keys (digits, comma, minus, asterisk and backspace; a typed point
// becomes a comma), or keep the grid's own editor with `soLigadas`. The `fixas` columns open no
// editor: what they show (a code and the name beside it) cannot be typed over.
class DelegadoNumero : public QStyledItemDelegate {
public:
    using Ligacao = std::function<std::optional<ColunaNumero>(int coluna)>;
    // `soLigadas`: the columns not tied to the store keep the grid's own editor.
    explicit DelegadoNumero(QObject* pai, Ligacao ligacao = {}, bool soLigadas = false, QList<int> fixas = {})
        : QStyledItemDelegate(pai)
        , m_ligacao(std::move(ligacao))
        , m_soLigadas(soLigadas)
        , m_fixas(std::move(fixas))
    {
    }
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

private:
    Ligacao m_ligacao;
    bool m_soLigadas;
    QList<int> m_fixas;
};

} // namespace zv
