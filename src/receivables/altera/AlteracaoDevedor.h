#pragma once
#include "domain/documentos/DAOContas.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The change of a document's debtor, creditor or card without widgets. Each change runs in one
// transaction with its event-log row; its first write claims the document as the opening screen
// loaded it (TDAOLancto::reclamaCopia with the stamp read then). A change that finds no document
// (moved or deleted on another workstation meanwhile) writes nothing and answers false; one that
// finds it changed or cancelled since it was loaded writes nothing and throws
// TDAOLancto::CopiaDesatualizada (mensagemDocumentoAlterado). On success `versaoNova`, when given,
// gets the document's new stamp.
namespace zv::contas {

// What the dialog knows of the document.
struct DocumentoAlteracao {
    TChaveDocumento chave;   // cdPessoa: the current debtor or creditor
    QString lanctoVinculado; // the list row's NF (receivables "R")
    zv::Currency valor;      // the list row's document value, for the event log
    QDate emissao;           // the list row's issue date (card changes)
    // The stamp the opening screen read with the document; none: claimed as it stands (there and
    // not cancelled).
    std::optional<qint64> versao;
    // The document's own key where its person is not chave's (the payables card list shows a
    // document under its card); none: chave.
    std::optional<TChaveDocumento> documento;
};

// The message shown when the document was not found under the current person or card.
QString mensagemDocumentoNaoEncontrado();
// The refusal of a change over a copy of the document loaded before another workstation changed
// or cancelled it.
QString mensagemDocumentoAlterado();

// The kind (Ser) of a person; empty when there is none.
QString serPessoa(const QSqlDatabase& db, int cdPessoa);

// Payables ("P"): the creditor; the document's instalments, items and cash rows move with it.
bool alteraCredor(const QSqlDatabase& db, const DocumentoAlteracao& d, int novoCredor,
                  std::optional<qint64>* versaoNova = nullptr);
// Payables card list ("Q"): the card (cdConvenio) of the document issued on d.emissao.
bool alteraCartaoPagar(const QSqlDatabase& db, const DocumentoAlteracao& d, int cartaoAtual, int novoCartao,
                       std::optional<qint64>* versaoNova = nullptr);
// Receivables ("R", "C"): the debtor with the instalments, items and cash rows; the consumer
// invoice of a sale ("F") and the quote or order of the sale follow.
bool alteraDevedor(const QSqlDatabase& db, const DocumentoAlteracao& d, int novoDevedor,
                   std::optional<qint64>* versaoNova = nullptr);
// Receivables ("R", "C"): the card that owes the document.
bool alteraCartaoReceber(const QSqlDatabase& db, const DocumentoAlteracao& d, int cartaoAtual, int novoCartao,
                         std::optional<qint64>* versaoNova = nullptr);

} // namespace zv::contas
