#pragma once
#include "frame/forms/MdRel.h"

// "Relação de cheques trocados": the received cheques exchanged at one bank in a period, grouped
// by date for deposit, each with the interest of the days between its date for deposit and its
// clearing date at the monthly rate of the exchange page; partial and general totals.
class TFrmRelCheque2 : public TFrmMdRel {
    Q_OBJECT
public:
    // `taxaMensal`: the rate in percent a month; `taxaTexto`: the rate as the page shows it.
    TFrmRelCheque2(double taxaMensal, const QString& taxaTexto, QWidget* parent = nullptr);

    zv::rel::Elemento* QrlTaxaJuros;
    zv::rel::Elemento* QrlJuros;
    zv::rel::Elemento* QrlDias;
    zv::rel::Elemento* QrlJurosPArcial;
    zv::rel::Elemento* QrlJurosTotal;

private:
    double m_taxa;
};
