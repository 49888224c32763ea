#pragma once

class QChart;

namespace zv::relfinanceiro {

// Gives a chart's legend a check box per series: a click on a series' entry hides or shows the
// series, and the entry stays in the legend with its box ("☑" shown, "☐" hidden) before the title.
// Call after every series has been added and titled.
void legendaMarcavel(QChart* grafico);

// Writes the entries again from the series' current names and visibility (after a rename).
void remarcaLegenda(QChart* grafico);

} // namespace zv::relfinanceiro
