#pragma once
#include <QString>

namespace zv::dominio {

// The reading conditions of the documents (Lancto) and their items (IteLcto) as SQL texts, so that
// every report that reads sales, returns or purchases spells them once. `alias` names the table in
// the statement ("L" gives "L.dsStatus"); empty, the bare column names. One text for both engines,
// written as plain IN lists and IS NULL tests (no COALESCE over a column) so the planners can
// estimate them from the columns' statistics and use the columns' indexes.

// A sale: an invoice ('E'), an NF-e issued from an NFC-e ('X') or an order ('F'). An item carries
// its document's kind, so the alias may name either table.
QString sqlLinhaVenda(const QString& alias = QStringLiteral("L"));
// A customer's return: a return note ('G') or a return credit ('Q').
QString sqlLinhaDevolucao(const QString& alias = QStringLiteral("L"));
// A purchase: an invoice ('C') or an order ('D') from a supplier.
QString sqlLinhaCompra(const QString& alias = QStringLiteral("L"));

// Which cancelled documents still count, by the mark in dsCancelado.
enum class DocumentoVivo {
    SoVivo, // not cancelled at all
    VivoOuNotaFiscal, // or 'G': an order or coupon that became an NF-e still counts once
    VivoOuNotaOuDevolvido, // or 'G', or 'D' (returned)
    VivoOuNotaOuDevolvidoAVista, // or 'G', or 'D' when paid in one instalment
    VivoVazioOuNotaFiscal, // NULL, '' or 'G' (the ABC curve counts an empty mark as live)
    VivoVazio, // NULL or '' (the ABC curve's returns)
};
QString sqlDocumentoVivo(DocumentoVivo regra, const QString& alias = QStringLiteral("L"));

// Which cancelled items still count, by the mark in the item's dsCancelado.
enum class ItemVivo {
    SoVivo, // not cancelled at all
    NaoCancelado, // any mark but 'S'
    VivoVazio, // NULL or ''
};
QString sqlItemVivo(ItemVivo regra, const QString& alias = QStringLiteral("I"));

} // namespace zv::dominio
