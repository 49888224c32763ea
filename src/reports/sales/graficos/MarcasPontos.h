#pragma once

class QAbstractSeries;
class QChart;

namespace zv::relvendas {

// Marks every point of a line or area series with its value in the Portuguese format, with
// `casas` decimals and points for the thousands ("1.234.567" or "1.234.567,89"), above the point
// and in the series' colour, kept in place as the chart changes and hidden with the series. Stands
// for the chart's own point labels, which give at most six significant digits (a million in
// exponent form) and a decimal point. The series must be in the chart.
void marcasPontos(QChart* grafico, QAbstractSeries* serie, int casas);

} // namespace zv::relvendas
