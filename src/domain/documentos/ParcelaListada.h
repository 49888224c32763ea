#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::db { class Consulta; }

// An instalment as a list read it: its key and every column an action taken later on the listed
// row depends on. A screen that acts on rows of a list it loaded earlier (a slip for the marked
// instalments, their document or observation, a pre-printed form) keeps one per row, read with the
// list through sqlColunasListada/parcelaListada, and hands those of the rows it acts on to
// exigeComoListadas inside the action's transaction, before its first write.
struct TParcelaListada {
    TChaveDocumento chave;
    QString dsDocumento;
    int nrParcela = 0;
    QDate dtVencimento;
    zv::Currency vlValor, vlAcrescimo, vlDesconto, vlAmortizado;
    QDate dtPagamento;
    QString dsBoleto;
    QString dsObservacao;
    bool cancelado = false; // the launch is marked cancelled
    bool operator==(const TParcelaListada&) const = default;
};

namespace zv::dominio {

// The columns a list adds to its SELECT (after a comma) for the TParcelaListada of each row;
// `parcela` is the alias of Parcela in the list's query. Their names start with "lst".
QString sqlColunasListada(const QString& parcela);
// The TParcelaListada of the current row of a query that selected sqlColunasListada.
TParcelaListada parcelaListada(const zv::db::Consulta& q);

// The refusal of an action over instalments another station changed since they were listed.
struct ParcelasMudaram : zv::Erro {
    using zv::Erro::Erro;
};

// The re-read of the rows an action takes from a list loaded earlier. Inside the caller's
// transaction, takes their documents first as every writer over instalments of several documents
// does (TDAOLancto::reclamaEmOrdem: locks, then stamps, in key order), then locks the instalments
// themselves (PostgreSQL FOR UPDATE; SQLite's write transaction already excludes other writers)
// and reads them again. With no transaction open (a check before the action) it runs in one of its
// own, takes the documents' locks only and stamps nothing.
// Any of them removed, cancelled, renumbered, paid, changed or given a slip since the list was
// read refuses the action with ParcelasMudaram naming each of them with what happened, in the
// list's order; the caller then writes nothing. Otherwise the locks stay until the caller's
// transaction ends, so no other station changes those rows before the action's writes commit.
void exigeComoListadas(const QSqlDatabase& db, const QList<TParcelaListada>& listadas);

} // namespace zv::dominio
