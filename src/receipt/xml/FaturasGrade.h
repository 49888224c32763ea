#pragma once
#include <QDate>
#include <QString>

class QLineEdit;
class QTableWidget;

namespace zv::recebimento::xml {

// The payment form's reading of the supplier's bills (its LeitorFaturas): the file's payments and
// bills (retornaFaturas, the invoice number of the file, the due date of the at-sight row and the
// cards `hoje`) written into the installment grid (rows from 1, grid numbering) and the amount
// edits, all "0.00" with a comma. Raises when the file holds none; then nothing is written.
void preencheFaturas(const QString& arquivo, QTableWidget* SgGrid, QLineEdit* edtValorParcelado, QLineEdit* dinheiro,
                     QLineEdit* cheque, QLineEdit* deposito, const QDate& hoje = QDate::currentDate(), double acrescimo = 0);

} // namespace zv::recebimento::xml
