/*
 * Matches branches to the store by the characters of their CPF/CNPJ, so both functions here share
 * one comparison.
 */
#include "products/tela/FilialPropria.h"

#include "domain/pessoas/NEGPEssoa.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/text/CpfCnpj.h"

namespace zv::cadprodutos {

bool ehFilialPropria(const TPessoa& filial, const QString& cnpjLoja)
{
    const QString loja = zv::documento::caracteres(cnpjLoja);
    // An empty store document must fail here, or a branch without a CPF/CNPJ would compare equal
    // to it.
    return !loja.isEmpty() && zv::documento::caracteres(filial.CPF_CNPJ()) == loja;
}

std::optional<int> filialPropria(const QString& cnpjLoja)
{
    std::optional<int> propria;
    if (zv::documento::caracteres(cnpjLoja).isEmpty())
        return propria;
    for (const TPessoa& filial : TNEGPEssoa::getPessoas(TTiposPessoas{tpFilial}))
        if (ehFilialPropria(filial, cnpjLoja) && (!propria || filial.codigo() < *propria))
            propria = filial.codigo();
    return propria;
}

} // namespace zv::cadprodutos
