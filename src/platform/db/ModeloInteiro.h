#pragma once
#include <QSqlQueryModel>

namespace zv::db {

// A list over one statement that holds the statement's whole result from the moment it is set.
// QSqlQueryModel reads a result in batches where the engine does not tell its size (SQLite, 256
// rows at a time) and announces the new result (modelReset) after the first batch; here each fetch
// reads to the end, so the announcement comes with every row: a count, a total or a walk made on
// it, or at any time after, is of the whole result, on both engines.
class ModeloInteiro : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    void fetchMore(const QModelIndex& pai = QModelIndex()) override;
};

} // namespace zv::db
