#pragma once
#include <QString>

// The arithmetic of the half-sheet quote print without the report: line figures, running totals
// and the summary texts.
namespace zv::vendas::relatorios {

// The unit price printed on a line: the gross price (vlDesconto, the line's price before its own
// discount) unless it is below the line's net price, then the net price; both to the price decimals.
double precoUnitarioOrcamento(double vlDesconto, double vlPreco, double nrDesconto, int casasPreco);
// The net unit price: the price less the quote's discount, to the price decimals.
double precoLiquidoOrcamento(double vlPreco, double nrDesconto, int casasPreco);

class TotaisOrcamento {
public:
    explicit TotaisOrcamento(int casasPreco) : m_casasPreco(casasPreco) {}
    // One printed line (its quantity as printed, every decimal it has).
    void acumula(double nrQtd, double vlDesconto, double vlPreco);

    double totalBruto = 0;
    double totalLiquido = 0;

private:
    int m_casasPreco;
};

struct ResumoOrcamento {
    QString subTotal;       // lblSubTotal, "###,##0.00"
    QString total;          // lblTotal, "###,##0.00"
    QString valorDesconto;  // lblValorDesconto, price decimals, never negative
    QString percentual;     // QREDesconto, price decimals
};
// The summary: the total is the net total less the quote's discount; the discount amount is the
// subtotal less that total; the percentage is measured from the two when the amount is above zero,
// the stored one otherwise; a subtotal below the total prints the total.
ResumoOrcamento resumoOrcamento(const TotaisOrcamento& t, double nrDesconto, int casasPreco);

// The payment-form name of a quote's dsFormatacao code; empty for an unknown code.
QString nomeFormaPagamentoOrcamento(const QString& dsFormatacao);

} // namespace zv::vendas::relatorios
