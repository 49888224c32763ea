#pragma once
#include "domain/documentos/DAOContas.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The deletions of a payable document without widgets: the whole document, or only its
// instalments. An instalment that was paid or has received anything (a payment date or an amount
// amortised) blocks both, and each deletion checks that again inside its own transaction, so a
// payment written meanwhile on another workstation is never left without its document.
namespace zv::pagar {

enum class ResultadoExclusao { Excluido, ParcelaPaga, NaoEncontrado };

// Whether an instalment of the document has a payment date or an amount amortised.
bool PossuiParcelaPaga(const QSqlDatabase& db, const TChaveDocumento& chave);
// The refusal of a deletion while an instalment was paid.
QString mensagemParcelaPaga();
// The refusal of a deletion of a document that no longer exists.
QString mensagemLancamentoNaoEncontrado();

// Whether the document has items (it came from the goods receipt).
bool PossuiItens(const QSqlDatabase& db, const TChaveDocumento& chave);
// The person of the document's first item; null when it has none.
QVariant pessoaDosItens(const QSqlDatabase& db, const TChaveDocumento& chave);

// The document's cash rows, instalments and header, with the event "Exclusão de contas a pagar.
// Cod: " + codigoCredor (option "4"), in one transaction.
ResultadoExclusao excluiDocumentoPagar(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& codigoCredor,
                                       zv::Currency valor);
// Only the instalments, with the event "Exclusão de parcelas contas a pagar. Cod: " + codigoCredor
// (option "4"), in one transaction; the header stays.
ResultadoExclusao excluiParcelasPagar(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& codigoCredor,
                                      zv::Currency valor);

} // namespace zv::pagar
