#pragma once
#include "frame/forms/FuncoesGrade.h"
#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <vector>

class QAction;
class QMenuBar;

// The menu search table: one row per visible menu item of the second or third level whose caption
// contains "..." (the items that open a screen), its caption without "&" in DESCRICAO, in caption
// order. The filter keeps the rows whose caption contains the searched text, ignoring case and
// accents; it is applied here, never in SQL.
class TMenuPesquisa : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TMenuPesquisa(QObject* parent = nullptr);

    // Builds the table from the menu as it stands (items shown or hidden later keep this state).
    void monta(const QMenuBar* menu);
    // Filters by the trimmed text; an empty text keeps every row.
    void filtra(const QString& texto);
    const QString& filtro() const { return m_filtro; }

    QAction* acao(int linha) const;
    int total() const { return int(m_itens.size()); }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    struct Item {
        QString descricao;
        QString dobrada;
        QPointer<QAction> acao;
    };
    std::vector<Item> m_itens;
    std::vector<int> m_visiveis;
    QString m_filtro;
};

// Draws each unselected cell with the words of the current search highlighted (the grid
// helpers' highlighting, fed with the search model's filter).
class TDestaquePesquisa : public DelegadoDestaque {
    Q_OBJECT
public:
    TDestaquePesquisa(const TMenuPesquisa* modelo, QObject* parent = nullptr);
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

    // The pieces of a cell text: (text, highlighted) in order, as TrechosDestacados finds them.
    static std::vector<std::pair<QString, bool>> pedacos(const QString& texto, const QString& pesquisa);

private:
    const TMenuPesquisa* m_modelo;
};
