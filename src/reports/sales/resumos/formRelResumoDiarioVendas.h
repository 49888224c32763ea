#pragma once
#include "frame/forms/MdRel.h"

// "Resumo diário das vendas": one line per day (weekday, date, sales, cost, net, returns, pieces,
// total) with the company header and the summary of the period.
class TfrmRelResumoDiarioVendas : public TformMDRel3 {
    Q_OBJECT
public:
    explicit TfrmRelResumoDiarioVendas(QWidget* parent = nullptr);
    zv::rel::Elemento *QrlFiltros, *QrlPeriodo, *qrlDiaSemana;
};
