#pragma once
#include "frame/forms/MdRel.h"
#include "platform/core/Currency.h"

// The printed ABC curve of sales by grouping: one line per manufacturer, supplier, group,
// customer type, customer, salesman, region or subgroup in the colour of its class.
class TFrmRelABC2 : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelABC2(QWidget* parent = nullptr);

    // The lines (with the running columns of dadosDaCurva), the grouping's column head and the
    // returns. The sold total of the summary is the running value of the last line (QRLabel11).
    void defineCurva(const zv::rel::Dados& linhas, const QString& cabecalho, double qtd, zv::Currency devolvido,
                     double qtdDevolvida);

    zv::rel::Elemento* QrlFiltro;
    zv::rel::Elemento* QRLabel3;
    zv::rel::Banda* QRBand1;
    zv::rel::Banda* QRBand2;
};
