#pragma once
#include "slips/impressos2/EmissaoImpressos2.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zv::boletos {

// The remittance folder of the second slip screen: Boletos/Remessa beside the program folder.
QString pastaRemessaImpressos2();

// Merges CNAB 400 remittance files (contents in the order chosen) into one: the first file's
// header, every detail record of every file in file order, the last file's trailer last, and
// the six-digit sequence at the end of each record rewritten 000001, 000002, ... Files of other
// layouts, of different banks or without header and trailer are refused (zv::Erro).
QStringList uneRemessas(const QList<QByteArray>& arquivos, const QStringList& nomes = {});
// The merged file's default name: "Remessa_" + dd-mm-yy + ".txt".
QString nomeArquivoUniao(const QDate& dia);
// Writes the merged lines (CR LF after each) to `caminho`; zv::Erro when it cannot.
void gravaUniao(const QStringList& linhas, const QString& caminho);

// The notice file name of a typed slip number: "02-" + its digits + ".txt"; nothing else of the
// typed text reaches the name. zv::Erro without digits.
QString nomeArquivoAviso(const QString& nossoNumeroDigitado);

// The notice of a slip paid outside the bank: a remittance file in `pasta` whose one document
// carries action "02" (write-off) for the typed number, the payer, value and dates of the order,
// no interest and no fine. Nothing is stored. Answers the file's path.
QString gravaAvisoPagamento(const PedidoImpressos2& pedido, const QString& nossoNumeroDigitado, zv::Currency valor,
                            const QString& pasta);

} // namespace zv::boletos
