#pragma once
#include "domain/documentos/DAOContas.h"
#include "receivables/contas/ParcelasConta.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// A payable document without widgets: its header as the data page shows it, and its saves. The
// screen gathers the values and asks every question first; each save is one transaction with its
// event-log row (option "4") and the instalments as XML.
namespace zv::pagar {

struct CabecalhoPagar {
    TCabecalhoConta conta;
    TComplementoPagar complemento;
    // Read only (the data page shows them).
    QString nmPessoa;
    QString dsCFOP;
    QDate dtEfetiva; // Dt_Efefiva_E_S as stored (may be null)
    qint64 versao = 0; // the stamp (Lancto.nrVersao) read with the header
};

// The header of a payable document with its creditor's name; none when it does not exist.
std::optional<CabecalhoPagar> leCabecalhoPagar(const QSqlDatabase& db, const TChaveDocumento& chave);

struct DocumentoPagar {
    CabecalhoPagar cabecalho; // its key: launch, creditor (the instalments' person), status
    QList<zv::contas::LinhaParcela> linhas;
    QString codigoCredor;     // the creditor code as the screen shows it (event texts)
    // The user confirmed instalments that do not add up to the total (the screen's question, or an
    // installation that saves without asking); otherwise such a document is refused.
    bool somaDiferenteAceita = false;
    // A change: the stamp read when the screen loaded the document; none claims it as it stands
    // (there and not cancelled) whatever changed since.
    std::optional<qint64> versao;
};

// The document's numbers and texts, checked before the save's transaction (zv::Erro naming the
// field, nothing written): the value above zero, additions, discounts and the tax and freight
// amounts not negative, each instalment's value above zero and its other amounts not negative, all
// within one entry's limit; the instalments adding up to the value plus addition minus discount
// (to the cent, unless `somaDiferenteAceita`); the texts within their columns.
void verificaDocumentoPagar(const DocumentoPagar& d);

// The event texts of a save.
QString eventoInclusao(const QString& codigoCredor);
QString eventoAlteracao(const QString& codigoCredor);
QString eventoQuantidade(const QString& codigoCredor);

// A new document: header, one instalment per row (nothing received) and the inclusion event.
void salvaNovo(const QSqlDatabase& db, const DocumentoPagar& d);

// A change: the header, the instalments above a lower count deleted (event of the count), each
// row updated in place (rows above the count before the change inserted) and the change event.
// Everything is checked inside the transaction, against what the screen read: the header must
// still exist, not cancelled and of the stamp read with it (another change, a goods entry saved
// again or a renegotiation since refuses the copy); an instalment to delete must have received nothing and have no payment date; an
// instalment to update must still have the amount received that its row shows. Otherwise nothing
// is written and the answer is the reason; empty on success. `hoje` is the payment date of a row
// settled without one.
QString salvaAlteracao(const QSqlDatabase& db, const DocumentoPagar& d, int qtdAnterior, const QDate& hoje);

} // namespace zv::pagar
