#include "platform/db/ModeloInteiro.h"

namespace zv::db {

// setQuery calls fetchMore before it ends the reset it began, so the whole result is in when the
// views and the screens hear of it.
void ModeloInteiro::fetchMore(const QModelIndex& pai)
{
    while (QSqlQueryModel::canFetchMore(pai))
        QSqlQueryModel::fetchMore(pai);
}

} // namespace zv::db
