#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "domain/documentos/ChaveDocumento.h"

// The store of the salesmen's credits and debits (Credito_vendedor). The rows are written with
// the sales; the back office only removes them.
class TDAOCreditoVendedor {
public:
    // Removes the salesman's rows of one launch and date, on the caller's connection (inside its
    // transaction); answers how many went.
    static int exclui(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QDate& dtData);
    // Removes the rows a sale gave its salesman (its number, its launch's salesman), on the caller's
    // connection, before the launch itself goes: a cancelled sale credits nobody.
    static int excluiDaVenda(const QSqlDatabase& db, const TChaveDocumento& venda);
};
