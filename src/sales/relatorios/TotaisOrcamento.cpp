/*
 * Works out the figures of a quote print: unit prices, running totals and the texts of the
 * summary. The caller feeds one acumula per printed line and then passes the object to
 * resumoOrcamento, which applies the quote's discount to the net sum. Rounding happens at each
 * stage, so the sums follow the printed figures.
 */
#include "sales/relatorios/TotaisOrcamento.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/report/Mascara.h"

#include <QStringList>

namespace zv::vendas::relatorios {

namespace {
double rnd(double v, int casas) { return zv::arredondaFormatado(v, casas); }
QString comCasas(double v, int casas) { return zv::formataNumero(v, casas, false); }
} // namespace

double precoLiquidoOrcamento(double vlPreco, double nrDesconto, int casasPreco)
{
    return rnd(vlPreco - vlPreco * nrDesconto / 100.0, casasPreco);
}

double precoUnitarioOrcamento(double vlDesconto, double vlPreco, double nrDesconto, int casasPreco)
{
    // Both prices are rounded before they are compared. With a gross of 8.00, a price of 10.00 and
    // a 15% discount, the net is 8.50 and 8.50 is printed.
    const double bruto = rnd(vlDesconto, casasPreco);
    const double liquido = precoLiquidoOrcamento(vlPreco, nrDesconto, casasPreco);
    return bruto >= liquido ? bruto : liquido;
}

void TotaisOrcamento::acumula(double nrQtd, double vlDesconto, double vlPreco)
{
    // Quantity, unit price and line total are rounded in this order; summing raw products instead
    // could differ by cents from the printed lines.
    const double q = zv::casas::arredondaQtd(nrQtd);
    totalBruto += rnd(q * rnd(vlDesconto, m_casasPreco), 2);
    totalLiquido += rnd(q * rnd(vlPreco, m_casasPreco), 2);
}

ResumoOrcamento resumoOrcamento(const TotaisOrcamento& t, double nrDesconto, int casasPreco)
{
    const double subTotal = rnd(t.totalBruto, 2);
    const double total = rnd(t.totalLiquido * (1.0 - nrDesconto / 100.0), 2);
    const double diferenca = rnd(subTotal - total, 2);
    ResumoOrcamento r;
    // Gross 100.00, net 90.00 and a 10% quote discount give a total of 81.00, a difference of
    // 19.00 and 19%. The subTotal test prevents a division by zero.
    const double percentual = diferenca > 0 && subTotal != 0 ? (1.0 - total / subTotal) * 100.0 : nrDesconto;
    r.percentual = comCasas(rnd(percentual, casasPreco), casasPreco);
    r.valorDesconto = zv::formataNumero(rnd(diferenca > 0 ? diferenca : 0.0, casasPreco), casasPreco); // "#,##0.00"
    r.total = zv::rel::formata(total, QStringLiteral("#,##0.00"));
    r.subTotal = zv::rel::formata(subTotal < total ? total : subTotal, QStringLiteral("#,##0.00"));
    return r;
}

QString nomeFormaPagamentoOrcamento(const QString& dsFormatacao)
{
    static const QStringList nomes{
        QStringLiteral("À Vista"), QStringLiteral("A Prazo"), QStringLiteral("Cartão a Vista"), QStringLiteral("Dupl Banco"),
        QStringLiteral("Cheque Pré"), QStringLiteral("Entrada + a Prazo"), QStringLiteral("Entrada + Cartão"),
        QStringLiteral("Crédito do Cliente"), QStringLiteral("Garantia"), QStringLiteral("Transito"), QStringLiteral("Empenho"),
        QStringLiteral("Depósito"), QStringLiteral("Cheque a Vista"), QStringLiteral("Cartao Debito"),
        QStringLiteral("Deposito em Conta"), QStringLiteral("Boleto Bancário")};
    bool ok = false;
    const int i = dsFormatacao.trimmed().toInt(&ok);
    // Comparing the number's text with the input refuses forms such as "03" or "+3", which toInt
    // accepts; "3" gives "Dupl Banco".
    return ok && QString::number(i) == dsFormatacao.trimmed() && i >= 0 && i < nomes.size() ? nomes.at(i) : QString();
}

} // namespace zv::vendas::relatorios
