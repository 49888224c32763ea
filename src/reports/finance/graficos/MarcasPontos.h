#pragma once

class QChart;
class QXYSeries;

namespace zv::relfinanceiro {

// Marks every point of a line series with its value as "#,##0" (whole numbers, points for the
// thousands), above the point and in the series' colour, kept in place as the chart changes and
// hidden with the series. Stands for the chart's own point labels, which give at most six
// significant digits (a million in exponent form). The series must be in the chart.
void marcasInteiras(QChart* grafico, QXYSeries* serie);

} // namespace zv::relfinanceiro
