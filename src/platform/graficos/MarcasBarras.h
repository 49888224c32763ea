#pragma once

class QAbstractBarSeries;
class QChart;

namespace zv::graficos {

// Marks every bar of a bar series (columns or horizontal bars, side by side or stacked) with its
// value in the Portuguese format, `casas` decimals and points for the thousands ("1.234.567,89"),
// whole: past the bar's end (above a column, right of a horizontal bar), or inside the bar's end
// when the plot has no room past it; a stacked segment with another past it has its mark inside its
// own end. Marks never cover one another and stay inside the plot: when they would, they are turned
// a quarter (over columns, reading upwards), or moved along their bars past the others but off the
// bars, in the normal font and then smaller ones down to 7 points, and only then moved over the
// bars too; a mark that still finds no room is left out rather than drawn over another. A mark wholly inside a dark bar is white. Stands for the series'
// own labels, which sit inside the bars and are cut to the bar's width. Zero values get no mark.
// Kept in place as the values, the axes and the plot area change, and hidden with the series. The
// series must be in the chart with its axes attached.
void marcasBarras(QChart* grafico, QAbstractBarSeries* serie, int casas);

} // namespace zv::graficos
