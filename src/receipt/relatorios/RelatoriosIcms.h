#pragma once
#include "frame/forms/MdRel.h"

// The ICMS summary's report: one line per launch (number, issue date, person, products, freight
// and expenses, IPI, substitution, document total, ICMS base and value, FCP, "Cancelada"), rows
// shaded in turn, an optional line with the launch's means of payment, and the totals of every
// money column.
class TFRMRELICMS2 : public TFrmMdRel {
    Q_OBJECT
public:
    TFRMRELICMS2(bool formaPagamento, QWidget* parent = nullptr);
    zv::rel::Banda* QRBandPagamento;
};

// The ICMS summary's detail by product, CFOP, unit price and ICMS rate (landscape).
class TfrmRelICMSDetalhado : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TfrmRelICMSDetalhado(QWidget* parent = nullptr);
};
