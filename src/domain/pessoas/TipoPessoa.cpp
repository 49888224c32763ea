/*
 * Translates roles into stored letters, letters back into roles, and a role set into the letters
 * to look for. The directions are not exact inverses: tpFabricante has no letter in
 * letraTipoPessoa but gives "F" within a set, and "F" reads back as tpFornecedor.
 */
#include "domain/pessoas/TipoPessoa.h"

#include <array>
#include <utility>

namespace zv::dominio {

QString letraTipoPessoa(TTipoPessoa tipo)
{
    switch (tipo) {
    case tpCliente: return QStringLiteral("C");
    case tpFuncionario: return QStringLiteral("U");
    case tpFornecedor: return QStringLiteral("F");
    case tpCartao: return QStringLiteral("T");
    case tpFilial: return QStringLiteral("I");
    case tpTransportador: return QStringLiteral("P");
    default: return {};
    }
}

TTipoPessoa tipoPessoaDaLetra(const QString& letra)
{
    static const std::array<std::pair<const char*, TTipoPessoa>, 6> ordem{{
        {"T", tpCartao}, {"F", tpFornecedor}, {"P", tpTransportador},
        {"U", tpFuncionario}, {"C", tpCliente}, {"I", tpFilial},
    }};
    for (const auto& [l, t] : ordem)
        if (letra == QLatin1String(l))
            return t;
    // Empty text ends here too, and so does "f", since the comparison is case-sensitive.
    return tpCliente;
}

QStringList letrasTiposPessoas(const TTiposPessoas& tipos)
{
    static const std::array<std::pair<TTipoPessoa, const char*>, 7> ordem{{
        {tpCliente, "C"}, {tpFuncionario, "U"}, {tpTransportador, "P"}, {tpFornecedor, "F"},
        {tpFabricante, "F"}, {tpCartao, "T"}, {tpFilial, "I"},
    }};
    QStringList letras;
    // Letters are not merged: a set of tpFornecedor and tpFabricante gives "F" twice.
    for (const auto& [t, l] : ordem)
        if (tipos.contem(t))
            letras.append(QLatin1String(l));
    return letras;
}

} // namespace zv::dominio
