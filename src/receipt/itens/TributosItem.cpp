/*
 * Holds the small tax and unit decisions of a receipt item: conversion factor, quantity text, use
 * of the item, ICMS-to-ST rule and maker flag. The functions are independent of each other, and
 * all but the maker lookup work from their arguments alone. An empty optional means the value is
 * refused.
 */
#include "receipt/itens/TributosItem.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"

#include <QStringList>
#include <cmath>

namespace zv::recebimento {

std::optional<double> FatorConversao(double qtdEstoque, double qtdNota)
{
    // An invoice quantity of 0 gives no factor: refused like a factor of 0, never a division by it.
    if (!(qtdNota > 0))
        return std::nullopt;
    // Rounding comes before the minimum test: 1 ÷ 3 gives 0.333333, and 0.0000006 rounds up to
    // 0.000001 and is accepted.
    const double fator = std::round(qtdEstoque / qtdNota * 1e6) / 1e6;
    if (fator < 0.000001)
        return std::nullopt;
    return fator;
}

QString MensagemFator() { return QStringLiteral("O valor para o fator de conversão deve ser maior que zero."); }

std::optional<QString> FormataQuantidade(double qtd, int casasQtd)
{
    if (casasQtd < 0 || casasQtd > 4)
        return std::nullopt;
    return QString::number(qtd, 'f', casasQtd).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString UsoDoItem(int tipo, const QString& cfopItem, bool revende)
{
    // Only kind 6 uses the answer about resale; its CFOP is ignored.
    if (tipo == 6)
        return revende ? QStringLiteral("0") : QStringLiteral("1");
    const QString c = cfopItem.trimmed();
    return c == QLatin1String("1556") || c == QLatin1String("2556") || c == QLatin1String("3556") ? QStringLiteral("1") : QStringLiteral("0");
}

QString PerguntaRevenda() { return QStringLiteral("Esse item de bonificação ou brinde, vai ser revendido?"); }

bool isRegra_ICMS_para_ICMSST(const QString& CSTDest, const QString& CSTEmit)
{
    // The first digit is skipped: "060" is read as "60", "0500" as "500".
    const bool retido = CSTDest.size() < 4 ? CSTDest.mid(1, 2) == QLatin1String("60") : CSTDest.mid(1, 3) == QLatin1String("500");
    if (!retido || CSTEmit.size() < 3)
        return false;
    if (CSTEmit.size() == 3)
        return !QStringList{QStringLiteral("10"), QStringLiteral("70"), QStringLiteral("30"), QStringLiteral("90")}.contains(CSTEmit.mid(1, 2));
    // For a product "060", an invoice "0102" answers true and "0201" false.
    return !QStringList{QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203"), QStringLiteral("900")}.contains(CSTEmit.mid(1, 3));
}

bool verificarFornecedorFabricante(int cdPessoa)
{
    if (cdPessoa == 0)
        return false;
    return zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT dsFlag FROM Fornecedor WHERE cdPessoa = :codigo"), {{"codigo", cdPessoa}})
               .toString()
               .trimmed()
           == QLatin1String("S");
}

} // namespace zv::recebimento
