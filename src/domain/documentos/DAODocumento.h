#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include "platform/db/Consulta.h"

// The store of the shared documents' quotes (Orcamento with its memo MemoOrcamento) and of the
// launches' clean-ups and cancel marks (a launch's row and items are written by TDAOLancto and
// TDAOIteLcto). Other libraries call it with the connection of their open transaction, so their
// own writes and the document's commit or roll back together. Every value is bound.
class TDAODocumento {
public:
    // The quotes, pre-sales or service orders `condicao` names over Orcamento, with what belongs to
    // them (their lines, notes and table-order marks), in the caller's transaction: no row is left
    // naming a number that is gone. Answers the Orcamento rows deleted.
    static int apagaOrcamentos(const QSqlDatabase& db, const QString& condicao, zv::db::Parametros valores = {});
    // A customer's quotes without an object (the ones a customer's delete takes with it).
    static void apagaOrcamentosDoCliente(const QSqlDatabase& db, int cdCliente);
    // The store's clean-up of old quotes: those issued on or before `corte` that carry no object
    // (service orders stay), then the memos left without their quote.
    static void apagaOrcamentosAte(const QSqlDatabase& db, const QDate& corte);
    // The store's clean-up of old stock adjustments: the launches of the adjustment statuses
    // ("S", "T", "6", "7", "+", "-") issued on or before `corte`, with their items.
    static void apagaAjustesAte(const QSqlDatabase& db, const QDate& corte);
    // Marks the electronic invoice of a launch as cancelled at the authority (NrCod_Sit = 2): the
    // rows of that number and person whose kind is one of `tipos` (never every kind: an empty list
    // throws zv::Erro). Answers the rows marked.
    static int marcaNotaCancelada(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QStringList& tipos);
};
