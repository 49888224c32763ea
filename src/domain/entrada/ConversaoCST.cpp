#include "domain/entrada/ConversaoCST.h"

#include <initializer_list>

namespace zv::dominio {

namespace {

bool um(int codigo, std::initializer_list<int> lista)
{
    for (int c : lista)
        if (c == codigo)
            return true;
    return false;
}

// Store in the simplified regime: the supplier's CSOSN (4 characters) or CST (3) as a CSOSN.
QString paraCSOSN(int tamanho, int codigo, const QString& origem, bool credito)
{
    const QString comOuSemCredito = credito ? QStringLiteral("101") : QStringLiteral("102");
    if (tamanho == 4) {
        if (um(codigo, {101, 102})) return origem + comOuSemCredito;
        if (codigo == 103) return origem + QStringLiteral("103");
        if (um(codigo, {201, 202, 203, 500})) return origem + QStringLiteral("500");
        if (codigo == 300) return origem + QStringLiteral("300");
        if (codigo == 400) return origem + QStringLiteral("400");
        if (codigo == 900) return origem + QStringLiteral("900");
        return {};
    }
    if (um(codigo, {0, 20})) return origem + comOuSemCredito;
    if (um(codigo, {10, 30, 60, 70})) return origem + QStringLiteral("500");
    if (um(codigo, {40, 41, 50, 51})) return origem + QStringLiteral("400");
    if (um(codigo, {90, 91})) return origem + QStringLiteral("900");
    return {};
}

// Store in the normal regime: the supplier's CSOSN or CST as a CST.
QString paraCST(int tamanho, int codigo, const QString& cstXML, const QString& origem)
{
    const QString o = cstXML.left(1);
    const bool importado = o == QLatin1String("1");
    if (tamanho == 4) {
        if (um(codigo, {101, 102})) return origem + QStringLiteral("00");
        if (codigo == 103) return origem + QStringLiteral("40");
        if (um(codigo, {201, 202, 203, 500})) return origem + QStringLiteral("60");
        // An importer's CSOSN 300 is foreign goods bought here (origin 2), not taxed: "241". CST 42 does
        // not exist, so it is never produced.
        if (codigo == 300) return importado ? QStringLiteral("241") : o + QStringLiteral("41");
        if (codigo == 400) return origem + QStringLiteral("40");
        if (codigo == 900) return origem + QStringLiteral("90");
        return {};
    }
    const QString digitos = cstXML.mid(1, 2);
    if (um(codigo, {0, 20, 40, 41, 50, 51, 60, 70, 90, 91}))
        return importado ? QStringLiteral("2") + digitos : cstXML;
    if (um(codigo, {10, 30}))
        return importado ? QStringLiteral("2") + digitos : o + QStringLiteral("60");
    return {};
}

} // namespace

QString conversaoCST(const QString& meuRegime, const QString& cstXML, zv::Currency permisaoCredito)
{
    const int tamanho = int(cstXML.size());
    if (tamanho != 3 && tamanho != 4)
        return {};
    // Goods the supplier imported himself are, for the store, foreign goods bought at home.
    const QString o = cstXML.left(1);
    const QString origem = o == QLatin1String("1") ? QStringLiteral("2") : o;
    bool ok = false;
    int codigo = cstXML.mid(1).toInt(&ok);
    if (!ok)
        codigo = 0;
    return meuRegime == QLatin1String("S") ? paraCSOSN(tamanho, codigo, origem, permisaoCredito > zv::Currency())
                                           : paraCST(tamanho, codigo, cstXML, origem);
}

} // namespace zv::dominio
