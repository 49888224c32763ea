/*
 * Guards the two prize writes: each runs the validation and then the DAO call inside one comMotivo
 * call, so a broken rule throws before anything is stored. The rules are tested in a fixed order
 * and the first one broken ends the check, so the user sees one message at a time.
 */
#include "domain/fidelidade/NegPremio.h"

#include "platform/core/Erro.h"

void TNegPremio::ValidaCamposPremio(const TPremio& premio)
{
    if (premio.dsPremio().isEmpty() || premio.tipo().idTipo() <= 0)
        throw zv::Erro(QStringLiteral("O campo descrição do prêmio não pode ser vazio!"));
    if (premio.nrPontos() == 0)
        throw zv::Erro(QStringLiteral("O número de pontos não pode ser igual a zero!"));
    const zv::Currency zero;
    if (!premio.produto()) {
        if (premio.vlValor() == zero)
            throw zv::Erro(QStringLiteral("É necessário informar o valor do prêmio!"));
        if (premio.vlValor() < zero)
            throw zv::Erro(QStringLiteral("O valor não pode ser menor ou igual a zero"));
    } else if (premio.tipo().dsTipo() == QLatin1String("%")) {
        if (premio.vlValor() <= zero)
            throw zv::Erro(QStringLiteral("O valor não pode ser menor ou igual a zero"));
    } else if (premio.vlValor() == zero) {
        // With a product and a type other than "%", a negative value passes: just exactly zero is
        // refused.
        throw zv::Erro(QStringLiteral("O valor não pode ser Zero!"));
    }
}

void TNegPremio::SalvaPremio(const TPremio& premio)
{
    zv::dominio::comMotivo(QString(), [&] {
        ValidaCamposPremio(premio);
        TDaoPremio::SalvaPremio(premio);
    });
}

void TNegPremio::AtualizaPremio(int idPremio, const TPremio& premio)
{
    zv::dominio::comMotivo(QString(), [&] {
        ValidaCamposPremio(premio);
        TDaoPremio::AtualizaPremio(idPremio, premio);
    });
}
