#pragma once
#include "frame/forms/MdRel.h"
#include "reports/sales/abc/Lucro.h"

// The printed profitability report: sales, purchases, cost and profit per grouping value, each
// row in the colour of its curve, then the period's statement and the notes.
class TFrmRelatLucratividade : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelatLucratividade(QWidget* parent = nullptr);

    // The rows of the routine (`Codigo`, `Nome`, `Venda`, `Entradas`, `Custo`, `Reposicao`) with the
    // overall total; fills the detail, the totals, the curve averages and the statement.
    // `despesas` is printed as the period's expenses. The purchases total follows the grouping:
    // by manufacturer, supplier and subgroup all purchases of the period (`entradasPeriodo`); by
    // customer and salesman the purchases of the last row, whose column is hidden; by group the
    // sum of the rows.
    void defineLinhas(const zv::rel::Dados& linhas, int agrupamento, zv::Currency total, zv::Currency entradasPeriodo,
                      zv::Currency despesas);
    // Adds a note line under the fixed ones.
    void acrescentaNota(const QString& texto);

    zv::rel::Banda* QRBand1;
    zv::rel::Banda* QRBand2;
    zv::rel::Elemento* QrLDespesas;
    zv::rel::Elemento* qrlTotalEntradas;
    zv::rel::Elemento* QrlMedia_A;
    zv::rel::Elemento* QrlMedia_B;
    zv::rel::Elemento* QrlMedia_C;
    zv::rel::Elemento* QrlLiquido;
    zv::rel::Elemento* QrlRotuloLiquido;

private:
    double m_yNota = 0;
};
