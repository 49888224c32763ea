#pragma once
#include "domain/documentos/LinhaCaixa.h"

#include <QList>
#include <QSqlDatabase>

// The one writer of Caixa rows: one column map over TLinhaCaixa. Each insert names the columns it
// stores (the others keep the schema's defaults) and runs on the connection of the caller's open
// transaction; every value is bound.
class TDAOCaixa {
public:
    // Every column of the map, in its order.
    static const QStringList& Colunas();
    // The columns every till row writes: key, moment, operator, day, value, debit or credit, means,
    // category and turn. A path adds the others it writes.
    static QStringList ColunasComuns();
    static void insere(const QSqlDatabase& db, const TLinhaCaixa& linha, const TEscritaCaixa& escrita);
    // One prepared statement for every row.
    static void insere(const QSqlDatabase& db, const QList<TLinhaCaixa>& linhas, const TEscritaCaixa& escrita);
};
