#pragma once
#include "platform/report/Dados.h"

#include <QString>
#include <QStringList>
#include <array>

namespace zv::relvendas {

// The sales of a period per hour of the day, as the sales-per-hour chart draws them: 24 values
// (hour 0 to 23), by sold value or by number of sales, their total, each bar's label and the
// title of the value axis.
struct VendasPorHora {
    std::array<double, 24> valores{};
    double total = 0;
    QStringList rotulos;    // "9H", a line break and the hour's share of the total ("12,50%")
    QString tituloEixo;     // "Valor Total de Vendas (1.234,50)" or "Número de Vendas (12)"
};

// From the rows of the chart query (`dtDataHora` the moment of a sale, `vlValor` its value):
// every moment counts once. An empty period (or a total of 0) gives 24 bars at "0,00%".
VendasPorHora vendasPorHora(const zv::rel::Dados& linhas, bool porValor);

} // namespace zv::relvendas
