#pragma once
#include "domain/documentos/LinhaParcela.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

// The one writer of Parcela rows: one column map over TLinhaParcela. Each write names the columns
// it stores (the others keep the schema's defaults) and runs on the connection of the caller's
// open transaction; every value is bound.
class TDAOParcela {
public:
    // Every column of the map, in its order.
    static const QStringList& Colunas();
    static void insere(const QSqlDatabase& db, const TLinhaParcela& linha, const QStringList& colunas);
    // One prepared statement for every row.
    static void insere(const QSqlDatabase& db, const QList<TLinhaParcela>& linhas, const QStringList& colunas);
    // Many rows per statement (platform/db/Lote.h), for the large lists of a sale.
    static void insereEmLote(const QSqlDatabase& db, const QList<TLinhaParcela>& linhas, const QStringList& colunas);
};
