#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The pieces the 40-column text receipts share (the free receipt of the receipt screen and the
// receipt of an expense entry), and their printing on the counter printer.
namespace zv::pagar {

// "RECIBO      n:  <number>      Emissão: <date>".
QString linhaNumeroRecibo40(const QString& numero, const QString& data);
// The amount in words: the amount as "0.00" right-aligned to 12 characters; empty when that text
// is longer (one billion and more).
QString extensoRecibo40(zv::Currency valor);

struct ItemRecibo40 {
    QString lancamento, documento;
    QDate emissao;
    zv::Currency valor;
};
// The items title and one line per item: launch, issue date and document padded to 12, 11 and 13
// characters (never cut), then the paid value.
QStringList linhasItensRecibo40(const QList<ItemRecibo40>& itens);
// The items of a stored receipt, in the order they were written.
QList<ItemRecibo40> itensRecibo40(const QSqlDatabase& db, int nrRecibo);
// The signature block: 36 dashes centred, "RESPONSAVEL", `brancoAntesTraco` blank line(s), 41 dashes.
QStringList linhasAssinaturaRecibo40(bool brancoAntesTraco);
// "Usuario: <code>" (cut to 15 characters) + "-" + the employee's name, centred.
QString linhaUsuarioRecibo40(const QString& cdUsuario, const QString& nomeUsuario);
// The logged-in user's line (the name from the employee registry).
QString linhaUsuarioAtualRecibo40();
// The printer's cut command (ESC "m"), the last line of every receipt.
QString corteRecibo40();
QString centro40(const QString& texto);

// Prints the lines through the counter printer. When Texto.txt is missing from the program folder
// the user is told first (the print goes on: the write creates it).
void imprimeLinhasRecibo40(const QStringList& linhas);

} // namespace zv::pagar
