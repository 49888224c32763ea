#pragma once
#include <QHash>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVariantList>

namespace zv::db {

// A list over one statement that holds the statement's whole result from the moment it is set.
// QSqlQueryModel reads a result in batches where the engine does not tell its size (SQLite, 256
// rows at a time) and announces the new result (modelReset) after the first batch; here each fetch
// reads to the end, so the announcement comes with every row: a count, a total or a walk made on
// it, or at any time after, is of the whole result, on both engines.
//
// A row read again after the list (a registry opening it) replaces what the list read for it
// (`substituiLinha`): the grid and `registro` show it as read then, until the list is read again.
class ModeloInteiro : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    void fetchMore(const QModelIndex& pai = QModelIndex()) override;

    // Row `linha` as read again: `valores` holds the statement's columns in their order.
    void substituiLinha(int linha, const QSqlRecord& valores);
    // The record of a row (read again when it was), as QSqlQueryModel::record(linha).
    QSqlRecord registro(int linha) const;
    // Counts the statements set: a holder that set one can tell whether another was set since.
    quint64 geracao() const { return m_geracao; }
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    void clear() override;

protected:
    void queryChange() override;

private:
    QHash<int, QVariantList> m_relidas;
    quint64 m_geracao = 0;
};

} // namespace zv::db
