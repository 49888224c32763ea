/*
 * Splits a change amount into notes and coins, taking as many as fit of each denomination before
 * moving to the next smaller one.
 */
#include "sales/pagamento/dialogos/TrocoDetalhado.h"

#include "platform/core/Erro.h"

namespace zv::vendas {

namespace {

// Denominations in cents, largest first; from 100 down they are coins.
constexpr int CentavosDenominacoes[] = {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 25, 10, 5, 1};
// 1 real itself is a coin, because a note must be strictly above this.
constexpr int MaiorMoeda = 100;

} // namespace

QString ItemTroco::descricao() const
{
    return QStringLiteral("%1 x %2 de R$ %3")
        .arg(quantidade)
        .arg(cedula ? QStringLiteral("Cédula") : QStringLiteral("Moeda"))
        .arg(valor.formata(2));
}

QList<ItemTroco> decompoeTroco(zv::Currency troco)
{
    if (troco < zv::Currency())
        throw zv::Erro(QStringLiteral("Valor invalido"));
    // Works in whole cents from here on, so no fraction is lost in the divisions.
    std::int64_t resto = troco.arredondaFormatado(2).bruto() / (zv::Currency::Escala / 100);
    QList<ItemTroco> itens;
    for (const int centavos : CentavosDenominacoes) {
        // For 38,65 the 3865 cents give one each of 20, 10, 5, 2 and 1 reais, then 50, 10 and 5
        // centavos. The final 1-cent step leaves no remainder.
        const std::int64_t n = resto / centavos;
        if (n == 0)
            continue;
        resto -= n * centavos;
        itens.append({centavos > MaiorMoeda, zv::Currency::deBruto(std::int64_t(centavos) * (zv::Currency::Escala / 100)),
                      int(n)});
    }
    return itens;
}

QStringList linhasTroco(zv::Currency troco)
{
    QStringList linhas;
    for (const ItemTroco& i : decompoeTroco(troco))
        linhas << i.descricao();
    return linhas;
}

} // namespace zv::vendas
