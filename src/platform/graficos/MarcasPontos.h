#pragma once
#include <functional>

class QAbstractSeries;
class QChart;

namespace zv::graficos {

// Marks every point of a line or area series with its value in the Portuguese format, with
// `casas` decimals and points for the thousands ("1.234.567" or "1.234.567,89"), above the point
// and in the series' colour, kept in place as the chart changes and hidden with the series. Stands
// for the chart's own point labels, which give at most six significant digits (a million in
// exponent form) and a decimal point. The series must be in the chart.
void marcasPontos(QChart* grafico, QAbstractSeries* serie, int casas);

// Runs `refaz` whenever marks drawn over a series must be placed again: the series shown or
// hidden, the plot area resized, the range of one of its axes changed. The series must be in the
// chart with its axes attached.
void refazComOGrafico(QChart* grafico, QAbstractSeries* serie, const std::function<void()>& refaz);

} // namespace zv::graficos
