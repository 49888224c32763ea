#pragma once
#include "frame/forms/MdRel.h"

#include <QDate>

// The commission report by discount range: one line per cash entry of a sale, grouped by seller,
// with the gross and net amounts, the discount and commission percentages and the commission; each
// seller's sums and the report's sums at the end. The lines come from linhasPercentuaisComissao.
class TfrmRelPercentuaisComissao : public TformMDRel3 {
    Q_OBJECT
public:
    // `casasPreco`: the decimals of the money columns and sums.
    TfrmRelPercentuaisComissao(zv::rel::Dados linhas, const QDate& inicio, const QDate& fim, int casasPreco,
                               QWidget* parent = nullptr);

    // "Percentuais de comissão de dd/MM/yyyy a dd/MM/yyyy".
    static QString titulo(const QDate& inicio, const QDate& fim);
};
