#pragma once
#include "domain/documentos/DAOContas.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The change of a document's debtor, creditor or card without widgets. Each change runs in one
// transaction with its event-log row; a change that finds no document (moved or deleted on
// another workstation meanwhile) writes nothing and answers false.
namespace zv::contas {

// What the dialog knows of the document.
struct DocumentoAlteracao {
    TChaveDocumento chave;   // cdPessoa: the current debtor or creditor
    QString lanctoVinculado; // the list row's NF (receivables "R")
    zv::Currency valor;      // the list row's document value, for the event log
    QDate emissao;           // the list row's issue date (card changes)
};

// The message shown when the document was not found under the current person or card.
QString mensagemDocumentoNaoEncontrado();

// The kind (Ser) of a person; empty when there is none.
QString serPessoa(const QSqlDatabase& db, int cdPessoa);

// Payables ("P"): the creditor; the document's instalments, items and cash rows move with it.
bool alteraCredor(const QSqlDatabase& db, const DocumentoAlteracao& d, int novoCredor);
// Payables card list ("Q"): the card (cdConvenio) of the document issued on d.emissao.
bool alteraCartaoPagar(const QSqlDatabase& db, const DocumentoAlteracao& d, int cartaoAtual, int novoCartao);
// Receivables ("R", "C"): the debtor with the instalments, items and cash rows; the consumer
// invoice of a sale ("F") and the quote or order of the sale follow.
bool alteraDevedor(const QSqlDatabase& db, const DocumentoAlteracao& d, int novoDevedor);
// Receivables ("R", "C"): the card that owes the document.
bool alteraCartaoReceber(const QSqlDatabase& db, const DocumentoAlteracao& d, int cartaoAtual, int novoCartao);

} // namespace zv::contas
