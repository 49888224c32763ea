#pragma once

class QAbstractBarSeries;
class QChart;

namespace zv::graficos {

// Marks every bar of a bar series (columns or horizontal bars, side by side or stacked) with its
// value in the Portuguese format, `casas` decimals and points for the thousands ("1.234.567,89"),
// whole: past the bar's end (above a column, right of a horizontal bar), or inside the bar's end
// when the plot has no room past it. Stands for the series' own labels, which sit inside the bars
// and are cut to the bar's width. Zero values get no mark. Kept in place as the values, the axes
// and the plot area change, and hidden with the series. The series must be in the chart with its
// axes attached.
void marcasBarras(QChart* grafico, QAbstractBarSeries* serie, int casas);

} // namespace zv::graficos
