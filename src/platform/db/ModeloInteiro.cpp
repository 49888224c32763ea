#include "platform/db/ModeloInteiro.h"

namespace zv::db {

// setQuery calls fetchMore before it ends the reset it began, so the whole result is in when the
// views and the screens hear of it. A model that never had a statement still says it can fetch
// more and reads nothing: a read that brings no row ends the loop.
void ModeloInteiro::fetchMore(const QModelIndex& pai)
{
    while (QSqlQueryModel::canFetchMore(pai)) {
        const int antes = rowCount(pai);
        QSqlQueryModel::fetchMore(pai);
        if (rowCount(pai) == antes)
            return;
    }
}

} // namespace zv::db
