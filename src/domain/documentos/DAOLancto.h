#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "domain/documentos/LinhaLancto.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>
#include <utility>

// The one writer of Lancto: every path that inserts or rewrites a launch (sale, card launch of a
// sale, receivable, payable, goods receipt, customer credit, freight and ICMS ST payables, card
// document, cash supply and withdrawal, renegotiation, order reformulation) goes through its column
// map. `colunas` names the columns the path writes besides the key (dsLancamento, cdPessoa,
// dsStatus), which an insert always writes and a change names in its WHERE. Every operation runs on
// the connection of the caller's open transaction, values bound.
class TDAOLancto {
public:
    // Every column of the table, the key first.
    static const QStringList& colunas();
    // The row's values of `colunas` (any columns, key ones too) as bound; zv::Erro for a column the
    // map lacks or a number no column accepts.
    static QList<std::pair<QString, QVariant>> valores(const TLinhaLancto& l, const QStringList& colunas);
    static void insere(const QSqlDatabase& db, const TLinhaLancto& l, const QStringList& colunas);
    // Rewrites `colunas` of the launch with the row's key; answers the rows changed.
    static int altera(const QSqlDatabase& db, const TLinhaLancto& l, const QStringList& colunas);
    static std::optional<TLinhaLancto> le(const QSqlDatabase& db, const TChaveDocumento& chave);
    static TLinhaLancto comChave(const TChaveDocumento& chave);
};

// The one writer of IteLcto, likewise; an item's key is the launch's with its number cdIteLcto.
class TDAOIteLcto {
public:
    static const QStringList& colunas();
    static QList<std::pair<QString, QVariant>> valores(const TLinhaIteLcto& l, const QStringList& colunas);
    // The rows in list order, many per statement (a list of one for a single item).
    static void insere(const QSqlDatabase& db, const QList<TLinhaIteLcto>& linhas, const QStringList& colunas);
    // Rewrites `colunas` of the item with the row's key; answers the rows changed.
    static int altera(const QSqlDatabase& db, const TLinhaIteLcto& l, const QStringList& colunas);
    // The launch's items in the order of their number.
    static QList<TLinhaIteLcto> le(const QSqlDatabase& db, const TChaveDocumento& chave);
};
