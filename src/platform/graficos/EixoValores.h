#pragma once

class QChart;
class QValueAxis;

namespace zv::graficos {

// A chart's value axis written as every amount prints: `casas` decimals, the decimal comma and a
// point for each thousand ("13.580.246,80"; "1.234" with none). Stands for the axis' own printf
// formats ("%.2f" reads 13580246.80). Sets the chart's numbers to the Brazilian locale.
void eixoValores(QChart* grafico, QValueAxis* eixo, int casas);

} // namespace zv::graficos
