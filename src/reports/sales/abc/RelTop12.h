#pragma once
#include "frame/forms/MdRel.h"

class QTableWidget;

// "Relatório TOP 12": the sales positioning grid as printed. Periods 1 to 12 in the title band,
// 13 to 31 in the summary band (the days mode only), the totals in the page footer.
class TFrmrelTop12 : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmrelTop12(QWidget* parent = nullptr);

    // Copies the grid's headers and rows 1 to 5 into the period labels; `dias` prints the
    // weekday under each date and the summary band; the totals add up the columns.
    void preenche(const QTableWidget& grade, bool dias);

    zv::rel::Banda* QRBandTitulo;
    zv::rel::Banda* QrBandSumary;
    zv::rel::Elemento* QrlFiltros;
    zv::rel::Elemento* QRLabel19;
};
