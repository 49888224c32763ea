#pragma once
#include "domain/documentos/LinhaParcela.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <utility>

// The one writer of Parcela rows: one column map over TLinhaParcela. Each write names the columns
// it stores (the others keep the schema's defaults) and runs on the connection of the caller's
// open transaction; every value is bound.
class TDAOParcela {
public:
    // Every column of the map, in its order.
    static const QStringList& Colunas();
    // Every column of the map but those of `fora`.
    static QStringList ColunasSem(const QStringList& fora);
    static void insere(const QSqlDatabase& db, const TLinhaParcela& linha, const QStringList& colunas);
    // Many rows per statement (platform/db/Lote.h): the table's one insert text.
    static void insere(const QSqlDatabase& db, const QList<TLinhaParcela>& linhas, const QStringList& colunas);
    // Rewrites the named columns of instalment `linha.nrParcelas` of the launch that `linha` names
    // (dsLancamento, cdPessoa, dsStatus) where `condicao` also holds: empty or " AND …", a fixed
    // text of the program whose markers `valores` binds. Answers the rows changed.
    static int altera(const QSqlDatabase& db, const TLinhaParcela& linha, const QStringList& colunas,
                      const QString& condicao = {}, const QList<std::pair<QString, QVariant>>& valores = {});
    // The same, under the name the sale's large lists call.
    static void insereEmLote(const QSqlDatabase& db, const QList<TLinhaParcela>& linhas, const QStringList& colunas);
};
