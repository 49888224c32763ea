#pragma once
#include "platform/core/Currency.h"

#include <QString>

// The arithmetic of the order print TfrmRelPedidos without the report: the line totals, the
// running gross and net totals and the summary texts.
namespace zv::vendas::relatorios {

// The net unit price's decimals: 3 when prices have 2 and the launch carries a discount (the
// discount was spread into the lines, so the third decimal matters), otherwise the configured ones.
int casasPrecoLiquido(int casasPreco, zv::Currency vlDesconto);

// The printed line total: quantity × net price rounded to the price decimals, written with 2.
QString textoTotalLinha(double nrQtd, double vlUnitario, int casasPreco);

class TotaisPedido {
public:
    TotaisPedido(int casasPreco, zv::Currency vlDesconto)
        : m_casasPreco(casasPreco), m_casasLiquido(casasPrecoLiquido(casasPreco, vlDesconto))
    {
    }
    // One printed item row (its quantity as printed, every decimal it has).
    void acumula(double nrQtd, double vlUnitarioBruto, double vlUnitario);

    double totalBruto = 0;
    double totalLiquido = 0;
    int linhas = 0;
    double ultimoBruto = 0;   // the last row's unit prices
    double ultimoLiquido = 0;

private:
    int m_casasPreco;
    int m_casasLiquido;
};

// The summary band's texts.
struct ResumoPedido {
    QString subTotal;     // lblSubTotal
    QString total;        // lblTotal
    QString descPorc;     // QrlDescPorc ("Desconto %:")
    QString acreDesc;     // QrlAcreDesc ("Desconto R$:")
    QString totalG;       // QrlTotalG (hidden)
    QString rotuloD;      // QRLD: empty keeps the report's own caption
    QString listados;     // RlListados
};
// vlValor, vlDesconto and vlAcrescimo are the launch's. A zero vlValor or totalBruto gives a
// discount percentage of "0,00" (there is nothing to measure it against).
ResumoPedido resumoPedido(const TotaisPedido& t, zv::Currency vlValor, zv::Currency vlDesconto, zv::Currency vlAcrescimo);

} // namespace zv::vendas::relatorios
