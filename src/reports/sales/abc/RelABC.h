#pragma once
#include "frame/forms/MdRel.h"
#include "platform/core/Currency.h"

// The printed ABC curve of sales by product: one line per product in the colour of its class,
// with its share, running value and running share; the period's totals in the summary.
class TFrmRelABC : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelABC(QWidget* parent = nullptr);

    // The lines (with the running columns of dadosDaCurva) and the totals of sales and returns.
    void defineCurva(const zv::rel::Dados& linhas, zv::Currency total, double qtd, zv::Currency devolvido, double qtdDevolvida);

    zv::rel::Elemento* QrlFiltro;
    zv::rel::Elemento* QrlTotal;
    zv::rel::Banda* QRBand1;
    zv::rel::Banda* QRBand2;
};
