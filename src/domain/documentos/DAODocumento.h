#pragma once
#include <QDate>
#include <QSqlDatabase>

// The store of the shared documents: quotes (Orcamento with its memo MemoOrcamento) and launches
// (Lancto with their items IteLcto and instalments Parcela). It is the only writer of those
// tables; other libraries call it with the connection of their open transaction, so their own
// writes and the document's commit or roll back together. Every value is bound.
class TDAODocumento {
public:
    // A customer's quotes without an object (the ones a customer's delete takes with it).
    static void apagaOrcamentosDoCliente(const QSqlDatabase& db, int cdCliente);
    // The store's clean-up of old quotes: those issued on or before `corte` that carry no object
    // (service orders stay), then the memos left without their quote.
    static void apagaOrcamentosAte(const QSqlDatabase& db, const QDate& corte);
    // The store's clean-up of old stock adjustments: the launches of the adjustment statuses
    // ("S", "T", "6", "7", "+", "-") issued on or before `corte`.
    static void apagaAjustesAte(const QSqlDatabase& db, const QDate& corte);
};
