#pragma once
class QLineEdit;
class QWidget;

// "&Juros / Multa" of the receivables screen, registered on jurosReceber() (AcoesReceber.h). The
// button's caption is its state: "&Juros / Multa" computes the overdue grid (or, on request, opens
// the interest form with a base date), "&Atualizar as parcelas" adds interest, fine and other fees
// to the instalments with today as due date, "&Salvar Juros" saves the document (or hands all the
// debtor's overdue instalments to the interest form). Answers false for a screen that is not the
// receivables screen.
namespace zv::receber {

bool executaJurosReceber(QWidget* tela);
// Leaving "Tx de Juros (%)" or "Multa em (%)", registered on saidaTaxaJuros(): an empty or negative
// rate becomes 0,00, the box shows two decimals and the overdue grid is computed again.
bool saiTaxaJurosReceber(QWidget* tela, QLineEdit* taxa);

} // namespace zv::receber
