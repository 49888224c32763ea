/*
 * Carries the payments and bills read by retornaFaturas into the controls of a payment form, where
 * a null control is skipped.
 */
#include "receipt/xml/FaturasGrade.h"

#include "frame/forms/FuncoesGrade.h"
#include "receipt/xml/PagamentosXML.h"

#include <QLineEdit>
#include <QTableWidget>

namespace zv::recebimento::xml {

void preencheFaturas(const QString& arquivo, QTableWidget* SgGrid, QLineEdit* edtValorParcelado, QLineEdit* dinheiro,
                     QLineEdit* cheque, QLineEdit* deposito, const QDate& hoje, double acrescimo)
{
    // Read whole first: a failing file leaves the form as it was.
    const FaturasXML f = retornaFaturas(arquivo, QString(), hoje, acrescimo);
    const auto valor = [](zv::Currency v) { return v.formata(2); };
    // A payment kind that is zero in the file leaves its edit untouched, so a text already there
    // stays; the installment total below is written even when zero.
    if (dinheiro && !f.dinheiro.ehZero())
        dinheiro->setText(valor(f.dinheiro));
    if (cheque && !f.cheque.ehZero())
        cheque->setText(valor(f.cheque));
    if (deposito && !f.deposito.ehZero())
        deposito->setText(valor(f.deposito));
    if (SgGrid) {
        LimpaGrid(SgGrid);
        // Row 0 is the heading, so three bills need four rows.
        DefineLinhasGrid(SgGrid, int(f.linhas.size()) + 1);
        // The installment number itself selects the row, not the position in the list, so the
        // numbers must run from 1 to the count of bills to fit the rows set above.
        for (const LinhaFatura& l : f.linhas) {
            DefineCelulaGrid(SgGrid, 0, l.parcela, QString::number(l.parcela));
            DefineCelulaGrid(SgGrid, 1, l.parcela, l.documento);
            DefineCelulaGrid(SgGrid, 2, l.parcela, valor(l.valor));
            DefineCelulaGrid(SgGrid, 3, l.parcela, l.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
            DefineCelulaGrid(SgGrid, 4, l.parcela, l.tipo);
        }
    }
    if (edtValorParcelado)
        edtValorParcelado->setText(valor(f.valorParcelado));
}

} // namespace zv::recebimento::xml
