/*
 * Computes the totals of an order print and turns them into summary texts. TotaisPedido is created
 * with the price decimals and the launch's discount, receives each printed row through acumula,
 * and is then read by resumoPedido together with the launch's own amounts. The last row's prices
 * are kept because they decide how the discount is measured.
 */
#include "sales/relatorios/TotaisPedido.h"

#include "frame/session/CasasDecimais.h"
#include "frame/util/FuncoesNumero.h"

#include <cmath>

namespace zv::vendas::relatorios {

namespace {

QString doisDecimais(double v) { return zv::formataNumero(v, 2); }

} // namespace

int casasPrecoLiquido(int casasPreco, zv::Currency vlDesconto)
{
    return casasPreco == 2 && vlDesconto > zv::Currency() ? 3 : casasPreco;
}

QString textoTotalLinha(double nrQtd, double vlUnitario, int casasPreco)
{
    const double total = nrQtd * vlUnitario;
    // An infinite or NaN product is written as zero instead of reaching the rounding.
    return FormataDecimais(2, std::isfinite(total) ? zv::arredondaFormatado(total, casasPreco) : 0.0);
}

void TotaisPedido::acumula(double nrQtd, double vlUnitarioBruto, double vlUnitario)
{
    const double qtd = zv::casas::arredondaQtd(nrQtd);
    totalBruto += zv::arredondaFormatado(qtd * zv::arredondaFormatado(vlUnitarioBruto, m_casasPreco), 2);
    // The net price may carry a third decimal: 3 × 1.333 = 3.999 adds 4.00, while two decimals
    // would give 3 × 1.33 = 3.99.
    totalLiquido += zv::arredondaFormatado(qtd * zv::arredondaFormatado(vlUnitario, m_casasLiquido), 2);
    ++linhas;
    ultimoBruto = vlUnitarioBruto;
    ultimoLiquido = vlUnitario;
}

ResumoPedido resumoPedido(const TotaisPedido& t, zv::Currency vlValor, zv::Currency vlDesconto, zv::Currency vlAcrescimo)
{
    const zv::Currency zero;
    const double bruto2 = zv::arredondaFormatado(t.totalBruto, 2);
    const double liquido2 = zv::arredondaFormatado(t.totalLiquido, 2);
    ResumoPedido r;
    r.subTotal = doisDecimais(bruto2);
    r.total = bruto2 == liquido2 && vlDesconto > zero ? doisDecimais(liquido2 - vlDesconto.paraDouble())
                                                       : (vlValor - vlDesconto + vlAcrescimo).formata(2);
    const QString nada = QStringLiteral("0,00");
    zv::Currency totalG = vlValor;
    r.descPorc = nada;
    r.acreDesc = nada;
    if (!vlAcrescimo.ehZero()) {
        totalG = vlValor + vlAcrescimo;
        r.rotuloD = QStringLiteral("Desconto: R$ ");
    }
    if (!vlDesconto.ehZero()) {
        r.acreDesc = vlDesconto.formata(2);
        totalG = vlValor - vlDesconto;
    }
    // The percentage and the amount are measured from the rounded total, so they agree with the
    // text in r.totalG.
    const double totalGImpresso = totalG.arredondaFormatado(2).paraDouble();
    r.totalG = totalG.formata(2);
    const auto porcentagem = [&](double base) {
        return base == 0 ? nada : doisDecimais((1 - totalGImpresso / base) * 100);
    };
    // A value of 200.00 with a discount of 20.00 leaves 180.00 and gives "10,00".
    if (!vlDesconto.ehZero())
        r.descPorc = porcentagem(vlValor.paraDouble());
    // Runs last because it overwrites the texts set from the launch's discount: with a gross sum
    // of 100.00 and a totalG of 90.00, both become "10,00".
    if (t.linhas > 0 && t.ultimoBruto > t.ultimoLiquido) {
        r.descPorc = porcentagem(t.totalBruto);
        r.acreDesc = doisDecimais(t.totalBruto - totalGImpresso);
    }
    r.listados = QString::number(t.linhas);
    return r;
}

} // namespace zv::vendas::relatorios
